// Which state the animator is in: flag transitions, playing a state, the end of a state, looks,
// and switching the object off.
#include <gmock/gmock.h>

#include "animfixture.hpp"
#include "platform/anim/animcontrollers.hpp"

using ::testing::ElementsAre;

namespace {

// idle <-> walk on "right"/"left", any -> death on "death" (its start marked), death -> idle.
const std::string kMachine = R"({ "flags": ["right", "left", "death", "fast"], "entry": "idle",
  "states": {
    "idle":  { "length": 1.0, "loop": true },
    "walk":  { "length": 1.0, "loop": true },
    "run":   { "length": 1.0, "loop": true },
    "death": { "length": 0.5, "events": [ { "time": 0, "script": "AnimProbe", "action": "Mark", "arg": "died" } ] } },
  "transitions": [
    { "from": "any", "to": "death", "when": { "death": true } },
    { "from": "death", "to": "idle", "when": { "death": false } },
    { "from": "idle", "to": "run", "when": { "right": true, "fast": true } },
    { "from": "idle", "to": "walk", "when": { "right": true } },
    { "from": "idle", "to": "walk", "when": { "left": true } },
    { "from": "walk", "to": "idle", "when": { "right": false, "left": false } } ] })";
}  // namespace

// The tests below give a hero a controller, steer it with SetBool or Play, advance it with Step
// and then read the state, its time, its look or the marks its events left. Flag changes show only
// after a Step, whereas Play and switching the object off are checked without one.
class AnimatorStates : public AnimFixture {};

// All rows run on one animator, so each starts with the state and flags the rows before it left.
// "fast" alone keeps idle because the run transition also needs "right"; once both are set, run
// and walk both match and run wins by being listed first.
TEST_F(AnimatorStates, FlagsDriveTransitionsFirstMatchInFileOrder) {
    auto* anim = MakeHero(kMachine);
    struct Row {
        const char* flag;
        bool value;
        const char* state;  // after one frame
    };
    const Row rows[] = {
        {"right", true, "walk"},   {"right", false, "idle"}, {"left", true, "walk"},
        {"left", false, "idle"},   {"fast", true, "idle"},   {"right", true, "run"},  // run listed before walk
        {"death", true, "death"},  {"death", false, "idle"}, {"unknown", true, "run"},
    };
    // The order of the rows matters. When "death" is cleared, "right" and "fast" are still true,
    // yet that frame ends in idle because only one transition is taken. The next row sets a flag
    // no transition uses, and its frame takes idle to run.
    for (const Row& r : rows) {
        anim->SetBool(r.flag, r.value);
        Step(1, kDt);
        EXPECT_EQ(anim->currentState(), r.state) << r.flag << "=" << r.value;
    }
    // A flag missing from the controller's "flags" list is still stored, and one that was never
    // set reads as false.
    EXPECT_TRUE(anim->GetBool("unknown"));
    EXPECT_FALSE(anim->GetBool("never-set"));
}

// "death" stays true for all ten frames, so the "any" transition matches in each of them. Entering
// death again would reset its time and mark "died" a second time; the single mark and the time of
// 0.5 rule that out.
TEST_F(AnimatorStates, AnyTransitionDoesNotReenterItsTarget) {
    auto* anim = MakeHero(kMachine);
    anim->SetBool("death", true);
    Step(10, kDt);
    EXPECT_EQ(anim->currentState(), "death");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);  // held at its end
    EXPECT_THAT(AnimProbe::marks, ElementsAre("died"));
}

