// The controller's start and its per-frame order: movement, bars, revive before the death test,
// the continue countdown, and the refills with their literal caps.
#include <cmath>
#include <vector>

#include "platform/physics/boxcollider2d.hpp"
#include "platform/ui/image.hpp"
#include "player/dash.hpp"
#include "player/dashtwo.hpp"
#include "playertest.hpp"
#include "specials/falmorattack.hpp"
#include "specials/grothanattacks.hpp"
#include "specials/kaelnorattacks.hpp"
#include "specials/qorvikuattack.hpp"

namespace {

// The facing is copied into five separate static flags. This function and AllFacingLeft are not
// opposites: if one flag lags behind the rest, both return false, so a turn that misses a class
// fails the test.
bool AllFacingRight() {
    return kaelnorspecialattacks::right && qorvikuspecialattack::right &&
           grothanspecialattacks::right && falmorspecialattack::right && dash::right;
}
bool AllFacingLeft() {
    return !kaelnorspecialattacks::right && !qorvikuspecialattack::right &&
           !grothanspecialattacks::right && !falmorspecialattack::right && !dash::right;
}

}  // namespace

class PlayerFrame : public PlayerTest {
  protected:
    // Reads what was last drawn on the bar, which can differ from the gauge's value, because later
    // steps of the same frame still change the gauge.
    float Fill(const char* bar) {
        return Obj(std::string("Canvas/") + bar)->Get<ef::Image>()->fillAmount;
    }
};

TEST_F(PlayerFrame, StartFillsTheGaugesFromTheMaximaAtTheOrigin) {
    // The four maxima differ from one another, so a gauge filled from the wrong field would show.
    LoadHero({{"maxHealth", 120}, {"maxMana", 80}, {"maxBreathing", 60}, {"maxcontinue", 40}});
    // The scene places the hero at (5, 3, 0), so the origin can only come from the hero's own
    // start.
    EXPECT_EQ(Obj("Hero")->transform().position(), ef::Vec3(0, 0, 0));
    EXPECT_EQ(PlayerWalk::currentHealth, 120);
    // One frame of refill already ran after the start (health is not below 70).
    EXPECT_NEAR(PlayerWalk::currentMana, 80.01f, 1e-4);
    EXPECT_NEAR(PlayerWalk::currentBreathing, 60.037f, 1e-4);
    EXPECT_FLOAT_EQ(PlayerWalk::currentcontinue, 40);
    EXPECT_TRUE(hero->dontMove);
    EXPECT_TRUE(hero->revive);
    EXPECT_TRUE(hero->auto1);

    PlayerWalk::currentHealth = 30;
    PlayerWalk::currentMana = 20;
    // With these maxima both bars come to a quarter: 30 / 120 for health and 20 / 80 for mana.
    Step();
    // Bars are drawn before the refills of the same frame.
    EXPECT_FLOAT_EQ(Fill("HealthBar"), 0.25f);
    EXPECT_FLOAT_EQ(Fill("ManaBar"), 0.25f);
    EXPECT_FLOAT_EQ(Fill("ContinueBar"), 1.0f);
}

// The movement calls only record a wish, and the next frame applies it. That is why calls made
// without a Step between them compete, and the last one counts.
TEST_F(PlayerFrame, LastDirectionWinsAndReleaseStops) {
    LoadHero({{"speed", 2}});
    hero->AllowMovement(true);
    Step();
    EXPECT_FLOAT_EQ(velocity().x, -2);
    // Facing left is half a turn about the y axis, in radians.
    EXPECT_NEAR(Obj("Hero")->transform().eulerAngles().y, ef::kPi, 1e-4);
    EXPECT_TRUE(anim().GetBool("left"));
    EXPECT_TRUE(AllFacingLeft());

    // Set by hand before more left and right calls, so that the last check can show that none of
    // them wrote to it.
    dashtwo::right = true;
    hero->AllowMovement(true);
    hero->AllowMovement(false);
    Step();
    EXPECT_FLOAT_EQ(velocity().x, 2);
    EXPECT_NEAR(Obj("Hero")->transform().eulerAngles().y, 0, 1e-4);
    EXPECT_TRUE(anim().GetBool("right"));
    EXPECT_FALSE(anim().GetBool("left"));
    EXPECT_TRUE(AllFacingRight());

    hero->AllowMovement(true);
    // A release in the same frame as the press wins, and it also clears both walking flags of the
    // animator.
    hero->DontAllowMovement();
    Step();
    EXPECT_FLOAT_EQ(velocity().x, 0);
    EXPECT_FALSE(anim().GetBool("right"));
    EXPECT_FALSE(anim().GetBool("left"));
    EXPECT_TRUE(dashtwo::right) << "the controller never writes the dashtwo flag";
}

