// Drinking from the potion bar: counts, the cooldown, and the effects of every kind.
#include "core/prefkeys.hpp"
#include "enemies/monsterattackzone.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"
#include "player/playerwalk.hpp"
#include "potiontest.hpp"

using Drinking = PotionTest;

// The inventory is a list of pairs of kind and count. It is stored before OpenLevel, since the
// bar's buttons are made from the stored counts.
TEST_F(Drinking, OnePotionLowersAndStoresTheCountAndLocksOnlyItsButtonForItsCooldown) {
    StoreInventory({{6, 3}, {7, 2}});
    OpenLevel();
    potionprefab* six = ButtonOf(6);
    ef::Button* button = six->gameObject().Get<ef::Button>();
    Tap(six);
    EXPECT_EQ(six->count, 2);
    EXPECT_EQ(six->countText->text(), "2");
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(6), 0), 2);
    // The new count is already saved when the tap returns, so ending the program right after a
    // drink does not give the potion back.
    EXPECT_FALSE(ef::Prefs::Current()->HasUnsavedChanges());
    EXPECT_EQ(six->countdownimage->fillAmount, 1);

    // Tapped again in the same frame, before the button is locked: the cooldown refuses it.
    Tap(six);
    EXPECT_EQ(six->count, 2);
    StepSeconds(0.1f);
    EXPECT_FALSE(button->interactable);
    // The cooldown is 10 s, and the image empties with it: 0.1 s of 10 leaves 0.99.
    EXPECT_NEAR(six->countdownimage->fillAmount, 0.99f, 1e-4f);
    // Another kind can be drunk meanwhile.
    Tap(ButtonOf(7));
    EXPECT_EQ(ButtonOf(7)->count, 1);

    StepSeconds(9.8f);
    // Called directly because a tap goes through the locked button. At 9.9 s the cooldown itself
    // has to refuse the drink.
    six->onclick();  // still cooling down, with potions left: nothing
    EXPECT_EQ(six->count, 2);
    EXPECT_FALSE(button->interactable);
    // This brings the total to 10.2 s, just past the cooldown.
    StepSeconds(0.3f);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(six->countdownimage->fillAmount, 0);
    Tap(six);
    EXPECT_EQ(six->count, 1);
}

TEST_F(Drinking, TheLastPotionRemovesTheButtonButItsEffectRunsItsFullCourse) {
    StoreInventory({{5, 1}});
    OpenLevel();
    potionprefab* five = ButtonOf(5);
    // Fetched before the tap, because the label goes with the button in the next frame; until then
    // its last text can still be read.
    ef::TextLabel* label = five->countText.get();
    Tap(five);
    EXPECT_EQ(label->text(), "0");
    // The fallback of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(5), -1), 0);
    Step();
    EXPECT_TRUE(Buttons().empty());
    // The button is already gone, so the effect can't depend on the button object to keep running
    // or to end.
    EXPECT_EQ(PlayerWalk::criticalstrike, 14);
    // The two waits stop just short of the 30 s and then pass them.
    StepSeconds(29.7f);
    EXPECT_EQ(PlayerWalk::criticalstrike, 14);
    StepSeconds(0.3f);
    EXPECT_EQ(PlayerWalk::criticalstrike, 0);
    // The emptied kind is not offered again.
    OpenLevel();
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(Drinking, AButtonWithNothingLeftOnlyCoolsDown) {
    StoreInventory({{4, 1}});
    OpenLevel();
    potionprefab* four = ButtonOf(4);
    // Emptied by hand while the store still says 1. The click starts the cooldown but leaves the
    // store alone, gives no strength and does not remove the button, since removal belongs to
    // drinking the last potion.
    four->count = 0;
    four->onclick();
    EXPECT_TRUE(four->isCooldown);
    EXPECT_EQ(PlayerWalk::criticalstrike, 0);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(4), -1), 1);
    Step();
    EXPECT_EQ(Buttons().size(), 1u);
}

