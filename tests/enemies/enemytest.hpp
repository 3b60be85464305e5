#pragma once
// Fixture of the enemy tests: the game fixture, the enemy animation controller, small
// builders for tagged objects and templates, and the sound effects played.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game/gamefixture.hpp"

class EnemyTest : public GameFixture {
  protected:
    EnemyTest();

    /// Defines a template from a definition and spawns it at a position.
    ef::GameObject* SpawnDefined(const std::string& name, const nlohmann::json& root,
                                 ef::Vec3 at = {});
    /// An empty object with a tag, at a position.
    ef::GameObject* Tagged(const std::string& name, const std::string& tag, ef::Vec3 at = {});

    /// The animation controller the enemy templates name ("enemy").
    static const char* EnemyController();

    /// A scene object that plays the sound effects, for scenes given as JSON.
    static nlohmann::json SoundManagerObject();
    /// Puts a sound manager into the running scene (started by the next frame).
    void AddSoundManager();
};
