/*
 * Switches the upgrade screen back to its first page, sells one item for gold and starts the first
 * level. A purchase compares the price with the shared gold balance, then swaps the buttons,
 * stores the sold key and takes the payment through the wallet functions. A refused one changes
 * just the label and the notice.
 */
#include "progression/upgrade.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "flow/flowsteps.hpp"
#include "platform/scenemanager.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/textlabel.hpp"
#include "progression/shopnotice.hpp"
#include "progression/wallets.hpp"

void upgrade::onclick() {
    SetActiveIf(pageone, true);
    for (const ef::ObjectRef* page : {&pagetwo, &pagethree, &pagefour, &pagefive, &pagesix})
        SetActiveIf(*page, false);
}

void upgrade::buycarone() {
    // Gold equal to the price is enough: 500 gold at price 500 leaves 0.
    if (gold() < carPrice) {
        SetTextIf(Sold, "sold insufisant");
        SayNotEnough(notice, false);
        return;
    }
    SetActiveIf(buyButton, false);
    SetActiveIf(soldButton, true);
    // Created before both writes, since AddGold saves the store by itself.
    const ef::PrefsTogether oneSave;  // the purchase and its payment
    ef::Prefs::SetInt(prefkeys::IsRifleSold, 1);
    AddGold(-carPrice);
    SetTextIf(Sold, "sold");
    SetActiveIf(ability, true);
}

void upgrade::Play() {
    ef::Prefs::SetInt(prefkeys::Coinval2, coinval2);
    ef::SceneManager::Get().LoadScene(flowscenes::firstLevel);
}

void upgrade::Describe(ef::Describer& d) {
    d.field("pageone", pageone);
    d.field("pagetwo", pagetwo);
    d.field("pagethree", pagethree);
    d.field("pagefour", pagefour);
    d.field("pagefive", pagefive);
    d.field("pagesix", pagesix);
    d.field("buyButton", buyButton);
    d.field("soldButton", soldButton);
    d.field("Sold", Sold);
    d.field("carPrice", carPrice);
    d.field("ability", ability);
    d.field("coinval2", coinval2);
    d.field("notice", notice);
    d.action("onclick", [this] { onclick(); });
    d.action("buycarone", [this] { buycarone(); });
    d.action("Play", [this] { Play(); });
}
