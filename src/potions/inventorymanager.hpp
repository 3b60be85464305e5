#pragma once
/// The potion kinds the player holds, kept in the preference store as a count of kinds, the id
/// of each kind by position and the count of each kind by id.
#include <functional>
#include <vector>

#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

struct Potion;

class InventoryManager : public ef::Script {
  public:
    /// Called after every load, addition and clear; nothing in the game listens yet.
    static inline std::vector<std::function<void()>> OnInventoryChanged;
    static void ListShared(ef::SharedValues& v) { v(OnInventoryChanged); }

    // --- state ---
    std::vector<Potion*> addedPotions;  ///< held kinds, one entry per id when built by AddPotion
    std::vector<int> loadedPotionIDs;   ///< ids found in the store by the last load

    /// One more potion of that kind; stores the whole inventory.
    void AddPotion(Potion* potion);
    /// Writes the list to the store, then saves it once.
    void SaveInventory();
    /// Reads the list from the store. It replaces what the list held, so a bar that asks a
    /// manager which has already loaded still gets every kind once.
    void LoadInventory();
    /// LoadInventory, then the change callbacks; the list as loaded.
    const std::vector<Potion*>& LoadPotions();
    /// Empties the inventory and stores the empty list; the former kinds' keys stay unread.
    void ClearInventory();

    void Start() override;
    void Describe(ef::Describer& d) override;

  private:
    static void notifyChanged();
};
