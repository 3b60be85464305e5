/*
 * Runs the load as a routine beside the frame loop, so the bar can be redrawn while it works.
 */
#include "flow/loadingbar.hpp"

#include <algorithm>

#include "core/uisteps.hpp"
#include "platform/log.hpp"
#include "platform/scenemanager.hpp"
#include "platform/ui/image.hpp"

void loadingbar::Start() {
    // A missing bar must not strand the player on the loading scene: load anyway.
    if (!progressBar) ef::Log::Error("loadingbar: progress image not found; loading without it");
    ef::Log::Info("Target Scene Build Index: " + std::to_string(targetSceneBuildIndex));
    StartRoutine(LoadSceneAsync());
}

ef::Routine loadingbar::LoadSceneAsync() {
    // The target is read once, here; changing the static later does not redirect this load.
    auto op = ef::SceneManager::Get().LoadSceneAsync(targetSceneBuildIndex);
    while (!op->isDone) {
        // A reported progress of 0.9 fills the bar to 0.45.
        const float shown = std::clamp(op->progress * 0.5f, 0.0f, 1.0f);
        SetFillIf(progressBar, shown);
        ef::Log::Info("Loading Progress: " + FloatText(shown));
        // Gives the frame back; without it the loop would spin and block the game.
        co_await ef::NextFrame{};
    }
}

void loadingbar::Describe(ef::Describer& d) { d.field("progressBar", progressBar); }
