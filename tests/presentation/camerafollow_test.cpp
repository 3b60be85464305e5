// The level camera: easing by a share of the way per frame, the rectangle, the smoothing clamp,
// the hero looked up by tag every frame, and standing still while there is no hero.
#include <gtest/gtest.h>

#include "platform/scene.hpp"
#include "presentation/camerafollow.hpp"
#include "support/game/gamefixture.hpp"

class CameraFollow : public GameFixture {
  protected:
    // Puts the camera at depth -10 and the hero at the origin, inside the default rectangle, so
    // nothing moves until a test moves the hero.
    void Load(float smoothing, ef::Vec2 min = {-5, -2}, ef::Vec2 max = {5, 2}) {
        nlohmann::json scene = {
            {"objects",
             {{{"name", "Main Camera"},
               {"position", {0, 0, -10}},
               {"components",
                {{{"type", "camerafollow"}, {"smoothing", smoothing}, {"minposition", {min.x, min.y}},
                  {"maxposition", {max.x, max.y}}}}}},
              {{"name", "Hero"}, {"tag", "Player"}, {"position", {0, 0, 0}}}}}};
        LoadScene(scene.dump(), "camera");
    }
    ef::GameObject& Hero() { return *Obj("Hero"); }
    ef::Vec3 Camera() { return Obj("Main Camera")->transform().position(); }
};

TEST_F(CameraFollow, EasesAShareOfTheWayPerFrameInsideTheRectangle) {
    struct Case {
        float smoothing;
        ef::Vec3 hero;
        ef::Vec3 after;  ///< the camera after one frame from (0, 0, -10)
    };
    // The hero's position is clamped to the rectangle first, then eased towards. With the hero at
    // x 12 the goal is 5 and half the way is 2.5; easing first would give 6, clamped to 5.
    const Case cases[] = {
        {0.5f, {4, 1, 0}, {2, 0.5f, -10}},
        {0.5f, {12, 1, 0}, {2.5f, 0.5f, -10}},   // x stops at the edge, y keeps following
        {0.5f, {-12, -8, 0}, {-2.5f, -1, -10}},  // both below the minimum
        {1, {3, -1, 0}, {3, -1, -10}},           // jumps to the goal
        {7, {3, -1, 0}, {3, -1, -10}},           // above 1 acts as 1
        {-2, {3, -1, 0}, {0, 0, -10}},           // below 0 as 0: never moves
        {0, {3, -1, 0}, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "smoothing " << c.smoothing << ", hero at " << c.hero.x
                                        << ", " << c.hero.y);
        // A new scene per case returns the camera to its start, so each expected value is the
        // result of a single frame.
        Load(c.smoothing);
        Hero().transform().SetPosition(c.hero);
        Step();
        EXPECT_NEAR(Camera().x, c.after.x, 1e-5f);
        EXPECT_NEAR(Camera().y, c.after.y, 1e-5f);
        EXPECT_FLOAT_EQ(Camera().z, -10) << "depth never changes";
    }
}

TEST_F(CameraFollow, AMinimumAboveTheMaximumWinsForValuesBelowIt) {
    // Smoothing 1 makes the camera land on the clamped goal, so its x shows the clamp's result
    // directly. The minimum is 3 and the maximum 1: -4 and 2 are below the minimum and give 3,
    // while 4 passes it and is cut to 1.
    Load(1, {3, 0}, {1, 0});
    Hero().transform().SetPosition({-4, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(Camera().x, 3);
    Hero().transform().SetPosition({2, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(Camera().x, 3) << "between the two, below the minimum";
    Hero().transform().SetPosition({4, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(Camera().x, 1);
}

TEST_F(CameraFollow, ACameraOnTheHeroInAllThreeAxesStays) {
    Load(1, {-5, -5}, {5, 5});
    // Depth 0 matches the hero's, so the two positions are equal on every axis, unlike in the
    // other tests, where the camera sits at -10.
    Obj("Main Camera")->transform().SetPosition({1, 1, 0});
    Hero().transform().SetPosition({1, 1, 0});
    Step();
    EXPECT_EQ(Camera(), (ef::Vec3{1, 1, 0}));
}

TEST_F(CameraFollow, FollowsAReplacedHeroAndStandsStillWithoutOne) {
    Load(1);
    Hero().transform().SetPosition({2, 1, 0});
    Step();
    EXPECT_EQ(Camera(), (ef::Vec3{2, 1, -10}));
    ef::Destroy(&Hero());
    Step(3);
    EXPECT_EQ(Camera(), (ef::Vec3{2, 1, -10})) << "no hero: it stays where it is";
    // The new object has another name, so it can be found by its tag alone.
    ef::GameObject* next = engine.world().CreateObject("Hero2");
    next->SetTag("Player");
    next->transform().SetPosition({-3, -1, 0});
    Step();
    EXPECT_EQ(Camera(), (ef::Vec3{-3, -1, -10}));
    next->SetActive(false);
    Step();
    EXPECT_EQ(Camera(), (ef::Vec3{-3, -1, -10})) << "an inactive hero is none";
}

TEST_F(CameraFollow, AHoldSwitchesTheFollowOffForItsLife) {
    Load(1);
    auto follow = camerafollow::OnMainCamera();
    ASSERT_TRUE(follow);
    {
        // The hold switches the component off here and on again when the block ends, so its scope
        // is the length of the pause.
        CameraHold hold(follow);
        EXPECT_FALSE(follow->enabled());
        Hero().transform().SetPosition({2, 1, 0});
        Step();
        EXPECT_EQ(Camera(), (ef::Vec3{0, 0, -10}));
    }
    EXPECT_TRUE(follow->enabled());
    // The hero moved while the follow was off; with smoothing 1 one frame makes up the whole
    // distance.
    Step();
    EXPECT_EQ(Camera(), (ef::Vec3{2, 1, -10}));
    ef::Destroy(Obj("Main Camera"));
    // Lets the destruction take effect, so the next hold is given a follow whose camera is really
    // gone.
    Step();
    CameraHold none(follow);  // the camera gone: nothing to switch, nothing breaks
}
