#pragma once
/// Game time. The frame loop writes it; scripts read it.
namespace ef {

class Time {
  public:
    /// Seconds of game time this frame: the real frame time times the time scale (0 while paused).
    static float deltaTime() { return delta_; }
    /// Seconds of real time this frame, unaffected by the time scale.
    static float unscaledDeltaTime() { return unscaledDelta_; }
    /// Fixed physics step in seconds of game time (default 0.02).
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float s) { fixedDelta_ = s; }
    /// Game seconds since the engine started, at the end of the current frame's advance.
    static double time() { return time_; }
    /// Scale of game time against real time; 0 pauses waits, cooldowns and physics.
    static float timeScale() { return scale_; }
    static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    static long frameCount() { return frames_; }

    /// Frame loop only: start a frame of the given real duration.
    static void BeginFrame(float realSeconds);
    /// A replay starting where the recorded run stood: game seconds, frames and the scale.
    static void Restore(double time, long frames, float scale) {
        time_ = time, frames_ = frames, scale_ = scale;
    }
    /// Puts every value back to its start (a new engine, a new test).
    static void Reset();

  private:
    static inline float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f, scale_ = 1;
    static inline double time_ = 0;
    static inline long frames_ = 0;
};

}  // namespace ef
