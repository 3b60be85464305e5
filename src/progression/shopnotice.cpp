/*
 * Shows a line of text in a window and hides the window again after `seconds`.
 */
#include "progression/shopnotice.hpp"

#include "core/uisteps.hpp"
#include "platform/ui/textlabel.hpp"

void shopnotice::Show(const std::string& text) {
    SetTextIf(line, text);
    SetActiveIf(window, true);
    // Without this, a second notice 1.5 s into a 2 s one would be hidden by the first timer after
    // 0.5 s.
    StopRoutine(hiding);
    hiding = StartRoutine(hideLater());
}

ef::Routine shopnotice::hideLater() {
    co_await ef::WaitForSeconds{seconds};
    SetActiveIf(window, false);
}

void shopnotice::Describe(ef::Describer& d) {
    d.field("window", window);
    d.field("line", line);
    d.field("seconds", seconds);
    d.action("Show", [this](std::string text) { Show(text); });
}

void SayNotEnough(const ef::Ref<shopnotice>& notice, bool gems) {
    if (notice) notice->NotEnough(gems);
}
