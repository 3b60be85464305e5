#include "flow/pausemenu.hpp"

#include "core/uisteps.hpp"
#include "platform/time.hpp"

void Pausemenu::Pause() {
    SetActiveIf(PausePanel, true);
    ef::Time::SetTimeScale(0);
}

void Pausemenu::Seetings() { ef::Time::SetTimeScale(0); }

void Pausemenu::Continue() {
    SetActiveIf(PausePanel, false);
    // Sets exactly 1, not the scale that was in force before the pause.
    ef::Time::SetTimeScale(1);
}

void Pausemenu::Toggle() {
    // The panel's own state decides, so no separate paused flag can drift from it.
    if (PausePanel && PausePanel->activeSelf())
        Continue();
    else
        Pause();
}

void Pausemenu::OnApplicationFocus(bool hasFocus) {
    // Over the victory panel (hidden under the interstitial that follows it) the pause panel
    // would be found on top when the player came back and closed the advert.
    if (!hasFocus && !(endPanel && endPanel->activeInHierarchy())) Pause();
}

void Pausemenu::Describe(ef::Describer& d) {
    d.field("PausePanel", PausePanel);
    d.field("endPanel", endPanel);
    d.action("Pause", [this] { Pause(); });
    d.action("Seetings", [this] { Seetings(); });
    d.action("Continue", [this] { Continue(); });
    d.action("Toggle", [this] { Toggle(); });
}
