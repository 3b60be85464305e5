#pragma once
/// One button of the level's potion bar, standing for one potion kind: a tap drinks one
/// potion, stores the kind's new count, locks the button for its cooldown and starts the kind's
/// effect. Effects belong to the scene, not the button, so drinking the last potion (which
/// removes the button) does not cut its effect short.
#include "platform/objectref.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

namespace ef {
class Button;
class Image;
class TextLabel;
}  // namespace ef

class potionprefab : public ef::Script {
  public:
    // --- scene data ---
    ef::Ref<ef::Image> countdownimage;  ///< cooldown overlay, its fill running from 1 to 0
    float cooldown = 10;                ///< seconds of game time
    ef::Ref<ef::Button> button;         ///< not interactable during the cooldown

    // --- state ---
    ef::Ref<ef::TextLabel> countText;  ///< the child "count", found at start
    int count = 0;                     ///< potions left, read from the label at start
    int instanceID = 0;                ///< the potion kind, set by the bar
    bool isCooldown = false;

    /// Drinks one potion unless the button is cooling down.
    void onclick();
    /// Stores count under the kind's key, then starts the effect.
    void SaveCount();
    /// Starts the effect of instanceID; kinds without one do nothing.
    void ApplyPotionEffect();
    void Initialize(int id) { instanceID = id; }

    /// Heals `healingPerSecond` once a second, `duration` times, skipping the steps at which
    /// health is 100 or more; no cap. Each effect is listed as a PotionEffect of potionId
    /// while it runs (0: not listed, for the heal inside the elixir).
    static ef::Routine RestoreHealthOverTime(int healingPerSecond, int duration, int potionId);
    /// Sets criticalstrike for `duration` seconds, then 0.
    static ef::Routine StrengthOverTime(int newcritic, float duration, int potionId);
    /// Sets armor (percent) for `duration` seconds, then 0.
    static ef::Routine ArmorOverTime(int armorpourcentage, float duration, int potionId);
    /// Strength and armour while the heal steps run, then both 0.
    static ef::Routine Elexir(int healingPerSecond, int newcritic, int armorpourcentage,
                              int duration, int potionId);

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;
};
