#pragma once
/// One run of the game, with or without a window: finds the assets and the data folder, opens
/// the preference store, makes the engine and loads the first scene. The front ends (headless
/// runner, desktop window) drive its frames.
#include <functional>
#include <memory>

#include "platform/engine.hpp"
#include "platform/launchoptions.hpp"
#include "platform/standardmodules.hpp"

namespace ef {

class PrefStore;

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
};

/// Runs options.frames frames at options.dt without window or audio (fewer when the game quits),
/// then flushes. Exit code.
int RunHeadless(Session& session);

}  // namespace ef
