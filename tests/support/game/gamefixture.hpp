#pragma once
// The fixture of every game test: a fresh engine (EngineFixture), every process-wide value of
// the game back at its start value, no adverts queued or showing, no animation controllers
// left from an earlier test, and a recording audio backend.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/nullaudio.hpp"
#include "platform/launchoptions.hpp"
#include "support/enginefixture.hpp"

class GameFixture : public EngineFixture {
  public:
    /// Puts the game's process-wide state back as at process start (also between table cases,
    /// and for tests that run a whole session of their own).
    static void ResetGameState();
    /// Both wallets as counters that ran a frame leave them: the shared balances, read from
    /// the store, and the store holding them.
    static void SetWallets(int gold, int gems);
    /// A headless run of the game from the repository's assets with seed 1, starting in scene,
    /// its store in data (emptied first).
    static ef::LaunchOptions HeadlessRun(const std::string& scene,
                                         const std::filesystem::path& data);

  protected:
    GameFixture();
    ~GameFixture() override;

    /// Runs frames of dt seconds until `seconds` of frame time have passed (ceil(seconds / dt)
    /// frames), whatever the time scale, so a paused game steps too.
    void StepSeconds(float seconds, float dt);
    void StepSeconds(float seconds) { StepSeconds(seconds, stepDt); }

    /// Names of the clips played since the last ClearSounds, in order.
    std::vector<std::string> Sounds() const;
    /// How many times the clip of that name has played.
    int Played(const std::string& clip) const;
    void ClearSounds() { audio.Clear(); }
    /// How many log lines read exactly that text.
    int LogLines(const std::string& text) const;

    /// Defines a template from a definition and spawns it at a position; nullptr (the errors
    /// are in the log) when the spawn is refused.
    ef::GameObject* SpawnDefined(const std::string& name, const nlohmann::json& root,
                                 ef::Vec3 at = {});
    /// An empty object with a tag, at a position.
    ef::GameObject* Tagged(const std::string& name, const std::string& tag, ef::Vec3 at = {});

    float stepDt = 1.0f / 60;  ///< the frame time StepSeconds takes when given none
    ef::NullAudio audio;       // unsets itself before the engine goes
};
