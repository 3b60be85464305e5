/*
 * Drives four special attacks that differ in their fields, mana thresholds and animation states. A
 * button press goes through use, which asks the lock to take the attack, then calls the hero's
 * hook and plays the animation. Update refreshes the buttons and overlays from the player's shared
 * mana and advances one cooldown.
 */
#include "specials/fourspecialattacks.hpp"

#include "core/levelwalls.hpp"
#include "core/uisteps.hpp"
#include "platform/anim/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "player/playerwalk.hpp"

namespace {
constexpr float kThresholds[] = {20, 25, 30, 35};
constexpr const char* kStates[] = {"special1", "special2", "special3", "special4"};
}  // namespace

// Gathers the fields of attack i into one lock of pointers, so changes made through the lock land
// in this controller. The index must be 0 to 3; nothing checks it.
AttackLock FourSpecialAttacks::lock(int i) {
    ef::Ref<ef::Button>* buttons[] = {&water1button, &water2button, &water3button, &water4button};
    ef::Ref<ef::Image>* images[] = {&eabilityImage1, &eabilityImage2, &eabilityImage3,
                                    &eabilityImage4};
    float* cooldowns[] = {&ecooldown1, &ecooldown2, &ecooldown3, &ecooldown4};
    bool* cooling[] = {&iseCooldown1, &iseCooldown2, &iseCooldown3, &iseCooldown4};
    return {buttons[i], images[i], cooldowns[i], cooling[i], kThresholds[i]};
}

void FourSpecialAttacks::Start() {
    for (int i = 0; i < 4; ++i) SetFillIf(*lock(i).image, 0);
    anim = GetComponent<ef::Animator>();
}

void FourSpecialAttacks::use(int i) {
    // The threshold is also the cost, and mana must be strictly above it: attack 1 is refused at
    // 20 mana and leaves 1 at 21.
    if (!lock(i).TryUse(kThresholds[i], true)) return;
    Attacked(i + 1);
    if (anim) anim->Play(kStates[i]);
}

void FourSpecialAttacks::Update() {
    // FirstCooling returns a pointer into this array, so the array has to outlive the countdown
    // call. Availability is shown first, which gives the countdown the last word on a cooling
    // attack's button.
    const AttackLock group[] = {lock(0), lock(1), lock(2), lock(3)};
    for (const AttackLock& l : group) l.ShowAvailability(PlayerWalk::currentMana);
    // Unlike the first hero's water attacks, the countdown does not wait for mana.
    if (const AttackLock* l = FirstCooling(group)) l->CountDown(true);
}

void FourSpecialAttacks::MoveBy(float d, bool right) {
    const ef::Vec3 p = transform().position();
    // A teleport near a level's end stops at its wall instead of leaving the level.
    PlaceWithinLevel(gameObject(), {p.x + (right ? d : -d), p.y, p.z});
}

void FourSpecialAttacks::Describe(ef::Describer& d) {
    d.field("water1button", water1button);
    d.field("water2button", water2button);
    d.field("water3button", water3button);
    d.field("water4button", water4button);
    d.field("eabilityImage1", eabilityImage1);
    d.field("eabilityImage2", eabilityImage2);
    d.field("eabilityImage3", eabilityImage3);
    d.field("eabilityImage4", eabilityImage4);
    d.field("ecooldown1", ecooldown1);
    d.field("ecooldown2", ecooldown2);
    d.field("ecooldown3", ecooldown3);
    d.field("ecooldown4", ecooldown4);
    d.action("specialauto1", [this] { specialauto1(); });
    d.action("specialauto2", [this] { specialauto2(); });
    d.action("specialauto3", [this] { specialauto3(); });
    d.action("specialauto4", [this] { specialauto4(); });
    DescribeOwn(d);
}
