// Particles: one hit notification per particle that reaches a solid collider, on both sides.
#include <gtest/gtest.h>

#include "platform/physics/physicsfixture.hpp"
#include "platform/physics/particlesystem.hpp"

namespace {

using json = nlohmann::json;

class ParticleSystemTest : public PhysicsFixture {
protected:
    /// An emitter at the origin shooting along +x at 10 m/s, one particle per step, with its own
    /// collider; a trigger zone in the way; a wall at x = 3.
    void Range(float lifetime, bool playOnAwake = true) {
        Scene({{{"name", "Emitter"}, {"tag", "quessaparticle"},
                {"components", {{{"type", "ParticleSystem"}, {"rate", 50}, {"speed", 10},
                                 {"lifetime", lifetime}, {"playOnAwake", playOnAwake}},
                                {{"type", "BoxCollider2D"}}, {{"type", "ContactRecorder"}}}}},
               {{"name", "Zone"}, {"position", {1.5, 0}},
                {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}}, {{"type", "ContactRecorder"}}}}},
               {{"name", "Wall"}, {"tag", "Player"}, {"position", {3, 0}},
                {"components", {{{"type", "BoxCollider2D"}, {"size", {0.5, 4}}}, {{"type", "ContactRecorder"}}}}}});
    }
    ef::ParticleSystem& Emitter() { return *Obj("Emitter")->Get<ef::ParticleSystem>(); }
};

TEST_F(ParticleSystemTest, EachParticleReachingTheWallIsOneHitOnBothSides) {
    Range(2);
    Steps(40);
    const int hits = Rec("Wall").count("Particle", "Emitter");
    // Every particle emitted either hit or is still flying: none is counted twice or lost.
    EXPECT_EQ(hits + Emitter().particleCount(), 40);
    // 0.2 m per step: a particle needs 14 steps to reach the wall's face at 2.75 m.
    EXPECT_NEAR(hits, 40 - 14, 1);
    EXPECT_EQ(Rec("Wall").count("Particle"), hits);
    EXPECT_EQ(Rec("Emitter").count("Particle", "Wall"), hits);
    EXPECT_EQ(Rec("Emitter").count("Particle"), hits);
    // Neither the trigger on the way nor the emitter's own collider stops a particle.
    EXPECT_EQ(Rec("Zone").count("Particle"), 0);
    for (const auto& e : Rec("Wall").entries) EXPECT_EQ(e.tag, "quessaparticle");
}

TEST_F(ParticleSystemTest, ParticlesThatDieShortOfTheWallHitNothing) {
    Range(0.1f);  // one metre of flight
    Steps(40);
    EXPECT_TRUE(Rec("Wall").entries.empty());
    EXPECT_LE(Emitter().particleCount(), 6);
}

TEST_F(ParticleSystemTest, PlayAndStop) {
    Range(2, false);
    Steps(20);
    EXPECT_EQ(Emitter().particleCount(), 0);
    Emitter().Play();
    Steps(10);
    EXPECT_EQ(Emitter().particleCount(), 10);
    Emitter().Stop();
    Steps(40);  // the ones in flight still land
    EXPECT_EQ(Emitter().particleCount(), 0);
    EXPECT_EQ(Rec("Wall").count("Particle"), 10);
}

TEST_F(ParticleSystemTest, HandlerMayDestroyEitherSide) {
    for (const char* victim : {"Wall", "Emitter"}) {
        SCOPED_TRACE(victim);
        Range(2);
        ef::GameObject* doomed = Obj(victim);
        Rec("Wall").react = [doomed](const std::string&, ef::GameObject&) { ef::DestroyNow(doomed); };
        Steps(40);
        EXPECT_EQ(Obj(victim), nullptr);
    }
}

}  // namespace
