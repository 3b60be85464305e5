// The upgrade screen: statistic upgrades and their preview on the screen's labels, the price
// gate that charges nothing, the one-time purchase, the pages and the play button.
#include "platform/ui/text.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"
#include "progression/upgradevantor.hpp"
#include "support/game/flowtest.hpp"

using nlohmann::json;

namespace {

json Label(const std::string& name, const std::string& text) {
    return SceneObject(name, {{{"type", "Text"}, {"text", text}}});
}

// The two numbers are children of the panel, so the tests reach them by path, as in
// HP/oldHPnumber, and both start empty.
json Panel(const std::string& name, const std::string& oldChild, const std::string& newChild) {
    json p = SceneObject(name);
    p["children"] = {Label(oldChild, ""), Label(newChild, "")};
    return p;
}

// The caller's upgrader supplies prices and bonuses; the type and panel names are written over it
// here. An empty {} arrives as null JSON, which the first key assignment turns into an object.
// Both components sit on one object.
json Screen(json upgrader, const std::string& hp = "100", const std::string& armor = "10",
            const std::string& ad = "25") {
    upgrader["type"] = "upgradevantor";
    upgrader["hpstats"] = "HP";
    upgrader["atkstats"] = "ATK";
    upgrader["defstats"] = "DEF";
    // carPrice 200 is the boundary the purchase test tries from both sides, with 199 and then 200
    // gold, and coinval2 77 is the number Play must store.
    json shop = {{"type", "upgrade"},  {"pageone", "Page1"}, {"pagetwo", "Page2"},
                 {"pagesix", "Page6"}, {"buyButton", "Buy"}, {"soldButton", "SoldMark"},
                 {"Sold", "SoldText"}, {"carPrice", 200},    {"ability", "Ability"},
                 {"coinval2", 77}};
    // The starting states are the opposite of what the actions must produce: Page1 is off while
    // Page2 and Page6 are on, and Buy is on while SoldMark and Ability are off.
    return {
        {"objects",
         {SceneObject("Upgrader", {upgrader, shop}), Label("HPStats", hp),
          Label("ArmorStats", armor), Label("ADStats", ad),
          Panel("HP", "oldHPnumber", "newHPnumber"), Panel("ATK", "oldATKnumber", "newATKnumber"),
          Panel("DEF", "oldDEFnumber", "newDEFnumber"), SceneObject("Page1", json::array(), false),
          SceneObject("Page2"), SceneObject("Page6"), SceneObject("Buy"),
          SceneObject("SoldMark", json::array(), false), Label("SoldText", ""),
          SceneObject("Ability", json::array(), false)}}};
}

}  // namespace

class Upgrades : public FlowTest {
  protected:
    std::string Text(const char* path) { return Obj(path)->Get<ef::Text>()->text(); }
    std::vector<std::string> Stats() {
        return {Text("HPStats"), Text("ArmorStats"), Text("ADStats")};
    }
};

TEST_F(Upgrades, EachUpgradeRaisesTheShownStatisticsByTheStepsAndBonusesAndChargesNothing) {
    // The wallets equal the prices exactly, so a first upgrade that charged anything would make
    // the second one fail the gate.
    SetWallets(500, 20);
    Open(Screen({{"CharactercoinPrice", 500}, {"CharactergemsPrice", 20}}), 2, "mainmenu");
    Call("Upgrader", "upgradecharacter");
    EXPECT_EQ(Stats(), (std::vector<std::string>{"130", "35", "50"}));
    Call("Upgrader", "upgradecharacter");
    EXPECT_EQ(Stats(), (std::vector<std::string>{"160", "60", "75"}));
    // HPint trails the label by one step: the second upgrade took 130 from the label and wrote
    // 160.
    EXPECT_EQ(upgradevantor::HPint, 130);
    EXPECT_EQ(menucoincounter::coinval, 500);
    EXPECT_EQ(gemscounter::gemsval, 20);
    EXPECT_EQ(ef::Prefs::GetInt("PlayerHP", -1), -1) << "an upgrade stores nothing";

    // Step plus bonus on top of the parsed label: x gives 0 + 30 + 5 = 35, then -3 + 25 + 1 = 23
    // and 25 + 25 + 2 = 52.
    Open(Screen({{"bonushp", 5}, {"bonusarmor", 1}, {"bonusad", 2}}, "x", "-3", "25"), 2,
         "mainmenu");
    Call("Upgrader", "upgradecharacter");
    EXPECT_EQ(Stats(), (std::vector<std::string>{"35", "23", "52"}))
        << "an unparsable label counts as 0";
    EXPECT_EQ(Obj("Upgrader")->Get<upgradevantor>()->getHPstats, "x");
}