TEST_F(AnimatorStates, PlayRestartsAStateFromItsStart) {
    auto* anim = MakeHero(R"({ "entry": "hit", "states": { "hit": { "length": 1.0, "events": [)" +
                          Mark(0, "start") + "] } } }");
    // Four frames of 0.125 s bring the state to 0.5 s, so the later zero can only come from the
    // restart.
    Step(4, kDt);
    anim->Play("hit");
    // The time is back at 0 before any frame has run.
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
    Step(1, kDt);
    // The event at time 0 fires again although the state played is the one already running.
    EXPECT_THAT(AnimProbe::marks, ElementsAre("start", "start"));
    EXPECT_FLOAT_EQ(anim->stateTime(), kDt);

    // An unknown name logs a warning and changes nothing: the state and its time stay as the last
    // frame left them.
    anim->Play("nosuchstate");
    EXPECT_TRUE(log.contains("no state \"nosuchstate\"", ef::LogLevel::Warning));
    EXPECT_EQ(anim->currentState(), "hit");
    EXPECT_FLOAT_EQ(anim->stateTime(), kDt);
}

TEST_F(AnimatorStates, NextFollowsTheEndWithTheTimeLeftOver) {
    auto* anim = MakeHero(R"({ "entry": "hit", "states": {
        "hit":  { "length": 0.3, "next": "idle" },
        "idle": { "length": 1.0, "loop": true, "events": [)" + Mark(0, "idle") + "] } } }");
    // Two frames reach 0.25 s, still short of the 0.3 s length.
    Step(2, kDt);
    EXPECT_EQ(anim->currentState(), "hit");
    Step(1, kDt);  // 0.375: 0.075 past the end
    EXPECT_EQ(anim->currentState(), "idle");
    // 0.3 has no exact binary form, so the leftover 0.375 - 0.3 is compared with a tolerance.
    EXPECT_NEAR(anim->stateTime(), 0.075f, 1e-5f);
    // The event at time 0 of the new state fires even though its clock starts at 0.075, already
    // past it.
    EXPECT_THAT(AnimProbe::marks, ElementsAre("idle"));
}

TEST_F(AnimatorStates, OneTransitionPerFrame) {
    // A flag transition into a state that ends in the same frame waits a frame for its "next".
    auto* anim = MakeHero(R"({ "entry": "idle", "states": {
        "idle":  { "length": 1.0, "loop": true },
        "blink": { "length": 0.1, "next": "done" },
        "done":  { "length": 1.0 } },
        "transitions": [ { "from": "idle", "to": "blink", "when": { "go": true } } ] })");
    anim->SetBool("go", true);
    Step(1, kDt);
    EXPECT_EQ(anim->currentState(), "blink");
    // The 0.125 s frame counts in the state just entered, and the clock stops at the length of 0.1
    // instead of running on into "done".
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.1f);
    Step(1, kDt);
    EXPECT_EQ(anim->currentState(), "done");
}

TEST_F(AnimatorStates, LookFramesLoopAndAFinishedStateHoldsItsLastFrame) {
    auto* anim = MakeHero(R"({ "entry": "walk", "states": {
        "walk": { "length": 1.0, "loop": true,
                  "look": { "frames": ["w1.png", "w2.png", "w3.png"], "fps": 4, "size": [1, 2] } },
        "fall": { "length": 0.5, "look": { "frames": ["f1.png", "f2.png", "f3.png"], "fps": 4 } },
        "plain": { "length": 1.0 } } })");
    // every 0.25 s; at 1 s the lap starts over
    const char* walk[] = {"w1.png", "w2.png", "w3.png", "w1.png", "w1.png"};
    // The picture is read before stepping, so the first entry is the one at 0 s. At 0.75 s, frame
    // 3 wraps to "w1.png" in the list of three; at 1 s the state's lap resets the time, giving
    // "w1.png" again where frame 4 would have wrapped to "w2.png".
    for (const char* expected : walk) {
        EXPECT_EQ(anim->currentPicture(), expected) << anim->stateTime();
        Step(2, kDt);
    }
    ASSERT_NE(anim->currentLook(), nullptr);
    EXPECT_EQ(anim->currentLook()->size, ef::Vec2(1, 2));
    // The look names no shape, so this is the default.
    EXPECT_EQ(anim->currentLook()->shape, "rect");

    anim->Play("fall");
    // 0.5 * 4 gives frame 2, which would be "f3.png"; a finished state shows the frame before its
    // end instead.
    Step(20, kDt);  // ended at 0.5 s: frame 2 ("f2"), not the wrapped-around "f3"/"f1"
    EXPECT_EQ(anim->currentPicture(), "f2.png");
    anim->Play("plain");
    // A state without a look gives a null look and an empty picture, with nothing left over from
    // the state before.
    EXPECT_EQ(anim->currentLook(), nullptr);
    EXPECT_EQ(anim->currentPicture(), "");
}

