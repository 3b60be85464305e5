#include "flow/rewardlevelselect.hpp"

#include "core/uisteps.hpp"
#include "flow/flowsteps.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/wallets.hpp"

void rewardlevelselect::Start() {
    // Paid in an earlier run: the entry shows done, as it did right after the payment.
    if (ef::Prefs::GetInt(videoadnumiswached, 0) != 0) showDone();
}

void rewardlevelselect::therewardlevelselect() {
    // The player may leave the map while the advert runs: the payment and the key do not need
    // this script, so they happen anyway; the marks and entries only while it is there.
    ef::Ref<rewardlevelselect> self(this);
    ef::Advertisement::ShowRewarded([self, key = videoadnumiswached](bool completed, std::string advertiser) {
        if (ef::Prefs::GetInt(key, 0) != 0) return;
        LogRewardedClosed(completed, advertiser);
        if (!completed) return;
        // The coins and the key that says they were paid in one save: never paid twice.
        const ef::PrefsTogether oneSave;
        AddGold(RewardedAdvertCoins());
        if (self) self->showDone();
        ef::Prefs::SetInt(key, 1);
    });
}

void rewardlevelselect::showDone() {
    for (const ef::ObjectRef& entry : bonusnexttolevelaftercreward) {
        ef::Log::Info("yes");
        animatorchainedaftercreward = entry ? entry->Get<ef::Animator>() : nullptr;
        if (!animatorchainedaftercreward) {
            ef::Log::Warning("rewardlevelselect: a bonus entry has no Animator");
            continue;
        }
        if (!animatorchainedaftercreward->GetBool("unlock"))
            animatorchainedaftercreward->SetBool("unlock", true);
    }
    SetActiveIf(levelDo, false);
    SetActiveIf(levelDone, true);
}

void rewardlevelselect::Describe(ef::Describer& d) {
    d.field("bonusnexttolevelaftercreward", bonusnexttolevelaftercreward);
    d.field("videoadnumiswached", videoadnumiswached);
    d.field("levelDo", levelDo);
    d.field("levelDone", levelDone);
    d.action("therewardlevelselect", [this] { therewardlevelselect(); });
}
