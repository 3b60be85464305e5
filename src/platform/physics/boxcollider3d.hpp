#pragma once
/// The one box of the 3D physics: an axis-aligned box checked each physics step. Fields "size"
/// (Vec3, metres, 1x1x1), "center" (Vec3, along the object's own axes) and "isTrigger" (false).
/// The object's transform scales and turns both; the box is the axis-aligned one around that.
/// A trigger box reports OnTriggerEnter(other) to its own scripts once when a box of another
/// object starts to overlap it (touching faces do not count).
#include "platform/math.hpp"
#include "platform/physics/physicscomponent.hpp"

namespace ef {

class BoxCollider3D : public PhysicsComponent {
public:
    struct Bounds {
        Vec3 min, max;
        bool Overlaps(const Bounds& o) const;
    };
    /// World bounds in metres.
    Bounds bounds() const;
    bool isTrigger() const { return isTrigger_; }
    void Describe(Describer& d) override;

private:
    Vec3 size_{1, 1, 1};
    Vec3 center_;
    bool isTrigger_ = false;
};

}  // namespace ef
