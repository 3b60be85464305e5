#pragma once
/// The upgrade screen's pages, its one-time purchase (gold) that reveals the ability, and the
/// play button that starts the first level directly.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class TextLabel;
}
class shopnotice;

class upgrade : public ef::Script {
  public:
    // --- scene data ---
    ef::ObjectRef pageone, pagetwo, pagethree, pagefour, pagefive, pagesix;
    ef::ObjectRef buyButton, soldButton;
    ef::Ref<ef::TextLabel> Sold;  ///< "sold", or "sold insufisant" after a refused purchase
    int carPrice = 0;
    ef::ObjectRef ability;       ///< revealed by the purchase
    int coinval2 = 0;            ///< written under "Coinval2" by Play
    ef::Ref<shopnotice> notice;  ///< tells of gold that is short

    // --- actions bound by scene data ---
    /// Shows page one and hides the five others.
    void onclick();
    void buycarone();
    /// Writes "Coinval2", then loads the first level (build index 3) without the loading scene.
    void Play();

    void Describe(ef::Describer& d) override;
};
