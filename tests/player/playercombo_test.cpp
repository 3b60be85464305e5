// The basic attack: the combo ring with and without a fifth strike, lost presses, the window,
// and the bounds of one hit's damage.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "playertest.hpp"

using ::testing::ElementsAreArray;

class PlayerCombo : public PlayerTest {
  protected:
    /// One press; the state it started, or "" when the press was lost.
    std::string Press() {
        std::string before = anim().currentState();
        float t = anim().stateTime();
        hero->autoAttack();
        const std::string& now = anim().currentState();
        bool restarted = now != before || anim().stateTime() < t;
        return restarted && now.rfind("autoattack", 0) == 0 ? now : "";
    }
};

TEST_F(PlayerCombo, TheRingWithAndWithoutAFifthStrike) {
    struct Step {
        const char* state;
        const char* sound;  ///< "" for none
        float lock;         ///< seconds until the next step is ready
    };
    struct Case {
        bool fifth;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {true,
         {{"autoattack1", "auto1", 0.4f},
          {"autoattack2", "auto2", 0.4f},
          {"autoattack3", "auto3", 0.35f},
          {"autoattack4", "auto4", 0.35f},
          {"autoattack5", "auto5", 1.0f},
          {"autoattack1", "auto1", 0.4f}}},
        {false,
         {{"autoattack1", "auto1", 0.4f},
          {"autoattack2", "auto2", 0.4f},
          {"autoattack3", "auto3", 0.35f},
          {"autoattack4", "", 1.0f},
          {"autoattack1", "auto1", 0.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifth ? "with a fifth strike" : "without");
        ResetGameState();
        LoadHero({{"thereisauto5", c.fifth}});
        std::vector<std::string> sounds;
        for (const Step& s : c.steps) {
            EXPECT_EQ(Press(), s.state);
            if (*s.sound) sounds.push_back(s.sound);
            // Ready just after the lock, not before.
            StepSeconds(s.lock - 0.05f, 0.025f);
            EXPECT_EQ(Press(), "") << "still locked after " << s.state;
            StepSeconds(0.075f, 0.025f);
        }
        EXPECT_THAT(Sounds(), ElementsAreArray(sounds));
    }
}

TEST_F(PlayerCombo, APressDuringALockIsNotQueued) {
    LoadHero();
    ASSERT_EQ(Press(), "autoattack1");
    StepSeconds(0.2f);
    EXPECT_EQ(Press(), "");
    StepSeconds(1.0f);
    EXPECT_NE(anim().currentState(), "autoattack2") << "the lost press did not play later";
    EXPECT_EQ(Press(), "autoattack2");
}

TEST_F(PlayerCombo, AnExpiredWindowStartsOver) {
    LoadHero();
    ASSERT_EQ(Press(), "autoattack1");  // the window is now 4 s
    StepSeconds(1.0f);
    ASSERT_EQ(Press(), "autoattack2");  // 4 - 1 + 1
    StepSeconds(3.9f);
    EXPECT_TRUE(hero->auto3);
    StepSeconds(0.2f);
    EXPECT_LT(hero->timeLeft, 0);
    EXPECT_TRUE(hero->auto1);
    EXPECT_FALSE(hero->auto3);
    EXPECT_EQ(Press(), "autoattack1");
}

TEST_F(PlayerCombo, HitDamageSpansTheRandomPartPlusBaseAndBonus) {
    struct Case {
        int critical, lo, hi;
    };
    for (Case c : {Case{0, 20, 35}, Case{9, 29, 44}}) {
        SCOPED_TRACE(c.critical);
        LoadHero();
        PlayerWalk::criticalstrike = c.critical;
        int lo = 1000, hi = -1000;
        for (int i = 0; i < 800; ++i) {
            Step();
            lo = std::min(lo, PlayerWalk::finalattackDammage);
            hi = std::max(hi, PlayerWalk::finalattackDammage);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

TEST_F(PlayerCombo, ARunOutWindowResetsTheRingEvenDuringALock) {
    LoadHero({{"thereisauto5", true}});
    ASSERT_EQ(Press(), "autoattack1");
    hero->timeLeft = -1;  // as if the window had run out
    Step();
    EXPECT_TRUE(hero->auto1) << "ready for step 1 in the middle of the lock";
    EXPECT_LT(hero->timeLeft, 0) << "the reset leaves the window alone";
    // The lock still raises step 2 when it ends; the next frame's reset takes it back.
    StepSeconds(0.5f);
    EXPECT_TRUE(hero->auto1);
    EXPECT_FALSE(hero->auto2);
    EXPECT_EQ(Press(), "autoattack1");
}
