#pragma once
/// A horizontal slider (its object needs a UIRect): dragging along it sets the value, and
/// value-changed listeners and bound actions hear every change (a bound action with no
/// argument of its own gets the new value).
#include <functional>
#include <vector>

#include "platform/actionbinding.hpp"
#include "platform/script.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

class Slider : public Script {
  public:
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    int order = 5;           ///< draw order of the track; the knob is drawn just above it
    float touchPadding = 0;  ///< logical pixels the touch area reaches past the track's rectangle
    std::vector<ActionBinding> onValueChanged;

    float value() const { return value_; }
    /// Clamped to [minValue, maxValue]; tells the listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void AddListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    /// The area a pointer takes hold of it in (logical pixels): its rectangle widened by the
    /// touch padding; empty without a UIRect.
    ScreenRect touchRect() const;
    /// The value for a pointer at screen x (logical pixels) over the slider.
    float ValueAt(float screenX) const;

    void Draw(DrawList& out) const override;
    void Describe(Describer& d) override;

  private:
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace ef
