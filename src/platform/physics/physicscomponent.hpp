#pragma once
/// The base of what the physics world simulates: bodies, colliders, particle emitters and 3D
/// boxes. Each joins the current PhysicsWorld when it wakes (if that world runs its scene) and
/// leaves it when its object is destroyed; in runs without physics it is plain data.
#include <initializer_list>

#include "platform/script.hpp"

namespace ef {

class PhysicsWorld;

class PhysicsComponent : public Script {
  public:
    void Awake() override;
    void OnDestroy() override;

  protected:
    /// The world simulating it, or nullptr.
    PhysicsWorld* physics() const { return physics_; }
    /// Box2D asserts on infinities and NaNs (and would spread them through the whole world), so
    /// nothing non-finite is ever handed to it: the value is refused, with one warning per
    /// component naming what was refused.
    bool finiteOrWarn(std::initializer_list<float> values, const char* what);

  private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    bool warnedNonFinite_ = false;
    bool woke_ = false;  ///< lets a physics world made later pick it up
};

}  // namespace ef
