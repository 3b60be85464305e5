// The headless player drinks a healing potion from the level's potion bar when its hero's health
// is low, through a tap on the button as a person would.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/autoplayer.hpp"
#include "core/prefkeys.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/uievents.hpp"
#include "player/playerwalk.hpp"
#include "support/game/gamefixture.hpp"

using nlohmann::json;

// The engine belongs to the base fixture and outlives the ui member, so the destructor has to take
// the module out before ui is gone. Resetting the input keeps a tap begun in this test from
// reaching the next one.
class AutoplayDrinks : public GameFixture {
  protected:
    AutoplayDrinks() { engine.AddModule(&ui); }
    ~AutoplayDrinks() override {
        engine.RemoveModule(&ui);
        ef::Input::Reset();
    }

    void OpenLevel() {
        const json bar = {{"name", "PotionBar"},
                          {"components",
                           {{{"type", "UIRect"}, {"sizeDelta", {400, 80}}},
                            {{"type", "GameplayScript"},
                             {"inventoryManager", "Potions"},
                             {"potionIconPrefab", "potionbutton"},
                             {"scrollViewContent", "PotionBar"}},
                            {{"type", "HorizontalLayout"}}}}};
        const json doc = {{"objects",
                           {{{"name", "Potions"}, {"components", {{{"type", "InventoryManager"}}}}},
                            {{"name", "Hero"}, {"tag", "Player"}},
                            {{"name", "Grunt"}, {"tag", "Monster"}, {"position", {30, 0, 0}}},
                            bar}}};
        LoadScene(doc.dump(), "level3");
        Step(2);
    }

    // Reads the count from the bound store, so a drink shows only once it has been written there;
    // an id never stored counts as 0.
    int Held(int id) { return ef::Prefs::GetInt(prefkeys::AddedPotionCount(id), 0); }

    ef::UIEvents ui{engine.world()};
};

TEST_F(AutoplayDrinks, AHeroLowOnHealthDrinksAHealingPotionItHolds) {
    struct Case {
        const char* what;
        int health;
        int healingHeld;
        bool drinks;
    };
    // Id 2 is the healing potion and 6 the armour. The third case has the low health of the first
    // but a healing count of 0, so drinking the armour instead would be caught.
    const Case cases[] = {{"low, holding one", 30, 2, true},
                          {"healthy enough", 60, 2, false},
                          {"low, holding only armour", 30, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ef::PrefStore fresh("");
        ef::Prefs::Bind(&fresh);
        ef::Prefs::SetInt(prefkeys::AddedPotionsCount, 2);
        ef::Prefs::SetInt(prefkeys::AddedPotionID(0), 6);  // armour first: it is passed over
        ef::Prefs::SetInt(prefkeys::AddedPotionCount(6), 1);
        ef::Prefs::SetInt(prefkeys::AddedPotionID(1), 2);
        ef::Prefs::SetInt(prefkeys::AddedPotionCount(2), c.healingHeld);
        OpenLevel();
        PlayerWalk::currentHealth = c.health;
        AutoPlayer player;
        // Half a second on the player's clock. Exactly one potion may go in that time: in the
        // first case 2 becomes 1, and a second drink would fail the check.
        for (int frame = 0; frame < 30; ++frame) {
            player.Decide(static_cast<float>(frame) / 60);
            Step();
        }
        EXPECT_EQ(Held(2), c.drinks ? c.healingHeld - 1 : c.healingHeld);
        EXPECT_EQ(Held(6), 1);
        player.Forget();
        // Puts the fixture's store back before fresh is destroyed at the end of this round, so
        // that no later read goes to a dead store.
        ef::Prefs::Bind(&prefs);
    }
}
