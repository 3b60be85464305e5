#include "core/levelwalls.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/boxcollider2d.hpp"
#include "platform/scene.hpp"

namespace {

/// Left and right x of an object's box in the world; its x twice when it has no box.
struct Span {
    float left, right;
};

Span SpanOf(const ef::GameObject& o) {
    const float x = o.transform().position().x;
    const auto* box = o.Get<ef::BoxCollider2D>();
    if (!box) return {x, x};
    const float scale = o.transform().lossyScale().x;
    const float centre = x + box->offset().x * scale;
    const float half = box->size().x * std::abs(scale) / 2;
    return {centre - half, centre + half};
}

}  // namespace

float WithinLevelWalls(const ef::GameObject& mover, float wantedX) {
    const float x = mover.transform().position().x;
    const Span self = SpanOf(mover);
    const float halfLeft = x - self.left, halfRight = self.right - x;
    float to = wantedX;
    for (ef::GameObject* wall : ef::FindAllWithTag("Wall")) {
        const Span w = SpanOf(*wall);
        const float centre = (w.left + w.right) / 2;
        // A mover already touching a wall stays where it is rather than being pushed back.
        if (to > x && centre > x) to = std::min(to, std::max(x, w.left - halfRight));
        if (to < x && centre < x) to = std::max(to, std::min(x, w.right + halfLeft));
    }
    return to;
}
