/*
 * Adds the timed moves and effects of two hero variants to the shared four attacks. The base class
 * calls Attacked once an attack has been taken, and the flags decide which routine starts. The
 * routines read the position after their wait, so they act from where the hero stands by then.
 */
#include "specials/falmorattack.hpp"

#include "core/levelwalls.hpp"
#include "platform/scene.hpp"
#include "specials/attacklock.hpp"

void falmorspecialattack::Start() {
    FourSpecialAttacks::Start();
    right = true;
}

void falmorspecialattack::Attacked(int n) {
    if (n == 2 && miravel) StartRoutine(specialattack2miravel());
    // `duvarn` blocks this routine even with `miravel` set; its own third attack is started
    // through the scene action.
    if (n == 3 && miravel && !duvarn) StartRoutine(specialattack3miravel());
}

ef::Routine falmorspecialattack::specialattack2miravel() {
    co_await ef::WaitForSeconds{0.3f};
    const ef::Vec3 p = transform().position();
    // Facing left at x 10, y 3, the target is x 2, y -1.
    PlaceWithinLevel(gameObject(), {p.x + (right ? 8.0f : -8.0f), p.y - 4, 0});
}

ef::Routine falmorspecialattack::specialattack3miravel() {
    co_await ef::WaitForSeconds{0.2f};
    const ef::Vec3 p = transform().position();
    const ef::Vec3 rot = transform().eulerAngles();
    SpawnFor(farachat, {p.x + (right ? 2.0f : -2.0f), p.y, 0}, rot, 2.5f);
    SpawnFor(moon, {p.x, p.y + 5, 0}, rot, 2.5f);
}

ef::Routine falmorspecialattack::specialattack3duvarn() {
    co_await ef::WaitForSeconds{2.2f};
    const ef::Vec3 p = transform().position();
    PlaceWithinLevel(gameObject(), {p.x + (right ? 14.0f : -14.0f), 0, 0});
}

void falmorspecialattack::DescribeOwn(ef::Describer& d) {
    d.field("miravel", miravel);
    d.field("duvarn", duvarn);
    d.field("farachat", farachat);
    d.field("moon", moon);
    d.action("specialattack3duvarn", [this] { StartRoutine(specialattack3duvarn()); });
}
