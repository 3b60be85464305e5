#include "core/levelwalls.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/boxcollider2d.hpp"
#include "platform/scene.hpp"

namespace {

/// Low and high end of an object's box along one axis (0 for x, 1 for y) in the world; its
/// position twice when it has no box.
struct Span {
    float lo, hi;
};

Span SpanOf(const ef::GameObject& o, int axis = 0) {
    const ef::Vec3 p = o.transform().position();
    const float at = axis == 0 ? p.x : p.y;
    const auto* box = o.Get<ef::BoxCollider2D>();
    if (!box) return {at, at};
    const ef::Vec3 lossy = o.transform().lossyScale();
    const float scale = axis == 0 ? lossy.x : lossy.y;
    const float centre = at + (axis == 0 ? box->offset().x : box->offset().y) * scale;
    const float half = (axis == 0 ? box->size().x : box->size().y) * std::abs(scale) / 2;
    return {centre - half, centre + half};
}

/// A box sunk less than this into the ground is the physics' own resting overlap: left alone,
/// so that moves along the ground keep the height the hero stood at.
constexpr float kRestingOverlap = 0.05f;

}  // namespace

float WithinLevelWalls(const ef::GameObject& mover, float wantedX) {
    const float x = mover.transform().position().x;
    const Span self = SpanOf(mover);
    const float halfLeft = x - self.lo, halfRight = self.hi - x;
    float to = wantedX;
    for (ef::GameObject* wall : ef::FindAllWithTag("Wall")) {
        const Span w = SpanOf(*wall);
        const float centre = (w.lo + w.hi) / 2;
        // A mover already touching a wall stays where it is rather than being pushed back.
        if (to > x && centre > x) to = std::min(to, std::max(x, w.lo - halfRight));
        if (to < x && centre < x) to = std::max(to, std::min(x, w.hi + halfLeft));
    }
    return to;
}

ef::Vec3 WithinLevel(const ef::GameObject& mover, ef::Vec3 wanted) {
    const ef::Vec3 p = mover.transform().position();
    const Span xs = SpanOf(mover, 0), ys = SpanOf(mover, 1);
    ef::Vec3 to{WithinLevelWalls(mover, wanted.x), wanted.y, wanted.z};
    // The mover's box where it is wanted.
    const float left = xs.lo + (to.x - p.x), right = xs.hi + (to.x - p.x);
    const float below = p.y - ys.lo, above = ys.hi - p.y;
    for (ef::GameObject* ground : ef::FindAllWithTag("Ground")) {
        const Span gx = SpanOf(*ground, 0), gy = SpanOf(*ground, 1);
        if (right <= gx.lo || left >= gx.hi) continue;
        // Sunk into the ground: stand on its top instead (a box wholly under a ground, as
        // under a ledge, stays where it is).
        const bool sunk = to.y - below < gy.hi - kRestingOverlap && to.y + above > gy.lo;
        if (sunk) to.y = gy.hi + below;
    }
    return to;
}

void PlaceWithinLevel(ef::GameObject& mover, ef::Vec3 wanted) {
    mover.transform().SetPosition(WithinLevel(mover, wanted));
}
