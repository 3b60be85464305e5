#pragma once
/// The end panel's WATCH: the run of the level just played plays back in the window or the
/// page, with touch buttons to pause it, set 1x, 2x or 4x speed and go back, and comes back to
/// this end panel, with the same coins and experience, at its end or on back.
#include "platform/script.hpp"

class WatchButton : public ef::Script {
  public:
    /// Asks the front end to play the level's run after this frame.
    void Watch();

    void Describe(ef::Describer& d) override;
};
