// The equipment screen's start: the start sequence, the view (newest first, equipped items left
// out), Initialize and the view rebuilt instead of doubled, slot pictures and the totals read
// from the store.
#include "inventory/iteminfo.hpp"
#include "inventory/theinventorymanager.hpp"
#include "inventorytest.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/image.hpp"

// Each test seeds the store with files or totals, opens the screen, and then compares what the
// player would see with what was logged and stored. Seeding has to come before OpenScreen, because
// the start reads the files and totals while the screen opens. The log counts matter as much as
// the view: they tell how often a load or a view build ran, which the final list alone can't show.
class InventoryView : public InventoryTest {};

TEST_F(InventoryView, WithNoFilesTheStartWritesAnEmptyInventory) {
    OpenScreen();
    EXPECT_EQ(LogLines("Inventory file not found."), 1);
    EXPECT_EQ(LogLines("Equipped items file not found."), 1);
    EXPECT_EQ(LogLines("Number of items in the list: 0"), 1);
    EXPECT_EQ(ReadData(kInventory), R"({"items":[]})");
    EXPECT_FALSE(HasData(kEquipped)) << "only the inventory is written at the start";
    EXPECT_TRUE(View().empty());
    // The text comes from the scene, so 100 here means the start did not overwrite the label with
    // 0.
    EXPECT_EQ(Label("HPStats"), "100") << "a stored total of 0 leaves the scene's text";
}

TEST_F(InventoryView, TheViewListsTheNewestFirstAndEachEntryCarriesItsItem) {
    WriteData(kInventory, InventoryText({101, 201, 301, 101}));
    OpenScreen();
    // The file order 101, 201, 301, 101 comes out reversed, and the duplicate 101 keeps an entry
    // of its own at each end.
    EXPECT_EQ(View(),
              (std::vector<std::string>{"Iron Helm", "Rope Belt", "Leather Vest", "Iron Helm"}));
    ef::GameObject* belt = Entry("Rope Belt");
    ASSERT_NE(belt, nullptr);
    const auto* info = belt->FindChild("test")->Get<iteminfo>();
    ASSERT_NE(info, nullptr);
    // Compares addresses: the entry must point at the very item It returns, so an equal copy would
    // fail.
    EXPECT_EQ(info->item, &It(301));
    EXPECT_EQ(info->equipementcategory, "bellplacement");
    EXPECT_EQ(info->Armor, It(301).Armor);
    EXPECT_EQ(belt->FindChild("ItemIcon")->Get<ef::Image>()->sprite.picture, It(301).icon.picture);
    EXPECT_EQ(LogLines("Item instantiated: Iron Helm"), 2);
}

