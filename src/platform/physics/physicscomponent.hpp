#pragma once
/// The base of what the physics world simulates: bodies, colliders, particle emitters and 3D
/// boxes. Each joins the current PhysicsWorld when it wakes (if that world runs its scene) and
/// leaves it when its object is destroyed; in runs without physics it is plain data.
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

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    bool woke_ = false;  ///< lets a physics world made later pick it up
};

}  // namespace ef