TEST_F(PlayerFrame, FirstDeathOffersOneContinueThatRunsOut) {
    LoadHero();
    // Health of exactly 0 already counts as dead.
    PlayerWalk::currentHealth = 0;
    Step();
    EXPECT_TRUE(anim().GetBool("death"));
    EXPECT_TRUE(Active("Canvas/Continue"));
    EXPECT_TRUE(Active("Canvas/End"));
    EXPECT_TRUE(Active("Canvas/End/Defeat"));
    EXPECT_FALSE(Active("Canvas/End/Victory"));
    EXPECT_TRUE(hero->nakiscontinue);
    // Making the offer uses up the revive flag, so a hero gets one offer.
    EXPECT_FALSE(hero->revive);

    // 0.5 per frame from 100: at 0 after 200 frames, below 0 on the next.
    Step(200);
    // The death frame itself took nothing off, so 200 further frames at 0.5 use up exactly the
    // 100. A value of 0 still keeps the offer open; it closes on the first value below 0.
    EXPECT_FLOAT_EQ(PlayerWalk::currentcontinue, 0);
    EXPECT_TRUE(Active("Canvas/Continue"));
    Step();
    EXPECT_FALSE(Active("Canvas/Continue"));
    EXPECT_FALSE(hero->nakiscontinue);
    EXPECT_TRUE(Active("Canvas/End"));
    EXPECT_TRUE(Active("Canvas/End/Defeat"));
    Step(10);
    // Ten more frames leave the value at -0.5, which shows that the countdown has stopped and is
    // not merely hidden. The defeat panel stays when the offer goes.
    EXPECT_FLOAT_EQ(PlayerWalk::currentcontinue, -0.5f);
}

TEST_F(PlayerFrame, ReviveRunsBeforeTheDeathTest) {
    struct Case {
        int healthAtRevive;
        bool diesAgain;
    };
    // The revive adds 50 and the death test then looks at the sum: -40 becomes 10 and lives, while
    // -50 becomes 0 and dies again within the same frame.
    for (Case c : {Case{-40, false}, Case{-50, true}}) {
        SCOPED_TRACE(c.healthAtRevive);
        ResetGameState();
        LoadHero();
        Obj("Hero")->transform().SetPosition({2, 1, 0});
        PlayerWalk::currentHealth = c.healthAtRevive;
        // This static flag is the request for a revive. The next frame carries it out and clears
        // it, so one request gives one revive.
        PlayerWalk::desactiverendbar = true;
        Step();

        EXPECT_FALSE(PlayerWalk::desactiverendbar);
        EXPECT_FALSE(hero->revive) << "a revive uses up the level's continue";
        EXPECT_EQ(PlayerWalk::currentHealth, c.healthAtRevive + 50);
        // The revive moves the hero 8 to the right, from 2 to 10, and puts its height back to 0.
        EXPECT_NEAR(Obj("Hero")->transform().position().x, 10, 1e-3);
        EXPECT_NEAR(Obj("Hero")->transform().position().y, 0, 1e-3);
        EXPECT_EQ(anim().GetBool("death"), c.diesAgain);
        // The revive has cleared the flag before the death test runs, so even the hero who dies
        // again at once gets just the defeat panel.
        EXPECT_FALSE(Active("Canvas/Continue")) << "no continue offer after a revive";
        EXPECT_FALSE(hero->nakiscontinue);
        EXPECT_EQ(Active("Canvas/End"), c.diesAgain);
        EXPECT_EQ(Active("Canvas/End/Defeat"), c.diesAgain);
    }
}

