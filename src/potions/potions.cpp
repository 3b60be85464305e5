/*
 * Carries out potion actions in two ways. For healing, startHealing sets an amount and a time, and
 * a routine keeps the heal flag up for that time while Update adds the amount each frame. For
 * damage, armour and the elixir, random values go straight into static variables of other classes,
 * and a routine then waits for a scene-set time and clears them through its ResetOnEnd guard.
 */
#include "potions/potions.hpp"

#include "enemies/monsterattackzone.hpp"
#include "platform/random.hpp"
#include "player/playerwalk.hpp"
#include "potions/resetonend.hpp"

// Random ranges below include the lower and exclude the upper end.

void potions::startHealing(int perFrame, float seconds) {
    // Both fields are set before the routine starts: it takes its wait from timetostophealing, and
    // Update uses bonusheal as soon as heal is up.
    bonusheal = perFrame;
    timetostophealing = seconds;
    StartRoutine(starthealing());
}

void potions::raiseDamage(int baseLo, int baseEnd, int critLo, int critEnd) {
    // The base damage is added to, while the critical value is overwritten and is the only one of
    // the two that bonusdammage clears. With the arguments 5, 20, 5, 15 the base grows by 5 to 19
    // and the critical value becomes 5 to 14.
    PlayerWalk::attackDammage += ef::Random::Range(baseLo, baseEnd);
    PlayerWalk::criticalstrike = ef::Random::Range(critLo, critEnd);
    StartRoutine(bonusdammage());
}

void potions::raiseArmor(int lo, int end) {
    monsterattackzone::armor = ef::Random::Range(lo, end);
    StartRoutine(bonusarmor());
}

void potions::healthpotionone() { startHealing(1, 2); }
void potions::healthpotiontwo() { startHealing(2, 3); }
void potions::healthpotionthird() { startHealing(3, 4); }
void potions::bonusdammagepotionone() { raiseDamage(0, 10, 0, 10); }
void potions::bonusdammagepotiontwo() { raiseDamage(5, 20, 5, 15); }
void potions::armorpotionone() { raiseArmor(5, 20); }
void potions::armorpotiontwo() { raiseArmor(15, 30); }

void potions::elixir() {
    PlayerWalk::criticalstrike = ef::Random::Range(5, 15);
    monsterattackzone::armor = ef::Random::Range(15, 30);
    // The same healing as healthpotionthird, on its own 4 second timer; the two bonuses last for
    // timetostopelixir instead.
    startHealing(3, 4);
    StartRoutine(startelixir());
}

void potions::Update() {
    // The amount is per frame, not per second: 3 a frame for 4 seconds at 60 frames a second adds
    // about 720.
    if (heal) PlayerWalk::currentHealth += bonusheal;
}

ef::Routine potions::starthealing() {
    heal = true;
    co_await ef::WaitForSeconds{timetostophealing};
    heal = false;
}

ef::Routine potions::bonusdammage() {
    // The routine only times the bonus, which raiseDamage has already written; the guard sets it
    // to 0 once the wait is over.
    ResetOnEnd reset(&PlayerWalk::criticalstrike);
    co_await ef::WaitForSeconds{timetostopbonusdammage};
}

ef::Routine potions::bonusarmor() {
    ResetOnEnd reset(&monsterattackzone::armor);
    co_await ef::WaitForSeconds{timetostopbonusarmor};
}

ef::Routine potions::startelixir() {
    // One guard covers both values, so they are cleared together.
    ResetOnEnd reset(&PlayerWalk::criticalstrike, &monsterattackzone::armor);
    co_await ef::WaitForSeconds{timetostopelixir};
}

void potions::Describe(ef::Describer& d) {
    d.field("timetostopbonusdammage", timetostopbonusdammage);
    d.field("timetostopbonusarmor", timetostopbonusarmor);
    d.field("timetostopelixir", timetostopelixir);
    d.action("healthpotionone", [this] { healthpotionone(); });
    d.action("healthpotiontwo", [this] { healthpotiontwo(); });
    d.action("healthpotionthird", [this] { healthpotionthird(); });
    d.action("bonusdammagepotionone", [this] { bonusdammagepotionone(); });
    d.action("bonusdammagepotiontwo", [this] { bonusdammagepotiontwo(); });
    d.action("armorpotionone", [this] { armorpotionone(); });
    d.action("armorpotiontwo", [this] { armorpotiontwo(); });
    d.action("elixir", [this] { elixir(); });
}
