// The physics pushes (double-tap dash, corvan's two ultimate pushes, dashtwo) and the ghost trail.
#include <gmock/gmock.h>

#include "platform/physics/rigidbody2d.hpp"
#include "player/dash.hpp"
#include "player/dashtwo.hpp"
#include "player/ghost.hpp"
#include "core/facingflags.hpp"
#include "platform/templates.hpp"
#include <cmath>
#include "playertest.hpp"

// A runner without gravity, so its sideways speed comes from the pushes alone. At 0.02 s a frame,
// the first ultimate push waits 5 frames and lasts 10, while the second has no delay and lasts 20.
class Pushes : public PlayerTest {
  protected:
    Pushes() {
        stepDt = 0.02f;  // one physics step per frame
        ef::Templates::Define("testghost", {{"name", "Afterimage"}, {"tag", "afterimage"}});
        nlohmann::json scene = {
            {"objects",
             {{{"name", "Sounds"}, {"components", {{{"type", "AudioSource"}}, {{"type", "soundmanager"}}}}},
              {{"name", "Runner"},
               {"components",
                {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"freezeRotation", true}},
                 {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                 {{"type", "Animator"}, {"controller", "hero"}},
                 {{"type", "dash"},
                  {"abilitydashForce", 1000},
                  {"abilitytimetostopdashing", 0.2},
                  {"abilitytimebeforestartdashing", 0.1},
                  {"abilitydashForcetwo", 500},
                  {"abilitytimetostopdashingtwo", 0.4},
                  {"abilitytimebeforestartdashingtwo", 0}},
                 {{"type", "dashtwo"}, {"abilitydashForce", 1000}, {"abilitytimetostopdashing", 0.2}},
                 {{"type", "Ghost"}, {"ghost", "testghost"}, {"ghostDelay", 0.1}}}}}}}};
        LoadScene(scene.dump(), "pushes");
        Step();
        // Fetched after the first frame, so the scripts have started; the breathing and sound
        // resets below then drop whatever starting up left behind.
        d = Obj("Runner")->Get<dash>();
        PlayerWalk::currentBreathing = 100;
        ClearSounds();
    }
    float vx() { return Obj("Runner")->Get<ef::Rigidbody2D>()->velocity().x; }
    int Afterimages() { return static_cast<int>(ef::FindAllWithTag("afterimage").size()); }
    // Runs frames up to time t and then taps, so the tap's effects on the push show from the next
    // frame. Times must not go backwards.
    void TapAt(float t) {
        StepSeconds(t - clock);
        clock = t;
        d->Dashright();
    }
    dash* d = nullptr;
    // Time of the last tap. Frames run by a direct Step are not counted, so a tap that follows one
    // comes that much later than its t says.
    float clock = 0;
};

// The dash costs 33 breathing, 100 to 67, and is paid at the second tap. The third tap comes soon
// after the second but finds the detector cleared, so it costs nothing and plays no sound.
TEST_F(Pushes, TheSecondTapWithinAThirdOfASecondDashes) {
    TapAt(0);
    EXPECT_TRUE(d->pressedrightonce);
    EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, 100) << "one tap only arms";
    TapAt(0.2f);
    EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, 67);
    EXPECT_THAT(Sounds(), testing::ElementsAre("ghost"));
    EXPECT_TRUE(Ghost::makeGhost);
    EXPECT_FLOAT_EQ(d->dashForce, 10);
    EXPECT_FALSE(d->startaddforcing) << "the push starts with the next frame";
    Step();
    EXPECT_TRUE(d->startaddforcing);
    // The first tap's timeout cleared the detector at 0.3 s, though the second re-armed it.
    TapAt(0.35f);
    EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, 67);
    EXPECT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(d->pressedrightonce) << "the third tap arms it again";
    StepSeconds(0.2f);
    EXPECT_FALSE(d->startaddforcing) << "a 0.3 s push";
    EXPECT_FALSE(Ghost::makeGhost);
}

