/*
 * Gives the inventory tests a small equipment screen made of JSON and a storage folder of their
 * own, then acts on it as a player would. A test writes its files first; OpenScreen turns the
 * chosen parts into scene text, loads it and steps once, which fills the view. From there Equip
 * clicks an entry's button, and View, Label and Placement read the result back from the live
 * objects. Entries waiting to be destroyed count as gone, so a test can look right after a click,
 * before the next step.
 */
#include "inventorytest.hpp"

#include "inventory/iteminfo.hpp"
#include "platform/scene.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"

using nlohmann::json;

namespace {

const char* const kPlacements[] = {"headplacement",  "armorplacement", "bellplacement",
                                   "shortplacement", "yedplacement",   "ringplacement",
                                   "rjelplacement",  "swordplacement"};

json Named(const std::string& name, json components = json::array()) {
    // A lone braced component arrives as the component itself under clang, as a list of one
    // under g++: a list either way.
    if (components.is_object()) components = json::array({std::move(components)});
    return {{"name", name}, {"components", std::move(components)}};
}

}  // namespace

// The root is set before a test creates its first store, since a store's two file paths lie under
// it.
InventoryTest::InventoryTest() { ef::DataFolder::SetRoot(data.path); }

const Item& InventoryTest::It(int id) {
    const Item* item = ItemCatalog::Find(id);
    EXPECT_NE(item, nullptr) << "no item " << id;
    // EXPECT lets the test run on after a failure, so an unknown id still needs something to refer
    // to: one empty item that lives as long as the program.
    static const Item none;
    return item ? *item : none;
}

std::vector<const Item*> InventoryTest::OfSlot(const std::string& category) {
    std::vector<const Item*> out;
    if (const ItemCatalog* all = ItemCatalog::Shipped())
        for (const Item& item : all->items)
            if (item.equipementcategory == category) out.push_back(&item);
    return out;
}

void InventoryTest::WriteData(const std::string& name, const std::string& text) {
    ASSERT_TRUE(ef::WriteFileAtomic(data / name, text, false));
}

bool InventoryTest::HasData(const std::string& name) const {
    return std::filesystem::exists(data / name);
}

json InventoryTest::Screen(const ScreenParts& parts) {
    json objects = json::array();
    // Objects are listed in the order they are to be made, so the two flags choose whether the
    // initializer comes before or after the manager.
    if (parts.initializerFirst)
        objects.push_back(Named("Initializer", {{{"type", "InventoryInitializer"}}}));
    objects.push_back(Named("Inventory", {{{"type", "Theinventorymanager"},
                                           {"ItemContent", "ItemContent"},
                                           {"InventoryItem", "inventoryitem"}}}));
    if (parts.initializerAfter)
        objects.push_back(Named("Initializer", {{{"type", "InventoryInitializer"}}}));
    objects.push_back(Named("ItemContent"));
    const std::pair<const char*, std::string> labels[] = {
        {"HPStats", parts.hp}, {"ArmorStats", parts.armor}, {"ADStats", parts.ad}};
    for (const auto& [name, text] : labels)
        objects.push_back(Named(name, {{{"type", "Text"}, {"text", text}}}));
    for (const char* p : kPlacements) objects.push_back(Named(p, {{{"type", "Image"}}}));
    objects.push_back(Named("HeadSlotImage", {{{"type", "Image"}, {"picture", "head.png"}}}));
    objects.push_back(Named("ArmorSlotImage", {{{"type", "Image"}, {"picture", "armor.png"}}}));
    if (parts.equipitem) {
        json swap = {{"type", "equipitem"}};
        for (const char* panel :
             {"kaelnstats", "qorvikstats", "grothsstats", "lissenstats", "firetorvelstats",
              "watertorvelstats", "soundtorvelstats", "insecttorvelstats"}) {
            // Member and object share one name, so the same text is the reference and, on the next
            // line, the object it points to.
            swap[panel] = panel;
            objects.push_back(Named(panel));
        }
        objects.push_back(Named("Swaps", {swap}));
    }
    return {{"objects", objects}};
}

void InventoryTest::OpenScreen(const ScreenParts& parts) {
    LoadScene(Screen(parts).dump(), "equipment");
    Step();
}

std::vector<std::string> InventoryTest::View() {
    std::vector<std::string> names;
    ef::GameObject* content = ef::Find("ItemContent");
    if (!content) return names;
    for (ef::GameObject* entry : content->children()) {
        if (entry->pendingDestroy() || !entry->activeSelf()) continue;
        ef::GameObject* label = entry->FindChild("ItemName");
        // An entry without a label shows up as a question mark and fails the comparison, instead
        // of ending the run on a null pointer.
        names.push_back(label ? label->Get<ef::TextLabel>()->text() : "?");
    }
    return names;
}

ef::GameObject* InventoryTest::Entry(const std::string& itemName) {
    if (ef::GameObject* content = ef::Find("ItemContent"))
        for (ef::GameObject* entry : content->children()) {
            if (entry->pendingDestroy() || !entry->activeSelf()) continue;
            // With two copies of an item, the first in child order is taken.
            if (entry->FindChild("ItemName")->Get<ef::TextLabel>()->text() == itemName)
                return entry;
        }
    ADD_FAILURE() << "no entry shows " << itemName;
    return nullptr;
}

void InventoryTest::Equip(const std::string& itemName) {
    if (ef::GameObject* entry = Entry(itemName)) entry->Get<ef::Button>()->Click();
}

std::string InventoryTest::Label(const char* name) {
    ef::GameObject* o = ef::Find(name);
    return o ? o->Get<ef::TextLabel>()->text() : "<none>";
}

std::string InventoryTest::Placement(const char* category) {
    ef::GameObject* o = ef::Find(category);
    return o ? o->Get<ef::Image>()->sprite.picture : "<none>";
}

std::string InventoryText(const std::vector<int>& ids) {
    // Starts as a list so that no ids give {"items":[]}; a default json would come out as null.
    json list = json::array();
    for (int id : ids) list.push_back(id);
    return json{{"items", list}}.dump();
}
