// The hero shop: entries read their keys when they start, purchases with either wallet, equipping
// with its keys and flags, the hero the next level activates, and the upgrade screen's hero
// display that follows it.
#include "core/prefkeys.hpp"
#include "inventory/equipitem.hpp"
#include "progression/gemscounter.hpp"
#include "progression/heroroster.hpp"
#include "progression/menucoincounter.hpp"
#include "progression/playerselector.hpp"
#include "progression/shopcharacter.hpp"
#include "progression/vantorselector.hpp"
#include "support/game/flowtest.hpp"

using nlohmann::json;

namespace {

/// Entry flags in roster order.
const char* const kEntryFlags[] = {"kaelnor", "qorviku", "grothan", "lissen",
                                   "miravel", "corvan",  "duvarn",  "sundral"};

// The spelling used in store keys, such as "Grothan" in "Grothansold". It is separate from the
// flag names: index 5 is "Veltar" here and "corvan" in kEntryFlags. The index is not checked, so
// it must lie between 0 and heroroster::kCount - 1.
std::string Name(int hero) {
    return std::string(prefkeys::heroNames[static_cast<std::size_t>(hero)]);
}

// One amount serves both wallets: with both flags set, 50 means 50 gold or 50 gems. The default is
// a price of 0 with gold allowed.
struct Price {
    int amount = 0;
    bool gold = true, gems = false;
};

/// One entry per hero, named as the literal keys spell it, with Equip under Buy, a Mark and an
/// Owned badge; the first hero is the one the player starts with when startingHero is set.
json Shop(Price price = {}, bool startingHero = false) {
    json objects = json::array();
    for (int hero = 0; hero < heroroster::kCount; ++hero) {
        // These paths must match the child objects added to the same entry below; renaming a child
        // means changing the path here and the names passed to Shown.
        json entry = {{"type", "shopcharacter"},
                      {"buyButton", Name(hero) + "/Buy"},
                      {"equipButton", Name(hero) + "/Equip"},
                      {"unequipButton", Name(hero) + "/Mark"},
                      {"ownedMark", Name(hero) + "/Owned"},
                      {"ownedatstart", startingHero && hero == 0},
                      {"CharacterPrice", price.amount},
                      {"buywithgold", price.gold},
                      {"buywithgems", price.gems},
                      {kEntryFlags[hero], true}};
        // n advances only when a hero is added, so the numbers stay 1 to 7 without a gap. For hero
        // 2, character2equiped is "Sorvane/Mark" and character3equiped is already "Lissen/Mark".
        for (int other = 0, n = 1; other < heroroster::kCount; ++other)
            if (other != hero)
                entry["character" + std::to_string(n++) + "equiped"] = Name(other) + "/Mark";
        json o = SceneObject(Name(hero), {entry});
        o["children"] = {SceneObject("Equip", json::array(), false), SceneObject("Buy"),
                         SceneObject("Mark", json::array(), false),
                         SceneObject("Owned", json::array(), false)};
        objects.push_back(o);
    }
    return {{"objects", objects}};
}

}  // namespace

// Runs shops built by Shop() and reads them back by roster index. Raised() looks at the static
// flags of a class, Shown() at an entry's child objects; both go through Name(), so a failure
// names the hero as the store does.
class HeroShop : public FlowTest {
  protected:
    /// Raised flags of a class, by roster name.
    template <class T>
    std::vector<std::string> Raised() {
        std::vector<std::string> names;
        // FlagsOf gives pointers to the static flags of T in roster order, which is why one index
        // serves both the flag and its name.
        const heroroster::Flags flags = heroroster::FlagsOf<T>();
        for (int i = 0; i < heroroster::kCount; ++i)
            if (*flags[static_cast<std::size_t>(i)]) names.push_back(Name(i));
        return names;
    }
    std::string Path(int hero, const char* child) { return Name(hero) + "/" + child; }
    bool Shown(int hero, const char* child) { return Active(Path(hero, child).c_str()); }
};

