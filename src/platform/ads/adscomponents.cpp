#include "platform/ads/adscomponents.hpp"

#include "platform/ads/dailyrewardoffer.hpp"
#include "platform/ads/rateuspopup.hpp"
#include "platform/scriptfactory.hpp"

namespace ef {

void RegisterAdsComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    ScriptFactory::Register<DailyRewardOffer>("DailyRewardOffer");
    ScriptFactory::Register<RateUsPopup>("RateUsPopup");
}

}  // namespace ef
