#include "platform/render/camera.hpp"

#include "platform/world.hpp"

namespace ef {

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (GameObject* o = w->Find("Main Camera"))
        if (Camera* c = o->Get<Camera>()) return c;
    return w->FindObjectOfType<Camera>();
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
    Vec3 p = transform().position();
    float ppm = pixelsPerMetre();
    return {p.x + (s.x - kScreenWidth / 2) / ppm, p.y - (s.y - kScreenHeight / 2) / ppm};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    Vec3 p = transform().position();
    float ppm = pixelsPerMetre();
    return {kScreenWidth / 2 + (w.x - p.x) * ppm, kScreenHeight / 2 - (w.y - p.y) * ppm};
}

}  // namespace ef
