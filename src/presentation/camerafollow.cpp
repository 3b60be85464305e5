/*
 * Moves the camera towards the player object and lets other code suspend that for a while. Update
 * refreshes the target, then LateUpdate clamps the target's position to the allowed rectangle and
 * covers a share of the way there. CameraHold disables and enables the script around its own
 * lifetime.
 */
#include "presentation/camerafollow.hpp"

#include "platform/scene.hpp"

namespace {
/// Raises a value below lo to lo, and only otherwise lowers one above hi to hi.
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    return v > hi ? hi : v;
}
}  // namespace

ef::Ref<camerafollow> camerafollow::OnMainCamera() {
    ef::GameObject* cam = ef::Find("Main Camera");
    return cam ? cam->Get<camerafollow>() : nullptr;
}

void camerafollow::Start() { target = ef::FindWithTag("Player"); }

void camerafollow::Update() { target = ef::FindWithTag("Player"); }

void camerafollow::LateUpdate() {
    ef::GameObject* hero = target.get();
    if (!hero) return;  // between a hero's removal and the next one: stay put
    const ef::Vec3 c = transform().position();
    const ef::Vec3 p = hero->transform().position();
    const ef::Vec3 d = p - c;
    // The distance is compared squared, which saves a root: closer than about 0.00001 units, the
    // camera stays put. The gap in z counts too.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 9.9999994e-11f) return;
    // The goal keeps the camera's own z, so only x and y follow.
    const ef::Vec3 goal{ClampLowFirst(p.x, minposition.x, maxposition.x),
                        ClampLowFirst(p.y, minposition.y, maxposition.y), c.z};
    // With smoothing 0.1 and a goal 10 units away, the camera moves 1 unit in this frame and 0.9
    // in the next.
    const float t = ClampLowFirst(smoothing, 0, 1);
    transform().SetPosition(c + (goal - c) * t);
}

void camerafollow::Describe(ef::Describer& d) {
    d.field("minposition", minposition);
    d.field("maxposition", maxposition);
    d.field("smoothing", smoothing);
    d.field("offset", offset);
}

CameraHold::CameraHold(ef::Ref<camerafollow> follow) : follow_(follow) {
    if (follow_) follow_->SetEnabled(false);
}

CameraHold::~CameraHold() {
    // Tested again because the follow script may have been destroyed during the hold.
    if (follow_) follow_->SetEnabled(true);
}
