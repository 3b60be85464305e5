#pragma once
/// A scrollbar's position, 0..1: swipe menus set it, lists read it.
#include "platform/script.hpp"

namespace ef {

class Scrollbar : public Script {
  public:
    float value() const { return value_; }
    /// Clamped to 0..1.
    void SetValue(float v) { value_ = v < 0 ? 0 : v > 1 ? 1 : v; }
    float size = 0.2f;  ///< share of the track the handle covers

    void Describe(Describer& d) override {
        d.field("value", value_);
        d.field("size", size);
    }

  private:
    float value_ = 0;
};

}  // namespace ef
