// Animation events: when they fire, what they switch, and what happens when an event's action
// pulls the object away from under the animator.
#include <gmock/gmock.h>

#include "animfixture.hpp"
#include "platform/anim/animcontrollers.hpp"
#include "platform/time.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
}

class AnimatorEvents : public AnimFixture {};

TEST_F(AnimatorEvents, FireOnceInTheFrameThatReachesTheirTime) {
    // Listed out of order on purpose: equal times keep file order, the rest sort by time.
    auto* anim =
        MakeHero(R"({ "entry": "swing", "states": { "swing": { "length": 1.0, "events": [)" +
                 Mark(0.3f, "a") + "," + Mark(0.25f, "quarter") + "," + Mark(0.3f, "b") + "," +
                 Mark(0, "start") + "," + Mark(1.0f, "end") + "] } } }");
    ASSERT_NE(anim, nullptr);
    struct Frame {
        int frame;
        std::vector<std::string> marks;
    };
    const Frame table[] = {
        {1, {"start"}},    // [0, 0.125]: time 0 counts on entering
        {2, {"quarter"}},  // (0.125, 0.25]: an event exactly at the frame's end
        {3, {"a", "b"}},   // (0.25, 0.375]
        {4, {}},          {5, {}},      {6, {}},
        {7, {}},          {8, {"end"}},  // (0.875, 1.0]: the last moment of the state
        {9, {}},          {10, {}},      // held at its end: nothing again
    };
    for (const Frame& f : table) {
        AnimProbe::marks.clear();
        Step(1, kDt);
        EXPECT_EQ(AnimProbe::marks, f.marks) << "frame " << f.frame;
    }
    EXPECT_EQ(anim->currentState(), "swing");
    EXPECT_FLOAT_EQ(anim->stateTime(), 1.0f);
}

TEST_F(AnimatorEvents, LoopingStateFiresOnEveryLapAlsoWithinOneLongFrame) {
    const std::string loop = R"({ "entry": "run", "states": { "run": { "length": 0.5, "loop": true,
        "events": [)" + Mark(0, "lap") +
                             "," + Mark(0.25f, "mid") + "] } } }";
    MakeHero(loop);
    Step(8, kDt);  // 1 s: the third lap starts exactly at the end
    EXPECT_THAT(AnimProbe::marks, ElementsAre("lap", "mid", "lap", "mid", "lap"));

    AnimProbe::marks.clear();
    auto* anim = LoadHero("test");  // a fresh object, then one frame of 1.25 s
    Step(1, 1.25f);
    EXPECT_THAT(AnimProbe::marks, ElementsAre("lap", "mid", "lap", "mid", "lap", "mid"));
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.25f);
}

TEST_F(AnimatorEvents, ChildEventsSwitchDirectChildrenAndPaths) {
    MakeHero(R"({ "entry": "strike", "states": { "strike": { "length": 1.0, "events": [
        { "time": 0.25, "child": "Hitbox", "active": true },
        { "time": 0.25, "child": "Arm/Hand", "active": true },
        { "time": 0.5, "child": "Hitbox", "active": false } ] } } })");
    ef::GameObject* hitbox = hero->FindChild("Hitbox");
    ef::GameObject* hand = hero->FindChild("Arm/Hand");
    ASSERT_TRUE(hitbox && hand);
    const bool hitboxOn[] = {false, true, true, false, false};  // after frames 1..5
    for (int i = 0; i < 5; ++i) {
        Step(1, kDt);
        EXPECT_EQ(hitbox->activeSelf(), hitboxOn[i]) << "frame " << i + 1;
    }
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(AnimatorEvents, TimeScaleZeroFreezesTimeEventsAndTransitions) {
    auto* anim = MakeHero(R"({ "entry": "idle", "states": {
        "idle": { "length": 1.0, "loop": true, "events": [)" +
                          Mark(0.5f, "idle") + R"(] },
        "walk": { "length": 1.0, "loop": true } },
        "transitions": [ { "from": "idle", "to": "walk", "when": { "right": true } } ] })");
    Step(3, kDt);
    ef::Time::SetTimeScale(0);
    anim->SetBool("right", true);
    Step(10, kDt);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.375f);
    EXPECT_THAT(AnimProbe::marks, IsEmpty());

    ef::Time::SetTimeScale(1);
    Step(1, kDt);
    EXPECT_EQ(anim->currentState(), "walk");
}

