/*
 * Passes the scene's "Show" action on to the replay recorder as a request.
 */
#include "flow/savedrunsbutton.hpp"

#include "platform/replay/replayrecorder.hpp"

void SavedRunsButton::Show() { ef::ReplayRecorder::RequestSavedRuns(); }

void SavedRunsButton::Describe(ef::Describer& d) {
    d.action("Show", [this] { Show(); });
}
