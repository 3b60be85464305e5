// The first hero's water and fire attacks: thresholds, costs, sounds, states, the one-at-a-time
// cooldowns of each group, the alternative water 4, and the routines on both facings.
#include <gmock/gmock.h>

#include "player/playerwalk.hpp"
#include "specials/kaelnorattacks.hpp"
#include "specialstest.hpp"

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

class Kaelnor : public SpecialsTest {
  protected:
    // The constructor loads the hero, so each test starts with the fields below filled. The
    // alternative water 4 has an overlay, I41, but no button of its own here.
    Kaelnor() {
        LoadHero("kaelnorspecialattacks",
                 {{"water1button", "Canvas/W1"},      {"water2button", "Canvas/W2"},
                  {"water3button", "Canvas/W3"},      {"water4button", "Canvas/W4"},
                  {"fire1b", "Canvas/F1"},            {"fire2b", "Canvas/F2"},
                  {"fire3b", "Canvas/F3"},            {"fire4b", "Canvas/F4"},
                  {"wabilityImage1", "Canvas/I1"},    {"wabilityImage2", "Canvas/I2"},
                  {"wabilityImage3", "Canvas/I3"},    {"wabilityImage4", "Canvas/I4"},
                  {"wabilityImage41", "Canvas/I41"},  {"fabilityImage1", "Canvas/FI1"},
                  {"fabilityImage2", "Canvas/FI2"},   {"fabilityImage3", "Canvas/FI3"},
                  {"fabilityImage4", "Canvas/FI4"},   {"waterkhit", "Hero/A1"},
                  {"waterdwara", "Hero/A2"},          {"waterdrage", "Hero/A3"},
                  {"waterdance", "Hero/A4"},          {"water4range", "Hero/A5"},
                  {"fire4", "Hero/A6"},               {"the7el9a", "testeffect"}});
    }
    kaelnorspecialattacks& k() { return Controller<kaelnorspecialattacks>(); }
};

