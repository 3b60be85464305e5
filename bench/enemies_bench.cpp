// Cost of one frame with one hero and N chasing enemies (Enemy, enemyfollowplayer,
// monsterattack, a 2D body and a box collider each), physics included; also with the hero's
// special attacks on, and with a boss of the game's own data running its pattern, its ground
// warning, hands and seeker.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "core/sharedstate.hpp"
#include "gameregistry.hpp"
#include "platform/assets.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"
#include "player/playerwalk.hpp"
#include "specials/kaelnorattacks.hpp"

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
    /// With `specials` the hero is kaeln with its special-attack controller and all six attack
    /// objects switched on: two continuous areas, three one-hit areas and a solid "dwara" box.
    explicit StressScene(int n, bool specials = false, bool boss = false) {
        engine_.AddModule(&physics_);
        ResetSharedState();
        ef::Random::Seed(7);
        ef::Spawn(Define("bench_ground", {{"name", "Ground"}, {"tag", "Ground"}, {"position", {0, -1.5, 0}},
                                          {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {20000, 1}}}})}}),
                  {0, -1.5f, 0});
        json heroComponents = json::array({{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
                                           {{"type", "BoxCollider2D"}, {"size", {1, 2}}},
                                           {{"type", "PlayerWalk"}}});
        json heroChildren = json::array();
        if (specials) {
            auto area = [](const char* name, const char* tag, float x, float w, bool continuous) {
                json dmg = continuous ? json{{"type", "playerdammagetoenemy"}, {"continiousdammage", true},
                                             {"dammagedealtbytime", 0.01}}
                                      : json{{"type", "playerdammagetoenemy"}, {"staticdammage", true},
                                             {"dammagedealt", 1}};
                return json{{"name", name}, {"tag", tag}, {"position", {x, 0, 0}},
                            {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {w, 2.5}},
                                                         {"isTrigger", std::string(tag) != "dwara"}},
                                                        dmg})}};
            };
            heroChildren = json::array({area("WaterKhit", "specialattack", 2, 3, false),
                                        area("WaterDwara", "dwara", 1.6, 1.6, false),
                                        area("WaterDrage", "specialattack", 2.5, 4, false),
                                        area("WaterDance", "specialattack", 0, 6, true),
                                        area("Water4Range", "specialattack", 3, 6, true),
                                        area("Fire4", "specialattack", 2.5, 4, false)});
            heroComponents.push_back({{"type", "kaelnorspecialattacks"}, {"waterkhit", "WaterKhit"},
                                      {"waterdwara", "WaterDwara"}, {"waterdrage", "WaterDrage"},
                                      {"waterdance", "WaterDance"}, {"water4range", "Water4Range"},
                                      {"fire4", "Fire4"}});
        }
        ef::GameObject* hero = ef::Spawn(
            Define(specials ? "bench_specials_hero" : "bench_hero",
                   {{"name", "Hero"}, {"tag", "Player"}, {"components", heroComponents}, {"children", heroChildren}}),
            {0, 0, 0});
        if (specials) attacks_ = hero->Get<kaelnorspecialattacks>();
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
        if (boss) {
            // Near enough to choose its far attack at once: the hands come 2.5 s later.
            ef::Assets::SetRoot(std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets");
            std::string error;
            ef::Spawn(ef::Templates::Get("yeddin", error), {6, 0.2f, 0});
        }
        Run(60);  // bodies made, the first enemies arrived
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The hero keeps pressing a water and a fire attack; each is taken whenever ready.
            if (attacks_) {
                PlayerWalk::currentMana = 100;
                attacks_->specialauto1();
                attacks_->specialautofire1();
            }
            engine_.RunFrame(1.0f / 60.0f);
        }
    }

private:
    ef::Engine engine_;
    kaelnorspecialattacks* attacks_ = nullptr;
    ef::PhysicsWorld physics_{engine_.world()};
};

void RunCrowd(benchmark::State& state, bool specials, bool boss = false) {
    RegisterGameScripts();
    auto quiet = ef::Log::SetSink([](const ef::LogLine&) {});
    const int n = static_cast<int>(state.range(0));
    {
        StressScene scene(n, specials, boss);
        for (auto _ : state) scene.Run(1);
        state.counters["enemies"] = n;
        state.counters["us_per_enemy"] = benchmark::Counter(
            static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        // Time of a frame over the 16.7 ms of a 60 Hz frame.
        state.counters["share_of_60hz_frame"] =
            benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    ef::Log::SetSink(quiet);
}

}  // namespace

void BM_ChasingEnemiesFrame(benchmark::State& state) { RunCrowd(state, false); }

/// The same crowd against a hero whose special-attack objects are all on, so every physics step
/// also reports the trigger pairs that stay inside them (continuous damage) and the controller
/// runs its per-frame step. Budget: 10% of a 60 Hz frame (1.67 ms) at 1,000 enemies.
void BM_ChasingEnemiesWithSpecialsFrame(benchmark::State& state) { RunCrowd(state, true); }

/// The crowd with a boss: 600 frames hold two rounds of its summons (a fixed 7.5 s cooldown).
/// Budget: 10% of a 60 Hz frame at 1,000 enemies.
void BM_BossCrowdFrame(benchmark::State& state) { RunCrowd(state, false, true); }

BENCHMARK(BM_BossCrowdFrame)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_ChasingEnemiesWithSpecialsFrame)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_ChasingEnemiesFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(300);

BENCHMARK_MAIN();
