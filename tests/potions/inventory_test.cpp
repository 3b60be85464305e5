// The potion inventory in the store, and the level's potion bar that shows it.
#include <string>

#include "core/prefkeys.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"
#include "platform/ui/uirect.hpp"
#include "potions/inventorymanager.hpp"
#include "potions/potion.hpp"
#include "potiontest.hpp"

using Inventory = PotionTest;

namespace {
int Stored(const std::string& key, int def = -99) { return ef::Prefs::GetInt(key, def); }
}  // namespace

TEST_F(Inventory, BuyingKindsStoresThemByPositionAndTheirCountsById) {
    OpenLevel();
    InventoryManager* m = manager();
    ASSERT_TRUE(m->addedPotions.empty());
    for (int id : {4, 4, 2}) m->AddPotion(FindPotion(id));

    EXPECT_EQ(Stored(prefkeys::AddedPotionsCount), 2);
    EXPECT_EQ(Stored(prefkeys::AddedPotionID(0)), 4);
    EXPECT_EQ(Stored(prefkeys::AddedPotionID(1)), 2);
    EXPECT_EQ(Stored(prefkeys::AddedPotionCount(4)), 2);
    EXPECT_EQ(Stored(prefkeys::AddedPotionCount(2)), 1);
    EXPECT_EQ(Stored(prefkeys::AddedPotionID(2)), -99);  // nothing written past the list
    EXPECT_FALSE(ef::Prefs::Current()->HasUnsavedChanges());

    // The next level's bar shows what was bought, in the order bought.
    OpenLevel();
    ASSERT_EQ(Buttons().size(), 2u);
    EXPECT_EQ(Buttons()[0]->instanceID, 4);
    EXPECT_EQ(Buttons()[0]->count, 2);
    EXPECT_EQ(Buttons()[1]->instanceID, 2);
    EXPECT_EQ(Buttons()[1]->count, 1);
    // Logged by both loads: the manager's start and the bar's.
    EXPECT_EQ(LogLines("Loaded Potion - ID: 4, Health Boost: 0, Count: 2"), 2);
    EXPECT_EQ(LogLines("Loaded Potion - ID: 2, Health Boost: 60, Count: 1"), 2);
}

TEST_F(Inventory, LoadingSkipsPositionsThatHoldNothing) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stored;
        std::vector<int> loaded;
        int unknownLines;  // "else" lines
    };
    const Case cases[] = {
        {"an empty store", {}, {}, 0},
        {"a kind drunk down to 0 stays listed but is not loaded", {{3, 0}, {5, 2}}, {5}, 0},
        {"a negative count", {{3, -1}, {1, 1}}, {1}, 0},
        {"a kind without a record", {{42, 3}, {6, 1}}, {6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ef::PrefStore fresh("");
        ef::Prefs::Bind(&fresh);
        StoreInventory(c.stored);
        const int unknownBefore = LogLines("else");
        OpenLevel();
        std::vector<int> ids;
        for (potionprefab* b : Buttons()) ids.push_back(b->instanceID);
        EXPECT_EQ(ids, c.loaded);
        EXPECT_EQ(manager()->loadedPotionIDs.size(), c.loaded.size() + c.unknownLines);
        EXPECT_EQ(LogLines("else") - unknownBefore, 2 * c.unknownLines);  // two loads
        ef::Prefs::Bind(&prefs);
    }
}

TEST_F(Inventory, AnAbsentPositionReadsAsNoKind) {
    // Two kinds counted, only the second position written: the first reads -1, whose count key
    // is the text AddedPotionCount_-1; even a count stored there does not make it a kind.
    ef::Prefs::SetInt(prefkeys::AddedPotionsCount, 2);
    ef::Prefs::SetInt(prefkeys::AddedPotionID(1), 7);
    ef::Prefs::SetInt(prefkeys::AddedPotionCount(7), 1);
    ef::Prefs::SetInt("AddedPotionCount_-1", 5);
    OpenLevel();
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0]->instanceID, 7);
}

TEST_F(Inventory, LoadingAgainReplacesTheListSoABarNeverShowsAKindTwice) {
    StoreInventory({{1, 2}, {4, 1}});
    // The manager starts before the bar and loads; the bar's own load must not add a second
    // button per kind.
    OpenLevel(/*managerFirst=*/true);
    EXPECT_EQ(Buttons().size(), 2u);
    EXPECT_EQ(manager()->addedPotions.size(), 2u);
    manager()->LoadPotions();
    EXPECT_EQ(manager()->addedPotions.size(), 2u);
    // The other order gives the same bar.
    OpenLevel(/*managerFirst=*/false);
    EXPECT_EQ(Buttons().size(), 2u);
}

