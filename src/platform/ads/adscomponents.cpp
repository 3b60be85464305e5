/*
 * Registers the advert scripts and the rating flag's shared values once per process; the static
 * flag makes repeated calls harmless.
 */
#include "platform/ads/adscomponents.hpp"

#include "platform/ads/dailyrewardoffer.hpp"
#include "platform/ads/rateus.hpp"
#include "platform/ads/rateuspopup.hpp"
#include "platform/scriptfactory.hpp"

namespace ef {

void RegisterAdsComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    ScriptFactory::Register<DailyRewardOffer>("DailyRewardOffer");
    ScriptFactory::Register<RateUsPopup>("RateUsPopup");
    SharedValues::Register(&RateUs::ListShared);  // the popup's state lives in RateUs
}

}  // namespace ef
