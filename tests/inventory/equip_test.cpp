// Equipping from the view: the slot record and its file, the placement picture, the totals
// parsed from their labels and stored, the entries put back, the head and sword corrections of
// equipitem, and the hero statistics panel.
#include "inventory/equipitem.hpp"
#include "inventory/iteminfo.hpp"
#include "inventory/theinventorymanager.hpp"
#include "inventorytest.hpp"
#include "platform/storage/prefstore.hpp"

namespace {

// This is a plain substring search, so the parts looked for carry the member name and both quotes:
// `"headItemId":"101"` cannot match a longer id that merely begins with 101.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

class InventoryEquip : public InventoryTest {};

TEST_F(InventoryEquip, TwoHeadsAddTheirTotalsAndTheFirstComesBackWithItsHealthTakenOff) {
    const Item& iron = It(101);
    const Item& horned = It(102);
    WriteData(kInventory, InventoryText({101, 102, 801}));
    OpenScreen({.equipitem = true});

    // The labels start at the fixture's 100, 20 and 30. Equipping reads the number in the label
    // and adds the item's value, so the health label becomes 100 + iron.HP, and the sum is stored
    // under the matching preference.
    Equip(iron.itemName);
    EXPECT_EQ(Label("HPStats"), std::to_string(100 + iron.HP));
    EXPECT_EQ(Label("ArmorStats"), std::to_string(20 + iron.Armor));
    EXPECT_EQ(Label("ADStats"), "30");
    EXPECT_EQ(prefs.GetInt("PlayerHP", 0), 100 + iron.HP);
    EXPECT_EQ(prefs.GetInt("PlayerArmor", 0), 20 + iron.Armor);
    // The default of -1 tells a key that was never written from a stored zero.
    EXPECT_EQ(prefs.GetInt("PlayerAD", -1), -1) << "untouched totals are not stored";
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_EQ(Placement("headplacement"), iron.icon.picture);
    EXPECT_TRUE(Has(ReadData(kEquipped), R"("headItemId":"101")"));
    // The view lists the newest item first, so 101, 102, 801 appear as sword, horned, iron, here
    // without the iron helm that has just been equipped.
    EXPECT_EQ(View(), (std::vector<std::string>{"Short Sword", "Horned Helm"}));
    // Equipping only raises the static flag. The equipitem component acts on it in the next frame
    // and lowers it again, which is why each swap below is followed by a Step before the corrected
    // values are checked.
    Step();  // equipitem's first head: nothing to put back
    EXPECT_FALSE(equipitem::equiphead);
    EXPECT_EQ(Label("HPStats"), std::to_string(100 + iron.HP));

    Equip(horned.itemName);
    const int hp = 100 + iron.HP + horned.HP;
    const int armor = 20 + iron.Armor + horned.Armor;
    // Right after the tap both heads still count; the first one's health is taken off only in the
    // following frame.
    EXPECT_EQ(Label("HPStats"), std::to_string(hp));
    EXPECT_EQ(Label("ArmorStats"), std::to_string(armor));
    Step();
    EXPECT_EQ(Label("HPStats"), std::to_string(hp - iron.HP));
    EXPECT_EQ(Theinventorymanager::HPint, hp - iron.HP);
    // The correction reaches the label and HPint but not the preferences, so the stored value
    // stays one step behind what the screen shows.
    EXPECT_EQ(prefs.GetInt("PlayerHP", 0), hp) << "the correction is stored by the next change";
    EXPECT_EQ(Label("ArmorStats"), std::to_string(armor)) << "a head's armour is not taken off";
    EXPECT_EQ(View(), (std::vector<std::string>{"Short Sword", "Iron Helm"}));
    EXPECT_TRUE(Has(ReadData(kEquipped), R"("headItemId":"102")"));

    // Neither head left the list or the file: a third swap still has both.
    EXPECT_EQ(ReadData(kInventory), InventoryText({101, 102, 801}));
    Equip(iron.itemName);
    Step();
    EXPECT_EQ(View(), (std::vector<std::string>{"Short Sword", "Horned Helm"}));
    EXPECT_EQ(ReadData(kInventory), InventoryText({101, 102, 801}));
}

// The old sword's attack is added to the new one's for one frame, then taken off: 30 + AD of 801 +
// AD of 802 becomes 30 + AD of 802. No health is involved, so that label keeps its 100.
TEST_F(InventoryEquip, TheSwordsAttackIsCorrectedLikeTheHeadsHealth) {
    WriteData(kInventory, InventoryText({801, 802}));
    OpenScreen({.equipitem = true});
    Equip("Short Sword");
    Step();
    Equip("Broadsword");
    EXPECT_EQ(Label("ADStats"), std::to_string(30 + It(801).AD + It(802).AD));
    Step();
    EXPECT_EQ(Label("ADStats"), std::to_string(30 + It(802).AD));
    EXPECT_EQ(View(), std::vector<std::string>{"Short Sword"});
    EXPECT_EQ(Label("HPStats"), "100");
}

TEST_F(InventoryEquip, OtherSlotsPutTheirLastEntryBackAndKeepEveryTotalAdded) {
    // Per slot: which totals its items add. Without equipitem, head and sword act the same.
    struct Slot {
        const char* category;
        bool hp, armor, ad;
    };
    // The flags say which labels an item of the slot may change. For a ring only armour moves, so
    // health must stay at 100 and attack at 30 even if the item's definition carries such values.
    const Slot kSlots[] = {
        {"headplacement", true, true, false},  {"armorplacement", true, true, false},
        {"bellplacement", false, true, false}, {"shortplacement", true, false, false},
        {"yedplacement", false, true, false},  {"ringplacement", false, true, false},
        {"rjelplacement", true, false, false}, {"swordplacement", false, false, true},
    };
    for (const Slot& slot : kSlots) {
        SCOPED_TRACE(slot.category);
        // The manager and equipitem keep static state that outlives a screen, so each slot has to
        // start from a reset or it would see flags and totals of the slot before.
        GameFixture::ResetGameState();
        const auto items = OfSlot(slot.category);
        // Two items are needed so that the second one can push the first out of the slot.
        ASSERT_GE(items.size(), 2u);
        const Item& first = *items[0];
        const Item& second = *items[1];
        WriteData(kInventory, InventoryText({first.id, second.id}));
        // Saving merges with the ids already in this file, and equipped items are hidden from the
        // view, so a record left by the previous slot would leak into this one.
        std::filesystem::remove(data / kEquipped);
        ef::PrefStore fresh{""};
        ef::Prefs::Bind(&fresh);
        OpenScreen();
        Equip(first.itemName);
        Step();
        Equip(second.itemName);
        Step();
        EXPECT_EQ(View(), std::vector<std::string>{first.itemName}) << "the first came back";
        // With no equipitem on the screen nothing is subtracted, so both items stay counted
        // although only the second is worn.
        const int hp = 100 + (slot.hp ? first.HP + second.HP : 0);
        const int armor = 20 + (slot.armor ? first.Armor + second.Armor : 0);
        const int ad = 30 + (slot.ad ? first.AD + second.AD : 0);
        EXPECT_EQ(Label("HPStats"), std::to_string(hp));
        EXPECT_EQ(Label("ArmorStats"), std::to_string(armor));
        EXPECT_EQ(Label("ADStats"), std::to_string(ad));
        EXPECT_EQ(Placement(slot.category), second.icon.picture);
        // Equipping changes the view and the equipped record, never the inventory list, so both
        // ids are still in the file in their old order.
        EXPECT_EQ(ReadData(kInventory), InventoryText({first.id, second.id}));
        EXPECT_TRUE(Has(ReadData(kEquipped), "\"" + std::to_string(second.id) + "\""));
        // `fresh` ends with this iteration, so the preferences must point back at the fixture's
        // store before that happens.
        ef::Prefs::Bind(&prefs);
    }
}

// "20 armour" is not taken as 20: the total starts again from zero, so label and preference both
// end at the belt's own armour instead of 20 more.
TEST_F(InventoryEquip, ALabelThatIsNoNumberRestartsItsTotal) {
    WriteData(kInventory, InventoryText({301}));
    OpenScreen({.armor = "20 armour"});
    Equip("Rope Belt");
    EXPECT_EQ(Label("ArmorStats"), std::to_string(It(301).Armor));
    EXPECT_EQ(prefs.GetInt("PlayerArmor", -1), It(301).Armor);
}

TEST_F(InventoryEquip, EquipsOnLaterVisitsMergeSlotsAndSkipEntriesOfEarlierVisits) {
    WriteData(kInventory, InventoryText({301, 302, 601}));
    OpenScreen({.initializerFirst = true});
    Equip("Rope Belt");
    Equip("Copper Ring");
    // This screen has no equipitem to lower the flag, so it is still raised when the second visit
    // begins. That visit must cope with a flag whose old entry no longer exists.
    EXPECT_TRUE(equipitem::equipbell);

    // Back on the screen: the old bell's entry went with the earlier scene.
    OpenScreen({.initializerFirst = true});
    EXPECT_EQ(View(), std::vector<std::string>{"Studded Belt"}) << "equipped ones stay hidden";
    Equip("Studded Belt");
    // The Rope Belt is not put back, because the entry that would have returned belonged to the
    // first screen.
    EXPECT_TRUE(View().empty());
    const std::string stored = ReadData(kEquipped);
    EXPECT_TRUE(Has(stored, R"("bellItemId":"302")"));
    EXPECT_TRUE(Has(stored, R"("ringItemId":"601")")) << "the ring of the first visit stays";
}

TEST_F(InventoryEquip, AnEntryOfNoSlotIsIgnored) {
    WriteData(kInventory, InventoryText({301}));
    OpenScreen();
    ef::GameObject* entry = Entry("Rope Belt");
    ASSERT_NE(entry, nullptr);
    // The slot is chosen by the category on the iteminfo of the entry's "test" child, so changing
    // it there is enough to make the tap match no slot. View, file and labels must then all stay
    // as they were.
    entry->FindChild("test")->Get<iteminfo>()->equipementcategory = "capeplacement";
    Equip("Rope Belt");
    EXPECT_EQ(View(), std::vector<std::string>{"Rope Belt"});
    EXPECT_FALSE(HasData(kEquipped));
    EXPECT_EQ(Label("ArmorStats"), "20");
}

TEST_F(InventoryEquip, TheFirstRaisedHeroFlagShowsItsPanelOnly) {
    const char* const kPanels[] = {"kaelnstats",       "qorvikstats",       "grothsstats",
                                   "lissenstats",      "insecttorvelstats", "watertorvelstats",
                                   "soundtorvelstats", "firetorvelstats"};
    // Each flag stands at the index of its panel, and the order is also the priority: with flags 2
    // and 3 raised, only panel 2, grothsstats, stays active. Reordering one array without the
    // other breaks the pairing.
    bool* const kFlags[] = {&equipitem::kaeln,  &equipitem::qorviku, &equipitem::grothan,
                            &equipitem::lissen, &equipitem::miravel, &equipitem::corvan,
                            &equipitem::duvarn, &equipitem::sundral};
    for (int hero = 0; hero < 8; ++hero) {
        SCOPED_TRACE(kPanels[hero]);
        // The reset comes before the flags are raised, since it would clear them, and the flags
        // before OpenScreen, which already runs the first frame.
        GameFixture::ResetGameState();
        *kFlags[hero] = true;
        if (hero + 1 < 8) *kFlags[hero + 1] = true;  // a later flag loses
        OpenScreen({.equipitem = true});
        for (int p = 0; p < 8; ++p)
            EXPECT_EQ(Obj(kPanels[p])->activeSelf(), p == hero) << kPanels[p];
    }
    GameFixture::ResetGameState();
    OpenScreen({.equipitem = true});
    for (const char* panel : kPanels) EXPECT_TRUE(Obj(panel)->activeSelf()) << "no flag: unchanged";
}
