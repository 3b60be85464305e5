#include "flow/rewardlevelselect.hpp"

#include "core/uisteps.hpp"
#include "flow/flowsteps.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/menucoincounter.hpp"

namespace {
/// Coins of a watched map reward: 5 to 49.
constexpr int kRewardMin = 5, kRewardEnd = 50;
}  // namespace

void rewardlevelselect::therewardlevelselect() {
    // The script may be gone when the advert closes: the handler finds it again by reference.
    ef::Ref<rewardlevelselect> self(this);
    ef::Advertisement::ShowRewarded([self](bool completed, std::string advertiser) {
        if (self) self->paid(completed, advertiser);
    });
}

void rewardlevelselect::paid(bool completed, const std::string& advertiser) {
    if (ef::Prefs::GetInt(videoadnumiswached, 0) != 0) return;
    LogRewardedClosed(completed, advertiser);
    if (!completed) return;
    menucoincounter::coinval += ef::Random::Range(kRewardMin, kRewardEnd);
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
    ef::Prefs::SetInt(videoadnumiswached, 1);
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
