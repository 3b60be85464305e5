#pragma once
/// Plays a replay back: puts the recorded start state in place, then feeds each frame's input
/// and frame time, comparing the state's digest with the recorded ones as it goes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/replay/replayfile.hpp"

namespace ef {

class Engine;
class ReplayAdverts;

class ReplayPlayer {
  public:
    explicit ReplayPlayer(Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const Replay& replay() const { return replay_; }
    /// False when the replay was made by another build: it plays, but matches nothing.
    bool sameVersion() const { return replay_.version == kBuildVersion; }

    /// The recorded start: random sequence, shared values, game time, the wall clock, and the
    /// scene's load (at once, or asked for so that the first frame loads it as it did). False
    /// (logged) when the shared values do not fit this build or the scene does not load.
    bool Begin(Engine& engine);
    /// Feeds the next frame and runs it; false once every frame has run.
    bool Step(Engine& engine);
    bool done() const { return next_ >= replay_.frames.size(); }
    std::size_t framesRun() const { return next_; }

    /// 0: every digest matched; 1: a digest differed; 2: another version, nothing compared.
    int outcome() const;
    /// One line for a person: frames, seconds, and whether and where the digests matched.
    std::string Verdict(const std::string& name) const;
    /// The same, short, for the screen: whether it matched, or the first frame that differs.
    std::string ShortVerdict() const;

  private:
    void check(Engine& engine);

    Replay replay_;
    std::unique_ptr<ReplayAdverts> adverts_;  ///< a person closed the run's adverts
    std::size_t next_ = 0, checkpoint_ = 0;
    long firstDiffers_ = -1, lastMatches_ = -1;
    bool finalCompared_ = false, finalMatches_ = false;
    double seconds_ = 0;
};

}  // namespace ef
