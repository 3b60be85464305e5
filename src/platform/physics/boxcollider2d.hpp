#pragma once
/// A box-shaped 2D collider. Field "size" (Vec2, metres, 1x1) besides "offset" and "isTrigger"
/// (see Collider2D). A box that scale or size makes thinner than 1 cm collides with nothing.
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/collider2d.hpp"

namespace ef {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    void Describe(Describer& d) override;

  private:
    bool computeShape(const b2Transform& frame) override;
    const b2Shape& shape() const override { return shape_; }
    bool sameShape(const b2Shape& fixtureShape) const override;
    void copyShapeInto(b2Shape& fixtureShape) const override;
    std::array<float, 4> inputs() const override {
        return {size_.x, size_.y, offset_.x, offset_.y};
    }

    Vec2 size_{1, 1};
    b2PolygonShape shape_;
};

}  // namespace ef
