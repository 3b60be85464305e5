#pragma once
/// The 2D physics of the running scene on Box2D (metres, gravity (0, -9.81) m/s²), plus the
/// particles and the 3D trigger boxes. Each physics step, in this order: placements that scripts
/// changed go into the bodies (new bodies and colliders are made here too), queued forces are
/// applied, Box2D steps, the bodies' placements are written back to their objects, and then the
/// step's contacts are delivered: enter and exit hooks in the order Box2D found them, then a
/// trigger stay for every trigger pair overlapping (the step it entered included); after that
/// particles move and the 3D boxes are checked. Colliders removed or switched off between steps
/// get no exit hooks. Hooks go to the scripts (disabled ones too) of active objects not marked for
/// removal.
///
/// Whoever runs an engine adds it: PhysicsWorld physics(engine.world()); engine.AddModule(&physics).
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "platform/enginemodule.hpp"
#include "platform/math.hpp"
#include "platform/objectref.hpp"
#include "platform/physics/contactqueue.hpp"
#include "platform/physics/keytable.hpp"
#include "platform/physics/physicsmessage.hpp"

namespace ef {

class BoxCollider3D;
class Collider2D;
class GameObject;
class ParticleSystem;
class PhysicsComponent;
class Rigidbody2D;
class World;

/// What a fixture's user data key stands for.
struct FixtureRef {
    ObjectRef collider;       ///< the collider's object
    std::uintptr_t body = 0;  ///< key of the fixture's body
};

/// A particle that touched a collider in this step.
struct ParticleHit {
    ObjectRef emitter;
    FixtureRef hit;
};

/// Destroys every body of a Box2D world, with its fixtures and contacts. The library's blocks
/// come from the system allocator here (physicsworld.cpp), not from a pool the world frees
/// whole, so a world must do this before it goes.
void DestroyAllBodies(b2World& world);

class PhysicsWorld : public EngineModule {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The last one made that is still alive; nullptr when none.
    static PhysicsWorld* Current();

    void PhysicsStep(float dt) override;
    /// A scene that left no body behind starts on a fresh Box2D world and fresh keys: Box2D
    /// orders contacts by ids it hands out again from its own history, so play in a level would
    /// otherwise depend on the levels before it, and a replay of the level alone would differ.
    void SceneChanged() override;
    /// Objects with a 2D collider (solid or trigger) containing the world point, for taps; with
    /// a reach, also those within reach metres of it either way (in a square around the point: a
    /// finger's breadth).
    std::vector<GameObject*> OverlapPoint(Vec2 point, float reach = 0);

    World& world() const { return world_; }

    static constexpr float kGravity = -9.81f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

private:
    friend class PhysicsComponent;
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class ParticleSystem;

    void Join(PhysicsComponent& c);
    void Leave(PhysicsComponent& c);

    /// Makes missing bodies and fixtures and pushes moved placements into Box2D.
    void sync();
    void dispatchContacts();
    /// Calls hook on both sides of a pair: each collider's object and, when it differs, its
    /// body's object, each with the other collider's object.
    void deliverPair(const FixtureRef& a, const FixtureRef& b, PhysicsMessage::Hook hook);
    void stepParticles(float dt);
    void stepBoxes();

    // Helpers for the components.
    ObjectRef bodyObject(std::uintptr_t bodyKey) const;
    /// Forgets the trigger pairs of a fixture, without exit hooks, and drops its key.
    void forgetFixture(std::uintptr_t key);
    /// Forgets the trigger pairs of every fixture of a body that is switched off.
    void forgetPairsOf(b2Body* body);
    /// Colliders on a body that is being destroyed lose their fixtures with it.
    void detachColliders(const Rigidbody2D& rb);
    /// A body was placed or reshaped: Box2D only updates contacts of awake bodies, so it wakes
    /// (a static one wakes the bodies around it instead).
    void wake(b2Body* body);
    /// A static body moved or grown: sleeping bodies it touched or now touches must notice.
    void wakeAround(b2Body* body);
    /// The first solid fixture containing p whose collider or body object is not in exclude.
    bool solidAt(b2Vec2 p, const std::vector<const GameObject*>& exclude, FixtureRef& out) const;

    using Pair = std::pair<std::uintptr_t, std::uintptr_t>;
    struct PairHash {
        std::size_t operator()(const Pair& p) const { return std::hash<std::uintptr_t>()(p.first * 31 + p.second); }
    };
    bool erasePair(Pair p);
    void forgetPairsWith(std::uintptr_t fixtureKey);

    World& world_;
    b2World box2d_{b2Vec2(0, kGravity)};
    ContactQueue queue_;
    KeyTable<ObjectRef> bodyKeys_;
    KeyTable<FixtureRef> fixtureKeys_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<ParticleSystem*> emitters_;
    std::vector<BoxCollider3D*> boxes_;
    bool attachmentDirty_ = false;  ///< a body came or went: colliders look for theirs again
    std::vector<Pair> triggerPairs_;  ///< overlapping trigger fixtures, in the order they met
    std::unordered_set<Pair, PairHash> triggerSet_;  ///< the same pairs, to look them up
    std::vector<std::pair<const BoxCollider3D*, const BoxCollider3D*>> boxPairs_;
    PhysicsWorld* previous_ = nullptr;
    static inline PhysicsWorld* current_ = nullptr;
};

}  // namespace ef