TEST_F(Inventory, ClearingStoresAnEmptyListAndLeavesTheFormerKeysUnread) {
    int changes = 0;
    InventoryManager::OnInventoryChanged.push_back([&changes] { ++changes; });
    StoreInventory({{2, 3}});
    OpenLevel();
    EXPECT_EQ(changes, 2);  // the manager's load and the bar's
    manager()->AddPotion(FindPotion(2));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(FindPotion(2)->count, 4);
    manager()->ClearInventory();
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(manager()->addedPotions.empty());
    EXPECT_EQ(Stored(prefkeys::AddedPotionsCount), 0);
    EXPECT_EQ(Stored(prefkeys::AddedPotionID(0)), 2);
    EXPECT_EQ(Stored(prefkeys::AddedPotionCount(2)), 4);
    EXPECT_FALSE(ef::Prefs::Current()->HasUnsavedChanges());
    OpenLevel();
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(Inventory, TheBarMakesOneButtonPerKindWithItsCountPictureAndPlace) {
    StoreInventory({{3, 5}, {8, 1}});
    OpenLevel();
    ASSERT_EQ(Buttons().size(), 2u);
    for (potionprefab* b : Buttons()) {
        const Potion* p = FindPotion(b->instanceID);
        ef::Image* image = b->gameObject().Get<ef::Image>();
        EXPECT_EQ(image->sprite.picture, p->icon.picture);
        EXPECT_EQ(b->countText->text(), std::to_string(p->count));
        // The overlay takes the button's picture and starts empty.
        EXPECT_EQ(b->countdownimage->sprite.picture, p->icon.picture);
        EXPECT_EQ(b->countdownimage->fillAmount, 0);
    }
    EXPECT_EQ(Buttons()[0]->count, 5);
    EXPECT_EQ(Buttons()[1]->count, 1);
    EXPECT_EQ(LogLines("Potion ID: 3, Potion Name: Great healing potion, Count: 5"), 1);
    EXPECT_EQ(LogLines("Potion Icon Instantiated"), 2);
    EXPECT_EQ(LogLines("Potion Icon Initialized"), 2);
    // In a row, left to right, not on top of one another.
    const ef::ScreenRect first = Buttons()[0]->gameObject().Get<ef::UIRect>()->screenRect();
    const ef::ScreenRect second = Buttons()[1]->gameObject().Get<ef::UIRect>()->screenRect();
    EXPECT_FLOAT_EQ(second.x, first.x + first.w + 8);
    EXPECT_FLOAT_EQ(second.y, first.y);
}

TEST_F(Inventory, TheBarLogsWhatItCannotShow) {
    StoreInventory({{1, 1}});
    // No manager to ask.
    OpenLevel(false, {{"inventoryManager", nullptr}});
    EXPECT_EQ(LogLines("loadedPotions is null"), 1);
    EXPECT_TRUE(Buttons().empty());

    // A kind whose record has no picture gets no button.
    Potion* one = FindPotion(1);
    const ef::Sprite icon = one->icon;
    one->icon.picture.clear();
    OpenLevel();
    EXPECT_EQ(LogLines("loadedPotion or loadedPotion.icon is null"), 1);
    EXPECT_TRUE(Buttons().empty());
    one->icon = icon;
}

TEST_F(Inventory, EveryKindWithAnEffectHasARecordUnderItsOwnId) {
    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE(id);
        const Potion* p = FindPotion(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->id, id);
        EXPECT_FALSE(p->potionName.empty());
        EXPECT_FALSE(p->icon.picture.empty());
        EXPECT_EQ(FindPotion(id), p);  // one shared record per kind
    }
    EXPECT_EQ(FindPotion(9), nullptr);
}

// A count of kinds no shop can have sold (2^31 - 1 looped that often at the level's start) and
// a count of potions out of range: data errors naming the key, read as none.
TEST_F(Inventory, CountsOutOfRangeReadAsNoneInsteadOfLoopingOverThem) {
    StoreInventory({{4, 2}, {2, 2147483647}});
    ef::Prefs::SetInt(prefkeys::AddedPotionsCount, 2147483647);
    OpenLevel();
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(log.contains("data error: saved \"AddedPotionsCount\" = 2147483647", ef::LogLevel::Error));

    ef::Prefs::SetInt(prefkeys::AddedPotionsCount, 2);
    OpenLevel();
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0]->instanceID, 4);
    EXPECT_TRUE(log.contains("data error: saved \"AddedPotionCount_2\" = 2147483647", ef::LogLevel::Error));
}