TEST_F(Kaelnor, WaterAttacksNeedManaAboveTheirThresholdAndPayIt) {
    struct Case {
        void (kaelnorspecialattacks::*attack)();
        float threshold;
        const char* image;
        bool kaelnorspecialattacks::*cooling;
        Strings sounds;
        const char* state;
    };
    const Case cases[] = {
        {&kaelnorspecialattacks::specialauto1, 20, "I1", &kaelnorspecialattacks::iswCooldown1,
         {"kaeln-water1"}, "waterspecial1"},
        {&kaelnorspecialattacks::specialauto2, 25, "I2", &kaelnorspecialattacks::iswCooldown2,
         {"kaeln-water1", "kaeln-water2", "kaeln-water1"}, "waterspecial2"},
        {&kaelnorspecialattacks::specialauto3, 30, "I3", &kaelnorspecialattacks::iswCooldown3,
         {"kaeln-water2", "kaeln-water2"}, "waterspecial3"},
        {&kaelnorspecialattacks::specialauto4, 35, "I4", &kaelnorspecialattacks::iswCooldown4,
         {"kaeln-water1", "kaeln-water2"}, "waterspecial4"},
        {&kaelnorspecialattacks::specialauto41, 35, "I41", &kaelnorspecialattacks::iswCooldown41,
         {"kaeln-water1", "kaeln-water1"}, "kaelnorwaterattack4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ResetGameState();
        // This reload wires the overlays and nothing else, so the attacks must also work with
        // their buttons and attack objects unset.
        LoadHero("kaelnorspecialattacks", {{"wabilityImage1", "Canvas/I1"},
                                           {"wabilityImage2", "Canvas/I2"},
                                           {"wabilityImage3", "Canvas/I3"},
                                           {"wabilityImage4", "Canvas/I4"},
                                           {"wabilityImage41", "Canvas/I41"}});
        PlayerWalk::currentMana = c.threshold;
        (k().*c.attack)();
        EXPECT_FLOAT_EQ(PlayerWalk::currentMana, c.threshold) << "at the threshold: refused";
        EXPECT_FALSE(k().*c.cooling);
        EXPECT_TRUE(Sounds().empty());
        EXPECT_EQ(State(), "idle");

        // The cost equals the threshold: water 1 at 21 pays 20 and leaves 1.
        PlayerWalk::currentMana = c.threshold + 1;
        (k().*c.attack)();
        EXPECT_FLOAT_EQ(PlayerWalk::currentMana, 1);
        EXPECT_TRUE(k().*c.cooling);
        EXPECT_FLOAT_EQ(Fill(c.image), 1);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(State(), c.state);

        PlayerWalk::currentMana = 100;
        ClearSounds();
        // The alternative water 4 is left out because a press during its cooldown starts it over
        // instead of being ignored.
        if (c.attack != &kaelnorspecialattacks::specialauto41) {
            (k().*c.attack)();
            EXPECT_TRUE(Sounds().empty()) << "cooling: ignored";
            EXPECT_FLOAT_EQ(PlayerWalk::currentMana, 100);
        }
    }
}

TEST_F(Kaelnor, AvailabilityLocksBelowFreesAboveAndLeavesTheThresholdAlone) {
    const char* buttons[] = {"W1", "W2", "W3", "W4"};
    const char* images[] = {"I1", "I2", "I3", "I4"};
    const float thresholds[] = {20, 25, 30, 35};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(buttons[i]);
        // The order of the three steps matters. The frame below the threshold locks the button, so
        // the frame exactly at it shows that the lock stays; the frame above then clears the
        // overlay at once, as no cooldown is running.
        PlayerWalk::currentMana = thresholds[i] - 0.5f;
        Step();
        EXPECT_FLOAT_EQ(Fill(images[i]), 1);
        EXPECT_FALSE(Button(buttons[i]).interactable);
        PlayerWalk::currentMana = thresholds[i];
        Step();
        EXPECT_FLOAT_EQ(Fill(images[i]), 1) << "exactly at the threshold nothing changes";
        EXPECT_FALSE(Button(buttons[i]).interactable);
        PlayerWalk::currentMana = thresholds[i] + 0.5f;
        Step();
        EXPECT_FLOAT_EQ(Fill(images[i]), 0);
        EXPECT_TRUE(Button(buttons[i]).interactable);
    }
}

