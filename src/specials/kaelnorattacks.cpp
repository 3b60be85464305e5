/*
 * Drives kaelnor's water and fire attacks, their cooldowns and the timed routines that show attack
 * objects, spawn effects or move the hero. Both kinds of attack pass through use, which takes the
 * lock, then plays sounds and an animation. Water is limited by mana thresholds in its locks,
 * while fire is limited by when Update shows its buttons. Water and fire form separate groups, so
 * one cooldown of each can advance in the same frame.
 */
#include "specials/kaelnorattacks.hpp"

#include "audio/soundmanager.hpp"
#include "core/levelwalls.hpp"
#include "core/uisteps.hpp"
#include "platform/anim/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "player/playerwalk.hpp"

namespace {
// The fifth entry belongs to specialauto41, which sits at index 4 of the water group.
constexpr float kWaterThresholds[] = {20, 25, 30, 35, 35};
/// Mana above which each fire button shows.
constexpr float kFireShownAbove[] = {50, 55, 65, 50};
}  // namespace

// Index 4 has no button here, so its lock may be counted down only with `manageButton` false.
AttackLock kaelnorspecialattacks::water(int i) {
    ef::Ref<ef::Button>* buttons[] = {&water1button, &water2button, &water3button, &water4button,
                                      nullptr};
    ef::Ref<ef::Image>* images[] = {&wabilityImage1, &wabilityImage2, &wabilityImage3,
                                    &wabilityImage4, &wabilityImage41};
    float* cooldowns[] = {&wcooldown1, &wcooldown2, &wcooldown3, &wcooldown4, &wcooldown41};
    bool* cooling[] = {&iswCooldown1, &iswCooldown2, &iswCooldown3, &iswCooldown4, &iswCooldown41};
    return {buttons[i], images[i], cooldowns[i], cooling[i], kWaterThresholds[i]};
}

// Fire locks carry no button and a threshold of 0, because Update shows and hides the fire buttons
// itself.
AttackLock kaelnorspecialattacks::fire(int i) {
    ef::Ref<ef::Image>* images[] = {&fabilityImage1, &fabilityImage2, &fabilityImage3,
                                    &fabilityImage4};
    float* cooldowns[] = {&fcooldown1, &fcooldown2, &fcooldown3, &fcooldown4};
    bool* cooling[] = {&isfCooldown1, &isfCooldown2, &isfCooldown3, &isfCooldown4};
    return {nullptr, images[i], cooldowns[i], cooling[i], 0};
}

void kaelnorspecialattacks::Start() {
    for (int i = 0; i < 5; ++i) SetFillIf(*water(i).image, 0);
    for (int i = 0; i < 4; ++i) SetFillIf(*fire(i).image, 0);
    anim = GetComponent<ef::Animator>();
}

// Returns whether the attack was taken, so that callers start follow-up routines only then. A
// refused press plays no sound or animation. The cost is passed separately from the lock because
// fire attacks have a price but no threshold.
bool kaelnorspecialattacks::use(const AttackLock& lock, float cost, bool checkMana,
                                std::initializer_list<const char*> sounds, const char* state) {
    if (!lock.TryUse(cost, checkMana)) return false;
    for (const char* s : sounds) soundmanager::PlaySound(s);
    if (anim) anim->Play(state);
    return true;
}

// Cost and threshold are the same number: water 4 at 40 mana leaves 5, and at exactly 35 it is
// refused.
bool kaelnorspecialattacks::useWater(int i, std::initializer_list<const char*> sounds,
                                     const char* state) {
    return use(water(i), kWaterThresholds[i], true, sounds, state);
}

// Mana is not checked here. The margin comes from the button limits in Update: fire 1 costs 15 and
// its button shows above 50 mana, fire 3 costs 22 and shows above 65.
void kaelnorspecialattacks::useFire(int i, float cost, std::initializer_list<const char*> sounds,
                                    const char* state) {
    use(fire(i), cost, false, sounds, state);
}

void kaelnorspecialattacks::specialauto1() { useWater(0, {"kaeln-water1"}, "waterspecial1"); }

void kaelnorspecialattacks::specialauto2() {
    useWater(1, {"kaeln-water1", "kaeln-water2", "kaeln-water1"}, "waterspecial2");
}

void kaelnorspecialattacks::specialauto3() {
    // The attack object appears only for an attack that was taken; a press during the cooldown
    // must not show it.
    if (useWater(2, {"kaeln-water2", "kaeln-water2"}, "waterspecial3"))
        StartRoutine(autoattack3plus());
}

