// Cost of one frame with one hero and N chasing enemies (Enemy, enemyfollowplayer,
// monsterattack, a 2D body and a box collider each), physics included; also with the hero's
// special attacks on, and with a boss of the game's own data running its pattern, its ground
// warning, hands and seeker.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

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
#include "ratioreporter.hpp"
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

/// The same bodies in bare Box2D doing what the crowd does: the ground, the hero and n enemies
/// (fixed rotation, the same boxes and places), each enemy farther than 1.4 m moved towards the
/// hero by a speed drawn between 1.5 and 2.5 m/s each frame, and the physics steps of 0.02 s as
/// the engine's frames of 1/60 s bring them. The floor under which no layer can go.
class BareCrowd {
public:
    ~BareCrowd() { ef::DestroyAllBodies(world_); }
    explicit BareCrowd(int n) : speeds_(1.5f, 2.5f) {
        b2BodyDef gd;
        gd.position = {0, -1.5f};
        b2PolygonShape gs;
        gs.SetAsBox(10000, 0.5f);
        world_.CreateBody(&gd)->CreateFixture(&gs, 1);
        hero_ = Add({0, 0}, 1, 2);
        for (int i = 0; i < n; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            enemies_.push_back(Add({side * (3.0f + 2.0f * static_cast<float>(i / 2)), -0.2f}, 1, 1.6f));
        }
        Run(60);
    }
    void Run(int frames) {
        constexpr float dt = 1.0f / 60.0f, fixed = 0.02f;
        for (int f = 0; f < frames; ++f) {
            const b2Vec2 h = hero_->GetPosition();
            for (b2Body* e : enemies_) {
                const b2Vec2 p = e->GetPosition();
                const b2Vec2 d = h - p;
                const float len = d.Length();
                if (len <= 1.4f) continue;
                const float step = std::min(len, speeds_(random_) * dt);
                e->SetTransform(p + (step / len) * d, 0);
                e->SetAwake(true);
            }
            accumulator_ += dt;
            while (accumulator_ + 1e-6f >= fixed) {
                world_.Step(fixed, ef::PhysicsWorld::kVelocityIterations, ef::PhysicsWorld::kPositionIterations);
                accumulator_ -= fixed;
            }
        }
    }

private:
    b2Body* Add(b2Vec2 at, float w, float h) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = at;
        bd.fixedRotation = true;
        b2Body* b = world_.CreateBody(&bd);
        b2PolygonShape shape;
        shape.SetAsBox(w / 2, h / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
        return b;
    }
    b2World world_{b2Vec2(0, ef::PhysicsWorld::kGravity)};
    b2Body* hero_ = nullptr;
    std::vector<b2Body*> enemies_;
    std::mt19937 random_{7};
    std::uniform_real_distribution<float> speeds_;
    float accumulator_ = 0;
};

}  // namespace

void BM_BareBox2DCrowdFrame(benchmark::State& state) {
    BareCrowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.Run(1);
}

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

BENCHMARK(BM_BareBox2DCrowdFrame)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(300);

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, [](const RatioReporter& r) {
        const std::string crowd = "BM_ChasingEnemiesFrame/";
        r.PrintRatio("crowd frame over the same bodies in bare Box2D, 1000 enemies", crowd + "1000/iterations:300",
                     "BM_BareBox2DCrowdFrame/1000/iterations:300");
        r.PrintRatio("crowd frame, 5000 enemies over 1000", crowd + "5000/iterations:300", crowd + "1000/iterations:300");
    });
}
