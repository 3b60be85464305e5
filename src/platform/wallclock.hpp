#pragma once
/// The wall clock the game reads (the daily reward's date). A replay pins it to the clock its run
/// started at and moves it on by the run's own frame times, so a run that claimed the daily
/// reward claims it again on another day, in another time zone.
#include <cstdint>

namespace ef {

class WallClock {
  public:
    /// Seconds since 1970 (UTC), the real clock or the pinned one.
    static std::int64_t now();
    /// Seconds the local clock stands ahead of UTC now (pinned: as recorded).
    static int utcOffset();
    /// The local date as YYYYMMDD.
    static int LocalDate();

    /// From now on the clock reads start, with this local offset, plus whatever Advance adds.
    static void Pin(std::int64_t start, int utcOffset);
    /// A pinned clock moves on by seconds of the run played; a real one ignores it.
    static void Advance(double seconds);
    static void Unpin();
    static bool pinned() { return pinned_; }

  private:
    static inline bool pinned_ = false;
    static inline std::int64_t start_ = 0;
    static inline int offset_ = 0;
    static inline double elapsed_ = 0;
};

}  // namespace ef
