/*
 * Carries a won level's result into the preferences and on to the next scene, and holds small
 * helpers for rewarded adverts. GoToNextLevel stores the coins first, then leaves through the
 * loading scene, and ends with RaiseLevelAt.
 */
#include "flow/flowsteps.hpp"

#include "core/prefkeys.hpp"
#include "flow/loadingbar.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scenemanager.hpp"
#include "platform/storage/prefstore.hpp"

void LogRewardedClosed(bool completed, const std::string& advertiser) {
    ef::Log::Info("Closed rewarded from: " + advertiser + " -> Completed " +
                  (completed ? "True" : "False"));
}

void GoToNextLevel(int coins, bool finish, const std::string& scenename, int nextSceneLoad) {
    // Written before the finish test, so the last level keeps its coins too.
    ef::Prefs::SetInt(prefkeys::CCoinValue, coins);
    if (finish) {
        ef::Log::Info("salina");
        return;
    }
    // Set before the loading scene is requested, because loadingbar reads it when that scene
    // starts.
    loadingbar::targetSceneBuildIndex = nextSceneLoad;
    ef::SceneManager::Get().LoadScene(flowscenes::Loading);
    if (scenename.empty())
        ef::Log::Warning("next: no scenename key set on this level");
    else
        ef::Prefs::SetInt(scenename, 1);
    RaiseLevelAt(nextSceneLoad);
}

int RewardedAdvertCoins() { return ef::Random::Range(5, 50); }

void RaiseLevelAt(int buildIndex) {
    // With 5 stored, an index of 4 changes nothing and 6 writes 6, so replaying an early level
    // locks nothing.
    if (prefkeys::ReadInt(prefkeys::levelAt, 0) < buildIndex)
        ef::Prefs::SetInt(prefkeys::levelAt, buildIndex);
}
