#include "platform/render/renderer.hpp"

#include "platform/render/camera.hpp"
#include "platform/world.hpp"

namespace ef {

void Renderer::Render() {
    list_.Clear();
    if (!enabled_) return;
    world_.ForEachScript([this](Script& s) {
        if (s.isActiveAndEnabled()) s.Draw(list_);
    });
    list_.FadeOverFigures(Camera::main());
    list_.Sort();
}

}  // namespace ef
