/*
 * Prepares what the enemy tests share before their objects are spawned. The constructor fixes the
 * frame length and registers the animation controller under the name that enemy definitions refer
 * to. The sound manager is kept apart as JSON, so a test can embed it in a scene or spawn it into
 * the running one.
 */
#include "enemytest.hpp"

#include <cmath>

#include "platform/anim/animcontrollers.hpp"
#include "platform/audio/audiobackend.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"

const char* EnemyTest::EnemyController() {
    // Tests depend on these lengths and names. "hurt", for example, falls back to "idle" after 0.2
    // s, so its state must be read soon after the hit.
    return R"({
  "flags": ["walking", "death", "magnet", "spawn"],
  "entry": "idle",
  "states": {
    "idle": { "length": 1.0, "loop": true, "look": { "color": "#b04040" } },
    "walk": { "length": 0.6, "loop": true, "look": { "color": "#c05050" } },
    "monster attack": {
      "length": 0.5, "next": "idle", "look": { "color": "#ff2020" },
      "events": [ { "time": 0.1, "child": "Hitzone", "active": true },
                  { "time": 0.3, "child": "Hitzone", "active": false } ] },
    "hurt": { "length": 0.2, "next": "idle", "look": { "color": "#ffffff" } },
    "defense": { "length": 0.5, "next": "idle", "look": { "color": "#4040ff" } },
    "death1fake": { "length": 0.5, "look": { "color": "#303030" } },
    "fakedeath1": { "length": 0.5, "next": "idle" },
    "fakedeath2": { "length": 0.5, "next": "idle" },
    "magnet": { "length": 1.0, "loop": true },
    "death": { "length": 1.0, "look": { "color": "#202020", "shape": "ellipse" } },
    "jump": { "length": 1.0, "next": "idle" },
    "tbe3": { "length": 2.3, "next": "idle" },
    "dash": { "length": 1.0, "next": "idle" },
    "despawn": { "length": 5.0 },
    "spawn": { "length": 1.0, "next": "idle" }
  },
  "transitions": [
    { "from": "any", "to": "death", "when": { "death": true } },
    { "from": "any", "to": "magnet", "when": { "magnet": true } },
    { "from": "despawn", "to": "spawn", "when": { "spawn": true } },
    { "from": "idle", "to": "walk", "when": { "walking": true } },
    { "from": "walk", "to": "idle", "when": { "walking": false } }
  ]
})";
}

EnemyTest::EnemyTest() {
    // An eighth of a second is exact in binary, so waits such as 2.25 or 5.875 add up from whole
    // frames without rounding drift.
    stepDt = 0.125f;
    ef::AnimControllers::Define("enemy", nlohmann::json::parse(EnemyController()));
}

nlohmann::json EnemyTest::SoundManagerObject() {
    return {{"name", "Sounds"},
            {"components", {{{"type", "AudioSource"}}, {{"type", "soundmanager"}}}}};
}

void EnemyTest::AddSoundManager() { SpawnDefined("sounds", SoundManagerObject()); }

