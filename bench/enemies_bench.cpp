// Cost of one frame with one hero and N chasing enemies (Enemy, enemyfollowplayer,
// monsterattack, a 2D body and a box collider each), physics included.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/sharedstate.hpp"
#include "gameregistry.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"

using nlohmann::json;

namespace {

ef::TemplateRef Define(const std::string& name, const json& root) {
    ef::Templates::Define(name, root);
    std::string error;
    return ef::Templates::Get(name, error);
}

/// Enemies stand 2 m apart on both sides of the hero, so a few reach it and strike while the
/// rest walk: the steady state of a crowded level.
class StressScene {
public:
    explicit StressScene(int n) {
        engine_.AddModule(&physics_);
        ResetSharedState();
        ef::Random::Seed(7);
        ef::Spawn(Define("bench_ground", {{"name", "Ground"}, {"tag", "Ground"}, {"position", {0, -1.5, 0}},
                                          {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {20000, 1}}}})}}),
                  {0, -1.5f, 0});
        ef::Spawn(Define("bench_hero", {{"name", "Hero"}, {"tag", "Player"},
                                        {"components", json::array({{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
                                                                    {{"type", "BoxCollider2D"}, {"size", {1, 2}}},
                                                                    {{"type", "PlayerWalk"}}})}}),
                  {0, 0, 0});
        ef::TemplateRef enemy = Define(
            "bench_enemy",
            {{"name", "Enemy"}, {"tag", "Monster"},
             {"components", json::array({{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
                                         {{"type", "BoxCollider2D"}, {"size", {1, 1.6}}},
                                         {{"type", "Enemy"}, {"maxHealth", 100}},
                                         {{"type", "enemyfollowplayer"}, {"normalmonster", true}, {"minspeed", 1.5},
                                          {"maxspeed", 2.5}, {"distance", 1.4}, {"normalscalex", -1}},
                                         {{"type", "monsterattack"}, {"distance", 2}}})}});
        for (int i = 0; i < n; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            ef::Spawn(enemy, {side * (3.0f + 2.0f * static_cast<float>(i / 2)), -0.2f, 0});
        }
        Run(60);  // bodies made, the first enemies arrived
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine_.RunFrame(1.0f / 60.0f);
    }

private:
    ef::Engine engine_;
    ef::PhysicsWorld physics_{engine_.world()};
};

void BM_ChasingEnemiesFrame(benchmark::State& state) {
    RegisterGameScripts();
    auto quiet = ef::Log::SetSink([](const ef::LogLine&) {});
    const int n = static_cast<int>(state.range(0));
    {
        StressScene scene(n);
        for (auto _ : state) scene.Run(1);
        state.counters["enemies"] = n;
        state.counters["us_per_enemy"] = benchmark::Counter(
            static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    ef::Log::SetSink(quiet);
}

}  // namespace

BENCHMARK(BM_ChasingEnemiesFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(300);

BENCHMARK_MAIN();
