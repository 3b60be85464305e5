#include "flow/endbuttons.hpp"

#include "core/uisteps.hpp"
#include "flow/coincounterscript.hpp"
#include "flow/flowsteps.hpp"
#include "flow/loadingbar.hpp"
#include "flow/victorydefeat.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/log.hpp"
#include "platform/scenemanager.hpp"
#include "platform/ui/textlabel.hpp"
#include "player/playerwalk.hpp"

void endbuttons::Start() {
    victorydefeat::nextSceneLoad = numscene + 1;
    CoincounterScript::nextSceneLoad = numscene + 1;
    showResults();
}

void endbuttons::showResults() {
    SetTextIf(goldearned, std::to_string(CoincounterScript::CoinValue));
    SetTextIf(expearned, std::to_string(PlayerWalk::expkillingmonsters));
}

void endbuttons::Update() {
    // Start ran at the first showing; a defeat after a continue shows the panel again later.
    showResults();
    // After a win in an earlier level `end` is still set; this panel is then up for a defeat, and
    // switching the spawner off would leave a revived hero in a level that can never be won.
    if (end.raisedInThisScene()) SetActiveIf(wavespawner, false);
}

void endbuttons::home() {
    ef::Advertisement::HideBanner();
    ef::Log::Info("home");
    loadingbar::targetSceneBuildIndex = 0;
    ef::SceneManager::Get().LoadScene(flowscenes::Loading);
}

void endbuttons::replay() {
    ef::SceneManager::Get().LoadScene(numscene);
    ef::Advertisement::ShowInterstitial();
}

void endbuttons::continuee() {
    // The player controller applies the revive in its own frame; the handler only raises the flag.
    ef::Advertisement::ShowRewarded([](bool completed, std::string advertiser) {
        LogRewardedClosed(completed, advertiser);
        if (completed) PlayerWalk::desactiverendbar = true;
    });
}

void endbuttons::Describe(ef::Describer& d) {
    d.field("numscene", numscene);
    d.field("wavespawner", wavespawner);
    d.field("goldearned", goldearned);
    d.field("expearned", expearned);
    d.field("adsu", adsu);
    d.action("home", [this] { home(); });
    d.action("replay", [this] { replay(); });
    d.action("continuee", [this] { continuee(); });
}
