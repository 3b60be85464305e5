#pragma once
/// The free-coins button of a menu: a watched rewarded advert pays 5 to 49 coins into the menu
/// wallet, then the button cools down for `adscooldown` seconds behind its overlay. It also hides
/// the banner when it starts and offers an interstitial that only logs.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class Button;
class Image;
}  // namespace ef

class initialise : public ef::Script {
public:
    // --- scene data ---
    ef::Ref<ef::Image> adsImage;    ///< cooldown overlay; its fill runs from 1 to 0
    ef::Ref<ef::Button> adsbutton;  ///< the free-coins button
    float adscooldown = 60;         ///< seconds of game time the button stays cooling

    // --- state ---
    bool isadscooldown = false;

    // --- actions bound by scene data ---
    void reward();
    void inter();

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;
};