TEST_F(AnimatorStates, SheetCellsLoopAndAFinishedStateHoldsItsLastCell) {
    auto* anim = MakeHero(R"({ "entry": "walk", "states": {
        "walk": { "length": 1.0, "loop": true, "look": { "sheet": "art/w.png", "count": 4, "columns": 3, "fps": 4 } },
        "hit":  { "length": 0.35, "look": { "sheet": "art/h.png", "count": 5, "fps": 12 } } } })");
    struct Expect {
        int index, columns, rows;
    };
    // every 0.25 s a frame; at 1 s the lap starts over
    const Expect walk[] = {{0, 3, 2}, {1, 3, 2}, {2, 3, 2}, {3, 3, 2}, {0, 3, 2}};
    for (const Expect& e : walk) {
        ef::SheetCell c = anim->currentCell();
        EXPECT_EQ(anim->currentPicture(), "art/w.png");
        EXPECT_EQ(c.index, e.index) << anim->stateTime();
        EXPECT_EQ(c.columns, e.columns);
        // The rows are worked out from the count: 4 cells in 3 columns need 2 rows, the second
        // only partly filled.
        EXPECT_EQ(c.rows, e.rows);
        Step(2, kDt);
    }
    anim->Play("hit");
    Step(30, kDt);  // ended at 0.35 s: 0.35 * 12 = 4.2, so the last cell is 4 of 0..4
    EXPECT_EQ(anim->currentCell().index, 4);
    EXPECT_EQ(anim->currentCell().columns, 5) << "no columns given: one row";
}

TEST_F(AnimatorStates, SwitchingTheObjectOffStartsItOverFromTheEntry) {
    auto* anim = MakeHero(kMachine);
    anim->SetBool("right", true);
    Step(3, kDt);
    ASSERT_EQ(anim->currentState(), "walk");
    hero->SetActive(false);
    // No frame runs between switching off and on, so the reset comes from the switching itself.
    hero->SetActive(true);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
    // Flags are cleared too; a "right" that survived would send the hero back to walk on the next
    // frame.
    EXPECT_FALSE(anim->GetBool("right"));
}

TEST_F(AnimatorStates, ExampleControllerFromTheAssetsFolder) {
    EXPECT_TRUE(ef::CheckAnimationController("example").empty());
    auto* anim = LoadHero("example");
    ASSERT_NE(anim, nullptr);
    ef::GameObject* hitbox = hero->FindChild("Hitbox");
    EXPECT_EQ(anim->currentState(), "idle");
    anim->Play("attack");  // hitbox on from 0.1 s to 0.3 s, back to idle at 0.5 s
    // Frames of 0.05 s put the checks at 0.05, 0.2, 0.4 and 0.55 s, well away from the switches at
    // 0.1, 0.3 and 0.5 s, so rounding in the summed time cannot change a result.
    Step(1, 0.05f);
    EXPECT_FALSE(hitbox->activeSelf());
    Step(3, 0.05f);
    EXPECT_TRUE(hitbox->activeSelf());
    Step(4, 0.05f);
    EXPECT_FALSE(hitbox->activeSelf());
    Step(3, 0.05f);
    EXPECT_EQ(anim->currentState(), "idle");
    anim->SetBool("left", true);
    Step(1, 0.05f);
    EXPECT_EQ(anim->currentState(), "walk");
}
