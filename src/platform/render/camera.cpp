#include "platform/render/camera.hpp"

#include <cmath>

#include "platform/portablemath.hpp"
#include "platform/time.hpp"
#include "platform/world.hpp"

namespace ef {

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    // Asked for many times a frame; the answer holds until the world's lookups could change.
    static struct {
        const World* world = nullptr;
        std::uint64_t epoch = 0, version = 0;
        Camera* camera = nullptr;
    } known;
    if (known.world == w && known.epoch == w->scriptChangesEpoch() && known.version == w->lookupVersion())
        return known.camera;
    Camera* found = nullptr;
    if (GameObject* o = w->Find("Main Camera")) found = o->Get<Camera>();
    if (!found) found = w->FindObjectOfType<Camera>();
    known = {w, w->scriptChangesEpoch(), w->lookupVersion(), found};
    return found;
}

void Camera::Shake(float metres, float seconds) {
    if (steady_) return;
    // A weaker shake does not cut a stronger one short.
    if (shakeUntil_ > Time::time() && shakeOffsetScale() * shakeSize_ > metres) return;
    shakeSize_ = metres;
    shakeLength_ = seconds;
    shakeUntil_ = Time::time() + seconds;
}

void Camera::SetSteady(bool on) {
    steady_ = on;
    if (on) shakeUntil_ = 0;
}

float Camera::shakeOffsetScale() const {
    const double now = Time::time();
    return shakeUntil_ > now && shakeLength_ > 0 ? static_cast<float>((shakeUntil_ - now) / shakeLength_) : 0.0f;
}

Vec2 Camera::shakeOffset() const {
    const float left = shakeOffsetScale();
    if (left <= 0) return {};
    // Two unrelated quick waves: a jolt that looks random but repeats for the same time. Taps
    // are placed through it, so the waves are the program's own (the same in every build), of
    // the phase within a turn (fmod is exact).
    const double t = Time::time(), turn = 2 * 3.141592653589793;
    return Vec2(Sin(static_cast<float>(std::fmod(t * 97.0, turn))),
                Cos(static_cast<float>(std::fmod(t * 71.0, turn)))) *
           (shakeSize_ * left);
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
    const Vec2 shake = shakeOffset();
    const Vec3 p = transform().position() + Vec3(shake.x, shake.y, 0);
    float ppm = pixelsPerMetre();
    // With orthographicSize 5 a metre is 72 pixels, so screen y 0 lies 360 / 72 = 5 m above the
    // centre.
    return {p.x + (s.x - kScreenWidth / 2) / ppm, p.y - (s.y - kScreenHeight / 2) / ppm};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    const Vec2 shake = shakeOffset();
    const Vec3 p = transform().position() + Vec3(shake.x, shake.y, 0);
    float ppm = pixelsPerMetre();
    return {kScreenWidth / 2 + (w.x - p.x) * ppm, kScreenHeight / 2 - (w.y - p.y) * ppm};
}

}  // namespace ef
