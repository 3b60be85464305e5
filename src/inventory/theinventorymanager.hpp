#pragma once
/// The equipment inventory: its list, view and save files, and the equip action of an entry.
/// The screen's manager owns an InventoryStore; the entries it lists work on the same store, and
/// the last manager to register keeps its store usable for pickups after its screen is gone.
#include <memory>
#include <string>

#include "inventory/inventorystore.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/templateref.hpp"

namespace ef {
class Image;
}

class Theinventorymanager : public ef::Script {
  public:
    using EquippedItems = ::EquippedItems;

    /// The manager that registered last; none before any registers or once it is gone.
    static inline ef::Ref<Theinventorymanager> Instance;
    /// Health, attack and armour totals of the equipment screen.
    static inline int HPint = 0, ADint = 0, Armorint = 0;

    static void ListShared(ef::SharedValues& v) {
        v(Instance, HPint, ADint, Armorint, registered_);
    }

    /// Where pickups add: the registered manager's store, kept after its object is gone; with
    /// none registered in this process, a store read from the files, so the item is still saved.
    static InventoryStore& Registered();

    // --- scene data ---
    ef::ObjectRef ItemContent;      ///< parent of the entries
    ef::TemplateRef InventoryItem;  ///< the entry template
    ef::Ref<ef::Image> headSlotImage, armorSlotImage;

    // --- state ---
    ef::ObjectRef blancimage;                           ///< the placement last given a picture
    ef::Ref<ef::Image> tswira;                          ///< and its image
    std::string getHPstats, getArmorstats, getADstats;  ///< label texts last read
    bool uiInitialized = false, inventoryLoaded = false, isInitialized = false;

    /// The list, equipped record and file paths this manager works on.
    InventoryStore& store() { return *store_; }

    void Initialize();
    void InitializeUIReferences();
    void LoadInventory() { store_->LoadInventory(); }
    void SaveInventory() { store_->SaveInventory(); }
    void Add(const Item* item) { store_->Add(item); }
    void Remove(const Item& item) { store_->Remove(item); }
    void ClearInventory();
    void LoadEquippedItems();
    void SaveEquippedItems() { store_->SaveEquippedItems(); }
    void ClearEquippedItems();
    void ClearEquipmentSlotSprite(const ef::Ref<ef::Image>& slotImage);
    bool IsItemEquipped(const Item& item) const { return store_->IsItemEquipped(item); }
    void ListItems();
    void AssignHeadSprite() { assignSlotSprite(0); }
    void AssignArmorSprite() { assignSlotSprite(1); }
    void AssignBellSprite() { assignSlotSprite(2); }
    void AssignShortSprite() { assignSlotSprite(3); }
    void AssignYedSprite() { assignSlotSprite(4); }
    void AssignRingSprite() { assignSlotSprite(5); }
    void AssignRjelSprite() { assignSlotSprite(6); }
    void AssignSwordSprite() { assignSlotSprite(7); }

    /// The equip action of an inventory entry (run on the entry's own manager).
    void equipedd();
    void changeHP();
    void changeArmor();
    void changeAD();
    void initializestats();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    /// Slot pictures in the order the loads give them: armour, head, bell, ring, rjel, short,
    /// sword, yed.
    void assignAllSlotSprites();
    /// The picture of slot i (record order) from the equipped item in the list, if any.
    void assignSlotSprite(int slot);
    /// Puts `picture` on the placement object named `category`.
    void showInPlacement(const char* category, const ef::Sprite& picture);
    /// The entry's item data (child "test"), or nullptr.
    class iteminfo* entryInfo() const;
    /// Makes a listed entry's manager work on this one's store and view.
    void adopt(Theinventorymanager& entryManager);

    std::shared_ptr<InventoryStore> store_ = std::make_shared<InventoryStore>();
    static inline std::shared_ptr<InventoryStore> registered_;
};
