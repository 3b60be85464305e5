// The one-frame dash windows: the breathing gate, the 0.2 s window, and who uses it up.
#include <gmock/gmock.h>

#include "player/ghost.hpp"
#include "playertest.hpp"

using ::testing::ElementsAre;

// With speed 2 and dashSpeed 3 a normal step moves at 2 and a dash frame at 2 * 3 = 6, so the
// horizontal speed alone shows which of the two a frame was.
class PlayerDash : public PlayerTest {
  protected:
    PlayerDash() { LoadHero({{"speed", 2}, {"dashSpeed", 3}}); }
};

TEST_F(PlayerDash, APressNeedsMoreThan33Breathing) {
    struct Case {
        float breathing;
        bool opens;
    };
    // The gate is strict: exactly 33 is refused and 33.01 opens the window.
    for (Case c : {Case{33, false}, Case{33.01f, true}}) {
        SCOPED_TRACE(c.breathing);
        for (bool right : {true, false}) {
            // Both windows and the static ghost flag are cleared, so that what the first side left
            // behind can't pass for the result of the second.
            hero->rightdash = hero->leftdash = false;
            Ghost::makeGhost = false;
            PlayerWalk::currentBreathing = c.breathing;
            right ? hero->playerrightdash() : hero->playerleftdash();
            EXPECT_EQ(right ? hero->rightdash : hero->leftdash, c.opens);
            EXPECT_EQ(Ghost::makeGhost, c.opens);
            EXPECT_FALSE(anim().GetBool("dash"));
            // Compared before a frame runs, because the refill would change a gauge that is below
            // 100.
            EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, c.breathing) << "opening is free";
            // Outlasts the 0.2 s window, so its timer has ended before the next press.
            StepSeconds(0.3f);
        }
    }
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(PlayerDash, AnUnusedWindowClosesAfterAFifthOfASecond) {
    hero->playerrightdash();
    // The checks fall at 0.15 s and 0.25 s, one on each side of the window's 0.2 s.
    StepSeconds(0.15f);
    EXPECT_TRUE(hero->rightdash);
    EXPECT_TRUE(Ghost::makeGhost);
    StepSeconds(0.1f);
    EXPECT_FALSE(hero->rightdash);
    EXPECT_FALSE(Ghost::makeGhost);
    EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, 100) << "standing still costs nothing";
    EXPECT_FLOAT_EQ(velocity().x, 0);
}

TEST_F(PlayerDash, TheNextStepTowardsTheWindowDashesForOneFrame) {
    hero->AllowMovement(false);
    Step();
    hero->playerrightdash();
    Step();
    EXPECT_FLOAT_EQ(velocity().x, 6);
    EXPECT_TRUE(anim().GetBool("dash"));
    EXPECT_FALSE(hero->rightdash);
    // The dash takes 22 first and the refill of the same frame then adds 0.037, so 100 becomes
    // 78.037.
    EXPECT_NEAR(PlayerWalk::currentBreathing, 100 - 22 + 0.037f, 1e-4);
    EXPECT_THAT(Sounds(), ElementsAre("ghost"));
    Step();
    EXPECT_FLOAT_EQ(velocity().x, 2);
    EXPECT_FALSE(anim().GetBool("dash"));
}

TEST_F(PlayerDash, OnlyAStepTowardsItsSideUsesAWindow) {
    enum Walk { Right, Left, Still };
    struct Case {
        Walk walk;
        bool rightWindow;
        float vx;
        bool used;  ///< one frame at dash speed for 22 breathing, window closed
    };
    // A window works only for a step to its own side. Walking right with the right window gives 2
    // * 3 = 6, while walking left past it keeps the normal -2 and leaves the window open.
    const Case cases[] = {
        {Right, true, 6, true},   {Left, false, -6, true}, {Left, true, -2, false},
        {Right, false, 2, false}, {Still, true, 0, false}, {Still, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "walk " << c.walk << ", right window " << c.rightWindow);
        // Breathing and the ghost flag are static and outlive a hero, so each row needs a full
        // reset as well as a new scene.
        ResetGameState();
        LoadHero({{"speed", 2}, {"dashSpeed", 3}});
        if (c.walk == Still) {
            hero->DontAllowMovement();
        } else {
            // The argument of AllowMovement is true for left and false for right.
            hero->AllowMovement(c.walk == Left);
        }
        Step();
        c.rightWindow ? hero->playerrightdash() : hero->playerleftdash();
        Step();
        EXPECT_FLOAT_EQ(velocity().x, c.vx);
        EXPECT_EQ(anim().GetBool("dash"), c.used);
        // An unused window leaves the gauge at exactly 100, since the refill adds nothing at 100.
        EXPECT_NEAR(PlayerWalk::currentBreathing, c.used ? 100 - 22 + 0.037f : 100, 1e-4);
        EXPECT_EQ(c.rightWindow ? hero->rightdash : hero->leftdash, !c.used);
        EXPECT_EQ(Sounds(),
                  c.used ? std::vector<std::string>{"ghost"} : std::vector<std::string>{});
    }
}

TEST_F(PlayerDash, ASecondPressSpendsOnlyWhenFacingTheWindow) {
    struct Case {
        bool walkLeft, rightWindow;
        bool spends;  ///< 33 breathing and the window closed without a dash frame
    };
    // A press on an open window spends when the walking direction matches its side, as in walking
    // left with the left window. Facing away, the window stays open and nothing is paid.
    const Case cases[] = {
        {true, true, false}, {true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "walk left " << c.walkLeft << ", right window " << c.rightWindow);
        ResetGameState();
        LoadHero({{"speed", 2}, {"dashSpeed", 3}});
        hero->AllowMovement(c.walkLeft);
        Step();
        auto press = [&] { c.rightWindow ? hero->playerrightdash() : hero->playerleftdash(); };
        press();
        // Cleared between the presses, so that the second press has to set the flag itself.
        Ghost::makeGhost = false;
        press();
        EXPECT_TRUE(Ghost::makeGhost);
        // Exactly one sound for two presses: opening is silent, and the second press plays it
        // whether or not it spends.
        EXPECT_THAT(Sounds(), ElementsAre("ghost"));
        EXPECT_EQ(c.rightWindow ? hero->rightdash : hero->leftdash, !c.spends);
        // No frame ran between the presses, so there is no refill to count: 100 - 33 = 67.
        EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, c.spends ? 67 : 100);
        Step();
        EXPECT_FLOAT_EQ(velocity().x, c.walkLeft ? -2 : 2) << "a spent window gives no dash frame";
    }
}
