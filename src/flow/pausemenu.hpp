#pragma once
/// Pause: time scale 0 stops waits, cooldowns and physics; per-frame steps still run.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class Pausemenu : public ef::Script {
  public:
    ef::ObjectRef PausePanel;  ///< scene data
    /// The level's end panel (scene data, may be none): while it is up the level is over, and
    /// losing the focus opens no pause panel over it.
    ef::ObjectRef endPanel;

    /// Shows PausePanel and sets the time scale to 0.
    void Pause();
    /// Sets the time scale to 0 and shows nothing (the settings panel has its own binding).
    void Seetings();
    /// Hides PausePanel and sets the time scale to 1.
    void Continue();
    /// The pause button and its key: pause, or resume when the panel is up.
    void Toggle();
    /// A level left for another window comes back paused, with the panel up, not straight into
    /// the fight; one that is over (its end panel up) comes back as it was.
    void OnApplicationFocus(bool hasFocus) override;

    void Describe(ef::Describer& d) override;
};
