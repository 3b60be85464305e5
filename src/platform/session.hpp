#pragma once
/// One run of the game, with or without a window: finds the assets and the data folder, opens
/// the preference store, makes the engine and loads the first scene. The front ends (headless
/// runner, desktop window) drive its frames.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/launchoptions.hpp"
#include "platform/standardmodules.hpp"

namespace ef {

/// A window's exit codes besides 0 and 1: the end panel's WATCH ended it (Session::TakeWatch
/// gives the run to play), or Escape ended a replay shown in it (back to the game).
inline constexpr int kWatchExit = 3, kBackExit = 4;

class PrefStore;
class ReplayPlayer;
class ReplayRecorder;

class Session {
public:
    explicit Session(LaunchOptions options);
    ~Session();

    /// False (with error lines) when the assets or scene list cannot be had. A data folder
    /// that cannot be written is no reason: the run plays on without saving (DataFolder::Open).
    bool Init();
    /// Loads the scene the options name (build index 0 when none). False when it fails.
    bool LoadStartScene();
    /// Saves unsaved store writes (on quit, or when the app goes to the background).
    void Flush();
    /// The front end's focus change: to the engine, and into the replays being recorded.
    void FocusChanged(bool hasFocus);

    /// Playing back --replay: the player (nullptr otherwise). Its frames run through ReplayFrame.
    ReplayPlayer* replaying() { return player_.get(); }
    /// Runs the replay's next frame; false once it has run them all (the verdict is printed).
    bool ReplayFrame();
    /// Records the run (level runs into the data folder; --record the whole of it); nullptr in a
    /// replay, which records nothing.
    ReplayRecorder* recorder() { return recorder_.get(); }
    /// The end panel asked to watch the level's run: it is written, and its path given ("" when
    /// nothing was asked or no level is being recorded).
    std::string TakeWatch();
    /// Which build indices are levels, whose runs are recorded (set by the game before Init).
    std::function<bool(int)> isLevel;
    /// The hero playing, for the replays' headers (set by the game).
    std::function<std::string()> heroName;

    Engine& engine() { return *engine_; }
    StandardModules& modules() { return *modules_; }
    /// The frame's draw list, for the desktop window and screenshots.
    Renderer& renderer() { return modules_->renderer(); }
    const LaunchOptions& options() const { return options_; }

    /// Called before each frame of a screenshot run: the game's headless player, so a picture
    /// can be taken in the middle of a fight (--autoplay with --screenshot). Empty: nothing.
    std::function<void()> beforeFrame;

private:
    LaunchOptions options_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<StandardModules> modules_;  // declared after the engine: goes first
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::string replayFolder_;  ///< the data folder a replay plays in, removed at the end
};

/// Runs options.frames frames at options.dt without window or audio (fewer when the game quits),
/// then flushes. Exit code.
int RunHeadless(Session& session);

}  // namespace ef
