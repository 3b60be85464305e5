#pragma once
/// What 2D colliders share. Fields "offset" (Vec2, metres along the object's own axes) and
/// "isTrigger" (false: solid). A collider belongs to the nearest Rigidbody2D on its object or a
/// parent; without one it is a static body that follows its object. The object's scale (and
/// its parents') multiplies the size and offset.
#include <array>
#include <cstdint>

#include "platform/math.hpp"
#include "platform/physics/physicscomponent.hpp"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace ef {

class Rigidbody2D;

class Collider2D : public PhysicsComponent {
  public:
    bool isTrigger() const { return isTrigger_; }
    /// Takes effect at the next physics step; its contacts then start anew as the new kind
    /// (enter hooks again, no exit hooks for the old kind).
    void SetTrigger(bool on) { isTrigger_ = on; }
    /// Offset along the object's own axes, in metres.
    Vec2 offset() const { return offset_; }
    /// The body it moves with; nullptr when static on its own (or not yet simulated).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// The box around its shape in world metres, as of the last physics step; false before it
    /// was simulated or when it has no area.
    bool worldBounds(Vec2& lo, Vec2& hi) const;

    /// Debug drawing (the launch option --show-colliders): every collider's box is outlined,
    /// triggers in green and solid shapes in red. Off in normal play, where no hit zone shows.
    static inline bool showOutlines = false;
    void Draw(DrawList& out) const override;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Shape numbers this close count as unchanged: the fixture is not made again.
    static constexpr float kSameShape = 1e-5f;
    void describeCommon(Describer& d);
    /// Object's world position and its rotation and scale, for shapes.
    struct Placement {
        Vec3 position;
        Mat3 matrix;
        Vec2 toWorld(Vec2 local) const;
    };
    Placement placement() const;

    /// Computes the shape in the given body frame; false when it has no area.
    virtual bool computeShape(const b2Transform& frame) = 0;
    virtual const b2Shape& shape() const = 0;
    /// True when the computed shape equals a fixture's (within rounding).
    virtual bool sameShape(const b2Shape& fixtureShape) const = 0;
    virtual void copyShapeInto(b2Shape& fixtureShape) const = 0;
    /// The field values the shape comes from, to notice a script changing them.
    virtual std::array<float, 4> inputs() const = 0;

    Vec2 offset_;
    bool isTrigger_ = false;

  private:
    friend class PhysicsWorld;

    void sync(PhysicsWorld& pw);
    void build(PhysicsWorld& pw);
    /// Refits the fixture to the object's placement and fields, in place so that contacts go
    /// on; true when the fixture was made or changed.
    bool reshape(PhysicsWorld& pw, b2Body* body);
    /// Destroys the fixture (no exit hooks) and keeps the body.
    void removeFixture(PhysicsWorld& pw);
    /// Removes fixture and own body (no exit hooks); the next sync builds again.
    void drop(PhysicsWorld& pw);
    /// The body was destroyed with the fixture on it.
    void lose(PhysicsWorld& pw);
    Rigidbody2D* findRigidbody() const;
    std::uint64_t placementVersion() const;

    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  ///< static body of its own when there is no Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    std::uintptr_t key_ = 0;
    bool built_ = false;  ///< placed on a body (possibly without a fixture: no area)
    std::uint64_t seenVersion_ = 0;
    std::array<float, 4> seenInputs_{};
    Mat3 seenMatrix_;  ///< turning and scale the shape was last fitted with
};

}  // namespace ef