TEST_F(AnimatorEvents, ActionThatPullsTheObjectAwayStopsTheRestOfTheFrame) {
    // The first event's action takes the animator or its object out; the second, at the same
    // time, must not run, and nothing may touch a destroyed animator.
    struct Case {
        const char* action;
        const char* arg;
    };
    const Case cases[] = {
        {"Deactivate", "null"},      {"Destroy", "null"},        {"DestroyNow", "null"},
        {"DisableAnimator", "null"}, {"PlayState", "\"other\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ef::AnimControllers::Clear();
        AnimProbe::marks.clear();
        MakeHero(std::string(R"({ "entry": "go", "states": {
            "go": { "length": 1.0, "events": [ { "time": 0, "script": "AnimProbe", "action": ")") +
                 c.action + R"(", "arg": )" + c.arg + "}," + Mark(0, "after") + R"(] },
            "other": { "length": 1.0 } } })");
        Step(1, kDt);
        EXPECT_THAT(AnimProbe::marks, IsEmpty());
        Step(2, kDt);
    }
}

TEST_F(AnimatorEvents, EventThatPlaysAnotherStateEndsTheOldPass) {
    auto* anim = MakeHero(R"({ "entry": "other", "states": { "other": { "length": 1.0 },
        "go": { "length": 1.0, "events": [ { "time": 0, "script": "AnimProbe", "action": "PlayState",
                                             "arg": "other" }, )" +
                          Mark(0.25f, "late") + R"(] } } })");
    anim->Play("go");
    Step(1, kDt);  // the event re-routes to "other" at once
    EXPECT_EQ(anim->currentState(), "other");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
    Step(4, kDt);
    EXPECT_THAT(AnimProbe::marks, IsEmpty());
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);
}

TEST_F(AnimatorEvents, MissingTargetsAreLoggedAndTheRestStillFire) {
    MakeHero(R"({ "entry": "go", "states": { "go": { "length": 1.0, "events": [
        { "time": 0, "script": "Nobody", "action": "Mark" },
        { "time": 0, "script": "AnimProbe", "action": "NoSuchAction" },
        { "time": 0, "child": "Tail", "active": true }, )" +
             Mark(0, "still") + "] } } }");
    Step(1, kDt);
    EXPECT_TRUE(log.contains("no script \"Nobody\"", ef::LogLevel::Error));
    EXPECT_TRUE(log.contains("no action \"NoSuchAction\"", ef::LogLevel::Error));
    EXPECT_TRUE(log.contains("no child \"Tail\"", ef::LogLevel::Error));
    EXPECT_THAT(AnimProbe::marks, ElementsAre("still"));
}

TEST_F(AnimatorEvents, AStateLeftEarlySettlesItsChildrenButRunsNoScriptEvents) {
    const std::string strike = R"({ "entry": "idle", "states": {
        "idle": { "length": 1.0, "loop": true },
        "strike": { "length": 1.0, "next": "idle", "events": [
            { "time": 0.25, "child": "Hitbox", "active": true },
            { "time": 0.75, "child": "Hitbox", "active": false },)" +
                               Mark(0.8f, "late") + R"(] } } })";
    struct Case {
        float leaveAt;  ///< seconds into the strike when another state is played
        bool onBefore;  ///< the hitbox just before leaving
    };
    for (Case c : {Case{0.5f, true}, Case{0.125f, false}, Case{0, false}}) {
        SCOPED_TRACE(c.leaveAt);
        auto* anim = MakeHero(strike);
        anim->Play("strike");
        if (c.leaveAt > 0) Step(static_cast<int>(c.leaveAt / kDt), kDt);
        ef::GameObject* hitbox = hero->FindChild("Hitbox");
        EXPECT_EQ(hitbox->activeSelf(), c.onBefore);
        AnimProbe::marks.clear();
        anim->Play("idle");
        EXPECT_FALSE(hitbox->activeSelf()) << "its last switch still to come was off";
        Step(10, kDt);
        EXPECT_FALSE(hitbox->activeSelf());
        EXPECT_THAT(AnimProbe::marks, IsEmpty());
    }
    // Played again from the middle: the restart settles the first run before starting over.
    auto* anim = MakeHero(strike);
    anim->Play("strike");
    Step(4, kDt);
    anim->Play("strike");
    EXPECT_FALSE(hero->FindChild("Hitbox")->activeSelf());
    Step(2, kDt);
    EXPECT_TRUE(hero->FindChild("Hitbox")->activeSelf());
}
