/*
 * Emits particles at a steady rate, moves them in world space and removes them when they grow too
 * old or end up in a solid collider. advance emits first, then moves everything in flight, new
 * particles included, and appends collisions to the caller's list instead of calling scripts. Draw
 * only reads the positions that advance left behind.
 */
#include "platform/physics/particlesystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/physicsworld.hpp"
#include "platform/portablemath.hpp"
#include "platform/random.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

void ParticleSystem::Awake() {
    PhysicsComponent::Awake();
    // Its own generator: emitting must not shift the draws of the game's scripts.
    rng_.seed(static_cast<std::uint32_t>(Random::Range(1, 1 << 30)));
    playing_ = playOnAwake_;
}

// playing_ is left alone, so a playing system emits again once switched back on, without the old
// fraction.
void ParticleSystem::OnDisable() {
    particles_.clear();
    owed_ = 0;
}

void ParticleSystem::Describe(Describer& d) {
    d.field("rate", rate_);
    d.field("speed", speed_);
    d.field("lifetime", lifetime_);
    d.field("spread", spread_);
    d.field("size", size_);
    d.field("color", color_);
    d.field("playOnAwake", playOnAwake_);
    d.field("order", order_);
    d.action("Play", [this] { Play(); });
    d.action("Stop", [this] { Stop(); });
}

float ParticleSystem::draw01() {
    return float(rng_() - rng_.min()) / float(rng_.max() - rng_.min());
}

void ParticleSystem::emit(float dt) {
    if (!playing_ || rate_ <= 0) return;
    owed_ += rate_ * dt;
    // The fraction carries over to the next step: rate 10 and dt 0.25 owe 2.5, so 2 are due now
    // and 0.5 waits.
    int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    Vec3 pos = transform().position();
    Vec3 right = transform().right();
    float facing = right.x == 0 && right.y == 0 ? 0 : Atan2(right.y, right.x);
    // Particles over the cap are dropped, not postponed, because owed_ was already reduced by n.
    for (int i = 0; i < n && particleCount() < kMaxParticles; ++i) {
        float a = facing + (draw01() - 0.5f) * spread_;
        particles_.push_back({pos.xy(), Vec2{Cos(a), Sin(a)} * speed_, 0});
    }
}

void ParticleSystem::advance(float dt, const PhysicsWorld& pw, std::vector<ParticleHit>& hits) {
    if (!isActiveAndEnabled()) return;
    emit(dt);
    if (particles_.empty()) return;
    own_.clear();
    for (const GameObject* o = &gameObject(); o; o = o->parent()) own_.push_back(o);
    ObjectRef self = gameObject().ref();
    auto gone = [&](Particle& p) {
        p.position = p.position + p.velocity * dt;
        p.age += dt;
        // Age is tested before collision, so a particle that expires in this step reports no hit.
        if (p.age >= lifetime_) return true;
        FixtureRef hit;
        if (!pw.solidAt({p.position.x, p.position.y}, own_, hit)) return false;
        hits.push_back({self, hit});
        return true;
    };
    // remove_if calls gone exactly once per particle, so none moves or reports twice.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), gone), particles_.end());
}

void ParticleSystem::Draw(DrawList& out) const {
    for (const Particle& p : particles_) {
        DrawItem item;
        item.kind = DrawItem::Kind::Ellipse;
        item.space = DrawItem::Space::World;
        item.center = p.position;
        item.size = {size_, size_};
        item.color = color_;
        item.order = order_;
        out.Add(std::move(item));
    }
}

}  // namespace ef
