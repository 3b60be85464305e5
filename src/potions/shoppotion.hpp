#pragma once
/// A potion shop entry: buys one potion of its kind for gems, shows the kind's own picture, and
/// says so when the gems are short.
#include <string>
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

struct Potion;
class InventoryManager;
class shopnotice;
namespace ef {
class Image;
}

class shoppotion : public ef::Script {
  public:
    // --- scene data ---
    ef::Ref<InventoryManager> inventoryManager;  ///< the potion inventory to add to
    Potion* potion = nullptr;                    ///< the kind sold
    int PotionPrice = 0;                         ///< in gems
    ef::Ref<ef::Image> icon;                     ///< shows the kind's picture
    ef::Ref<shopnotice> notice;                  ///< tells of gems that are short

    /// Buys one when the gem wallet holds at least the price; without a manager, nothing.
    void PurchasePotion();
    /// Writes the id under "PurchasedPotionID" and saves the store.
    void SavePurchasedPotionID(int potionID);

    /// Puts the kind's picture into `icon`, so the entry always shows what it sells.
    void Start() override;
    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;
};