TEST_F(Kaelnor, WaterCooldownsRunOneAtATimeInOrder) {
    // Water 2 goes first and still has to wait, since the countdown takes the lowest-numbered
    // cooling attack.
    k().specialauto2();
    k().specialauto1();
    // Water cooldowns stand still unless mana is above the threshold, so full mana keeps it out of
    // the timing.
    PlayerWalk::currentMana = 100;
    // Water 1 takes 4 seconds: half is left after 2, and at 4.05 it is done while water 2 has
    // barely begun.
    StepSeconds(2);
    EXPECT_NEAR(Fill("I1"), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(Fill("I2"), 1) << "water 2 waits for water 1";
    EXPECT_FALSE(Button("W1").interactable);
    StepSeconds(2.05f);
    EXPECT_FALSE(k().iswCooldown1);
    EXPECT_TRUE(Button("W1").interactable);
    EXPECT_GT(Fill("I2"), 0.95f);
    StepSeconds(4.05f);
    EXPECT_FALSE(k().iswCooldown2);
    EXPECT_FLOAT_EQ(Fill("I2"), 0);
}

TEST_F(Kaelnor, LowManaHoldsTheWaterCooldownAndRestartsItFromFull) {
    k().specialauto3();  // mana 70
    StepSeconds(3);
    EXPECT_NEAR(Fill("I3"), 0.5f, 0.02f);
    PlayerWalk::currentMana = 30;  // not above the threshold: the countdown stands
    StepSeconds(1);
    EXPECT_NEAR(Fill("I3"), 0.5f, 0.02f);
    PlayerWalk::currentMana = 10;  // below it: the overlay is full again
    Step();
    EXPECT_FLOAT_EQ(Fill("I3"), 1);
    // The whole cooldown is 6 seconds. The 3 before the drop and the 3 below would have ended it;
    // since the overlay was refilled, half is left and the attack is still cooling.
    PlayerWalk::currentMana = 100;
    StepSeconds(3);
    EXPECT_NEAR(Fill("I3"), 0.5f, 0.02f) << "from full again";
    EXPECT_TRUE(k().iswCooldown3);
}

TEST_F(Kaelnor, TheAlternativeWater4RestartsItselfAndLocksWater1To4) {
    k().specialauto1();
    StepSeconds(1);  // water 1 at three quarters
    k().specialauto41();
    // Water 2 to 4 were never pressed: the alternative sets their cooling flags itself.
    EXPECT_TRUE(k().iswCooldown2 && k().iswCooldown3 && k().iswCooldown4 && k().iswCooldown41);
    EXPECT_FLOAT_EQ(Fill("I2"), 0) << "their overlays are not touched";
    EXPECT_FLOAT_EQ(Fill("I41"), 1);
    EXPECT_TRUE(Shown("A5")) << "it starts autoattack4 at once";
    PlayerWalk::currentMana = 100;
    ClearSounds();
    // Water 1 finishes from where it stood; 2 to 4 are done at once, having nothing to count.
    StepSeconds(3.1f);
    EXPECT_FALSE(k().iswCooldown1);
    EXPECT_FALSE(k().iswCooldown2);
    EXPECT_FALSE(k().iswCooldown3);
    EXPECT_FALSE(k().iswCooldown4);
    EXPECT_TRUE(k().iswCooldown41);
    EXPECT_GT(Fill("I41"), 0.98f) << "its own countdown waited for water 1 to 4";
    StepSeconds(2);
    EXPECT_NEAR(Fill("I41"), 0.6f, 0.02f);
    // About 3 of the 5 seconds were left. The press sets the overlay full without sounds, so the
    // whole 5 must pass again before the flag clears.
    k().specialauto41();
    EXPECT_FLOAT_EQ(Fill("I41"), 1) << "a press while cooling starts it over";
    EXPECT_TRUE(Sounds().empty());
    StepSeconds(5.05f);
    EXPECT_FALSE(k().iswCooldown41);
}

TEST_F(Kaelnor, FireButtonsShowAboveTheirManaAndFireChecksNone) {
    struct Case {
        float mana;
        bool shown[4];
    };
    // At 50 no button shows; 51 brings fire 1 and 4, 56 adds fire 2 and 66 adds fire 3. A hidden
    // fire button is an inactive object, not merely a locked one as with water.
    for (Case c : {Case{50, {false, false, false, false}}, Case{51, {true, false, false, true}},
                   Case{56, {true, true, false, true}}, Case{66, {true, true, true, true}}}) {
        SCOPED_TRACE(c.mana);
        PlayerWalk::currentMana = c.mana;
        Step();
        const char* fires[] = {"Canvas/F1", "Canvas/F2", "Canvas/F3", "Canvas/F4"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Obj(fires[i])->activeSelf(), c.shown[i]) << i + 1;
    }
    PlayerWalk::currentMana = 51;
    k().specialautofire1();
    EXPECT_FLOAT_EQ(PlayerWalk::currentMana, 36);
    EXPECT_EQ(Sounds(), (Strings{"SlashG", "fire2"}));
    EXPECT_EQ(State(), "firespecial1");
    // Fire 3 costs 22 and takes 5 to -17; fire 2 and 4 together cost 35, down to -52. Nothing
    // stops the mana at zero.
    PlayerWalk::currentMana = 5;
    k().specialautofire3();
    EXPECT_FLOAT_EQ(PlayerWalk::currentMana, -17) << "fire attacks never check mana";
    k().specialautofire2();
    k().specialautofire4();
    EXPECT_FLOAT_EQ(PlayerWalk::currentMana, -52);
    EXPECT_EQ(State(), "firespecial4");
}

TEST_F(Kaelnor, FireCooldownsRunOneAtATimeWithoutWaitingForMana) {
    // The two presses take mana below zero, far under what the buttons need, and the countdowns
    // still run. Fire 1 goes first though fire 3 was pressed first.
    PlayerWalk::currentMana = 0;
    k().specialautofire3();
    k().specialautofire1();
    StepSeconds(2.5f);
    EXPECT_NEAR(Fill("FI1"), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(Fill("FI3"), 1);
    StepSeconds(2.55f);
    EXPECT_FALSE(k().isfCooldown1);
    // Fire 3 starts when fire 1 has ended and lasts 7 seconds, so 3.5 leave half.
    StepSeconds(3.5f);
    EXPECT_NEAR(Fill("FI3"), 0.5f, 0.02f);
}

TEST_F(Kaelnor, RoutinesPlaceTheEffectAndMoveTheHeroOnTheFacedSide) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        // Mirrors the expected x offsets: the effect stands at 12 or -2, and the hero ends at 21
        // or -11.
        const float s = right ? 1 : -1;
        Obj("Hero")->transform().SetPosition({5, 3, 0});
        Face(right);
        k().StartRoutine(k().autoattack1());
        StepSeconds(0.17f);
        // At 0.17 seconds the effect must exist while the hero is still in place; the ASSERT keeps
        // a missing one from being dereferenced below.
        ASSERT_TRUE(k().the7el9aa);
        EXPECT_FLOAT_EQ(k().the7el9aa->transform().position().x, 5 + s * 7);
        EXPECT_FLOAT_EQ(k().the7el9aa->transform().position().y, 3);
        EXPECT_EQ(k().the7el9aa->transform().eulerAngles(), Obj("Hero")->transform().eulerAngles());
        EXPECT_EQ(HeroAt(), (ef::Vec3{5, 3, 0})) << "not moved yet";
        StepSeconds(0.25f);
        // y is 0 on both facings: the move also takes the hero 3 down.
        EXPECT_EQ(HeroAt(), (ef::Vec3{5 + s * 16, 0, 0}));
        StepSeconds(2.5f);
        EXPECT_EQ(Effects(), 0) << "the effect goes after 2.5 s";
    }
}

