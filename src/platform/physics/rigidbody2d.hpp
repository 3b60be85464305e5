#pragma once
/// A 2D rigid body. Fields: "bodyType" ("dynamic" | "kinematic" | "static", default dynamic),
/// "mass" (kg, 1), "gravityScale" (1), "freezeX", "freezeY", "freezeRotation" (false),
/// "linearDamping" (1/s, 0). Its colliders are the 2D colliders on its object and below it.
/// As in Box2D, contacts and triggers need a dynamic body on at least one side: kinematic and
/// static colliders never meet each other.
///
/// The Box2D body is made at the next physics step after the component wakes, so fields set just
/// after AddComponent count, and a velocity set before then is given to the new body.
#include <cstdint>
#include <string>

#include "platform/math.hpp"
#include "platform/physics/physicscomponent.hpp"

class b2Body;

namespace ef {

class Rigidbody2D : public PhysicsComponent {
  public:
    /// Metres per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Newtons, summed and applied during the next physics step only: call it every step for a
    /// steady push.
    void AddForce(Vec2 force);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Freezing x or y keeps that coordinate and zeroes that part of the velocity every step;
    /// freezing rotation stops the body from turning.
    void SetFreeze(bool x, bool y, bool rotation);
    /// World position in metres (its object's until the body exists).
    Vec2 position() const;
    const std::string& bodyType() const { return bodyType_; }

    void OnEnable() override;
    void OnDisable() override;
    void Describe(Describer& d) override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    /// Makes the body, or places it where a script moved its object.
    void sync(PhysicsWorld& pw);
    /// Forces and frozen velocity, just before Box2D steps.
    void beforeStep();
    void writeBack();
    /// Box2D derives mass from the fixtures; the field decides it instead.
    void fitMass();
    void destroyBody(PhysicsWorld& pw);
    /// The body's position and angle from the object's placement; also notes the mirroring.
    void placement(float& x, float& y, float& angle);

    std::string bodyType_ = "dynamic";
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    bool freezeX_ = false;
    bool freezeY_ = false;
    bool freezeRotation_ = false;

    b2Body* body_ = nullptr;
    Vec2 pendingVelocity_;
    Vec2 force_;
    std::uint64_t seenVersion_ = 0;  ///< the object's placement version the body matches
    float mirror_ = 1;               ///< -1 when the object is turned half about y (or x)
    Vec2 lastPos_;
    float lastAngle_ = 0;
    Vec2 frozen_;
    bool moved_ = false;  ///< placed from its object in this sync: colliders are refitted
    bool massDirty_ = false;
};

}  // namespace ef
