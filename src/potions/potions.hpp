#pragma once
/// Potion actions that scene data binds to buttons directly: healing by a fixed amount every
/// frame for a few seconds (so the amount depends on the frame rate), or damage and armour
/// raised by random amounts for scene-set durations.
#include "platform/routine.hpp"
#include "platform/script.hpp"

class potions : public ef::Script {
  public:
    // --- state ---
    bool heal = false;
    int bonusheal = 0;  ///< health added every frame while heal is set
    float timetostophealing = 0;

    // --- scene data: seconds ---
    float timetostopbonusdammage = 0, timetostopbonusarmor = 0, timetostopelixir = 0;

    void healthpotionone();
    void healthpotiontwo();
    void healthpotionthird();
    /// Also raises attackDammage for the rest of the process.
    void bonusdammagepotionone();
    void bonusdammagepotiontwo();
    void armorpotionone();
    void armorpotiontwo();
    void elixir();

    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    void startHealing(int perFrame, float seconds);
    void raiseDamage(int baseLo, int baseEnd, int critLo, int critEnd);
    void raiseArmor(int lo, int end);
    ef::Routine starthealing();
    ef::Routine bonusdammage();
    ef::Routine bonusarmor();
    ef::Routine startelixir();
};
