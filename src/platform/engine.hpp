#pragma once
/// The running engine: the world of objects, the scene list, the modules, and the frame loop.
/// Making an Engine makes it the current one (tests make one per case).
#include <functional>
#include <memory>
#include <vector>

#include "platform/enginemodule.hpp"
#include "platform/scenemanager.hpp"
#include "platform/world.hpp"

namespace ef {

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }

    /// Modules run in the order added; the engine does not own them.
    void AddModule(EngineModule* m) { modules_.push_back(m); }
    void RemoveModule(EngineModule* m);

    /// Runs fn between frames on the main thread, before the next frame's steps (advert
    /// callbacks, for one: never inside a script's step).
    void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

    /// Runs one frame of realSeconds of real time, in the order written in frameloop.cpp.
    void RunFrame(float realSeconds);
    /// Game seconds not yet taken by a physics step: part of where a replay starts from.
    float physicsBacklog() const { return physicsAccumulator_; }
    void SetPhysicsBacklog(float seconds) { physicsAccumulator_ = seconds; }
    /// The window (or page) lost or regained the player's attention: every active script hears
    /// it (OnApplicationFocus), between frames.
    void FocusChanged(bool hasFocus);
    /// Asks the front end to end the run once the current frame is done (a menu's quit), where
    /// the front end can end it; a browser page cannot close itself, so there it does nothing.
    void Quit() {
        if (canQuit_) quitRequested_ = true;
    }
    bool quitRequested() const { return quitRequested_; }
    /// Whether the run can end itself: true unless the front end says otherwise (the page does).
    bool canQuit() const { return canQuit_; }
    void SetCanQuit(bool can) { canQuit_ = can; }
    /// Seconds by a clock that runs with real time: what the store's write-behind waits by (a
    /// headless run's frames take far less than their frame time). A test hands in its own.
    using SteadyClock = double (*)();
    static double SteadySeconds();
    void SetSteadyClock(SteadyClock clock) { steadyClock_ = clock, lastSteady_ = -1; }
    /// Most physics steps one frame may take; the rest of a long frame is dropped.
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

  private:
    void runPosted();
    World world_;
    SceneManager scenes_{world_};
    std::vector<EngineModule*> modules_;
    std::vector<std::function<void()>> posted_;
    float physicsAccumulator_ = 0;
    int lastLoadCount_ = 0;
    SteadyClock steadyClock_ = &SteadySeconds;
    double lastSteady_ = -1;  ///< the steady clock at the last frame that saw writes wait, or below 0
    bool canQuit_ = true, quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace ef
