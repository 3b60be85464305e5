/*
 * Runs the equipment screen on a shared InventoryStore: it loads the list and the equipped record,
 * spawns an entry for each item not equipped, and puts the equipped items' pictures on the slots.
 * A spawned entry may carry a manager of its own; ListItems points it at the same store, so
 * equipedd, which runs on the entry, updates the record the screen uses. Equipping finds the slot
 * by category text, then changes the record, the slot's picture and the stat totals. Those totals
 * are static and also kept in the preferences.
 */
#include "inventory/theinventorymanager.hpp"

#include <algorithm>
#include <limits>

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "inventory/equipitem.hpp"
#include "inventory/iteminfo.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"

namespace {

/// What equipping into a slot touches, in record order.
struct EquipSlot {
    bool* flag;            // equipitem's flag of the slot
    ef::ObjectRef* entry;  // equipitem's last entry of the slot
    bool addsHP, addsArmor, addsAD;
};
// Row i must describe the same slot as row i of kSlotRecords, since equipedd finds the index there
// and uses it here. The pointers lead to static members of equipitem, so every entry's manager
// sees the same flags and last entries.
const std::array<EquipSlot, 8> kEquipSlots = {{
    {&equipitem::equiphead, &equipitem::onehead, true, true, false},
    {&equipitem::equiparmor, &equipitem::onearmor, true, true, false},
    {&equipitem::equipbell, &equipitem::onebell, false, true, false},
    {&equipitem::equipshort, &equipitem::oneshort, true, false, false},
    {&equipitem::equipyed, &equipitem::oneyed, false, true, false},
    {&equipitem::equipring, &equipitem::onering, false, true, false},
    {&equipitem::equiprjel, &equipitem::onerjel, true, false, false},
    {&equipitem::equipsword, &equipitem::onesword, false, false, true},
}};

/// Record-order indices in the order the loads give the slot pictures.
constexpr int kPictureOrder[] = {1, 0, 2, 5, 6, 3, 7, 4};

std::string NameOf(const ef::GameObject* o) { return o ? o->name() : "null"; }

/// The text label of the active object with that name, or nullptr.
ef::TextLabel* LabelNamed(const char* name) {
    ef::GameObject* o = ef::Find(name);
    return o ? o->Get<ef::TextLabel>() : nullptr;
}

/// One total: parse its label (the working value), add, show and store it.
void ChangeTotal(const char* label, std::string& read, int& total, const char* key, int add) {
    // The label's text, not `total`, is the base: a label of "100" with add 20 shows and stores
    // 120, whatever `total` held before.
    ef::TextLabel* shown = LabelNamed(label);
    read = shown ? shown->text() : "";
    // Added in 64 bits and then clamped, so 2147483640 plus 10 ends at 2147483647 instead of
    // overflowing an int.
    const long long sum = static_cast<long long>(ParseIntOr0(read)) + add;
    total = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    if (shown) shown->SetText(std::to_string(total));
    ef::Prefs::SetInt(key, total);
    ef::Prefs::Save();
}

/// Loads one total; shown only when above 0, else the label keeps the scene's text.
void LoadTotal(const char* label, int& total, const char* key) {
    total = prefkeys::ReadInt(key, 0);
    if (total <= 0) return;
    if (ef::TextLabel* shown = LabelNamed(label)) shown->SetText(std::to_string(total));
}

}  // namespace

InventoryStore& Theinventorymanager::Registered() {
    // A live manager's store comes first, then the one kept from the last registration. Only when
    // there is neither is a store created and its list read, and it is kept in registered_ so
    // later pickups add to the same one.
    if (Instance) return *Instance->store_;
    if (!registered_) {
        registered_ = std::make_shared<InventoryStore>();
        registered_->LoadInventory();
    }
    return *registered_;
}

void Theinventorymanager::Awake() {
    Instance = this;
    // The shared pointer is what keeps the store alive after this manager is destroyed; Instance
    // alone would not.
    registered_ = store_;
}

void Theinventorymanager::Start() {
    initializestats();
    // The list has to be loaded before any slot picture is set, because assignSlotSprite looks for
    // the equipped id among the loaded Items.
    LoadInventory();
    ListItems();
    LoadEquippedItems();
    SaveInventory();
    // LoadEquippedItems returns before setting pictures when no record was read; this call still
    // draws the slots from the ids in memory.
    assignAllSlotSprites();
}

void Theinventorymanager::Update() {
    // uiInitialized lasts only until the end of the next Update, and inventoryLoaded lets this
    // reload happen once per manager: InitializeUIReferences raises the first flag, the following
    // Update loads, and later calls load nothing here.
    if (uiInitialized && !inventoryLoaded) {
        LoadInventory();
        LoadEquippedItems();
        inventoryLoaded = true;
    }
    uiInitialized = false;
}

