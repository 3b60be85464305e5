/*
 * Turns a quick double tap, or a call to one of the ability actions, into a push on the object's
 * rigid body. The actions start timed routines that are handed a flag, and Update applies the
 * force matching the flag that is set, frame by frame. Only the double tap costs breath and shows
 * the ghost effect.
 */
#include "player/dash.hpp"

#include "audio/soundmanager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "player/dashpush.hpp"
#include "player/ghost.hpp"
#include "player/playerwalk.hpp"

void dash::Start() {
    anim = GetComponent<ef::Animator>();
    rb = GetComponent<ef::Rigidbody2D>();
    startaddforcing = false;
    pressedrightonce = false;
    right = true;  // pushes go right until the controller first walks left
}

// One push at most per frame: the tap dash wins over the first ability, and that over the second,
// so overlapping forces never add up.
void dash::Update() {
    if (startaddforcing) {
        ApplyPush(rb, right, dashForce);
    } else if (startaddultiforcing) {
        ApplyPush(rb, right, abilitydashForce);
    } else if (startaddultiforcingtwo) {
        ApplyPush(rb, right, abilitydashForcetwo);
    }
}

void dash::dashparametres() {
    timebeforestartdashing = 0;
    dashForce = 10;
    timetostopdashing = 0.3f;
}

void dash::Dashright() {
    if (pressedrightonce && PlayerWalk::currentBreathing > 30) {
        soundmanager::PlaySound("ghost");
        // Must come before PushAfter is called below, which is given the two times set here.
        dashparametres();
        PlayerWalk::currentBreathing -= 33;
        if (anim) anim->SetBool("dash", true);
        Ghost::makeGhost = true;
        StartRoutine(ghostfalse());
        StartRoutine(PushAfter(timebeforestartdashing, timetostopdashing, startaddforcing));
    }
    // Every tap arms the detector again; earlier taps' timeouts still run.
    pressedrightonce = true;
    StartRoutine(timeoutpressedrightonce());
}

// The animator flag drops after 0.05 s, the ghosts after 0.05 + 0.25 = 0.3 s, as long as
// timetostopdashing.
ef::Routine dash::ghostfalse() {
    co_await ef::WaitForSeconds{0.05f};
    if (anim) anim->SetBool("dash", false);
    co_await ef::WaitForSeconds{0.25f};
    Ghost::makeGhost = false;
}

// With taps at 0 s and 0.2 s, the first timeout disarms at 0.3 s, so a tap at 0.4 s only arms
// again.
ef::Routine dash::timeoutpressedrightonce() {
    co_await ef::WaitForSeconds{0.3f};
    pressedrightonce = false;
}

void dash::corvanulti() {
    StartRoutine(PushAfter(abilitytimebeforestartdashing, abilitytimetostopdashing,
                           startaddultiforcing));
}

void dash::corvanultitwo() {
    StartRoutine(PushAfter(abilitytimebeforestartdashingtwo, abilitytimetostopdashingtwo,
                           startaddultiforcingtwo));
}

// Uses timetostopdashing as it stands at the call: 0.3 once dashparametres has run.
void dash::DashState() { StartRoutine(StopPushAfter(timetostopdashing, startaddforcing)); }

void dash::Describe(ef::Describer& d) {
    d.field("dashForce", dashForce);
    d.field("timetostopdashing", timetostopdashing);
    d.field("timebeforestartdashing", timebeforestartdashing);
    d.field("abilitydashForce", abilitydashForce);
    d.field("abilitytimetostopdashing", abilitytimetostopdashing);
    d.field("abilitytimebeforestartdashing", abilitytimebeforestartdashing);
    d.field("abilitydashForcetwo", abilitydashForcetwo);
    d.field("abilitytimetostopdashingtwo", abilitytimetostopdashingtwo);
    d.field("abilitytimebeforestartdashingtwo", abilitytimebeforestartdashingtwo);
    d.action("Dashright", [this] { Dashright(); });
    d.action("corvanulti", [this] { corvanulti(); });
    d.action("corvanultitwo", [this] { corvanultitwo(); });
    d.action("DashState", [this] { DashState(); });
    d.action("dashparametres", [this] { dashparametres(); });
}