TEST_F(Upgrades, AnUpgradeNeedsBothPrices) {
    struct Case {
        int gold, gems;
        bool raised;
    };
    // One gold short, one gem short, then exactly enough: equality passes the gate.
    for (Case c : {Case{499, 20, false}, Case{500, 19, false}, Case{500, 20, true}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.gems) + " gems");
        SetWallets(c.gold, c.gems);
        Open(Screen({{"CharactercoinPrice", 500}, {"CharactergemsPrice", 20}}), 2, "mainmenu");
        Call("Upgrader", "upgradecharacter");
        EXPECT_EQ(Text("HPStats"), c.raised ? "130" : "100");
    }
}

TEST_F(Upgrades, ThePreviewShowsTheFixedStepsWithoutBonuses) {
    // A bonus of 50 would make the new HP 180 if the preview counted it.
    Open(Screen({{"bonushp", 50}}, "100", "10", "abc"), 2, "mainmenu");
    Call("Upgrader", "value");
    EXPECT_EQ(Text("HP/oldHPnumber"), "100");
    EXPECT_EQ(Text("HP/newHPnumber"), "130");
    EXPECT_EQ(Text("DEF/oldDEFnumber"), "10");
    EXPECT_EQ(Text("DEF/newDEFnumber"), "35");
    // The old number is the label's text as it stands; the new one counts it as 0, so 0 + 25 = 25.
    EXPECT_EQ(Text("ATK/oldATKnumber"), "abc");
    EXPECT_EQ(Text("ATK/newATKnumber"), "25");
    EXPECT_EQ(Text("HPStats"), "100");
}

TEST_F(Upgrades, TheOneTimePurchaseRevealsTheAbilityOrSaysTheGoldIsShort) {
    SetWallets(199, 0);
    Open(Screen({}), 2, "mainmenu");
    Call("Upgrader", "buycarone");
    EXPECT_EQ(Text("SoldText"), "sold insufisant");
    EXPECT_TRUE(Active("Buy"));
    EXPECT_FALSE(Active("Ability"));
    EXPECT_EQ(menucoincounter::coinval, 199);
    EXPECT_EQ(ef::Prefs::GetInt("IsRifleSold", 0), 0);

    // The same screen stays open, so the refusal's text must be replaced and a failed attempt must
    // not block a later one.
    SetWallets(200, 0);
    Call("Upgrader", "buycarone");
    EXPECT_EQ(Text("SoldText"), "sold");
    EXPECT_FALSE(Active("Buy"));
    EXPECT_TRUE(Active("SoldMark"));
    EXPECT_TRUE(Active("Ability"));
    EXPECT_EQ(menucoincounter::coinval, 0);
    // The default of -1 keeps a missing key from passing as the stored 0.
    EXPECT_EQ(ef::Prefs::GetInt("MoneyAmountt", -1), 0);
    EXPECT_EQ(ef::Prefs::GetInt("IsRifleSold", 0), 1);
}

TEST_F(Upgrades, PagesAndPlay) {
    Open(Screen({}), 2, "mainmenu");
    Call("Upgrader", "onclick");
    EXPECT_TRUE(Active("Page1"));
    EXPECT_FALSE(Active("Page2"));
    EXPECT_FALSE(Active("Page6"));

    Call("Upgrader", "Play");
    EXPECT_EQ(ef::Prefs::GetInt("Coinval2", 0), 77);
    EXPECT_TRUE(StepUntilScene("level3", 3));
    EXPECT_EQ(Loads(), std::vector<std::string>{"level3"})
        << "straight to the level, not through Loading";
}