TEST_F(Kaelnor, RoutinesShowTheirAttackObjectsForTheirTime) {
    struct Case {
        ef::Routine (kaelnorspecialattacks::*routine)();
        const char* object;
        float seconds;
    };
    // Two routines share A2 with different times, 3 and 0.75 seconds, so the object must be hidden
    // again before the next row starts.
    const Case cases[] = {{&kaelnorspecialattacks::specialautoattack1, "A1", 1.0f},
                          {&kaelnorspecialattacks::autoattack2, "A2", 3.0f},
                          {&kaelnorspecialattacks::specialautoattack2, "A2", 0.75f},
                          {&kaelnorspecialattacks::autoattack3, "A3", 1.2f},
                          {&kaelnorspecialattacks::autoattack3plus, "A4", 1.2f},
                          {&kaelnorspecialattacks::autoattack4, "A5", 2.5f},
                          {&kaelnorspecialattacks::specialautoattack4, "A6", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // The object shows before any frame has passed: the routine runs up to its first wait as
        // soon as it is started.
        k().StartRoutine((k().*c.routine)());
        EXPECT_TRUE(Shown(c.object));
        StepSeconds(c.seconds - 0.05f);
        EXPECT_TRUE(Shown(c.object));
        StepSeconds(0.1f);
        EXPECT_FALSE(Shown(c.object));
    }
    // Water 3 and both water 4s start theirs at once; the others only through animations.
    k().specialauto1();
    k().specialauto2();
    EXPECT_FALSE(Shown("A1") || Shown("A2"));
    // From 100, water 1 and 2 leave 55. Water 3 would bring that to 25, below the 35 that water 4
    // needs, so the mana is refilled first.
    PlayerWalk::currentMana = 100;
    k().specialauto3();
    k().specialauto4();
    EXPECT_TRUE(Shown("A4"));
    EXPECT_TRUE(Shown("A5"));
}
