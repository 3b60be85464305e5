/*
 * Runs the hero's timed attacks: DescribeOwn publishes each routine as a named action, and the
 * action starts it as a coroutine that plays its sounds, waits and moves the hero towards the side
 * in the static right. Start has to run first, because it finds the camera script used by two of
 * the routines.
 */
#include "specials/qorvikuattack.hpp"

#include "audio/soundmanager.hpp"
#include "core/uisteps.hpp"

void qorvikuspecialattack::Start() {
    FourSpecialAttacks::Start();
    right = true;
    follow_ = camerafollow::OnMainCamera();
}

void qorvikuspecialattack::Attacked(int n) {
    soundmanager::PlaySound(n == 2 ? "qorvik-slice1" : "qorvik-special1");
}

ef::Routine qorvikuspecialattack::autoattack1() {
    soundmanager::PlaySound("qorvik-special1");
    co_await ef::WaitForSeconds{0.2f};
    // Lives in the coroutine's frame, so it spans the 0.5 s before the move and the 0.75 s after
    // it.
    CameraHold hold(follow_);
    co_await ef::WaitForSeconds{0.5f};
    MoveBy(18, right);
    co_await ef::WaitForSeconds{0.75f};
    SetActiveIf(specialA, false);
}

ef::Routine qorvikuspecialattack::autoattack2() {
    soundmanager::PlaySound("qorvikuexpolosion");
    co_await ef::WaitForSeconds{0.1f};
    co_await ef::WaitForSeconds{0.2f};
    MoveBy(10, right);
}

ef::Routine qorvikuspecialattack::autoattack3() {
    soundmanager::PlaySound("qorvikuattack2");
    soundmanager::PlaySound("drakefire");
    CameraHold hold(follow_);
    co_await ef::WaitForSeconds{0.3f};
    MoveBy(10, right);
    co_await ef::WaitForSeconds{0.1f};
}

void qorvikuspecialattack::DescribeOwn(ef::Describer& d) {
    d.field("specialA", specialA);
    d.action("autoattack1", [this] { StartRoutine(autoattack1()); });
    d.action("autoattack2", [this] { StartRoutine(autoattack2()); });
    d.action("autoattack3", [this] { StartRoutine(autoattack3()); });
}
