/*
 * Keeps the player's items and equipped ids in memory and in two JSON files in the data folder.
 * Add and Remove change the list and save it at once, while the equipped record is written only on
 * request. Each file has a blocked flag, handed to the reader when the file is read and tested
 * before a write, so that an unreadable file is not overwritten. The table kSlotRecords drives the
 * equipped record's describing, formatting, parsing, merging and searching, which keeps the slots
 * the same in all of them.
 */
#include "inventory/inventorystore.hpp"

#include "platform/log.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/storedrecord.hpp"

void EquippedItems::Describe(ef::Describer& d) {
    for (const SlotRecord& slot : kSlotRecords) d.field(slot.member, this->*slot.id);
}

// Writes one compact line with the members in table order. The replace handler turns invalid UTF-8
// in an id into a replacement character, where the default handler would throw.
std::string FormatEquippedItems(const EquippedItems& record) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const SlotRecord& slot : kSlotRecords) j[slot.member] = record.*slot.id;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A missing or null member leaves that slot empty, but a member of another type, such as a number,
// rejects the whole record and puts the reason in why.
std::optional<EquippedItems> ParseEquippedItems(std::string_view text, std::string& why) {
    const std::optional<ef::Json> parsed = ef::ParseRecordObject(text, why);
    if (!parsed) return std::nullopt;
    const ef::Json& root = *parsed;
    EquippedItems record;
    for (const SlotRecord& slot : kSlotRecords) {
        auto it = root.find(slot.member);
        if (it == root.end() || it->is_null()) continue;
        if (!it->is_string()) {
            why = std::string("\"") + slot.member + "\" is not a string";
            return std::nullopt;
        }
        record.*slot.id = it->get<std::string>();
    }
    return record;
}

// Both paths are fixed here, so the data folder's root must be settled before a store is
// constructed.
InventoryStore::InventoryStore()
    : inventoryFilePath(ef::DataFolder::Root().string() + "/inventory.json"),
      equippedItemsFilePath(ef::DataFolder::Root().string() + "/equippedItems.json") {}

// With no file, or one that cannot be read, Items keeps what it held before the call.
void InventoryStore::LoadInventory() {
    if (!ef::DataFolder::Occupied(inventoryFilePath)) {
        ef::Log::Info("Inventory file not found.");
        return;
    }
    ef::Log::Info("Inventory file found.");
    auto list = ef::ReadStoredRecord<ItemList>(inventoryFilePath, "inventory file", ParseItemList,
                                               inventoryBlocked_);
    if (!list) return;
    Items = std::move(list->items);
    // Kept beside Items so that SaveInventory can hand these entries back to the formatter instead
    // of losing them.
    unknownItems_ = std::move(list->unknown);
    ef::Log::Info("Inventory data loaded successfully.");
}

void InventoryStore::SaveInventory() {
    if (inventoryBlocked_) {
        ef::Log::Error("not saving the inventory over the unreadable " + inventoryFilePath);
        return;
    }
    ItemList list{Items, unknownItems_};
    if (ef::DataFolder::WriteAllText(inventoryFilePath, FormatItemList(list)))
        ef::Log::Info("Inventory data saved successfully.");
}

void InventoryStore::Add(const Item* item) {
    if (!item) return;
    Items.push_back(item);
    SaveInventory();
}

// Takes out only the first entry with the same id, so duplicates go one per call. It returns right
// after the erase because the iterator is no longer valid then.
void InventoryStore::Remove(const Item& item) {
    const std::string id = std::to_string(item.id);
    for (auto it = Items.begin(); it != Items.end(); ++it) {
        if (!*it || std::to_string((*it)->id) != id) continue;
        Items.erase(it);
        SaveInventory();
        ef::Log::Info("Item " + item.itemName +
                      " removed successfully. Items count: " + std::to_string(Items.size()));
        return;
    }
    ef::Log::Info("Item " + item.itemName + " not found in the inventory.");
}

void InventoryStore::DeleteInventoryFile() {
    if (ef::DataFolder::Exists(inventoryFilePath)) {
        // Deleting the unreadable file lifts the block. Items stays as it is in memory, so the
        // next Add or Remove writes the file again.
        if (ef::DataFolder::Delete(inventoryFilePath)) inventoryBlocked_ = false;
        ef::Log::Info("Inventory file deleted.");
    } else {
        ef::Log::Info("No inventory file found to delete.");
    }
}

// Returns true only when a record was read. Otherwise the ids in memory are emptied, so none are
// left from an earlier load.
bool InventoryStore::LoadEquippedRecord() {
    if (!ef::DataFolder::Occupied(equippedItemsFilePath)) {
        ef::Log::Info("Equipped items file not found.");
        equippedItems = EquippedItems{};
        return false;
    }
    ef::Log::Info("Equipped items file found.");
    auto record = ef::ReadStoredRecord<EquippedItems>(equippedItemsFilePath, "equipped items file",
                                                      ParseEquippedItems, equippedBlocked_);
    if (!record) {
        equippedItems = EquippedItems{};
        return false;
    }
    equippedItems = std::move(*record);
    ef::Log::Info("Head Item ID: " + equippedItems.headItemId);
    ef::Log::Info("Armor Item ID: " + equippedItems.armorItemId);
    return true;
}

// Merges into the stored record: with head "12" and armor "7" on file and only head "15" in
// memory, it writes "15" and "7". An empty id therefore never clears a slot on file;
// ClearEquippedRecord does that.
void InventoryStore::SaveEquippedItems() {
    EquippedItems record;
    if (ef::DataFolder::Occupied(equippedItemsFilePath))
        if (auto stored = ef::ReadStoredRecord<EquippedItems>(
                equippedItemsFilePath, "equipped items file", ParseEquippedItems, equippedBlocked_))
            record = std::move(*stored);
    for (const SlotRecord& slot : kSlotRecords) {
        const std::string& id = equippedItems.*slot.id;
        if (id.empty()) continue;
        record.*slot.id = id;
        if (slot.id == &EquippedItems::headItemId) ef::Log::Info("Saved Head Item ID: " + id);
        if (slot.id == &EquippedItems::armorItemId) ef::Log::Info("Saved Armor Item ID: " + id);
    }
    writeEquipped(record);
}

void InventoryStore::ClearEquippedRecord() {
    equippedItems = EquippedItems{};
    // Written as it is, not merged: a clear that kept the stored ids would not clear.
    writeEquipped(equippedItems);
}

// Both the merged save and the clear pass through here, so the block holds for both.
void InventoryStore::writeEquipped(const EquippedItems& record) {
    if (equippedBlocked_) {
        ef::Log::Error("not saving the equipped items over the unreadable " +
                       equippedItemsFilePath);
        return;
    }
    if (ef::DataFolder::WriteAllText(equippedItemsFilePath, FormatEquippedItems(record)))
        ef::Log::Info("Equipped items data saved successfully.");
}

// Ids are compared as decimal text, the form the record stores, so item 12 matches "12" in
// whichever slot holds it.
bool InventoryStore::IsItemEquipped(const Item& item) const {
    const std::string id = std::to_string(item.id);
    for (const SlotRecord& slot : kSlotRecords)
        if (equippedItems.*slot.id == id) return true;
    return false;
}
