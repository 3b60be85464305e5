// The frame order. Every frame runs these steps, in this order:
//
//   0. modules' BeginFrame (input events), then callbacks posted between frames (adverts)
//   1. apply a pending scene load (or move an asynchronous one on)
//   2. Start of scripts not yet started, in creation order
//   3. physics at the fixed rate: for each step due, every script's FixedUpdate, then the
//      physics step with its contact, trigger and particle dispatch
//   4. Update of every script
//   5. resumption of due timed routines, then due delayed calls
//   6. LateUpdate of every script
//   7. removal of objects whose destruction is due (OnDestroy)
//   8. the preference store's write-behind: writes that have waited half a second of real
//      time are saved
//   9. render
//
// Scripts run in creation order; inactive objects and disabled scripts get no steps. Game time
// advances by the real frame time times the time scale, so at time scale 0 waits and physics
// stand still while per-frame steps still run.
#include <time.h>

#include <chrono>

#include "platform/engine.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"

namespace ef {

double Engine::SteadySeconds() {
#ifdef CLOCK_MONOTONIC_COARSE
    // A few milliseconds' grain is plenty for a half-second wait, and reading it costs a
    // fraction of the fine clock (read every frame while writes wait).
    timespec t{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) == 0)
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Engine::RunFrame(float realSeconds) {
    Time::BeginFrame(realSeconds);

    for (EngineModule* m : modules_) m->BeginFrame();
    runPosted();

    scenes_.ApplyPending();
    if (scenes_.loadCount() != lastLoadCount_) {
        lastLoadCount_ = scenes_.loadCount();
        for (EngineModule* m : modules_) m->SceneChanged();
    }

    world_.StartPending();

    const float fixed = Time::fixedDeltaTime();
    physicsAccumulator_ += Time::deltaTime();
    int steps = 0;
    while (fixed > 0 && physicsAccumulator_ + 1e-6f >= fixed && steps < kMaxPhysicsStepsPerFrame) {
        world_.FixedUpdateAll();
        for (EngineModule* m : modules_) m->PhysicsStep(fixed);
        physicsAccumulator_ -= fixed;
        ++steps;
    }
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    world_.UpdateAll();
    world_.ResumeRoutinesAndCalls();
    world_.LateUpdateAll();
    world_.RemoveDestroyed();

    // By real time (the steady clock), not the frame's time: the wait bounds what a crash can
    // lose, and a headless run (the autoplay plays some 2,000 times faster than real time)
    // would otherwise save at almost every coin. The clock is read only while writes wait,
    // from the frame that first sees them.
    float wall = 0;
    if (Prefs::WritesWaiting()) {
        const double now = steadyClock_();
        if (lastSteady_ >= 0) wall = static_cast<float>(now - lastSteady_);
        lastSteady_ = now;
    } else {
        lastSteady_ = -1;
    }
    Prefs::WriteBehind(wall);

    for (EngineModule* m : modules_) m->Render();
}

}  // namespace ef
