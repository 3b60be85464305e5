#pragma once
/// A potion shop entry: buys one potion of its kind for gems.
#include <string>
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

struct Potion;
class InventoryManager;

class shoppotion : public ef::Script {
  public:
    // --- scene data ---
    ef::Ref<InventoryManager> inventoryManager;  ///< the potion inventory to add to
    Potion* potion = nullptr;                    ///< the kind sold
    int PotionPrice = 0;                         ///< in gems

    /// Buys one when the gem wallet holds at least the price; without a manager, nothing.
    void PurchasePotion();
    /// Writes the id under "PurchasedPotionID" and saves the store.
    void SavePurchasedPotionID(int potionID);

    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;
};
