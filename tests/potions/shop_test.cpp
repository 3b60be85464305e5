// The potion shop: buying with gems into the stored potion inventory.
#include "core/prefkeys.hpp"
#include "platform/storage/prefstore.hpp"
#include "potions/inventorymanager.hpp"
#include "potions/potion.hpp"
#include "potions/shoppotion.hpp"
#include "progression/gemscounter.hpp"
#include "support/game/gamefixture.hpp"

using nlohmann::json;

class PotionShop : public GameFixture {
  protected:
    // The defaults make a working entry selling kind 2 for 40 gems. Fields given in entry replace
    // them one by one, so a test names just what it changes.
    static json Shop(const json& entry) {
        json sell = {{"type", "shoppotion"},
                     {"inventoryManager", "Manager"},
                     {"potion", "Potions/Potion_2"},
                     {"PotionPrice", 40}};
        sell.update(entry);
        return {{"objects",
                 {{{"name", "Manager"}, {"components", {{{"type", "InventoryManager"}}}}},
                  {{"name", "Entry"}, {"components", {sell}}}}}};
    }
    void Open(const json& entry = json::object()) {
        LoadScene(Shop(entry).dump(), "potionshop");
        Step();
        // Fetched again on every Open, since a load replaces the scene's objects and the former
        // pointer no longer holds.
        shop = Obj("Entry")->Get<shoppotion>();
    }
    shoppotion* shop = nullptr;
};

TEST_F(PotionShop, ABuyNeedsAtLeastThePriceAndAddsOnePotion) {
    struct Case {
        int gems;
        bool bought;
        int left;
    };
    // The price is 40: exactly 40 buys and leaves 0, 39 is one short and stays whole, 100 leaves
    // 60.
    for (Case c : {Case{40, true, 0}, Case{39, false, 39}, Case{100, true, 60}}) {
        SCOPED_TRACE(c.gems);
        // A store per case keeps purchases apart; with a shared one the third case would count 2
        // potions, not 1. It lives on the loop's stack, so the fixture's store must be bound again
        // before the case ends.
        ef::PrefStore fresh("");
        ef::Prefs::Bind(&fresh);
        Open();
        SetWallets(0, c.gems);
        // Clears the unsaved mark left by setting the wallets. The check after the purchase then
        // holds for a refused buy, which changes nothing, and for a real one only if the purchase
        // itself saved.
        ef::Prefs::Save();  // the wallets as an earlier save left them
        shop->PurchasePotion();
        EXPECT_EQ(gemscounter::gemsval, c.left);
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::GemsAmountt, -1), c.left) << "stored with the purchase";
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(2), 0), c.bought ? 1 : 0);
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::PurchasedPotionID, -1), c.bought ? 2 : -1);
        EXPECT_FALSE(fresh.HasUnsavedChanges());
        ef::Prefs::Bind(&prefs);
    }
}

TEST_F(PotionShop, BuyingKindFourTwiceThenTwoStoresTwoKinds) {
    SetWallets(0, 1000);
    Open({{"potion", "Potions/Potion_4"}});
    shop->PurchasePotion();
    shop->PurchasePotion();
    // Changes the kind on the live entry and leaves PotionPrice at 40, so three buys cost 120 and
    // 1000 becomes 880.
    shop->potion = FindPotion(2);
    shop->PurchasePotion();
    EXPECT_EQ(gemscounter::gemsval, 880);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionsCount, 0), 2);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionID(0), -1), 4);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionID(1), -1), 2);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(4), 0), 2);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(2), 0), 1);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::PurchasedPotionID, -1), 2);
}

TEST_F(PotionShop, AnEntryWithoutAKindIsADataError) {
    // A path with no record, a null and a number: each must fail the load itself, before any
    // purchase can run.
    for (const json& bad :
         {json{{"potion", "Potions/Potion_99"}}, json{{"potion", nullptr}}, json{{"potion", 3}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_FALSE(TryLoadScene(Shop(bad).dump(), "potionshop"));
    }
}

TEST_F(PotionShop, AnEntryWithoutAManagerTakesNoGems) {
    // Unlike a null kind, a null manager loads. The 50 gems would cover the price of 40, so the
    // missing manager is what stops the purchase, and it must do so before gems or the purchased
    // id are written.
    Open({{"inventoryManager", nullptr}});
    SetWallets(0, 50);
    shop->PurchasePotion();
    EXPECT_EQ(gemscounter::gemsval, 50);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::PurchasedPotionID, -1), -1);
}