TEST_F(HeroShop, AFreshStoreOffersEveryHeroAndFlagsNone) {
    Open(Shop(), 2, "mainmenu");
    for (int hero = 0; hero < heroroster::kCount; ++hero) {
        SCOPED_TRACE(Name(hero));
        EXPECT_TRUE(Shown(hero, "Buy"));
        EXPECT_FALSE(Shown(hero, "Mark"));
        // The logged text is the sold key, a space and the value, as in "Grothansold false".
        EXPECT_TRUE(Logged(Name(hero) + "sold false"));
    }
    // The two classes hold separate flags for the same hero, so each is checked.
    EXPECT_TRUE(Raised<playerselector>().empty());
    EXPECT_TRUE(Raised<equipitem>().empty());
}

TEST_F(HeroShop, EntriesShowWhatTheStoreSaysAndFlagTheEquippedHero) {
    // Grothan is bought only, Veltar bought and equipped, and Kaelnor has no keys at all: indexes
    // 2, 5 and 0 below.
    ef::Prefs::SetInt("Grothansold", 1);
    ef::Prefs::SetInt("Veltarsold", 1);
    ef::Prefs::SetInt("Veltarequip", 1);
    // Static flags outlive a scene. This one has no equip key behind it, so opening the shop with
    // Veltar equipped has to lower it.
    playerselector::kaeln = equipitem::kaeln = true;  // from an earlier equip in this run
    Open(Shop(), 2, "mainmenu");
    EXPECT_FALSE(Shown(2, "Buy"));
    EXPECT_FALSE(Shown(2, "Mark"));
    EXPECT_FALSE(Shown(5, "Buy"));
    EXPECT_TRUE(Shown(5, "Mark"));
    EXPECT_TRUE(Shown(0, "Buy"));
    EXPECT_EQ(Raised<playerselector>(), std::vector<std::string>{"Veltar"});
    EXPECT_EQ(Raised<equipitem>(), std::vector<std::string>{"Veltar"});
    // The entry keeps this state as the text "true" or "false", not as a bool.
    EXPECT_EQ(Obj("Veltar")->Get<shopcharacter>()->ischaracternameequip, "true");
}