void kaelnorspecialattacks::specialauto4() {
    if (useWater(3, {"kaeln-water1", "kaeln-water2"}, "waterspecial4")) StartRoutine(autoattack4());
}

// Takes the fifth water attack and puts the other four on cooldown with it. Those four are not
// paid for, but their raised flags make TryUse refuse them until their countdowns end.
void kaelnorspecialattacks::specialauto41() {
    if (iswCooldown41) {
        SetFillIf(wabilityImage41, 1);  // pressed while cooling: the countdown starts over
        return;
    }
    // Leaving here on a refusal keeps water 1 to 4 from being locked by an attack that never
    // happened.
    if (!useWater(4, {"kaeln-water1", "kaeln-water1"}, "kaelnorwaterattack4")) return;
    // Water 1 to 4 finish their countdowns from where their overlays stand.
    iswCooldown1 = iswCooldown2 = iswCooldown3 = iswCooldown4 = true;
    StartRoutine(autoattack4());
}

void kaelnorspecialattacks::specialautofire1() {
    useFire(0, 15, {"SlashG", "fire2"}, "firespecial1");
}

void kaelnorspecialattacks::specialautofire2() {
    useFire(1, 17, {"kaeln-water1", "fire2", "kaeln-water1"}, "firespecial2");
}

void kaelnorspecialattacks::specialautofire3() { useFire(2, 22, {"drakefire"}, "firespecial3"); }

void kaelnorspecialattacks::specialautofire4() {
    useFire(3, 18, {"whooch2", "whooch1", "whooch2", "whooch1"}, "firespecial4");
}

void kaelnorspecialattacks::Update() {
    const float mana = PlayerWalk::currentMana;
    // Stops at water 4: the fifth attack's overlay follows its own cooldown and does not show a
    // lack of mana.
    for (int i = 0; i < 4; ++i) water(i).ShowAvailability(mana);
    ef::Ref<ef::Button>* fireButtons[] = {&fire1b, &fire2b, &fire3b, &fire4b};
    // Whole button objects are switched here, not just locked. At 52 mana fire 1 and 4 show while
    // 2 (55) and 3 (65) stay hidden; at exactly 50 none shows.
    for (int i = 0; i < 4; ++i)
        if (*fireButtons[i]) SetActiveIf(fireButtons[i]->object(), mana > kFireShownAbove[i]);
    const AttackLock fires[] = {fire(0), fire(1), fire(2), fire(3)};
    // Must be false, since the fire locks have no button to manage. This countdown runs whatever
    // the mana is.
    if (const AttackLock* l = FirstCooling(fires)) l->CountDown(false);
    waterCountdown();
}

// Advances the first cooling water attack, with rules that depend on which one it is. A lock that
// waits for mana also holds back those after it: with water 1 cooling at 15 mana, nothing in the
// group counts down until mana rises above 20. The fifth attack comes last in the order, so after
// specialauto41 the other four finish before it.
void kaelnorspecialattacks::waterCountdown() {
    const AttackLock waters[] = {water(0), water(1), water(2), water(3), water(4)};
    const AttackLock* l = FirstCooling(waters);
    if (!l) return;
    const float mana = PlayerWalk::currentMana;
    // The pointer refers into `waters`, so comparing addresses tells which attack was found. The
    // fifth one counts down without a mana check.
    if (l == &waters[4]) {
        l->CountDown(false);
    } else if (l == &waters[3]) {
        // Water 4 waits for mana but leaves its button alone.
        if (mana > l->threshold) l->CountDown(false);
    } else if (mana > l->threshold) {
        l->CountDown(true);
    }
}

// --- timed routines ---

ef::Routine kaelnorspecialattacks::autoattack1() {
    co_await ef::WaitForSeconds{0.15f};
    ef::Vec3 p = transform().position();
    the7el9aa = SpawnFor(the7el9a, {p.x + side(7), p.y, 0}, transform().eulerAngles(), 2.5f);
    co_await ef::WaitForSeconds{0.25f};
    // Read again because the hero may have moved during the 0.25 s wait. The move sets y to 0,
    // while the effect above keeps the hero's height. That effect lasts 2.5 s and outlives this
    // routine, which ends after 0.4 s.
    p = transform().position();
    PlaceWithinLevel(gameObject(), {p.x + side(16), 0, 0});
}

