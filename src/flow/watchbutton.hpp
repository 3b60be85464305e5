#pragma once
/// The end panel's WATCH: the run of the level just played plays back in the window, with pause
/// and 2x/4x speed, then Escape comes back to the game. Where the front end cannot show a replay
/// (the browser page) the button is neither drawn nor pressed.
#include "platform/script.hpp"

class WatchButton : public ef::Script {
  public:
    /// Switches its picture, text and button off where the front end cannot watch.
    void Start() override;
    /// Asks the front end to play the level's run after this frame.
    void Watch();

    void Describe(ef::Describer& d) override;
};