// Walls close a level beyond its ground; the revive goes 8 to the right only as far as they let
// it (the hero's box is 1 wide, the walls' 2).
TEST_F(PlayerFrame, ReviveStopsShortOfTheLevelsWalls) {
    struct Case {
        const char* name;
        std::vector<float> walls;  ///< x of each wall
        // The stop is the wall's centre less half the wall and half the hero: a wall at 12 gives
        // 12 - 1 - 0.5 = 10.5, and one at 11 gives 9.5. Starting at 10.5 against that wall leaves
        // no room at all. A wall at 1 ends at 2 and touches a hero at 2.5 from behind, which must
        // not shorten the move.
        float from, to;
    } cases[] = {
        {"no walls", {}, 2, 10},
        {"a far wall", {-20, 30}, 2, 10},
        {"the right wall in the way", {-20, 12}, 8, 10.5f},
        {"already at the right wall", {-20, 12}, 10.5f, 10.5f},
        {"the left wall behind", {1, 30}, 2.5f, 10.5f},
        {"the nearer of two walls", {14, 11}, 2, 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        LoadHero();
        for (float x : c.walls) {
            // The tag is what marks an object as a wall of the level.
            ef::GameObject* wall = Tagged("Wall");
            wall->transform().SetPosition({x, 0, 0});
            // A height of 12 around y = 0 reaches from -6 to 6, so the wall stands in the way at
            // the hero's starting height of 1 as well as at 0.
            wall->AddComponent<ef::BoxCollider2D>()->SetSize({2, 12});
        }
        Obj("Hero")->transform().SetPosition({c.from, 1, 0});
        // The revive brings -10 to 40, so no death mixes into the position check.
        PlayerWalk::currentHealth = -10;
        PlayerWalk::desactiverendbar = true;
        Step();
        // Touching a wall, the physics step may leave the hero a skin's width from the mark.
        EXPECT_NEAR(Obj("Hero")->transform().position().x, c.to, 0.02f);
    }
}

TEST_F(PlayerFrame, ReviveAfterTheOfferHidesEveryPanel) {
    LoadHero();
    PlayerWalk::currentHealth = -5;
    // The first of these frames brings up the offer and the rest count it down, so the revive
    // arrives in the middle of a running countdown.
    Step(30);
    PlayerWalk::desactiverendbar = true;
    Step();
    EXPECT_EQ(PlayerWalk::currentHealth, 45);
    EXPECT_FALSE(anim().GetBool("death"));
    for (const char* p :
         {"Canvas/End", "Canvas/End/Defeat", "Canvas/End/Victory", "Canvas/Continue"})
        EXPECT_FALSE(Active(p)) << p;
    // The countdown stopped with the revive.
    float left = PlayerWalk::currentcontinue;
    Step(5);
    EXPECT_FLOAT_EQ(PlayerWalk::currentcontinue, left);
}

TEST_F(PlayerFrame, RefillsStopAtALiteral100ButLowHealthManaDoesNot) {
    // With both maxima at 150, a refill that stops near 100 must be using the literal and not the
    // field.
    LoadHero({{"maxMana", 150}, {"maxBreathing", 150}});
    PlayerWalk::currentHealth = 60;
    PlayerWalk::currentMana = 99.99f;
    PlayerWalk::currentBreathing = 99.99f;
    Step();
    // Health 60 is below 70, so two refills add up in one frame: 99.99 + 0.01 + 0.028 = 100.028.
    EXPECT_NEAR(PlayerWalk::currentMana, 99.99f + 0.01f + 0.028f, 1e-4);
    // The cap is tested before adding, and the whole step is added after it, so a gauge just under
    // 100 ends slightly above it.
    EXPECT_NEAR(PlayerWalk::currentBreathing, 99.99f + 0.037f, 1e-4);
    Step(100);
    // Past 100 the plain 0.01 stops but the low-health 0.028 goes on, so 100 frames add another
    // 2.8.
    EXPECT_NEAR(PlayerWalk::currentMana, 100.028f + 100 * 0.028f, 1e-3);
    EXPECT_NEAR(PlayerWalk::currentBreathing, 100.027f, 1e-4);

    // Health of exactly 70 gets no bonus. Mana takes one plain step, 99.995 + 0.01 = 100.005, and
    // then stays.
    PlayerWalk::currentHealth = 70;
    PlayerWalk::currentMana = 99.995f;
    Step(10);
    EXPECT_NEAR(PlayerWalk::currentMana, 100.005f, 1e-4);
}

// Three orderings are pinned here, each from a fresh game state: dash before bars, bars before
// revive, and revive before refills. Moving a step within the frame changes one of these numbers.
TEST_F(PlayerFrame, EachStepSeesTheStepsBeforeItInTheSameFrame) {
    {
        SCOPED_TRACE("the bars show the breathing a dash frame just spent");
        LoadHero({{"speed", 2}, {"dashSpeed", 3}});
        hero->AllowMovement(false);
        Step();
        hero->playerrightdash();
        Step();
        // The dash leaves 100 - 22 = 78 and the bar shows 0.78, without the 0.037 that is refilled
        // after the drawing.
        EXPECT_FLOAT_EQ(Fill("BreathingBar"), 0.78f);
    }
    {
        SCOPED_TRACE("the bars are drawn before the revive");
        ResetGameState();
        LoadHero();
        PlayerWalk::currentHealth = -10;
        PlayerWalk::desactiverendbar = true;
        Step();
        // The bar still shows the health from before the revive, and a negative one is not
        // clamped: -10 / 100. The revived 40 appears a frame later.
        EXPECT_FLOAT_EQ(Fill("HealthBar"), -0.1f);
        Step();
        EXPECT_FLOAT_EQ(Fill("HealthBar"), 0.4f);
    }
    {
        SCOPED_TRACE("the low-health mana bonus looks at the revived health");
        ResetGameState();
        LoadHero();
        PlayerWalk::currentHealth = 30;
        PlayerWalk::currentMana = 50;
        PlayerWalk::desactiverendbar = true;
        Step();
        // The revive lifts 30 to 80, which is above the bonus limit of 70, so mana gains just the
        // plain 0.01.
        EXPECT_EQ(PlayerWalk::currentHealth, 80);
        EXPECT_NEAR(PlayerWalk::currentMana, 50.01f, 1e-4);
    }
}

TEST_F(PlayerFrame, ALaterDeathAfterAReviveOffersNoContinue) {
    LoadHero();
    PlayerWalk::currentHealth = 0;
    Step();
    PlayerWalk::desactiverendbar = true;
    // The first of the five frames revives from 0 to 50; the others show that the request is not
    // carried out twice.
    Step(5);
    ASSERT_EQ(PlayerWalk::currentHealth, 50);
    ASSERT_FALSE(Active("Canvas/End"));

    PlayerWalk::currentHealth = -3;
    Step();
    EXPECT_TRUE(anim().GetBool("death"));
    EXPECT_TRUE(Active("Canvas/End"));
    EXPECT_TRUE(Active("Canvas/End/Defeat"));
    EXPECT_FALSE(Active("Canvas/Continue"));
    EXPECT_FALSE(hero->nakiscontinue);
    // Taken after the second death, so the comparison covers the frames in which a countdown would
    // run.
    const float left = PlayerWalk::currentcontinue;
    Step(20);
    EXPECT_FLOAT_EQ(PlayerWalk::currentcontinue, left) << "no countdown runs";
    EXPECT_TRUE(Active("Canvas/End/Defeat")) << "the death step repeats while dead";
}

TEST_F(PlayerFrame, ANewHeroStartsAfreshWhileProcessValuesCarryOver) {
    LoadHero();
    PlayerWalk::currentHealth = 0;
    Step();
    PlayerWalk::desactiverendbar = true;
    Step();
    ASSERT_FALSE(hero->revive);
    PlayerWalk::attackDammage = 40;
    PlayerWalk::expkillingmonsters = 12;
    PlayerWalk::currentMana = 3;

    // Loaded without ResetGameState, as in a change of level: the hero is new but the static
    // values stay in the process.
    LoadHero();  // the next level's hero object
    EXPECT_TRUE(hero->revive) << "one continue again";
    EXPECT_FALSE(hero->nakiscontinue);
    EXPECT_EQ(PlayerWalk::currentHealth, 100);
    EXPECT_FLOAT_EQ(PlayerWalk::currentcontinue, 100);
    // The new start replaces the 3 left over with the maximum of 100, at which the refill adds
    // nothing.
    EXPECT_NEAR(PlayerWalk::currentMana, 100, 1e-4);
    // The start sets the gauges but leaves attack damage and experience alone, so these two carry
    // progress from level to level.
    EXPECT_EQ(PlayerWalk::attackDammage, 40);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 12);
}
