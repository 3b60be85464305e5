#include "presentation/parralax.hpp"

#include "platform/render/camera.hpp"

void parralax::Start() {
    if (ef::Camera* cam = ef::Camera::main()) lastCameraPosition = cam->transform().position();
}

void parralax::LateUpdate() {
    // The main camera may have been replaced by a scene load that kept this layer.
    ef::Camera* cam = ef::Camera::main();
    if (!cam) return;
    const ef::Vec3 c = cam->transform().position();
    const ef::Vec3 move{(c.x - lastCameraPosition.x) * parallaxEffectMultiplier.x,
                        (c.y - lastCameraPosition.y) * parallaxEffectMultiplier.y, 0};
    transform().SetPosition(transform().position() + move);
    lastCameraPosition = c;
}

void parralax::Describe(ef::Describer& d) {
    d.field("parallaxEffectMultiplier", parallaxEffectMultiplier);
}