TEST_F(Pushes, TheDashNeedsBreathingAbove30AndChecksNothingElse) {
    struct Case {
        float breathing;
        bool dashes;
        float after;
    };
    // The limit is strict: 30 is refused and 31 passes. The cost is not clamped, so 31 - 33 leaves
    // -2.
    for (Case c : {Case{30, false, 30}, Case{31, true, -2}}) {
        SCOPED_TRACE(c.breathing);
        // Longer than both the 0.3 s tap timeout and the 0.3 s push, so nothing from the case
        // before is still running.
        StepSeconds(0.5f);
        PlayerWalk::currentBreathing = c.breathing;
        d->Dashright();
        d->Dashright();
        EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, c.after);
        EXPECT_EQ(Ghost::makeGhost, c.dashes);
        EXPECT_TRUE(d->pressedrightonce);
        StepSeconds(0.5f);
    }
}

TEST_F(Pushes, APushGoesTheFacedWayAndOnlyTheFirstActiveOneCounts) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        dash::right = right;
        // Starting from rest, the speed left by the rightward push cannot hide the direction of
        // the leftward one.
        Obj("Runner")->Get<ef::Rigidbody2D>()->SetVelocity({0, 0});
        d->corvanulti();
        // Four frames are 0.08 s of the 0.1 s delay. Two more pass it, and the 15 after that
        // outlast the 0.2 s push.
        Step(4);
        EXPECT_FALSE(d->startaddultiforcing) << "waits its delay";
        Step(2);
        EXPECT_TRUE(d->startaddultiforcing);
        Step(15);
        EXPECT_FALSE(d->startaddultiforcing);
        EXPECT_EQ(vx() > 0, right);
        // Needed for the left case, where the check above would also pass if the body had not
        // moved at all.
        EXPECT_GT(std::fabs(vx()), 0);
    }
    // Overlapping, only the double-tap force is applied.
    auto pushed = [&](bool withUltimate) {
        Obj("Runner")->Get<ef::Rigidbody2D>()->SetVelocity({0, 0});
        d->dashForce = 10;
        // The flags are raised by hand, without taps or delays, so the push lasts exactly until
        // they are lowered below. If the forces added up, the run with the ultimate would end
        // faster.
        d->startaddforcing = true;
        d->startaddultiforcingtwo = withUltimate;
        StepSeconds(0.2f);
        d->startaddforcing = d->startaddultiforcingtwo = false;
        Step();
        return vx();
    };
    // The loop above ended facing left.
    dash::right = true;
    EXPECT_FLOAT_EQ(pushed(true), pushed(false));
    EXPECT_GT(pushed(false), 0);
}

TEST_F(Pushes, DashtwoPushesRightWhateverTheFacing) {
    // With dash switched off, only dashtwo can move the body.
    d->SetEnabled(false);
    auto* two = Obj("Runner")->Get<dashtwo>();
    EXPECT_TRUE(dashtwo::right) << "set by its start";
    FacingFlags::Set(false);
    EXPECT_TRUE(dashtwo::right) << "the walking controller does not write it";
    two->corvanulti();
    Step();
    EXPECT_TRUE(two->startaddultiforcing) << "no delay";
    StepSeconds(0.3f);
    EXPECT_FALSE(two->startaddultiforcing);
    EXPECT_GT(vx(), 0);
}

TEST_F(Pushes, TheTrailLeavesAnAfterimageEveryDelayWhileRaised) {
    auto* trail = Obj("Runner")->Get<Ghost>();
    Ghost::makeGhost = true;
    // The copy is made on the frame after the countdown runs out, so five frames leave none and
    // the sixth leaves one.
    StepSeconds(0.1f);  // 5 frames of 0.02 s count the first 0.1 s down
    EXPECT_EQ(Afterimages(), 0);
    Step();
    EXPECT_EQ(Afterimages(), 1);
    Ghost::makeGhost = false;
    StepSeconds(0.06f);
    const float left = trail->ghostDelaySeconds;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(trail->ghostDelaySeconds, left) << "the countdown keeps its value meanwhile";
    // Together with the two waits before, this makes 0.06 + 0.5 + 0.5 = 1.06 s since the copy
    // appeared, just past its one second of life.
    StepSeconds(0.5f);
    EXPECT_EQ(Afterimages(), 0) << "each copy goes after a second";
    trail->ghostDelay = 0;
    // The running countdown is separate from the delay and still holds its old rest, which would
    // hold back the first copy.
    trail->ghostDelaySeconds = 0;
    Ghost::makeGhost = true;
    Step(4);
    EXPECT_EQ(Afterimages(), 4) << "a delay of 0: one per frame";
}
