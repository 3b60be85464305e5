// The frame loop as a whole: physics steps at the fixed rate, and repeatable runs.
#include <gtest/gtest.h>

#include <functional>

#include "platform/random.hpp"
#include "platform/scenedump.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/templates.hpp"
#include "platform/time.hpp"
#include "support/enginefixture.hpp"

namespace {

// Runs whole engines frame by frame to check that fixed steps keep pace with scaled time and that
// a seeded run can be repeated. Stepper counts its FixedUpdate calls for the first check. For the
// second, two Wanderers loaded from a scene draw random numbers for 600 frames, and a hash of the
// dumped world stands for the end state.
struct Stepper : ef::Script {
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

TEST(FrameLoop, PhysicsStepsFollowScaledGameTime) {
    struct Case {
        float dt;
        float scale;
        int frames;
        int steps;
    };
    // Fixed steps come at 50 per second of scaled time: 100 frames * 0.02 s * 0.5 is one second,
    // so 50 steps. A scale of 0 gives none, and a single frame of one second is cut off at the
    // engine's cap.
    for (Case c : {Case{1.0f / 60, 1, 60, 50}, Case{0.1f, 1, 10, 50}, Case{0.02f, 0.5f, 100, 50},
                   Case{0.05f, 0, 40, 0}, Case{1.0f, 1, 1, ef::Engine::kMaxPhysicsStepsPerFrame}}) {
        ef::Engine e;
        ef::Time::SetTimeScale(c.scale);
        auto* s = e.world().CreateObject("s")->AddComponent<Stepper>();
        e.RunFrame(0);  // starts it
        for (int i = 0; i < c.frames; ++i) e.RunFrame(c.dt);
        // One step of slack, because summed float times can end just short of a step.
        EXPECT_NEAR(s->fixedSteps, c.steps, 1) << "dt " << c.dt << " scale " << c.scale;
    }
}

// Wanders randomly and leaves a trail of spawned marks: touches the generator, routines,
// spawning and destruction.
struct Wanderer : ef::Script {
    ef::TemplateRef mark;
    int drops = 0;
    // These names are the keys used in the scene document; "mark" there fills the template
    // reference.
    void Describe(ef::Describer& d) override {
        d.field("mark", mark);
        d.field("drops", drops);
    }
    void Start() override { StartRoutine(Drop()); }
    void Update() override {
        ef::Vec3 p = transform().position();
        transform().SetPosition({p.x + ef::Random::Range(-1.0f, 1.0f) * ef::Time::deltaTime(),
                                 p.y + static_cast<float>(ef::Random::Range(-1, 2)) * 0.01f, 0});
    }
    // The endless loop is fine because each co_await hands control back to the engine. Marks live
    // for 1 s and come at most about 0.4 s apart, so some are still alive when a run ends.
    ef::Routine Drop() {
        for (;;) {
            co_await ef::WaitForSeconds{ef::Random::Range(0.1f, 0.4f)};
            if (ef::GameObject* m = ef::Spawn(mark, transform().position())) ef::Destroy(m, 1.0f);
            ++drops;
        }
    }
};
// Runs during static initialisation, before any test, so that the scene loader can find the type
// by this name.
const bool wandererRegistered = ef::ScriptFactory::Register<Wanderer>("Wanderer");

std::size_t RunScripted(std::uint64_t seed) {
    ef::Templates::Define("mark", nlohmann::json::parse(R"({"name": "Mark", "tag": "mark"})"));
    // Seeding must come before the scene loads and the frames run, since both wanderers draw from
    // the same generator.
    ef::Random::Seed(seed);
    ef::Engine e;
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Wanderer", "mark": "mark"}]},
        {"name": "B", "position": [3, 0], "components": [{"type": "Wanderer", "mark": "mark"}]}]})");
    EXPECT_TRUE(e.scenes().LoadDocument(doc, "wander"));
    for (int i = 0; i < 600; ++i) e.RunFrame(1.0f / 60);
    return std::hash<std::string>{}(ef::DumpWorld(e.world()).dump());
}

TEST(FrameLoop, SameSeedSameFinalState) {
    ef::LogCapture quiet;
    std::size_t first = RunScripted(42);
    EXPECT_EQ(RunScripted(42), first);
    // Without this, a dump that left out everything random would pass the check above.
    EXPECT_NE(RunScripted(43), first);
}

}  // namespace
