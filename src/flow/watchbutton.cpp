#include "flow/watchbutton.hpp"

#include "platform/replay/replayrecorder.hpp"
#include "platform/storage/prefstore.hpp"

void WatchButton::Watch() {
    ef::Prefs::Save();  // the game ends for the watch: nothing of the level may wait
    ef::ReplayRecorder::RequestWatch();
}

void WatchButton::Describe(ef::Describer& d) {
    d.action("Watch", [this] { Watch(); });
}