TEST_F(InventoryView, EquippedItemsAreLeftOutOnceTheRecordIsLoadedFirstAndShownOnce) {
    const std::string record = R"({"bellItemId":"301","ringItemId":"601"})";
    struct Case {
        const char* what;
        ScreenParts parts;
        std::vector<std::string> view;
        int equippedLines;  ///< "Item is equipped" lines: one per copy per view built after the
                            ///< load
    };
    const Case kCases[] = {
        // The start alone lists before it loads the record, so the equipped get entries too.
        {"start only", {}, {"Copper Ring", "Rope Belt", "Iron Helm", "Copper Ring"}, 0},
        {"initializer first", {.initializerFirst = true}, {"Iron Helm"}, 4},
        // The initializer runs on the manager registered last (an entry's), after the start
        // listed: the view is rebuilt, never doubled.
        {"initializer after", {.initializerAfter = true}, {"Iron Helm"}, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // All cases share one test body, so state left by the previous case must go before this
        // one writes its files.
        GameFixture::ResetGameState();
        WriteData(kInventory, InventoryText({601, 101, 301, 601}));
        WriteData(kEquipped, record);
        // The counts below are per case; without this, lines from earlier cases would add up.
        log.clear();
        OpenScreen(c.parts);
        Step();
        EXPECT_EQ(View(), c.view);
        EXPECT_EQ(Placement("bellplacement"), It(301).icon.picture);
        EXPECT_EQ(Placement("ringplacement"), It(601).icon.picture);
        EXPECT_EQ(Placement("headplacement"), "");
        // Equipped items are hidden from the view only; the inventory file still lists them, both
        // rings included.
        EXPECT_EQ(ReadData(kInventory), InventoryText({601, 101, 301, 601}));
        // Two copies of 601 are owned, so one view built after the load logs 2 lines and two views
        // log 4. The start alone builds its view before the load and logs none.
        EXPECT_EQ(LogLines("Item is equipped: Copper Ring"), c.equippedLines);
        if (c.parts.initializerFirst || c.parts.initializerAfter) {
            EXPECT_EQ(LogLines("Inventory initialization completed."), 1);
            EXPECT_EQ(LogLines("InventoryInitializer: Inventory initialization triggered."), 1);
        }
    }
}

TEST_F(InventoryView, InitializeRunsOnceAndFindsItsReferencesByName) {
    WriteData(kInventory, InventoryText({101, 201}));
    OpenScreen({.initializerFirst = true});
    EXPECT_EQ(LogLines("ItemContent: ItemContent, HeadSlotImage: HeadSlotImage, ArmorSlotImage: "
                       "ArmorSlotImage"),
              1);
    // The frame after Initialize reloads both files once, without another view.
    Step(3);
    // Three frames have passed, yet only one of these loads is the later reload; a reload on every
    // frame would push the count higher.
    EXPECT_EQ(LogLines("Inventory file found."), 3);
    Theinventorymanager* manager = Obj("Inventory")->Get<Theinventorymanager>();
    // A second call must stop at its guard: it logs the refusal, leaves the view as it was and
    // never reaches the starting message, which stays at 1.
    manager->Initialize();
    EXPECT_EQ(LogLines("Inventory already initialized."), 1);
    EXPECT_EQ(View(), (std::vector<std::string>{"Leather Vest", "Iron Helm"}));
    EXPECT_EQ(LogLines("Starting inventory initialization..."), 1);
}

TEST_F(InventoryView, TheStoredTotalsAboveZeroAreShown) {
    prefs.SetInt("PlayerHP", 140);
    prefs.SetInt("PlayerArmor", 0);
    // Zero and a negative total are both seeded, to cover the two sides of the above-zero
    // condition.
    prefs.SetInt("PlayerAD", -3);
    OpenScreen();
    EXPECT_EQ(Label("HPStats"), "140");
    EXPECT_EQ(Label("ArmorStats"), "20");
    EXPECT_EQ(Label("ADStats"), "30");
    EXPECT_EQ(Theinventorymanager::HPint, 140);
    // The static takes the stored value as it is, -3 included; the above-zero condition applies
    // only to the label, which still reads 30.
    EXPECT_EQ(Theinventorymanager::ADint, -3);
}

TEST_F(InventoryView, ClearingTheInventoryEmptiesListRecordFileAndSlotPictures) {
    WriteData(kInventory, InventoryText({101}));
    WriteData(kEquipped, R"({"headItemId":"101"})");
    OpenScreen();
    Theinventorymanager* manager = Obj("Inventory")->Get<Theinventorymanager>();
    // No initializer runs in this test, so the head reference is set by hand and the armor one is
    // left out, giving one slot of each kind to compare.
    manager->headSlotImage = Obj("HeadSlotImage")->Get<ef::Image>();
    manager->ClearInventory();
    EXPECT_TRUE(manager->store().Items.empty());
    EXPECT_FALSE(HasData(kInventory));
    // Only the absence of the id is checked, so the exact text left in the equipped file is not
    // fixed by this test.
    EXPECT_EQ(ReadData(kEquipped).find("101"), std::string::npos) << "a clear clears the file";
    EXPECT_EQ(Obj("HeadSlotImage")->Get<ef::Image>()->sprite.picture, "");
    EXPECT_EQ(Obj("ArmorSlotImage")->Get<ef::Image>()->sprite.picture, "armor.png")
        << "no reference, nothing cleared";
    EXPECT_EQ(LogLines("Equipped items cleared successfully."), 1);
}
