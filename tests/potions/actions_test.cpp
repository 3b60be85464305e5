// The potion actions that scene data binds to buttons directly.
#include "enemies/monsterattackzone.hpp"
#include "player/playerwalk.hpp"
#include "potions/potions.hpp"
#include "support/game/gamefixture.hpp"

// The scene sets how long the bonuses last: 5 s for strength, 6 s for armour and 8 s for the
// elixir. The tests call the component's methods directly, as a button would, and read the results
// from static values.
class PotionActions : public GameFixture {
  protected:
    PotionActions() {
        LoadScene(R"({ "objects": [ { "name": "Potions", "components": [ { "type": "potions",
            "timetostopbonusdammage": 5, "timetostopbonusarmor": 6, "timetostopelixir": 8 } ] } ] })",
                  "level3");
        Step();
        actions = Obj("Potions")->Get<potions>();
    }
    potions* actions = nullptr;
};

TEST_F(PotionActions, HealingAddsAFixedAmountEveryFrameSoItDependsOnTheFrameRate) {
    struct Case {
        void (*drink)(potions&);
        int perFrame;
        float seconds;
        float dt;
    };
    // The first two rows drink the same potion for the same 2 s at different frame rates: 120
    // frames heal 120, 60 frames heal 60.
    const Case cases[] = {{[](potions& p) { p.healthpotionone(); }, 1, 2, 1.0f / 60},
                          {[](potions& p) { p.healthpotionone(); }, 1, 2, 1.0f / 30},
                          {[](potions& p) { p.healthpotiontwo(); }, 2, 3, 1.0f / 60},
                          {[](potions& p) { p.healthpotionthird(); }, 3, 4, 1.0f / 60}};
    for (const Case& c : cases) {
        // Puts the heal per frame and the frame rate into one number, so that rows with the same
        // potion can be told apart in a failure.
        SCOPED_TRACE(c.perFrame * 100 + static_cast<int>(1 / c.dt));
        PlayerWalk::currentHealth = 90;
        c.drink(*actions);
        // Runs a second longer than the heal lasts, so a heal that failed to stop would push the
        // total out of range.
        StepSeconds(c.seconds + 1, c.dt);
        EXPECT_FALSE(actions->heal);
        // One frame's heal either side: the frame the wait ends in may or may not heal.
        const int frames = static_cast<int>(c.seconds / c.dt + 0.5f);
        // There is no cap at 100: the second potion, for instance, goes to 90 + 2 * 180 = 450.
        EXPECT_NEAR(PlayerWalk::currentHealth, 90 + c.perFrame * frames, c.perFrame);
    }
}

TEST_F(PotionActions, DamagePotionsRaiseBaseDamageForGoodAndStrengthForAWhile) {
    struct Case {
        void (*drink)(potions&);
        int baseLo, baseHi, critLo, critHi;  // both ends included
    };
    // The bonuses are rolled at random, so the rows give ranges. The first potion may roll 0 and
    // change nothing.
    const Case cases[] = {{[](potions& p) { p.bonusdammagepotionone(); }, 0, 9, 0, 9},
                          {[](potions& p) { p.bonusdammagepotiontwo(); }, 5, 19, 5, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseLo);
        // Forty rolls probe the ends of the ranges. Base damage grows with each drink and is
        // measured from its value just before, while strength is replaced: if it added up, the
        // second potion would reach at least 200 and not stay within 14.
        for (int i = 0; i < 40; ++i) {
            const int base = PlayerWalk::attackDammage;
            c.drink(*actions);
            EXPECT_GE(PlayerWalk::attackDammage - base, c.baseLo);
            EXPECT_LE(PlayerWalk::attackDammage - base, c.baseHi);
            EXPECT_GE(PlayerWalk::criticalstrike, c.critLo);
            EXPECT_LE(PlayerWalk::criticalstrike, c.critHi);
        }
        // No frame ran between the drinks, so their timers started together and 5.2 s is past the
        // scene's 5 s for all of them.
        StepSeconds(5.2f);
        EXPECT_EQ(PlayerWalk::criticalstrike, 0);
        const int raised = PlayerWalk::attackDammage;
        // A long wait to show that no later timer takes the base damage back.
        StepSeconds(30);
        EXPECT_EQ(PlayerWalk::attackDammage, raised);
    }
}

TEST_F(PotionActions, ArmourAndElixirPotionsHoldForTheSceneSetTime) {
    struct Case {
        void (*drink)(potions&);
        int armorLo, armorHi, critLo, critHi;
        float seconds;
    };
    // The last column repeats the scene's times: 6 s for both armour potions and 8 s for the
    // elixir, which raises strength as well.
    const Case cases[] = {{[](potions& p) { p.armorpotionone(); }, 5, 19, 0, 0, 6},
                          {[](potions& p) { p.armorpotiontwo(); }, 15, 29, 0, 0, 6},
                          {[](potions& p) { p.elixir(); }, 15, 29, 5, 14, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds + c.armorLo);
        // Set for each row, so the heal checked after the loop is counted from 10 and belongs to
        // the elixir.
        PlayerWalk::currentHealth = 10;
        c.drink(*actions);
        EXPECT_GE(monsterattackzone::armor, c.armorLo);
        EXPECT_LE(monsterattackzone::armor, c.armorHi);
        EXPECT_GE(PlayerWalk::criticalstrike, c.critLo);
        EXPECT_LE(PlayerWalk::criticalstrike, c.critHi);
        // The two checks lie 0.2 s on either side of the end. Testing for more than 0 is enough in
        // the first, as the lowest armour roll is 5.
        StepSeconds(c.seconds - 0.2f);
        EXPECT_GT(monsterattackzone::armor, 0);
        StepSeconds(0.4f);
        EXPECT_EQ(monsterattackzone::armor, 0);
        EXPECT_EQ(PlayerWalk::criticalstrike, 0);
    }
    // The elixir also healed 3 a frame for 4 seconds.
    EXPECT_GT(PlayerWalk::currentHealth, 10 + 3 * 200);
}

// Nothing waits for the timers here: the potions object goes away with its scene while both
// bonuses are running, so the reset has to come from leaving the level. Base damage is not a timed
// bonus and stays raised.
TEST_F(PotionActions, LeavingTheLevelPutsTheirBonusesBack) {
    actions->elixir();
    actions->bonusdammagepotiontwo();
    const int raised = PlayerWalk::attackDammage;
    LoadScene(R"({ "objects": [] })", "mainmenu");
    Step();
    EXPECT_EQ(PlayerWalk::criticalstrike, 0);
    EXPECT_EQ(monsterattackzone::armor, 0);
    EXPECT_EQ(PlayerWalk::attackDammage, raised);
}
