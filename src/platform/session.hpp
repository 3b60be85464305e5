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

class PrefStore;
class ReplayPlayer;
class ReplayRecorder;

class Session {
public:
    explicit Session(LaunchOptions options);
    ~Session();
    /// Saves and lets go of everything (the engine, the store, a replay's folder), as the
    /// destructor does: a window that goes on with another session closes this one first.
    void Close();
    /// Starts another session in this process once this one is closed (the window's replays
    /// and its way back): the game sets it, as its own start does everything the game needs.
    std::function<std::unique_ptr<Session>(const LaunchOptions&)> startAnother;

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
    /// The verdict for the screen once the replay has run to its end ("" before).
    const std::string& replayVerdict() const { return verdict_; }
    /// The replay ends here and play goes on from where it stands at its end: the rest of its
    /// frames run at once (not drawn), then the store, the data folder and the recording are
    /// the player's own again (options().dataDir). For the end panel's WATCH, whose run ends
    /// at the press of WATCH: back at that end panel, with what it showed.
    void HandOver();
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
    /// Opens the data folder of options_.dataDir and binds its preference store.
    void openStore();
    void startRecording();

    LaunchOptions options_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<StandardModules> modules_;  // declared after the engine: goes first
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::string replayFolder_;  ///< the data folder a replay plays in, removed at the end
    std::string ownDataDir_;    ///< the data folder asked for, before a replay's took its place
    std::string verdict_;
    bool closed_ = false;
};

/// Runs options.frames frames at options.dt without window or audio (fewer when the game quits),
/// then flushes. Exit code.
int RunHeadless(Session& session);

}  // namespace ef
