#pragma once
/// A running potion effect as the HUD reads it: the kind that started it and the game time it
/// ends at. Held as a local of the effect routine, so it is listed exactly while that routine
/// runs, also when the routine is stopped with its scene. It only records: play never reads it.
#include <vector>

class PotionEffect {
  public:
    PotionEffect(int potionId, float seconds);
    ~PotionEffect();
    PotionEffect(const PotionEffect&) = delete;
    PotionEffect& operator=(const PotionEffect&) = delete;

    int potionId() const { return potionId_; }
    /// Game seconds (ef::Time::time()) at which the effect ends.
    double endTime() const { return endTime_; }
    /// Whole seconds left, rounded up, never below 0.
    int secondsLeft() const;

    /// The running effects, in the order they started.
    static const std::vector<const PotionEffect*>& running();

  private:
    int potionId_;
    double endTime_;
};