TEST_F(HeroShop, EachCardShowsOneStateOfBuyOwnedOrEquippedAndFollowsAnotherEquip) {
    // What the card shows in place of its button: the price, OWNED with EQUIP, or EQUIPPED.
    enum State { kBuy, kOwned, kEquipped };
    struct Case {
        const char* what;
        bool starting;  ///< the hero the player starts with
        int sold, equip;
        bool otherEquipped;  ///< the store has another hero equipped
        State want;
    };
    // A starting hero counts as owned with a sold key of 0. It also counts as equipped with an
    // equip key of 0, but only while no other hero is equipped; that is the difference between the
    // fifth and sixth cases.
    const Case cases[] = {
        {"not bought", false, 0, 0, false, kBuy},
        {"not bought, another equipped", false, 0, 0, true, kBuy},
        {"bought", false, 1, 0, true, kOwned},
        {"bought and equipped", false, 1, 1, false, kEquipped},
        {"the starting hero, fresh store", true, 0, 0, false, kEquipped},
        {"the starting hero, another equipped", true, 0, 0, true, kOwned},
        {"the starting hero, equipped again", true, 0, 1, false, kEquipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both resets are needed for each case: the store would keep the last case's Grothanequip,
        // and the static flags would keep its equipped hero.
        FreshStore();
        ResetGameState();
        ef::Prefs::SetInt("Kaelnorsold", c.sold);
        ef::Prefs::SetInt("Kaelnorequip", c.equip);
        if (c.otherEquipped) ef::Prefs::SetInt("Grothanequip", 1);
        Open(Shop({}, c.starting), 2, "mainmenu");
        EXPECT_EQ(Shown(0, "Buy"), c.want == kBuy);
        // Owned goes with two of the three states, so it is compared with kBuy, while Buy, Equip
        // and Mark each belong to exactly one.
        EXPECT_EQ(Shown(0, "Owned"), c.want != kBuy);
        EXPECT_EQ(Shown(0, "Equip"), c.want == kOwned);
        EXPECT_EQ(Shown(0, "Mark"), c.want == kEquipped);
        EXPECT_EQ(Obj("Kaelnor")->Get<shopcharacter>()->ischaracternamesold,
                  c.want == kBuy ? "false" : "true");
        if (c.want != kEquipped) continue;
        // Equipping another hero takes the mark away and gives the card its equip button back.
        Call("Grothan", "equipcharacter");
        // The card is read after a whole frame, so its entry has had an update since the other
        // hero was equipped.
        Step();
        EXPECT_FALSE(Shown(0, "Mark"));
        EXPECT_TRUE(Shown(0, "Equip"));
        EXPECT_TRUE(Shown(0, "Owned"));
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(ef::Prefs::GetInt("Kaelnorequip", -1), 0);
    }
}

TEST_F(HeroShop, APurchasePaysWithTheWalletItMayUseOnceAndShowsTheEquipButton) {
    struct Case {
        const char* what;
        Price price;
        int gold, gems;
        bool bought;
        int wantGold, wantGems;
    };
    // A wallet holding exactly the price is enough. With both allowed and a price of 50, 60 gems
    // pay and leave 10, whereas 49 gems are left alone and 80 gold drops to 30. A price of 0 still
    // buys nothing when neither wallet is allowed.
    const Case cases[] = {
        {"gems, exactly the price", {40, false, true}, 500, 40, true, 500, 0},
        {"gems, one short", {40, false, true}, 500, 39, false, 500, 39},
        {"gold, exactly the price", {300, true, false}, 300, 9, true, 0, 9},
        {"gold, one short", {300, true, false}, 299, 9, false, 299, 9},
        {"both allowed, enough of each: gems pay", {50, true, true}, 80, 60, true, 80, 10},
        {"both allowed, gems short: gold pays", {50, true, true}, 80, 49, true, 30, 49},
        {"both allowed, neither enough", {50, true, true}, 49, 49, false, 49, 49},
        {"no wallet allowed", {0, false, false}, 10, 10, false, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStore();
        ResetGameState();
        // 7 is a marker: a purchase must overwrite it with 0, and a refused one must leave it as
        // it was.
        ef::Prefs::SetInt("Lissenequip", 7);
        SetWallets(c.gold, c.gems);
        Open(Shop(c.price), 2, "mainmenu");
        Call("Lissen", "buycharacter");
        // The case with 80 gold and 60 gems is the one that can expose a second charge: after the
        // gems have paid, the gold could still cover another 50 and would fall to 30.
        Call("Lissen", "buycharacter");  // bought at most once
        EXPECT_EQ(menucoincounter::coinval, c.wantGold);
        EXPECT_EQ(gemscounter::gemsval, c.wantGems);
        EXPECT_EQ(ef::Prefs::GetInt("Lissensold", 0), c.bought ? 1 : 0);
        EXPECT_EQ(ef::Prefs::GetInt("Lissenequip", -1), c.bought ? 0 : 7);
        EXPECT_EQ(Shown(3, "Buy"), !c.bought);
        EXPECT_EQ(Shown(3, "Equip"), c.bought);
        EXPECT_EQ(Shown(3, "Owned"), c.bought);
        // Paid and owned are in the store together, whatever comes next.
        EXPECT_EQ(ef::Prefs::GetInt("MoneyAmountt", -1), c.wantGold);
        // The stored amounts are compared in refused cases too, where they must equal the starting
        // wallets.
        EXPECT_EQ(ef::Prefs::GetInt("GemsAmountt", -1), c.wantGems);
    }
}

TEST_F(HeroShop, EquippingWritesItsKeyClearsTheSevenLiteralKeysAndFlagsOnlyThatHero) {
    for (int hero = 0; hero < heroroster::kCount; ++hero) {
        SCOPED_TRACE(Name(hero));
        FreshStore();
        ResetGameState();
        // A 5 in every equip key shows which keys are really written: the chosen hero's must
        // become 1 and the other seven 0, with no 5 left over.
        for (int i = 0; i < heroroster::kCount; ++i) ef::Prefs::SetInt(prefkeys::HeroEquipAt(i), 5);
        Open(Shop(), 2, "mainmenu");
        for (int i = 0; i < heroroster::kCount; ++i)
            Call(Name(i).c_str(), "equipcharacter");  // marks up
        // The loop before this ends on the last hero, so for that one this is a repeated equip,
        // which must give the same result.
        Call(Name(hero).c_str(), "equipcharacter");
        // Checked straight after the call, before anything else could save the store.
        EXPECT_FALSE(ef::Prefs::Current()->HasUnsavedChanges()) << "the choice is saved at once";
        for (int i = 0; i < heroroster::kCount; ++i) {
            EXPECT_EQ(ef::Prefs::GetInt(Name(i) + "equip", -1), i == hero ? 1 : 0) << Name(i);
            EXPECT_EQ(Shown(i, "Mark"), i == hero) << Name(i);
        }
        EXPECT_FALSE(Shown(hero, "Buy"));
        EXPECT_EQ(Raised<playerselector>(), std::vector<std::string>{Name(hero)});
        EXPECT_EQ(Raised<equipitem>(), std::vector<std::string>{Name(hero)});
    }
}

TEST_F(HeroShop, AnEntryWithNoHeroFlagEquipsOnlyItsOwnKey) {
    // The entry sets no hero flag and no paths to buttons or marks, and Kaelnor is a bare object
    // without a script.
    json shop = {
        {"objects",
         {SceneObject("Stranger", {{{"type", "shopcharacter"}}}), SceneObject("Kaelnor")}}};
    ef::Prefs::SetInt("Kaelnorequip", 1);
    // Raised beforehand to show that an entry without a hero flag leaves the flags alone, both
    // when it starts and when it equips.
    playerselector::duvarn = true;
    Open(shop, 2, "mainmenu");
    Call("Stranger", "equipcharacter");
    EXPECT_EQ(ef::Prefs::GetInt("Strangerequip", 0), 1);
    EXPECT_EQ(ef::Prefs::GetInt("Kaelnorequip", 0), 1);
    EXPECT_EQ(Raised<playerselector>(), std::vector<std::string>{"Duvarn"});
    EXPECT_TRUE(Logged("equipcharacter"));
}

TEST_F(HeroShop, ABoughtAndEquippedHeroIsTheOneLevelsActivateInThisRunAndTheNext) {
    json level = {{"objects", json::array()}};
    json heroes = json::array();
    // Object H0 to H7 and its place in characterObjects share the roster index, so "H4" in the
    // results means Miravel.
    for (int i = 0; i < heroroster::kCount; ++i) {
        level["objects"].push_back(SceneObject("H" + std::to_string(i)));
        heroes.push_back("H" + std::to_string(i));
    }
    level["objects"].push_back(
        SceneObject("Selector", {{{"type", "playerselector"}, {"characterObjects", heroes}}}));
    auto activeHeroes = [&] {
        std::string on;
        for (int i = 0; i < heroroster::kCount; ++i)
            if (Active(("H" + std::to_string(i)).c_str())) on += "H" + std::to_string(i);
        return on;
    };

    Open(level, 3, "level3");
    EXPECT_EQ(activeHeroes(), "H0H1H2H3H4H5H6H7") << "nothing equipped: the level stays as it is";
    SetWallets(0, 100);
    Open(Shop({60, false, true}), 2, "mainmenu");
    Call("Miravel", "buycharacter");
    // Stops here if the purchase failed, since the steps after it would then say nothing about a
    // bought hero.
    ASSERT_TRUE(Shown(4, "Equip"));
    Call("Miravel", "equipcharacter");
    // Nothing is passed to the level directly; the flags raised in the shop carry over the scene
    // change.
    Open(level, 3, "level3");
    EXPECT_EQ(activeHeroes(), "H4");

    // A new run: no shop has opened yet, the program's start finds the hero in the store.
    ResetGameState();
    // The reset lowered the flags but kept the store, so Miravel's flag can only come from the
    // stored equip key.
    heroroster::EquipAtProgramStart();
    EXPECT_EQ(Raised<equipitem>(), std::vector<std::string>{"Miravel"});
    Open(level, 3, "level3");
    EXPECT_EQ(activeHeroes(), "H4");
}

TEST_F(HeroShop, AHeroChosenAtLaunchHoldsForTheRunUntilThePlayerEquipsAnother) {
    ef::Prefs::SetInt("Sorvaneequip", 1);
    // Must come before EquipAtProgramStart, which leaves a hero that is already flagged in place
    // even though the store names Sorvane.
    heroroster::SetHeroFlags(7);  // what the launch option does before the program starts
    heroroster::EquipAtProgramStart();
    Open(Shop(), 2, "mainmenu");  // Sorvane's entry starts equipped
    // Mark and flag differ here on purpose: the mark follows the stored key, the flag the launch
    // choice.
    EXPECT_TRUE(Shown(1, "Mark"));
    EXPECT_EQ(Raised<playerselector>(), std::vector<std::string>{"Sundral"});
    EXPECT_EQ(ef::Prefs::GetInt("Sundralequip", 0), 0) << "the choice is not stored";

    Call("Grothan", "equipcharacter");
    EXPECT_EQ(Raised<playerselector>(), std::vector<std::string>{"Grothan"});
    // Opening the shop again must not bring Sundral back: once a hero is equipped by hand, the
    // launch choice no longer holds.
    Open(Shop(), 2, "mainmenu");
    EXPECT_EQ(Raised<playerselector>(), std::vector<std::string>{"Grothan"});
}

TEST_F(HeroShop, TheUpgradeScreensHeroDisplayFollowsTheEquippedHero) {
    json display = {{"type", "vantorselector"}};
    // Holds index 0 for the display, which is complete only after the loop. The array has its own
    // copy, so fields added to display later do not reach it until the entry is replaced.
    json objects = json::array({SceneObject("Display", {display})});
    const char* heroes[] = {"kaeln",   "qorviku", "grothan", "lissen",
                            "miravel", "corvan",  "duvarn",  "sundral"};
    for (const char* h : heroes) {
        // Each field has the same name as the object it points to, such as "corvan1" and
        // "corvancanva".
        display[std::string(h) + "1"] = std::string(h) + "1";
        display[std::string(h) + "canva"] = std::string(h) + "canva";
        objects.push_back(SceneObject(std::string(h) + "1"));
        objects.push_back(SceneObject(std::string(h) + "canva"));
    }
    objects[0] = SceneObject("Display", {display});
    const json screen = {{"objects", objects}};

    // None equipped: the scene stays as it is.
    vantorselector::grothan = true;  // a flag of its own, from nowhere
    Open(screen, 2, "mainmenu");
    EXPECT_TRUE(Active("kaeln1"));
    EXPECT_TRUE(Active("grothancanva"));
    EXPECT_FALSE(vantorselector::grothan);

    // Equips through the roster with no shop open. Index 5 is "corvan" in the object names and
    // "Veltar" in Raised().
    heroroster::Equip(5);
    Open(screen, 2, "mainmenu");
    // All sixteen objects are checked, so a hero left visible beside the equipped one fails too.
    for (const char* h : heroes) {
        const bool corvan = std::string(h) == "corvan";
        EXPECT_EQ(Active((std::string(h) + "1").c_str()), corvan) << h;
        EXPECT_EQ(Active((std::string(h) + "canva").c_str()), corvan) << h;
    }
    EXPECT_EQ(Raised<vantorselector>(), std::vector<std::string>{"Veltar"});
}
