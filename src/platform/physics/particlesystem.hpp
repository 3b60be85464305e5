#pragma once
/// Simple particles that fly in straight lines from the object's position along its facing (+x
/// of its rotation). Fields: "rate" (particles per second, 10), "speed" (m/s, 5), "lifetime"
/// (s, 1), "spread" (radians, full width of the cone, 0), "size" (diameter in metres, 0.1),
/// "color", "playOnAwake" (true), "order" (draw order, 0).
///
/// The physics world emits and moves them each physics step, in world space. A particle that
/// ends a step inside a solid collider is removed and reported once with OnParticleCollision:
/// to the scripts of the object hit (with the emitter's object) and to the emitter's own
/// scripts (with the object hit). Triggers and the colliders of the emitter's object and its
/// parents are not hit. At most kMaxParticles live at once.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/math.hpp"
#include "platform/physics/physicscomponent.hpp"

namespace ef {

struct ParticleHit;

class ParticleSystem : public PhysicsComponent {
public:
    static constexpr int kMaxParticles = 1000;

    void Play() { playing_ = true; }
    /// Stops emitting; particles in flight live on.
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    /// Switched off, its particles vanish.
    void OnDisable() override;
    void Draw(DrawList& out) const override;
    void Describe(Describer& d) override;

private:
    friend class PhysicsWorld;
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
    };
    void emit(float dt);
    /// Emits, moves, ages and tests the particles of one step; hits are added to hits.
    void advance(float dt, const PhysicsWorld& pw, std::vector<ParticleHit>& hits);
    float draw01();

    float rate_ = 10;
    float speed_ = 5;
    float lifetime_ = 1;
    float spread_ = 0;
    float size_ = 0.1f;
    Color color_;
    bool playOnAwake_ = true;
    int order_ = 0;

    bool playing_ = false;
    float owed_ = 0;  ///< particles due but not yet emitted (fraction)
    std::vector<Particle> particles_;
    std::vector<const GameObject*> own_;  ///< its object and parents, kept to spare a list every step
    std::minstd_rand rng_;
};

}  // namespace ef
