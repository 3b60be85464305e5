/*
 * Shows one map entry's progress and carries out its button presses. Start reads the stored pass
 * mark once and sets chains and marks to match, so a later change of the key does not show until a
 * script starts anew. Describe binds the actions. bonusreward raises isbonusCooldown, and Update
 * drains the overlay and clears the flag, after which the bonus can be pressed again. loadingscene
 * passes its build index on in a static of loadingbar, while tomainmenu loads by scene name and
 * leaves that static alone.
 */
#include "flow/loadloading.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "flow/flowsteps.hpp"
#include "flow/loadingbar.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/ads/rateus.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scenemanager.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/image.hpp"
#include "progression/wallets.hpp"

namespace {
constexpr const char* kUnlock = "unlock";
/// Coins of a watched bonus advert: 8 to 14.
constexpr int kBonusMin = 8, kBonusEnd = 15;
constexpr float kMainMenuDelay = 2;
}  // namespace

void loadloading::Start() {
    // loadingscene uses this copy, which is 0 until the script has started.
    numscene = levelToCheck;
    SetActiveIf(loadingimage, false);
    SetActiveIf(bar, false);
    // Only a stored 1 counts as passed; an unwritten key reads as 0.
    const bool passed = ef::Prefs::GetInt(prefkeys::LevelPassed(levelToCheck), 0) == 1;
    ef::Log::Info("level " + std::to_string(levelToCheck) + (passed ? " passed" : " not passed"));
    if (passed) {
        SetActiveIf(thisunchainedgameobject, false);
        for (const ef::ObjectRef& chain : bonusnexttolevel) SetActiveIf(chain, false);
        SetActiveIf(levelDo, true);
        SetActiveIf(levelDone, true);
    }
    // The cooldown flag is not stored, so a new entry starts ready, with an empty overlay to
    // match.
    if (isbonus) SetFillIf(bonusImage, 0);
    // The first level's chain opens whether or not the level is passed, since no earlier level
    // could unlock it.
    if (firstlevel) {
        animatorfirstlevelchained = animatorOf(fistlevelchained, "fistlevelchained");
        if (animatorfirstlevelchained) animatorfirstlevelchained->SetBool(kUnlock, true);
    }
    if (!passed) {
        for (const ef::ObjectRef& chain : bonusnexttolevel) {
            // The member is overwritten on each turn and ends up holding the last chain's
            // Animator, or null if that chain has none.
            animatorchained = animatorOf(chain, "bonusnexttolevel");
            if (animatorchained) animatorchained->SetBool(kUnlock, false);
        }
        SetActiveIf(levelDo, false);
        SetActiveIf(levelDone, false);
    }
}

void loadloading::Update() {
    // The order of the tests matters: the overlay is drained only while a cooldown runs, and the
    // flag falls once DrainCooldown returns true.
    if (isbonus && isbonusCooldown && DrainCooldown(bonusImage, bonuscooldown))
        isbonusCooldown = false;
}

void loadloading::loadingscene() {
    ef::Log::Info("1");
    loadingbar::targetSceneBuildIndex = numscene;
    ef::SceneManager::Get().LoadScene(flowscenes::Loading);
}

void loadloading::tomainmenu() {
    SetActiveIf(loadingimage, true);
    SetActiveIf(bar, true);
    StartRoutine(startloadingmainmenu());
}

ef::Routine loadloading::startloadingmainmenu() {
    ef::Log::Info("2");
    // The images switched on by tomainmenu stay up during this wait.
    co_await ef::WaitForSeconds{kMainMenuDelay};
    ef::SceneManager::Get().LoadScene(flowscenes::mainmenu);
}

void loadloading::openwindow() { SetActiveIf(window, true); }

void loadloading::closewindow() { SetActiveIf(window, false); }

// This also hides the popup when the player has already rated.
void loadloading::setactive() { SetActiveIf(ratemenu, !ef::RateUs::alreadyrate); }

void loadloading::bonusreward() {
    ef::Log::Info(isbonusCooldown ? "bonus reward pressed while cooling down" : "bonus reward");
    if (isbonusCooldown) return;
    // Set before the advert is asked for, so a second press cannot request another. It is not
    // taken back when the advert is left early: that costs the full cooldown and pays nothing.
    isbonusCooldown = true;
    SetFillIf(bonusImage, 1);
    // The handler may come after this entry is gone: it touches only the wallet.
    ef::Advertisement::ShowRewarded([](bool completed, std::string advertiser) {
        LogRewardedClosed(completed, advertiser);
        if (completed) AddGold(ef::Random::Range(kBonusMin, kBonusEnd));
    });
}

ef::Animator* loadloading::animatorOf(const ef::ObjectRef& obj, const char* field) const {
    // An unset reference and an object without an Animator both give null and the same warning, so
    // callers must test the result.
    ef::Animator* a = obj ? obj->Get<ef::Animator>() : nullptr;
    if (!a) ef::Log::Warning(std::string("loadloading: ") + field + " has no Animator");
    return a;
}

void loadloading::Describe(ef::Describer& d) {
    d.field("levelToCheck", levelToCheck);
    d.field("loadingimage", loadingimage);
    d.field("bar", bar);
    d.field("window", window);
    d.field("ratemenu", ratemenu);
    d.field("thisunchainedgameobject", thisunchainedgameobject);
    d.field("bonusnexttolevel", bonusnexttolevel);
    d.field("levelDo", levelDo);
    d.field("levelDone", levelDone);
    d.field("firstlevel", firstlevel);
    d.field("fistlevelchained", fistlevelchained);
    d.field("isbonus", isbonus);
    d.field("bonusImage", bonusImage);
    d.field("bonuscooldown", bonuscooldown);
    d.action("loadingscene", [this] { loadingscene(); });
    d.action("tomainmenu", [this] { tomainmenu(); });
    d.action("openwindow", [this] { openwindow(); });
    d.action("closewindow", [this] { closewindow(); });
    d.action("setactive", [this] { setactive(); });
    d.action("bonusreward", [this] { bonusreward(); });
    d.action("loading", [this] { loading(); });
}
