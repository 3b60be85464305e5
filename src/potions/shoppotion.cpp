#include "potions/shoppotion.hpp"

#include "core/prefkeys.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/image.hpp"
#include "potions/inventorymanager.hpp"
#include "potions/potion.hpp"
#include "progression/shopnotice.hpp"
#include "progression/wallets.hpp"

void shoppotion::Start() {
    if (icon && potion) icon->sprite = potion->icon;
}

void shoppotion::PurchasePotion() {
    if (gems() < PotionPrice) {
        SayNotEnough(notice, true);
        return;
    }
    if (!inventoryManager || !potion) {
        // A template checked on its own has no manager yet, so only a run can tell.
        ef::Log::Warning("shoppotion: no inventoryManager or potion to buy");
        return;
    }
    // The potion, its record and the payment in one save: stored at once, so a counter that
    // starts later keeps it, and never a potion without its payment.
    const ef::PrefsTogether oneSave;
    inventoryManager->AddPotion(potion);
    SavePurchasedPotionID(potion->id);
    AddGems(-PotionPrice);
}

void shoppotion::SavePurchasedPotionID(int potionID) {
    ef::Prefs::SetInt(prefkeys::PurchasedPotionID, potionID);
    ef::Prefs::Save();
}

void shoppotion::Describe(ef::Describer& d) {
    d.field("inventoryManager", inventoryManager);
    d.field("potion", potion);
    d.field("PotionPrice", PotionPrice);
    d.field("icon", icon);
    d.field("notice", notice);
    d.action("PurchasePotion", [this] { PurchasePotion(); });
    d.action("SavePurchasedPotionID", [this](int id) { SavePurchasedPotionID(id); });
}

void shoppotion::CheckData(std::vector<std::string>& problems) const {
    if (!potion) problems.emplace_back("shoppotion needs a potion");
}
