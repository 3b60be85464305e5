#pragma once
/// Special attacks of the first hero, kaeln: four water attacks and an alternative fourth, paid
/// with mana above their thresholds, and four fire attacks whose buttons show only while mana is
/// high. Each group's cooldowns run one at a time; the water cooldowns wait while mana is low.
/// The attack animations start the timed routines that show the attack objects and move the
/// hero.
#include <initializer_list>

#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/templateref.hpp"
#include "specials/attacklock.hpp"

namespace ef {
class Animator;
class Button;
class Image;
}  // namespace ef

class kaelnorspecialattacks : public ef::Script {
  public:
    /// Side the player faces, for placing effects: true when right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }

    // --- scene data ---
    ef::Ref<ef::Button> water1button, water2button, water3button, water4button;
    ef::Ref<ef::Button> fire1b, fire2b, fire3b, fire4b;  ///< shown only above their mana
    ef::Ref<ef::Image> wabilityImage1, wabilityImage2, wabilityImage3, wabilityImage4,
        wabilityImage41;
    ef::Ref<ef::Image> fabilityImage1, fabilityImage2, fabilityImage3, fabilityImage4;
    float wcooldown1 = 4, wcooldown2 = 4, wcooldown3 = 6, wcooldown4 = 5, wcooldown41 = 5;
    float fcooldown1 = 5, fcooldown2 = 5, fcooldown3 = 7, fcooldown4 = 6;
    ef::ObjectRef waterkhit, waterdwara, waterdrage, waterdance, water4range, fire4;
    ef::TemplateRef the7el9a;  ///< effect of the first water attack's routines

    // --- state ---
    bool iswCooldown1 = false, iswCooldown2 = false, iswCooldown3 = false, iswCooldown4 = false,
         iswCooldown41 = false;
    bool isfCooldown1 = false, isfCooldown2 = false, isfCooldown3 = false, isfCooldown4 = false;
    ef::ObjectRef the7el9aa;  ///< the effect spawned last
    ef::Animator* anim = nullptr;

    // --- attacks, for the buttons ---
    void specialauto1();
    void specialauto2();
    void specialauto3();
    void specialauto4();
    /// The alternative water 4: a press while it cools restarts its countdown from full; taken,
    /// it also locks water 1 to 4 until each has run out its countdown from where it stands.
    void specialauto41();
    /// Fire attacks check no mana: their buttons are hidden below their thresholds.
    void specialautofire1();
    void specialautofire2();
    void specialautofire3();
    void specialautofire4();

    // --- timed routines; all but autoattack3plus and autoattack4 start from animations ---
    ef::Routine autoattack1();
    ef::Routine autoattack1plus();
    ef::Routine autoattack2();
    ef::Routine autoattack3();
    ef::Routine autoattack3plus();
    ef::Routine autoattack4();
    ef::Routine specialautoattack1();
    ef::Routine specialautoattack2();
    ef::Routine specialautoattack4();

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    /// Water 1 to 4 (index 0 to 3) and the alternative water 4 (index 4).
    AttackLock water(int i);
    /// Fire 1 to 4 (index 0 to 3).
    AttackLock fire(int i);
    /// Takes an attack through its lock, then plays its sounds in order and its state.
    bool use(const AttackLock& lock, float cost, bool checkMana,
             std::initializer_list<const char*> sounds, const char* state);
    bool useWater(int i, std::initializer_list<const char*> sounds, const char* state);
    void useFire(int i, float cost, std::initializer_list<const char*> sounds, const char* state);
    void waterCountdown();
    float side(float d) const { return right ? d : -d; }
};