void Theinventorymanager::Initialize() {
    if (isInitialized) {
        ef::Log::Info("Inventory already initialized.");
        return;
    }
    ef::Log::Info("Starting inventory initialization...");
    // Must come before ListItems, which spawns entries under the ItemContent found here.
    InitializeUIReferences();
    LoadInventory();
    LoadEquippedItems();
    ListItems();
    AssignHeadSprite();
    AssignArmorSprite();
    isInitialized = true;
    ef::Log::Info("Inventory initialization completed.");
}

void Theinventorymanager::InitializeUIReferences() {
    // The lookups replace the references from the scene data even when they find nothing; with
    // ItemContent null, ListItems logs an error for each item it tries to show and spawns none.
    ItemContent = ef::Find("ItemContent");
    auto imageOf = [](const char* name) -> ef::Ref<ef::Image> {
        ef::GameObject* o = ef::Find(name);
        return o ? o->Get<ef::Image>() : nullptr;
    };
    headSlotImage = imageOf("HeadSlotImage");
    armorSlotImage = imageOf("ArmorSlotImage");
    uiInitialized = true;
    ef::Log::Info("ItemContent: " + NameOf(ItemContent.get()) +
                  ", HeadSlotImage: " + NameOf(headSlotImage.object()) +
                  ", ArmorSlotImage: " + NameOf(armorSlotImage.object()));
}

void Theinventorymanager::ClearInventory() {
    store_->Items.clear();
    ClearEquippedItems();
    store_->DeleteInventoryFile();
}

void Theinventorymanager::LoadEquippedItems() {
    if (!store_->LoadEquippedRecord()) return;
    assignAllSlotSprites();
    ef::Log::Info("Equipped items data loaded successfully.");
}

void Theinventorymanager::ClearEquippedItems() {
    store_->ClearEquippedRecord();
    ClearEquipmentSlotSprite(headSlotImage);
    ClearEquipmentSlotSprite(armorSlotImage);
    ef::Log::Info("Equipped items cleared successfully.");
}

void Theinventorymanager::ClearEquipmentSlotSprite(const ef::Ref<ef::Image>& slotImage) {
    if (slotImage) slotImage->sprite = ef::Sprite{};
}

void Theinventorymanager::ListItems() {
    const std::vector<const Item*>& items = store_->Items;
    ef::Log::Info("Number of items in the list: " + std::to_string(items.size()));
    // A second call rebuilds the view instead of adding a second set of entries.
    for (const ef::ObjectRef& old : store_->viewEntries)
        if (old) ef::Destroy(old.get());
    store_->viewEntries.clear();
    // Copied: making an entry registers its manager, which must not disturb the walk.
    const std::vector<const Item*> walk = items;
    // Walked from the back so the latest addition is spawned first: a list of A, B, C gives
    // entries C, B, A.
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        if (!*it) continue;
        const Item& item = **it;
        if (IsItemEquipped(item)) {
            ef::Log::Info("Item is equipped: " + item.itemName);
            continue;
        }
        ef::GameObject* entry = InventoryItem && ItemContent
                                    ? ef::SpawnChild(InventoryItem, ItemContent.get())
                                    : nullptr;
        if (!entry) {
            ef::Log::Error("Failed to instantiate item: " + item.itemName);
            continue;
        }
        ef::Log::Info("Item instantiated: " + item.itemName);
        store_->viewEntries.push_back(entry);
        if (ef::GameObject* name = entry->FindChild("ItemName"))
            if (auto* label = name->Get<ef::TextLabel>()) label->SetText(item.itemName);
        if (ef::GameObject* icon = entry->FindChild("ItemIcon"))
            if (auto* image = icon->Get<ef::Image>()) image->sprite = item.icon;
        if (ef::GameObject* test = entry->FindChild("test"))
            if (auto* info = test->Get<iteminfo>()) info->Fill(item);
        // Until this call the entry's manager works on the private store its member initializer
        // made, and an equip from it would not reach this screen's record.
        if (auto* manager = entry->Get<Theinventorymanager>()) adopt(*manager);
    }
}

void Theinventorymanager::adopt(Theinventorymanager& entryManager) {
    entryManager.store_ = store_;
    entryManager.ItemContent = ItemContent;
    entryManager.InventoryItem = InventoryItem;
    entryManager.headSlotImage = headSlotImage;
    entryManager.armorSlotImage = armorSlotImage;
    // The entry's Awake may have made it the registered manager, leaving registered_ on its
    // private store. Without this line, pickups would add to that store once the entry is gone.
    if (Instance.get() == &entryManager) registered_ = store_;
}

void Theinventorymanager::assignAllSlotSprites() {
    for (int slot : kPictureOrder) assignSlotSprite(slot);
}

