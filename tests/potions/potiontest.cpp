/*
 * Builds a small level scene as JSON and gives the potion tests the means to fill its store and
 * reach its buttons. The inventory has to be stored before the level opens, because the manager
 * and the bar load it as they start. Buttons and manager are looked up in the current scene at
 * every call, so a pointer from one level must not be kept for the next.
 */
#include "potiontest.hpp"

#include <string>

#include "core/prefkeys.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/button.hpp"
#include "potions/inventorymanager.hpp"

using nlohmann::json;

PotionTest::PotionTest() { stepDt = 0.1f; }

// {{4, 2}, {2, 1}} stores a length of 2, kinds 4 and 2 at positions 0 and 1, and counts 2 and 1
// under those ids. Values go in unchecked, so a test can store zero, negative or huge counts. Keys
// of an earlier, longer inventory stay, but lie past the new length.
void PotionTest::StoreInventory(const std::vector<std::pair<int, int>>& idAndCount) {
    ef::Prefs::SetInt(prefkeys::AddedPotionsCount, static_cast<int>(idAndCount.size()));
    for (std::size_t i = 0; i < idAndCount.size(); ++i) {
        ef::Prefs::SetInt(prefkeys::AddedPotionID(static_cast<int>(i)), idAndCount[i].first);
        ef::Prefs::SetInt(prefkeys::AddedPotionCount(idAndCount[i].first), idAndCount[i].second);
    }
}

void PotionTest::OpenLevel(bool managerFirst, const json& barFields) {
    json bar = {{"type", "GameplayScript"},
                {"inventoryManager", "Potions"},
                {"potionIconPrefab", "potionbutton"},
                {"scrollViewContent", "Canvas/PotionBar/Content"}};
    // Replaces fields of the same name and adds the others: {"inventoryManager", nullptr} leaves
    // the bar without a manager.
    bar.update(barFields);
    // Brace depth matters: nlohmann turns a list of pairs that each start with a string into an
    // object, and any other list into an array.
    const json managerObject = {{"name", "Potions"},
                                {"components", {{{"type", "InventoryManager"}}}}};
    const json canvas = {{"name", "Canvas"},
                         {"children",
                          {{{"name", "PotionBar"},
                            {"components", {{{"type", "UIRect"}, {"sizeDelta", {400, 80}}}, bar}},
                            {"children",
                             {{{"name", "Content"},
                               {"components",
                                {{{"type", "UIRect"},
                                  {"anchorMin", {0, 0}},
                                  {"anchorMax", {1, 1}},
                                  {"sizeDelta", {0, 0}}},
                                 {{"type", "HorizontalLayout"}, {"spacing", 8}}}}}}}},
                           {{"name", "PotionTimers"},
                            {"components",
                             {{{"type", "UIRect"},
                               {"anchorMin", {0, 1}},
                               {"anchorMax", {0, 1}},
                               {"pivot", {0, 1}},
                               {"anchoredPosition", {30, -215}},
                               {"sizeDelta", {800, 64}}},
                              {{"type", "PotionTimers"}, {"slotPrefab", "potiontimer"}}}}}}}};
    // The order of the objects decides whether the manager or the bar starts first.
    json objects = managerFirst ? json{managerObject, canvas} : json{canvas, managerObject};
    LoadScene(json{{"objects", objects}}.dump(), "level3");
    Step(2);  // the bar starts and makes its buttons, which start in the next frame
}

void PotionTest::LeaveLevel() {
    LoadScene(R"({ "objects": [] })", "mainmenu");
    Step();
}

std::vector<potionprefab*> PotionTest::Buttons() {
    std::vector<potionprefab*> out;
    ef::GameObject* content = Obj("Canvas/PotionBar/Content");
    if (!content) return out;
    // Follows child order, which is the bar's order from left to right; a button already marked
    // for destruction is still a child and is skipped.
    for (ef::GameObject* c : content->children())
        if (!c->pendingDestroy())
            if (auto* b = c->Get<potionprefab>()) out.push_back(b);
    return out;
}

potionprefab* PotionTest::ButtonOf(int id) {
    for (potionprefab* b : Buttons())
        if (b->instanceID == id) return b;
    // Marks the test as failed but lets it run on; a fatal ASSERT cannot be used in a function
    // that returns a value.
    ADD_FAILURE() << "no button for kind " << id;
    return nullptr;
}

// Clicks the component directly, so no pointer input or screen position is involved.
void PotionTest::Tap(potionprefab* button) { button->gameObject().Get<ef::Button>()->Click(); }

InventoryManager* PotionTest::manager() {
    ef::GameObject* o = Obj("Potions");
    return o ? o->Get<InventoryManager>() : nullptr;
}
