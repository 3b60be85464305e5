#pragma once
// Fixture of the enemy tests: shared state reset, the enemy animation controller, and small
// builders for tagged objects and templates.
#include <string>

#include <nlohmann/json.hpp>

#include "support/enginefixture.hpp"

class EnemyTest : public EngineFixture {
protected:
    EnemyTest();

    /// Defines a template from a definition and spawns it at a position.
    ef::GameObject* SpawnDefined(const std::string& name, const nlohmann::json& root, ef::Vec3 at = {});
    /// An empty object with a tag, at a position.
    ef::GameObject* Tagged(const std::string& name, const std::string& tag, ef::Vec3 at = {});
    /// Frames of dt until at least seconds of game time have passed.
    void StepSeconds(float seconds, float dt = 0.125f);

    /// The animation controller the enemy templates name ("enemy").
    static const char* EnemyController();
};
