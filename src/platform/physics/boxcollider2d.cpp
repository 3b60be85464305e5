/*
 * Fits a rectangle's four corners, after offset, scale and turning, into a polygon in the frame of
 * the body that carries it. computeShape must fill shape_ first; sameShape then compares it with a
 * fixture's polygon, and copyShapeInto overwrites that polygon in place.
 */
#include "platform/physics/boxcollider2d.hpp"

#include <box2d/box2d.h>

#include <cmath>

namespace ef {
namespace {
constexpr float kMinEdge = 2 * b2_linearSlop;
}  // namespace

void BoxCollider2D::Describe(Describer& d) {
    d.field("size", size_);
    describeCommon(d);
}

bool BoxCollider2D::computeShape(const b2Transform& frame) {
    const Placement pl = placement();
    const Vec2 h = size_ * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    b2Vec2 pts[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 w = pl.toWorld(offset_ + corners[i]);
        // Fixtures keep their vertices in the body's frame, so the world corner is converted.
        pts[i] = b2MulT(frame, b2Vec2(w.x, w.y));
        if (!finiteOrWarn({pts[i].x, pts[i].y}, "shape")) return false;
    }
    // Scale and parents' turning can shear the box; it stays a convex quadrilateral.
    b2Vec2 e1 = pts[1] - pts[0], e2 = pts[3] - pts[0];
    if (e1.Length() < kMinEdge || e2.Length() < kMinEdge) return false;
    // Two long edges can still be almost parallel after shearing, leaving a sliver with hardly any
    // area. The cross product turns negative when the box is mirrored, hence abs.
    if (std::abs(b2Cross(e1, e2)) < kMinEdge * kMinEdge) return false;
    shape_.Set(pts, 4);
    return true;
}

bool BoxCollider2D::sameShape(const b2Shape& fixtureShape) const {
    if (fixtureShape.GetType() != b2Shape::e_polygon) return false;
    const auto& p = static_cast<const b2PolygonShape&>(fixtureShape);
    if (p.m_count != shape_.m_count) return false;
    for (int i = 0; i < p.m_count; ++i)
        if (std::abs(p.m_vertices[i].x - shape_.m_vertices[i].x) > kSameShape ||
            std::abs(p.m_vertices[i].y - shape_.m_vertices[i].y) > kSameShape)
            return false;
    return true;
}

void BoxCollider2D::copyShapeInto(b2Shape& fixtureShape) const {
    static_cast<b2PolygonShape&>(fixtureShape) = shape_;
}

}  // namespace ef
