// The one-frame dash windows: the breathing gate, the 0.2 s window, and who uses it up.
#include <gmock/gmock.h>

#include "player/ghost.hpp"
#include "playertest.hpp"

using ::testing::ElementsAre;

class PlayerDash : public PlayerTest {
protected:
    PlayerDash() { LoadHero({{"speed", 2}, {"dashSpeed", 3}}); }
};

TEST_F(PlayerDash, APressNeedsMoreThan33Breathing) {
    struct Case {
        float breathing;
        bool opens;
    };
    for (Case c : {Case{33, false}, Case{33.01f, true}}) {
        SCOPED_TRACE(c.breathing);
        for (bool right : {true, false}) {
            hero->rightdash = hero->leftdash = false;
            Ghost::makeGhost = false;
            PlayerWalk::currentBreathing = c.breathing;
            right ? hero->playerrightdash() : hero->playerleftdash();
            EXPECT_EQ(right ? hero->rightdash : hero->leftdash, c.opens);
            EXPECT_EQ(Ghost::makeGhost, c.opens);
            EXPECT_FALSE(anim().GetBool("dash"));
            EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, c.breathing) << "opening is free";
            StepSeconds(0.3f);
        }
    }
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(PlayerDash, AnUnusedWindowClosesAfterAFifthOfASecond) {
    hero->playerrightdash();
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
    EXPECT_NEAR(PlayerWalk::currentBreathing, 100 - 22 + 0.037f, 1e-4);
    EXPECT_THAT(Sounds(), ElementsAre("ghost"));
    Step();
    EXPECT_FLOAT_EQ(velocity().x, 2);
    EXPECT_FALSE(anim().GetBool("dash"));
}

TEST_F(PlayerDash, ASecondPressSpendsOnlyWhenFacingTheWindow) {
    // Walking left: a second right press leaves the right window open for later.
    hero->AllowMovement(true);
    Step();
    hero->playerrightdash();
    hero->playerrightdash();
    EXPECT_TRUE(hero->rightdash);
    EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, 100);
    EXPECT_THAT(Sounds(), ElementsAre("ghost"));

    // Walking left: a second left press costs 33 and closes the window without a dash frame.
    hero->playerleftdash();
    hero->playerleftdash();
    EXPECT_FALSE(hero->leftdash);
    EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, 67);
    Step();
    EXPECT_FLOAT_EQ(velocity().x, -2);
}
