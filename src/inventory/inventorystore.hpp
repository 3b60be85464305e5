#pragma once
/// The inventory list, the equipped record and their two files in the data folder. A manager
/// owns one; the entries it lists and the process-wide registration share it, so pickups keep
/// adding to it after the equipment screen is gone.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/item.hpp"
#include "platform/objectref.hpp"

/// Which item is equipped in each slot: the decimal text of its id, or empty.
struct EquippedItems {
    std::string headItemId, armorItemId, bellItemId, shortItemId, yedItemId, ringItemId, rjelItemId,
        swordItemId;

    void Describe(ef::Describer& d);
};

/// The eight slots in record order: category text (= placement object name), id member,
/// member name in the file.
struct SlotRecord {
    const char* category;
    std::string EquippedItems::*id;
    const char* member;
};
inline const std::array<SlotRecord, 8> kSlotRecords = {{
    {"headplacement", &EquippedItems::headItemId, "headItemId"},
    {"armorplacement", &EquippedItems::armorItemId, "armorItemId"},
    {"bellplacement", &EquippedItems::bellItemId, "bellItemId"},
    {"shortplacement", &EquippedItems::shortItemId, "shortItemId"},
    {"yedplacement", &EquippedItems::yedItemId, "yedItemId"},
    {"ringplacement", &EquippedItems::ringItemId, "ringItemId"},
    {"rjelplacement", &EquippedItems::rjelItemId, "rjelItemId"},
    {"swordplacement", &EquippedItems::swordItemId, "swordItemId"},
}};

/// Compact JSON with the eight members in record order.
std::string FormatEquippedItems(const EquippedItems& record);
/// A missing member leaves that id empty; nullopt with `why` when the text is no such record.
std::optional<EquippedItems> ParseEquippedItems(std::string_view text, std::string& why);

class InventoryStore {
  public:
    /// Paths in the data folder as it is now.
    InventoryStore();

    std::vector<const Item*> Items;
    EquippedItems equippedItems;
    std::string inventoryFilePath, equippedItemsFilePath;
    /// Entries the last view made (removed when the view is built again).
    std::vector<ef::ObjectRef> viewEntries;

    void LoadInventory();
    void SaveInventory();
    void Add(const Item* item);
    void Remove(const Item& item);
    /// The file half of a clear: deletes the inventory file.
    void DeleteInventoryFile();
    /// Reads the equipped record; true when the file was there and read.
    bool LoadEquippedRecord();
    /// Merges the non-empty ids in memory over the stored record and writes it.
    void SaveEquippedItems();
    /// Empties every id in memory and in the file.
    void ClearEquippedRecord();
    bool IsItemEquipped(const Item& item) const;

  private:
    void writeEquipped(const EquippedItems& record);

    /// Elements of the file that name no known item: not in the list nor its totals, but saved
    /// back with it.
    std::vector<std::string> unknownItems_;
    /// Set while a file that could not be read nor moved aside must not be written over.
    bool inventoryBlocked_ = false, equippedBlocked_ = false;
};
