#pragma once
// Fixture of the enemy tests: shared state reset, the enemy animation controller, small
// builders for tagged objects and templates, and the sound effects played.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/nullaudio.hpp"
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

    /// A scene object that plays the sound effects, for scenes given as JSON.
    static nlohmann::json SoundManagerObject();
    /// Puts a sound manager into the running scene (started by the next frame).
    void AddSoundManager();
    /// How many log lines read exactly that text.
    int LogLines(const std::string& text) const;
    /// How many times the sound effect of that name has played.
    int Played(const std::string& sound) const;

    ef::NullAudio audio;  // unsets itself before the engine goes
};
