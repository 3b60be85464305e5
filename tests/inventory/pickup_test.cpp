// Item pickups: collected by the player's touch or a tap, once; saved to the inventory file
// whichever manager is registered, also one whose screen is gone, and with none at all.
#include "inventory/itempickup.hpp"
#include "inventory/theinventorymanager.hpp"
#include "inventorytest.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"

using nlohmann::json;

class InventoryPickup : public InventoryTest {
  protected:
    /// A level with the player, the ground and an enemy, all tagged, and no manager.
    void OpenLevel() {
        LoadScene(json{{"objects",
                        {{{"name", "Hero"}, {"tag", "Player"}},
                         {{"name", "Ground"}, {"tag", "Ground"}},
                         {{"name", "Grunt"}, {"tag", "Monster"}}}}}
                      .dump(),
                  "level");
        Step();
    }
    /// Drops the pickup template of an item, as an enemy's drop table does.
    ItemPickup* Drop(const std::string& templateName) {
        std::string error;
        ef::GameObject* o = ef::Spawn(ef::Templates::Get(templateName, error), {1, 0, 0});
        EXPECT_NE(o, nullptr) << templateName;
        return o ? o->Get<ItemPickup>() : nullptr;
    }
    bool Gone(ItemPickup* pickup) { return pickup->gameObject().pendingDestroy(); }
};

TEST_F(InventoryPickup, ThePlayerTouchingAPickupAddsItOnceAndOthersDoNothing) {
    WriteData(kInventory, InventoryText({201}));
    OpenLevel();
    ItemPickup* pickup = Drop("item_ironhelm");
    ASSERT_NE(pickup, nullptr);
    for (const char* other : {"Ground", "Grunt"}) pickup->OnCollisionEnter2D(*Obj(other));
    EXPECT_EQ(ReadData(kInventory), InventoryText({201}));
    EXPECT_FALSE(Gone(pickup));

    pickup->OnCollisionEnter2D(*Obj("Hero"));
    pickup->OnCollisionEnter2D(*Obj("Hero"));
    pickup->OnMouseDown();  // a tap in the same frame
    EXPECT_TRUE(Gone(pickup));
    EXPECT_EQ(ReadData(kInventory), InventoryText({201, 101})) << "the saved list plus one";
    EXPECT_EQ(LogLines("Pickup"), 1);
    EXPECT_EQ(LogLines("OnMouseDown"), 0);
    Step();
    EXPECT_EQ(Obj("item_ironhelm"), nullptr);
}

TEST_F(InventoryPickup, TappingAPickupCollectsItOnce) {
    OpenLevel();
    ItemPickup* pickup = Drop("item_rubyring");
    ASSERT_NE(pickup, nullptr);
    for (int tap = 0; tap < 3; ++tap) pickup->OnMouseDown();
    EXPECT_EQ(ReadData(kInventory), InventoryText({602}));
    EXPECT_EQ(LogLines("OnMouseDown"), 1);
    EXPECT_TRUE(Gone(pickup));
}

TEST_F(InventoryPickup, TwoPickupsOfOneItemGiveTwoEntries) {
    OpenLevel();
    for (int i = 0; i < 2; ++i) Drop("item_sandals")->OnCollisionEnter2D(*Obj("Hero"));
    EXPECT_EQ(ReadData(kInventory), InventoryText({701, 701}));
}

TEST_F(InventoryPickup, APickupAfterTheScreenIsGoneAddsToItsListAndFile) {
    WriteData(kInventory, InventoryText({101, 201}));
    OpenScreen();
    // The last entry listed registered itself; it works on the screen's list, not an empty one.
    ASSERT_TRUE(Theinventorymanager::Instance);
    EXPECT_NE(Theinventorymanager::Instance.get(), Obj("Inventory")->Get<Theinventorymanager>());
    Drop("item_broadsword")->OnMouseDown();
    EXPECT_EQ(ReadData(kInventory), InventoryText({101, 201, 802}));

    OpenLevel();
    EXPECT_FALSE(Theinventorymanager::Instance) << "the screen's objects are gone";
    Drop("item_woolgloves")->OnCollisionEnter2D(*Obj("Hero"));
    EXPECT_EQ(ReadData(kInventory), InventoryText({101, 201, 802, 501}));
    EXPECT_EQ(Theinventorymanager::Registered().Items.size(), 4u);

    OpenScreen();
    EXPECT_EQ(View(),
              (std::vector<std::string>{"Wool Gloves", "Broadsword", "Leather Vest", "Iron Helm"}));
}

TEST_F(InventoryPickup, WithNoManagerEverRegisteredThePickupIsStillSaved) {
    WriteData(kInventory, InventoryText({101, 301}));
    OpenLevel();
    ASSERT_FALSE(Theinventorymanager::Instance);
    Drop("item_scalemail")->OnCollisionEnter2D(*Obj("Hero"));
    Drop("item_copperring")->OnMouseDown();
    EXPECT_EQ(ReadData(kInventory), InventoryText({101, 301, 202, 601}))
        << "added to what the file held";
    EXPECT_EQ(LogLines("Inventory file found."), 1) << "the file is read once";
}
