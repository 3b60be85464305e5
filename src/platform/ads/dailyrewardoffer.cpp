/*
 * Keeps the claim button and the timer object in opposite states. Enabling sets both from the
 * stored claim day, and Update then acts only when the offer changes.
 */
#include "platform/ads/dailyrewardoffer.hpp"

#include "platform/ads/dailyrewards.hpp"

namespace ef {

void DailyRewardOffer::Describe(Describer& d) {
    d.field("claimButton", claimButton_);
    d.field("nextTimer", nextTimer_);
}

void DailyRewardOffer::OnEnable() { show(DailyRewards::canClaim()); }

void DailyRewardOffer::Update() {
    if (offered_) {
        // Without a claim button nothing is ever recorded here.
        if (claimButton_ && !claimButton_->activeSelf()) {
            DailyRewards::Claim();
            show(false);
        }
    } else if (DailyRewards::canClaim()) {
        show(true);
    }
}

void DailyRewardOffer::show(bool offer) {
    offered_ = offer;
    if (claimButton_) claimButton_->SetActive(offer);
    if (nextTimer_) nextTimer_->SetActive(!offer);
}

}  // namespace ef
