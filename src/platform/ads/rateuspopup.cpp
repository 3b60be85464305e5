/*
 * Enabling the popup calls RateUs::Show, and both buttons end by deactivating the object, so
 * activating it again repeats the cycle.
 */
#include "platform/ads/rateuspopup.hpp"

#include "platform/ads/rateus.hpp"

namespace ef {

void RateUsPopup::Describe(Describer& d) {
    d.action("Rate", [this] { Rate(); });
    d.action("Later", [this] { Later(); });
}

void RateUsPopup::OnEnable() { RateUs::Show(); }

void RateUsPopup::Rate() {
    RateUs::Rate();
    gameObject().SetActive(false);
}

void RateUsPopup::Later() { gameObject().SetActive(false); }

}  // namespace ef
