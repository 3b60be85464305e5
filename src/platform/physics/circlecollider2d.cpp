/*
 * Turns a radius and an offset into a Box2D circle in the body's frame and keeps it in shape_,
 * where sameShape and copyShapeInto expect computeShape to have left it.
 */
#include "platform/physics/circlecollider2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace ef {

void CircleCollider2D::Describe(Describer& d) {
    d.field("radius", radius_);
    describeCommon(d);
}

bool CircleCollider2D::computeShape(const b2Transform& frame) {
    const Placement pl = placement();
    Vec2 c = pl.toWorld(offset_);
    Vec3 ax = pl.matrix * Vec3{1, 0, 0};
    Vec3 ay = pl.matrix * Vec3{0, 1, 0};
    // The shape must stay round, so the longer transformed axis decides: radius 0.5 under a scale
    // of 2 by 3 gives 1.5. A negative radius counts by its size.
    float r = std::abs(radius_) * std::max(ax.xy().length(), ay.xy().length());
    if (!finiteOrWarn({c.x, c.y, r}, "shape")) return false;
    if (r < b2_linearSlop) return false;
    shape_.m_p = b2MulT(frame, b2Vec2(c.x, c.y));
    shape_.m_radius = r;
    return true;
}

bool CircleCollider2D::sameShape(const b2Shape& fixtureShape) const {
    if (fixtureShape.GetType() != b2Shape::e_circle) return false;
    const auto& s = static_cast<const b2CircleShape&>(fixtureShape);
    return std::abs(s.m_radius - shape_.m_radius) <= kSameShape &&
           std::abs(s.m_p.x - shape_.m_p.x) <= kSameShape && std::abs(s.m_p.y - shape_.m_p.y) <= kSameShape;
}

void CircleCollider2D::copyShapeInto(b2Shape& fixtureShape) const {
    static_cast<b2CircleShape&>(fixtureShape) = shape_;
}

}  // namespace ef
