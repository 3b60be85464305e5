#pragma once
/// A round 2D collider. Field "radius" (metres, 0.5) besides "offset" and "isTrigger" (see
/// Collider2D). The larger of the x and y scales multiplies the radius.
#include <box2d/b2_circle_shape.h>

#include "platform/physics/collider2d.hpp"

namespace ef {

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    void Describe(Describer& d) override;

  private:
    bool computeShape(const b2Transform& frame) override;
    const b2Shape& shape() const override { return shape_; }
    bool sameShape(const b2Shape& fixtureShape) const override;
    void copyShapeInto(b2Shape& fixtureShape) const override;
    std::array<float, 4> inputs() const override { return {radius_, 0, offset_.x, offset_.y}; }

    float radius_ = 0.5f;
    b2CircleShape shape_;
};

}  // namespace ef