ef::Routine kaelnorspecialattacks::autoattack1plus() {
    co_await ef::WaitForSeconds{0.15f};
    the7el9aa = SpawnFor(the7el9a, transform().position(), transform().eulerAngles(), 2.5f);
    co_await ef::WaitForSeconds{2.0f};
}

// Shares `waterdwara` with specialautoattack2, which hides it after 0.75 s instead of 3 s. If both
// run, the one that ends first switches the object off.
ef::Routine kaelnorspecialattacks::autoattack2() {
    soundmanager::PlaySound("kaeln-water2");
    SetActiveIf(waterdwara, true);
    soundmanager::PlaySound("kaeln-water2");
    co_await ef::WaitForSeconds{3.0f};
    SetActiveIf(waterdwara, false);
}

// Not a coroutine itself: it hands back the routine made by ShowFor, which the caller passes to
// StartRoutine. The same holds for the one-line routines below.
ef::Routine kaelnorspecialattacks::autoattack3() { return ShowFor(waterdrage, 1.2f); }

ef::Routine kaelnorspecialattacks::autoattack3plus() { return ShowFor(waterdance, 1.2f); }

// Started by both specialauto4 and specialauto41, so a change of object or duration affects the
// two attacks.
ef::Routine kaelnorspecialattacks::autoattack4() { return ShowFor(water4range, 2.5f); }

ef::Routine kaelnorspecialattacks::specialautoattack1() { return ShowFor(waterkhit, 1.0f); }

ef::Routine kaelnorspecialattacks::specialautoattack2() { return ShowFor(waterdwara, 0.75f); }

ef::Routine kaelnorspecialattacks::specialautoattack4() { return ShowFor(fire4, 1.0f); }

void kaelnorspecialattacks::Describe(ef::Describer& d) {
    d.field("water1button", water1button);
    d.field("water2button", water2button);
    d.field("water3button", water3button);
    d.field("water4button", water4button);
    d.field("fire1b", fire1b);
    d.field("fire2b", fire2b);
    d.field("fire3b", fire3b);
    d.field("fire4b", fire4b);
    d.field("wabilityImage1", wabilityImage1);
    d.field("wabilityImage2", wabilityImage2);
    d.field("wabilityImage3", wabilityImage3);
    d.field("wabilityImage4", wabilityImage4);
    d.field("wabilityImage41", wabilityImage41);
    d.field("fabilityImage1", fabilityImage1);
    d.field("fabilityImage2", fabilityImage2);
    d.field("fabilityImage3", fabilityImage3);
    d.field("fabilityImage4", fabilityImage4);
    d.field("wcooldown1", wcooldown1);
    d.field("wcooldown2", wcooldown2);
    d.field("wcooldown3", wcooldown3);
    d.field("wcooldown4", wcooldown4);
    d.field("wcooldown41", wcooldown41);
    d.field("fcooldown1", fcooldown1);
    d.field("fcooldown2", fcooldown2);
    d.field("fcooldown3", fcooldown3);
    d.field("fcooldown4", fcooldown4);
    d.field("waterkhit", waterkhit);
    d.field("waterdwara", waterdwara);
    d.field("waterdrage", waterdrage);
    d.field("waterdance", waterdance);
    d.field("water4range", water4range);
    d.field("fire4", fire4);
    d.field("the7el9a", the7el9a);
    d.action("specialauto1", [this] { specialauto1(); });
    d.action("specialauto2", [this] { specialauto2(); });
    d.action("specialauto3", [this] { specialauto3(); });
    d.action("specialauto4", [this] { specialauto4(); });
    d.action("specialauto41", [this] { specialauto41(); });
    d.action("specialautofire1", [this] { specialautofire1(); });
    d.action("specialautofire2", [this] { specialautofire2(); });
    d.action("specialautofire3", [this] { specialautofire3(); });
    d.action("specialautofire4", [this] { specialautofire4(); });
    // These actions start routines directly, with no lock, mana cost or cooldown. autoattack3plus
    // and autoattack4 are not among them; the water attacks start those two themselves.
    d.action("autoattack1", [this] { StartRoutine(autoattack1()); });
    d.action("autoattack1plus", [this] { StartRoutine(autoattack1plus()); });
    d.action("autoattack2", [this] { StartRoutine(autoattack2()); });
    d.action("autoattack3", [this] { StartRoutine(autoattack3()); });
    d.action("specialautoattack1", [this] { StartRoutine(specialautoattack1()); });
    d.action("specialautoattack2", [this] { StartRoutine(specialautoattack2()); });
    d.action("specialautoattack4", [this] { StartRoutine(specialautoattack4()); });
}