TEST_F(Drinking, HealingKindsHealOnceASecondBelow100WithoutACap) {
    struct Case {
        int id, from, amount, steps;
    };
    // The third kind passes 100 after four steps; the rest add nothing.
    for (Case c : {Case{1, 10, 3, 10}, Case{2, 10, 5, 12}, Case{3, 60, 10, 15}}) {
        SCOPED_TRACE(c.id);
        StoreInventory({{c.id, 1}});
        OpenLevel();
        PlayerWalk::currentHealth = c.from;
        Tap(ButtonOf(c.id));
        // The first heal comes after a full second. Starting at 0.9 s also puts each later check
        // 0.1 s before the next heal, away from the moment the value changes.
        StepSeconds(0.9f);
        EXPECT_EQ(PlayerWalk::currentHealth, c.from);
        int expected = c.from;
        // Goes two seconds past the last heal to catch one too many.
        for (int s = 1; s <= c.steps + 2; ++s) {
            StepSeconds(1);
            // Health is compared with 100 before the heal is added. The first kind runs its full
            // course, 10 + 10 * 3 = 40; the third goes from 60 to 100 in four heals and then waits
            // out the rest.
            if (s <= c.steps && expected < 100) expected += c.amount;
            ASSERT_EQ(PlayerWalk::currentHealth, expected) << "after " << s << " s";
        }
    }
}

TEST_F(Drinking, FromHealth95TheFirstKindGivesBack98Then101ThenNothing) {
    StoreInventory({{1, 1}});
    OpenLevel();
    PlayerWalk::currentHealth = 95;
    Tap(ButtonOf(1));
    // At 98 the health is still below 100, so a full 3 is added and it ends at 101. From there the
    // remaining heals do nothing.
    StepSeconds(1);
    EXPECT_EQ(PlayerWalk::currentHealth, 98);
    StepSeconds(1);
    EXPECT_EQ(PlayerWalk::currentHealth, 101);
    StepSeconds(9);
    EXPECT_EQ(PlayerWalk::currentHealth, 101);
}

TEST_F(Drinking, StrengthAndArmourKindsHoldTheirValueForTheirDuration) {
    struct Case {
        int id;
        int* shared;
        int value;
        float seconds;
    };
    // Each row points at the static value its kind changes, so one loop covers both strength and
    // armour.
    const Case cases[] = {{4, &PlayerWalk::criticalstrike, 7, 15},
                          {5, &PlayerWalk::criticalstrike, 14, 30},
                          {6, &monsterattackzone::armor, 30, 20},
                          {7, &monsterattackzone::armor, 50, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StoreInventory({{c.id, 1}});
        OpenLevel();
        Tap(ButtonOf(c.id));
        EXPECT_EQ(*c.shared, c.value);
        // Checked 0.2 s before the end and again 0.1 s after it.
        StepSeconds(c.seconds - 0.2f);
        EXPECT_EQ(*c.shared, c.value);
        StepSeconds(0.3f);
        EXPECT_EQ(*c.shared, 0);
    }
}

TEST_F(Drinking, EffectsDoNotStackTheFirstToEndResetsTheValue) {
    StoreInventory({{4, 1}, {5, 1}});
    OpenLevel();
    Tap(ButtonOf(4));
    EXPECT_EQ(PlayerWalk::criticalstrike, 7);
    StepSeconds(10);
    Tap(ButtonOf(5));
    // The later potion replaces the value: 14, not 7 + 14 = 21.
    EXPECT_EQ(PlayerWalk::criticalstrike, 14);
    // At 15.2 s the first potion's end sets the value to 0, although the second has almost 25 s
    // left.
    StepSeconds(5.2f);
    EXPECT_EQ(PlayerWalk::criticalstrike, 0);  // the first ended at 15 s
    // A marker value, since the strength is already 0 and the end of the second effect could not
    // be seen otherwise. It survives to 39.8 s and is wiped by 40.1 s.
    PlayerWalk::criticalstrike = 3;
    StepSeconds(24.6f);
    EXPECT_EQ(PlayerWalk::criticalstrike, 3);  // the second still runs
    StepSeconds(0.3f);
    EXPECT_EQ(PlayerWalk::criticalstrike, 0);  // and ends at 40 s
}

TEST_F(Drinking, TheElixirRaisesStrengthAndArmourWhileItHeals) {
    StoreInventory({{8, 1}});
    OpenLevel();
    PlayerWalk::currentHealth = 80;
    Tap(ButtonOf(8));
    EXPECT_EQ(PlayerWalk::criticalstrike, 7);
    EXPECT_EQ(monsterattackzone::armor, 30);
    // Heals of 7 fall at 1, 2 and 3 s. The third starts from 94, which is below 100, and the ones
    // after it add nothing.
    StepSeconds(3.5f);
    EXPECT_EQ(PlayerWalk::currentHealth, 101);  // 87, 94, 101
    // Up to 29.8 s both bonuses hold, long after the healing has stopped changing anything; they
    // end together at 30 s.
    StepSeconds(26.3f);
    EXPECT_EQ(PlayerWalk::criticalstrike, 7);
    EXPECT_EQ(monsterattackzone::armor, 30);
    StepSeconds(0.3f);
    EXPECT_EQ(PlayerWalk::criticalstrike, 0);
    EXPECT_EQ(monsterattackzone::armor, 0);
    EXPECT_EQ(PlayerWalk::currentHealth, 101);
}

TEST_F(Drinking, KindsWithoutAnEffectOnlyCount) {
    for (int id : {0, 9}) {
        SCOPED_TRACE(id);
        StoreInventory({{4, 2}});
        OpenLevel();
        potionprefab* b = ButtonOf(4);
        // The button is made for kind 4 and then given another id. It keeps its count of 2, so the
        // tap stores 1 under the new id's key.
        b->Initialize(id);
        PlayerWalk::currentHealth = 10;
        Tap(b);
        StepSeconds(2);
        EXPECT_EQ(b->count, 1);
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(id), -1), 1);
        EXPECT_EQ(PlayerWalk::criticalstrike, 0);
        EXPECT_EQ(monsterattackzone::armor, 0);
        EXPECT_EQ(PlayerWalk::currentHealth, 10);
    }
}

