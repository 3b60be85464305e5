// Cost of one physics step with N dynamic boxes falling onto a ground and piling up: through
// the engine's PhysicsWorld (objects, components, placement sync, contact dispatch to a script
// on every box) and the same scene in bare Box2D, so the overhead of the layer shows.
// Each measured iteration is one 0.02 s step; the scene is rebuilt (untimed) every kCycle steps,
// so the figure is the mean over falling, landing and settling.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "ratioreporter.hpp"
#include "platform/log.hpp"
#include "platform/physics/boxcollider2d.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace {

constexpr int kCycle = 200;  // four seconds: all boxes have landed and most sleep
constexpr float kStep = 0.02f;
constexpr int kColumns = 50;

/// Where box i starts: columns 1.5 m apart, layers 1.5 m apart from 2 m up.
b2Vec2 Start(int i) {
    return {(static_cast<float>(i % kColumns) - kColumns / 2) * 1.5f,
            2.0f + static_cast<float>(i / kColumns) * 1.5f};
}

struct ContactCounter : ef::Script {
    int contacts = 0;
    void OnCollisionEnter2D(ef::GameObject&) override { ++contacts; }
    void OnCollisionExit2D(ef::GameObject&) override { ++contacts; }
};

struct EngineScene {
    explicit EngineScene(int n) {
        ef::GameObject* ground = engine.world().CreateObject("Ground");
        ground->AddComponent<ef::BoxCollider2D>()->SetSize({200, 1});
        for (int i = 0; i < n; ++i) {
            ef::GameObject* box = engine.world().CreateObject("Box");
            const b2Vec2 p = Start(i);
            box->transform().SetPosition({p.x, p.y, 0});
            box->AddComponent<ef::Rigidbody2D>();
            box->AddComponent<ef::BoxCollider2D>();
            box->AddComponent<ContactCounter>();
        }
        engine.AddModule(&physics);
    }
    ~EngineScene() { engine.RemoveModule(&physics); }
    ef::Engine engine;
    ef::PhysicsWorld physics{engine.world()};
};

struct BareScene {
    ~BareScene() { ef::DestroyAllBodies(world); }
    explicit BareScene(int n) {
        b2BodyDef gd;
        b2PolygonShape gs;
        gs.SetAsBox(100, 0.5f);
        world.CreateBody(&gd)->CreateFixture(&gs, 0);
        b2PolygonShape bs;
        bs.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &bs;
        fd.density = 1;
        fd.friction = 0.4f;
        for (int i = 0; i < n; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = Start(i);
            bd.angularDamping = 0.05f;
            world.CreateBody(&bd)->CreateFixture(&fd);
        }
    }
    void Step() {
        world.Step(kStep, ef::PhysicsWorld::kVelocityIterations,
                   ef::PhysicsWorld::kPositionIterations);
    }
    b2World world{b2Vec2(0, ef::PhysicsWorld::kGravity)};
};

/// Runs one step per iteration, rebuilding the scene every kCycle steps outside the timing.
template <class Scene, class StepFn>
void RunCycles(benchmark::State& state, StepFn step) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<Scene> scene;
    int done = kCycle;
    for (auto _ : state) {
        if (done == kCycle) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<Scene>(n);
            step(*scene);  // the engine makes its bodies in the first step: not measured
            done = 1;
            state.ResumeTiming();
        }
        step(*scene);
        ++done;
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    ef::LogCapture quiet;
    RunCycles<EngineScene>(state, [](EngineScene& s) { s.physics.PhysicsStep(kStep); });
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
    RunCycles<BareScene>(state, [](BareScene& s) { s.Step(); });
}
BENCHMARK(BM_BareBox2DStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The whole engine frame of one physics step (FixedUpdate pass, Update, LateUpdate too).
void BM_EngineFrameWithPhysics(benchmark::State& state) {
    ef::LogCapture quiet;
    RunCycles<EngineScene>(state, [](EngineScene& s) { s.engine.RunFrame(kStep); });
}
BENCHMARK(BM_EngineFrameWithPhysics)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, [](const RatioReporter& r) {
        for (const char* n : {"100", "1000"})
            r.PrintRatio(std::string("our layer over bare Box2D per step, ") + n + " boxes",
                         std::string("BM_PhysicsWorldStep/") + n, std::string("BM_BareBox2DStep/") + n);
    });
}
