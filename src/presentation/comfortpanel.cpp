/*
 * Each button hands change one small edit, which is applied to a copy of the current settings and
 * stored before the labels are rewritten. The labels are filled from ComfortStore, not from the
 * edit, so they show what the store holds.
 */
#include "presentation/comfortpanel.hpp"

#include "core/uisteps.hpp"
#include "platform/ui/textlabel.hpp"

namespace {

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

template <std::size_t N>
int NextStep(const std::array<ComfortStep, N>& steps, int at) {
    // Wraps after the last step: with three steps, 2 leads to 3 % 3 = 0.
    return (at + 1) % static_cast<int>(steps.size());
}

}  // namespace

// The step is a plain function pointer, so the lambdas passed in cannot capture anything. Set must
// come before Show, which reads the store again.
void comfortpanel::change(void (*step)(ComfortSettings&)) {
    ComfortSettings settings = ComfortStore::Current();
    step(settings);
    ComfortStore::Set(settings);
    Show();
}

void comfortpanel::CycleButtonSize() {
    change([](ComfortSettings& s) { s.buttonSize = NextStep(kButtonSizes, s.buttonSize); });
}
void comfortpanel::CycleButtonOpacity() {
    change(
        [](ComfortSettings& s) { s.buttonOpacity = NextStep(kButtonOpacities, s.buttonOpacity); });
}
void comfortpanel::ToggleLeftHand() {
    change([](ComfortSettings& s) { s.leftHanded = !s.leftHanded; });
}
void comfortpanel::ToggleCameraShake() {
    change([](ComfortSettings& s) { s.cameraShake = !s.cameraShake; });
}
void comfortpanel::ToggleDamageNumbers() {
    change([](ComfortSettings& s) { s.damageNumbers = !s.damageNumbers; });
}

void comfortpanel::Show() {
    const ComfortSettings& s = ComfortStore::Current();
    // The stored steps index the tables directly, so they must lie within them.
    SetTextIf(sizeLabel, kButtonSizes[s.buttonSize].label);
    SetTextIf(opacityLabel, kButtonOpacities[s.buttonOpacity].label);
    SetTextIf(leftHandLabel, OnOff(s.leftHanded));
    SetTextIf(shakeLabel, OnOff(s.cameraShake));
    SetTextIf(numbersLabel, OnOff(s.damageNumbers));
}

// Refreshed on every enabling, since the settings may have changed while this panel was off.
void comfortpanel::OnEnable() { Show(); }
void comfortpanel::Start() { Show(); }

void comfortpanel::Describe(ef::Describer& d) {
    d.field("sizeLabel", sizeLabel);
    d.field("opacityLabel", opacityLabel);
    d.field("leftHandLabel", leftHandLabel);
    d.field("shakeLabel", shakeLabel);
    d.field("numbersLabel", numbersLabel);
    d.action("CycleButtonSize", [this] { CycleButtonSize(); });
    d.action("CycleButtonOpacity", [this] { CycleButtonOpacity(); });
    d.action("ToggleLeftHand", [this] { ToggleLeftHand(); });
    d.action("ToggleCameraShake", [this] { ToggleCameraShake(); });
    d.action("ToggleDamageNumbers", [this] { ToggleDamageNumbers(); });
}
