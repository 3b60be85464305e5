#pragma once
/// Pause: time scale 0 stops waits, cooldowns and physics; per-frame steps still run.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class Pausemenu : public ef::Script {
  public:
    ef::ObjectRef PausePanel;  ///< scene data

    /// Shows PausePanel and sets the time scale to 0.
    void Pause();
    /// Sets the time scale to 0 and shows nothing (the settings panel has its own binding).
    void Seetings();
    /// Hides PausePanel and sets the time scale to 1.
    void Continue();
    /// The pause button and its key: pause, or resume when the panel is up.
    void Toggle();
    /// A level left for another window comes back paused, with the panel up, not straight into
    /// the fight.
    void OnApplicationFocus(bool hasFocus) override;

    void Describe(ef::Describer& d) override;
};
