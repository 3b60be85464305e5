#pragma once
/// The comfort settings on the settings panel (the main menu's and the pause panel's): one
/// button per setting, which steps it on (sizes and opacities go round, the switches flip) and
/// shows the value it now has. Each press saves the file at once and a level's HUD takes it up
/// in the same frame.
#include "core/comfortsettings.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class TextLabel;
}  // namespace ef

class comfortpanel : public ef::Script {
  public:
    // --- scene data: the labels that show each setting's value ---
    ef::Ref<ef::TextLabel> sizeLabel, opacityLabel, leftHandLabel, shakeLabel, numbersLabel;

    void CycleButtonSize();
    void CycleButtonOpacity();
    void ToggleLeftHand();
    void ToggleCameraShake();
    void ToggleDamageNumbers();
    /// Writes the stored settings into the labels.
    void Show();

    void OnEnable() override;
    void Start() override;
    void Describe(ef::Describer& d) override;

  private:
    /// Saves the changed settings and shows them.
    void change(void (*step)(ComfortSettings&));
};
