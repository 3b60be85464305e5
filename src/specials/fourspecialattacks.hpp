#pragma once
/// The special-attack controller that qorviku, grothan and the falmor heroes share: four
/// attacks on four buttons with mana thresholds 20, 25, 30 and 35 (each costs its threshold),
/// cooldown overlays that count down one at a time in the order 1 to 4, and the animation
/// states "special1" to "special4". A hero's controller derives from it and adds only its sounds
/// and timed routines (`Attacked`).
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "specials/attacklock.hpp"

namespace ef {
class Animator;
class Button;
class Image;
}  // namespace ef

class FourSpecialAttacks : public ef::Script {
  public:
    // --- scene data ---
    ef::Ref<ef::Button> water1button, water2button, water3button, water4button;
    ef::Ref<ef::Image> eabilityImage1, eabilityImage2, eabilityImage3, eabilityImage4;
    float ecooldown1 = 5, ecooldown2 = 5, ecooldown3 = 7, ecooldown4 = 6;

    // --- state ---
    bool iseCooldown1 = false, iseCooldown2 = false, iseCooldown3 = false, iseCooldown4 = false;
    ef::Animator* anim = nullptr;

    /// The four attacks, for the buttons.
    void specialauto1() { use(0); }
    void specialauto2() { use(1); }
    void specialauto3() { use(2); }
    void specialauto4() { use(3); }

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) final;

  protected:
    /// Attack n (1 to 4) was taken: the hero's own sounds and routine.
    virtual void Attacked(int n) = 0;
    /// The hero's own scene fields and routine actions.
    virtual void DescribeOwn(ef::Describer& d) = 0;
    /// Move by ±d along x, + while the hero faces right.
    void MoveBy(float d, bool right);

  private:
    void use(int i);
    AttackLock lock(int i);
};
