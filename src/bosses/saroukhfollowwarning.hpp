#pragma once
/// Moves a summoned object: a projectile that homes in on the player across, or with `yedin`
/// a hand that goes up or down to the ground warning. One velocity component takes the
/// object's position instead of a speed; the body's constraints decide which components move
/// it. Once the target is gone and `floatt` seconds have passed, the constraints are released.
#include "platform/math.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class Rigidbody2D;
}

class saroukhfollowwarning : public ef::Script {
  public:
    // Scene data.
    bool yedin = false;  ///< follow the object tagged "warning" instead of the player
    float floatt = 0;    ///< seconds from start after which a lost target frees the body

    // Working values.
    float moveSpeed = 0;  ///< drawn from 5 to 6 at start
    ef::Vec3 directionToTarget;
    float timer = 0;
    ef::ObjectRef target;
    ef::Rigidbody2D* rb = nullptr;

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;
};
