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


    /// The animation controller the enemy templates name ("enemy").
    static const char* EnemyController();

    /// A scene object that plays the sound effects, for scenes given as JSON.
    static nlohmann::json SoundManagerObject();
    /// Puts a sound manager into the running scene (started by the next frame).
    void AddSoundManager();
};