void Theinventorymanager::assignSlotSprite(int slot) {
    const SlotRecord& record = kSlotRecords[static_cast<std::size_t>(slot)];
    const std::string& id = store_->equippedItems.*record.id;
    if (id.empty()) return;
    // Ids are compared as decimal text, so "7" matches the item whose id is 7. An equipped id with
    // no item in the list leaves the slot's picture as it was.
    for (const Item* item : store_->Items)
        if (item && std::to_string(item->id) == id)
            return showInPlacement(record.category, item->icon);
}

void Theinventorymanager::showInPlacement(const char* category, const ef::Sprite& picture) {
    // Both members are overwritten even when the lookup fails, so tswira never keeps the image of
    // an earlier slot.
    blancimage = ef::Find(category);
    tswira = blancimage ? blancimage->Get<ef::Image>() : nullptr;
    if (tswira) tswira->sprite = picture;
}

iteminfo* Theinventorymanager::entryInfo() const {
    ef::GameObject* test = gameObject().FindChild("test");
    return test ? test->Get<iteminfo>() : nullptr;
}

void Theinventorymanager::equipedd() {
    iteminfo* info = entryInfo();
    if (!info) {
        ef::Log::Warning("equipedd: the entry " + gameObject().name() + " has no item data");
        return;
    }
    std::size_t s = 0;
    while (s < kSlotRecords.size() && info->equipementcategory != kSlotRecords[s].category) ++s;
    // An unknown category leaves the index at 8, one past the tables; returning here comes before
    // any state is changed.
    if (s == kSlotRecords.size()) return;
    const SlotRecord& record = kSlotRecords[s];
    const EquipSlot& slot = kEquipSlots[s];
    ef::Log::Info(std::string("equipedd: ") + record.category);

    // Brings back the entry equipped in this slot before, and so must run before *slot.entry is
    // replaced. Equipping B over A shows A again and then hides B.
    if (*slot.flag && *slot.entry) (*slot.entry)->SetActive(true);
    // Stored before the save below, which writes the ids in memory. An entry without a definition
    // leaves the slot's id as it was.
    if (info->item) store_->equippedItems.*record.id = std::to_string(info->item->id);
    // Head items stay in the list like the other slots' (removing one lost it at the next
    // head equip); the view hides whatever is equipped.
    SaveEquippedItems();
    ef::GameObject* icon = gameObject().FindChild("ItemIcon");
    ef::Image* picture = icon ? icon->Get<ef::Image>() : nullptr;
    showInPlacement(record.category, picture ? picture->sprite : ef::Sprite{});
    *slot.flag = true;
    *slot.entry = &gameObject();
    gameObject().SetActive(false);
    // Each call reads this entry's own iteminfo, which hiding the entry doesn't remove. An armour
    // with HP 20 and Armor 5 changes labels "100" and "10" to "120" and "15"; the table row skips
    // AD for that slot.
    if (slot.addsHP) changeHP();
    if (slot.addsArmor) changeArmor();
    if (slot.addsAD) changeAD();
}

void Theinventorymanager::changeHP() {
    iteminfo* info = entryInfo();
    // Without item data the amount is 0, but the label's value is still parsed, shown again and
    // stored.
    ChangeTotal("HPStats", getHPstats, HPint, prefkeys::PlayerHP, info ? info->HP : 0);
}

void Theinventorymanager::changeArmor() {
    iteminfo* info = entryInfo();
    ChangeTotal("ArmorStats", getArmorstats, Armorint, prefkeys::PlayerArmor,
                info ? info->Armor : 0);
}

void Theinventorymanager::changeAD() {
    iteminfo* info = entryInfo();
    ChangeTotal("ADStats", getADstats, ADint, prefkeys::PlayerAD, info ? info->AD : 0);
}

void Theinventorymanager::initializestats() {
    LoadTotal("HPStats", HPint, prefkeys::PlayerHP);
    LoadTotal("ArmorStats", Armorint, prefkeys::PlayerArmor);
    LoadTotal("ADStats", ADint, prefkeys::PlayerAD);
}

void Theinventorymanager::Describe(ef::Describer& d) {
    // These two fields bind to the store held at the time of the call, so for an adopted entry
    // they describe the screen's shared list and record.
    d.field("Items", store_->Items);
    d.field("equippedItems", store_->equippedItems);
    d.field("ItemContent", ItemContent);
    d.field("InventoryItem", InventoryItem);
    d.field("headSlotImage", headSlotImage);
    d.field("armorSlotImage", armorSlotImage);
    d.action("equipedd", [this] { equipedd(); });
    d.action("Initialize", [this] { Initialize(); });
    d.action("ListItems", [this] { ListItems(); });
    d.action("ClearInventory", [this] { ClearInventory(); });
    d.action("ClearEquippedItems", [this] { ClearEquippedItems(); });
}
