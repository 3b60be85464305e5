/*
 * Gives each of grothan's four attacks its sounds and starts timed routines for the second and
 * fourth. Start looks up the main camera's follower once, and autoattack2 uses it for its camera
 * hold.
 */
#include "specials/grothanattacks.hpp"

#include "audio/soundmanager.hpp"
#include "core/uisteps.hpp"

void grothanspecialattacks::Start() {
    // The base start clears the overlays and finds the animator that use plays states on.
    FourSpecialAttacks::Start();
    follow_ = camerafollow::OnMainCamera();
}

void grothanspecialattacks::Attacked(int n) {
    switch (n) {
        case 1:
            soundmanager::PlaySound("groth1");
            break;
        case 2:
            soundmanager::PlaySound("whooch2");
            soundmanager::PlaySound("groth2");
            StartRoutine(autoattack2());
            break;
        case 3:
            soundmanager::PlaySound("whooch1");
            soundmanager::PlaySound("groth1");
            break;
        // Attack 4 lands here, since use passes only 1 to 4.
        default:
            soundmanager::PlaySound("slice5");
            StartRoutine(autoattack4());
    }
}

ef::Routine grothanspecialattacks::autoattack2() {
    co_await ef::WaitForSeconds{0.2f};
    SetActiveIf(specialA, true);
    // A local of the routine, so it lasts through the dash and the wait after it.
    CameraHold hold(follow_);
    co_await ef::WaitForSeconds{0.1f};
    // Facing is read after both waits, so turning within those 0.3 seconds changes the dash's
    // direction.
    MoveBy(14, right);
    co_await ef::WaitForSeconds{0.75f};
    SetActiveIf(specialA, false);
}

ef::Routine grothanspecialattacks::autoattack4() {
    soundmanager::PlaySound("slice5");
    co_await ef::WaitForSeconds{0.4f};
    soundmanager::PlaySound("SlashE");
    co_await ef::WaitForSeconds{3.0f};
}

void grothanspecialattacks::DescribeOwn(ef::Describer& d) { d.field("specialA", specialA); }
