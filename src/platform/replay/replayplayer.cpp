/*
 * Begin puts the recorded start state into the engine and the process-wide services, then each
 * Step runs one recorded frame: adverts first, then the clock, the input and the frame itself.
 * After the frame, check compares digests and notes the first mismatch, which outcome, Verdict and
 * ShortVerdict turn into an answer. Begin has to succeed before the first Step, or the frames run
 * from some other state.
 */
#include "platform/replay/replayplayer.hpp"

#include <cstdio>

#include "platform/ads/advertisement.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/replay/statedigest.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/replay/replayadverts.hpp"
#include "platform/time.hpp"
#include "platform/wallclock.hpp"

namespace ef {

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

ReplayPlayer::~ReplayPlayer() {
    adverts_.reset();
    WallClock::Unpin();
}

bool ReplayPlayer::Begin(Engine& engine) {
    if (!SharedValues::Restore(replay_.shared)) {
        Log::Error("replay: its shared values do not fit this build (" + replay_.version + ")");
        return false;
    }
    // Seeding restarts the sequence, so the discard has to follow it: with 5 draws recorded, the
    // next number the game gets is the sixth.
    Random::Seed(replay_.seed);
    Random::Discard(replay_.draws);
    Time::Restore(replay_.time, static_cast<long>(replay_.frameCount), replay_.timeScale);
    engine.SetPhysicsBacklog(replay_.physicsBacklog);
    if (replay_.hasWallClock) WallClock::Pin(replay_.wallClock, replay_.utcOffset);
    SceneManager& scenes = engine.scenes();
    if (replay_.scene < 0 || replay_.scene >= scenes.sceneCount()) {
        Log::Error("replay: no scene " + std::to_string(replay_.scene) + " in this build");
        return false;
    }
    return replay_.loadedBefore ? scenes.LoadNow(replay_.scene) : scenes.LoadScene(replay_.scene);
}

bool ReplayPlayer::Step(Engine& engine) {
    if (done()) return false;
    const ReplayFrame& f = replay_.frames[next_];
    // The run's adverts close as they did: where a person closed them, or simulated as headless
    // (a window's own overlay, made after Begin, would wait for the one watching the replay).
    if (replay_.personAdverts && !adverts_) adverts_ = std::make_unique<ReplayAdverts>(engine);
    Advertisement::SetPresenter(adverts_.get());
    if (next_ == 0 && replay_.advertAtStart) Advertisement::ShowInterstitial();
    if (adverts_) adverts_->CloseInNextFrame(f.adverts);
    WallClock::Advance(f.dt);
    // A focus change travels as an input event with its state in position.x (nonzero: has focus),
    // as ReplayRecorder::NoteFocus packs it, and goes to the engine instead of the input layer.
    for (const InputEvent& e : f.input) {
        if (e.type == InputEvent::Type::Focus)
            engine.FocusChanged(e.position.x != 0);
        else
            Input::Feed(e);
    }
    engine.RunFrame(f.dt);
    seconds_ += f.dt;
    // check takes next_ as the index of the frame just run, so it comes before the increment.
    check(engine);
    ++next_;
    return !done();
}

void ReplayPlayer::check(Engine& engine) {
    const auto& checks = replay_.checkpoints;
    const bool last = next_ + 1 == replay_.frames.size();
    // checkpoint_ moves on only when its frame is reached exactly, so the checkpoints must be in
    // ascending frame order; one already passed would hold up those after it.
    const bool due = checkpoint_ < checks.size() && checks[checkpoint_].frame == next_;
    if (!due && !(last && replay_.finished)) return;
    // One digest serves both comparisons: in a finished run of 360 frames, frame 359 is a
    // checkpoint and the last frame too.
    const std::uint64_t digest = StateDigest(engine.world());
    if (due) {
        if (digest == checks[checkpoint_].digest)
            lastMatches_ = static_cast<long>(next_);
        else if (firstDiffers_ < 0)
            firstDiffers_ = static_cast<long>(next_);
        ++checkpoint_;
    }
    if (last && replay_.finished) {
        finalCompared_ = true;
        finalMatches_ = digest == replay_.finalDigest;
        if (!finalMatches_ && firstDiffers_ < 0) firstDiffers_ = static_cast<long>(next_);
    }
}

// The version is tested first because check compares digests whatever the version. A replay
// stopped early gives 1 even if its digests matched so far.
int ReplayPlayer::outcome() const {
    if (!sameVersion()) return 2;
    return firstDiffers_ >= 0 || !done() ? 1 : 0;
}

std::string ReplayPlayer::Verdict(const std::string& name) const {
    char head[160];
    std::snprintf(head, sizeof head, "replay %s: %zu frames, %.1f s, scene %d: ", name.c_str(), next_, seconds_,
                  replay_.scene);
    std::string out = head;
    if (!sameVersion())
        return out + "recorded by " + replay_.version + ", this build is " + std::string(kBuildVersion) +
               ": not compared";
    if (!done()) return out + "stopped before its end (" + std::to_string(replay_.frames.size()) + " frames)";
    if (firstDiffers_ >= 0)
        return out + "DIFFERS: the first digest that differs is after frame " + std::to_string(firstDiffers_) +
               (lastMatches_ >= 0 ? " (the last that matched after frame " + std::to_string(lastMatches_) + ")"
                                  : " (none matched before it)");
    if (!replay_.finished)
        return out + "matches up to its end, where the recorded run crashed (" +
               std::to_string(replay_.checkpoints.size()) + " digests)";
    // The final digest counts as one more: a finished run of 400 frames has checkpoints after
    // frames 179 and 359, so this says 3 digests.
    return out + "matches (" + std::to_string(replay_.checkpoints.size() + (finalCompared_ ? 1 : 0)) + " digests)";
}

}  // namespace ef

namespace ef {

// The tests come in the same order as in Verdict, so the two reach the same conclusion.
std::string ReplayPlayer::ShortVerdict() const {
    if (!sameVersion()) return "Recorded by " + replay_.version + ", this build is " + std::string(kBuildVersion) + ": not compared";
    if (!done()) return "Stopped before its end";
    if (firstDiffers_ >= 0) return "DIFFERS: the first digest that differs is after frame " + std::to_string(firstDiffers_);
    if (!replay_.finished) return "Matches up to the crash it ends in";
    return "Matches the recorded run";
}

}  // namespace ef
