/*
 * Keeps the list of held potion kinds in step with the preference store. Changes made through
 * AddPotion and ClearInventory go to the list first, then to the store, then to the callbacks;
 * loading goes the other way and ends with the same callbacks when it runs through LoadPotions.
 * Counts live in the shared Potion records, so the list holds only pointers to them.
 */
#include "potions/inventorymanager.hpp"

#include <string>

#include "core/prefkeys.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"
#include "potions/potion.hpp"

void InventoryManager::notifyChanged() {
    // A copy: a callback may add or remove callbacks.
    const auto callbacks = OnInventoryChanged;
    for (const auto& f : callbacks)
        if (f) f();
}

void InventoryManager::AddPotion(Potion* potion) {
    if (!potion) {
        ef::Log::Warning("AddPotion: no potion given");
        return;
    }
    // Kinds are matched by id, not by pointer. A kind not yet listed starts at 1, whatever its
    // shared record held before.
    Potion* entry = nullptr;
    for (Potion* p : addedPotions)
        if (p && p->id == potion->id) {
            entry = p;
            break;
        }
    if (entry) {
        ++entry->count;
    } else {
        potion->count = 1;
        addedPotions.push_back(potion);
    }
    SaveInventory();
    notifyChanged();
}

// Holding two of kind 3 and one of kind 5 stores 2 kinds, ids 3 and 5 at positions 0 and 1, and
// counts 2 and 1 under those ids. Keying counts by id lets a button store its count without
// knowing its position. A null entry keeps its position but gets the id that loading skips.
void InventoryManager::SaveInventory() {
    ef::Prefs::SetInt(prefkeys::AddedPotionsCount, static_cast<int>(addedPotions.size()));
    for (std::size_t i = 0; i < addedPotions.size(); ++i) {
        const Potion* p = addedPotions[i];
        const int id = p ? p->id : prefkeys::NoPotionId;
        ef::Prefs::SetInt(prefkeys::AddedPotionID(static_cast<int>(i)), id);
        if (p) ef::Prefs::SetInt(prefkeys::AddedPotionCount(id), p->count);
    }
    ef::Prefs::Save();
}

void InventoryManager::LoadInventory() {
    addedPotions.clear();
    loadedPotionIDs.clear();
    const int n = prefkeys::ReadInt(prefkeys::AddedPotionsCount, 0);
    for (int i = 0; i < n; ++i) {
        const int id = ef::Prefs::GetInt(prefkeys::AddedPotionID(i), prefkeys::NoPotionId);
        const int count = prefkeys::ReadInt(prefkeys::AddedPotionCount(id), 0);
        // A kind drunk down to 0 is still named in the store but drops out of the list here; the
        // next save then leaves it out.
        if (count <= 0 || id == prefkeys::NoPotionId) continue;
        loadedPotionIDs.push_back(id);
    }
    ef::Log::Info("Loaded Potion");
    for (int id : loadedPotionIDs) {
        Potion* p = FindPotion(id);
        // An id without a record stays in loadedPotionIDs, so that list can be longer than
        // addedPotions.
        if (!p) {
            ef::Log::Info("else");
            continue;
        }
        p->count = prefkeys::ReadInt(prefkeys::AddedPotionCount(id), 0);
        addedPotions.push_back(p);
        ef::Log::Info("Loaded Potion - ID: " + std::to_string(p->id) + ", Health Boost: " +
                      std::to_string(p->healthBoost) + ", Count: " + std::to_string(p->count));
    }
}

// The result refers to the member list, which the next load clears and refills; copy it to keep
// it.
const std::vector<Potion*>& InventoryManager::LoadPotions() {
    LoadInventory();
    notifyChanged();
    return addedPotions;
}

void InventoryManager::ClearInventory() {
    addedPotions.clear();
    loadedPotionIDs.clear();
    SaveInventory();
    notifyChanged();
}

void InventoryManager::Start() {
    addedPotions.clear();
    LoadPotions();
}

void InventoryManager::Describe(ef::Describer& d) {
    d.action("SaveInventory", [this] { SaveInventory(); });
    d.action("LoadInventory", [this] { LoadInventory(); });
    d.action("ClearInventory", [this] { ClearInventory(); });
}
