#include "progression/dailyreward.hpp"

#include "core/uisteps.hpp"
#include "platform/ads/dailyrewards.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/wallets.hpp"

void dailyreward::Claim() {
    // The reward and the day of the claim in one save, so a claim paid is never claimable again
    // (the offer would record the day only in its next frame).
    const ef::PrefsTogether oneSave;
    AddGems(gemclaimed);
    AddGold(goldclaimed);
    ef::DailyRewards::Claim();
    SetActiveIf(nexttimer, true);
    SetActiveIf(thisclaimbouton, false);
}

void dailyreward::Describe(ef::Describer& d) {
    d.field("goldclaimed", goldclaimed);
    d.field("gemclaimed", gemclaimed);
    d.field("nexttimer", nexttimer);
    d.field("thisclaimbouton", thisclaimbouton);
    d.action("Claim", [this] { Claim(); });
}
