/*
 * Runs a menu's free-coins button as a small cycle driven by isadscooldown. reward() asks for the
 * advert, raises the flag and fills the overlay; Update() then drains the overlay each frame and
 * lowers the flag when the drain is done. The payment comes separately through the advert's
 * callback, whenever that arrives.
 */
#include "flow/initialise.hpp"

#include "core/uisteps.hpp"
#include "flow/flowsteps.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "progression/wallets.hpp"

namespace {
// A scene without the button leaves the reference empty, and the cooldown still runs.
void SetInteractableIf(const ef::Ref<ef::Button>& button, bool on) {
    if (button) button->interactable = on;
}
}  // namespace

void initialise::Start() {
    SetFillIf(adsImage, 0);
    ef::Advertisement::HideBanner();
}

void initialise::Update() {
    if (!isadscooldown) return;
    SetInteractableIf(adsbutton, false);
    // DrainCooldown's true result ends the cooldown, and only then can the button be pressed
    // again.
    if (DrainCooldown(adsImage, adscooldown)) {
        isadscooldown = false;
        SetInteractableIf(adsbutton, true);
    }
}

void initialise::reward() {
    ef::Log::Info("reward1");
    if (isadscooldown) return;
    // The handler touches only the wallet: it may come after this menu is gone.
    ef::Advertisement::ShowRewarded([](bool completed, std::string advertiser) {
        LogRewardedClosed(completed, advertiser);
        if (completed) AddGold(RewardedAdvertCoins());
    });
    // The cooldown runs whether or not the video is then watched.
    isadscooldown = true;
    // A full overlay is the starting point from which Update() drains.
    SetFillIf(adsImage, 1);
    ef::Log::Info("reward1");
}

void initialise::inter() {
    ef::Advertisement::ShowInterstitial([](std::string advertiser) {
        ef::Log::Info("Interstitial closed from: " + advertiser + " -> Resume Game ");
    });
}

void initialise::Describe(ef::Describer& d) {
    d.field("adsImage", adsImage);
    d.field("adsbutton", adsbutton);
    d.field("adscooldown", adscooldown);
    d.action("reward", [this] { reward(); });
    d.action("inter", [this] { inter(); });
}
