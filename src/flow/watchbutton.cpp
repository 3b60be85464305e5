#include "flow/watchbutton.hpp"

#include "platform/replay/replayrecorder.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"
#include "platform/storage/prefstore.hpp"

void WatchButton::Start() {
    if (ef::ReplayRecorder::canWatch()) return;
    // Not drawn and not pressed, but still there: the state a replay digests is the same where
    // the run was recorded and where it plays (a native run played in the page).
    if (auto* button = GetComponent<ef::Button>()) button->SetEnabled(false);
    if (auto* image = GetComponent<ef::Image>()) image->SetEnabled(false);
    if (auto* label = GetComponent<ef::TextLabel>()) label->SetEnabled(false);
}

void WatchButton::Watch() {
    ef::Prefs::Save();  // the game ends for the watch: nothing of the level may wait
    ef::ReplayRecorder::RequestWatch();
}

void WatchButton::Describe(ef::Describer& d) {
    d.action("Watch", [this] { Watch(); });
}