TEST_F(Drinking, LeavingTheLevelEndsRunningEffectsAndPutsTheirBonusesBack) {
    // Otherwise a strength or armour potion drunk near a level's end stays on for good.
    StoreInventory({{5, 1}, {7, 1}, {3, 1}});
    OpenLevel();
    PlayerWalk::currentHealth = 20;
    // Each kind has a cooldown of its own, so three different ones can be drunk in one frame.
    for (int id : {5, 7, 3}) Tap(ButtonOf(id));
    StepSeconds(2);
    EXPECT_EQ(PlayerWalk::criticalstrike, 14);
    EXPECT_EQ(monsterattackzone::armor, 50);
    // Two heals of 10 in 2 s take the health from 20 to 40.
    EXPECT_EQ(PlayerWalk::currentHealth, 40);
    LeaveLevel();
    EXPECT_EQ(PlayerWalk::criticalstrike, 0);
    EXPECT_EQ(monsterattackzone::armor, 0);
    // Long enough for five more heals if the effect had survived the change of scene.
    StepSeconds(5);
    EXPECT_EQ(PlayerWalk::currentHealth, 40);  // the heal stopped too
}

TEST_F(Drinking, TimeStandsStillForEffectsAndCooldownsWhilePaused) {
    StoreInventory({{6, 2}});
    OpenLevel();
    Tap(ButtonOf(6));
    ef::Time::SetTimeScale(0);
    // Far longer than the 20 s of armour and the 10 s of cooldown, yet neither moves, because both
    // follow the scaled time.
    StepSeconds(60);
    EXPECT_EQ(monsterattackzone::armor, 30);
    EXPECT_TRUE(ButtonOf(6)->isCooldown);
    ef::Time::SetTimeScale(1);
    // With the scale back at 1, the full 20 s still have to pass, as none of the paused time was
    // counted.
    StepSeconds(20.5f);
    EXPECT_EQ(monsterattackzone::armor, 0);
    EXPECT_FALSE(ButtonOf(6)->isCooldown);
}
