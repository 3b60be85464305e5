#pragma once
/// Fades everything its object and the objects below it draw, whatever colours their own
/// components hold: the renderer multiplies the alpha of their draw items by the product of
/// the groups above them. What changes a colour every frame (a pressed button, a cooldown) thus
/// keeps working under it. Drawing only: taps and layout do not look at it.
#include "platform/script.hpp"

namespace ef {

class CanvasGroup : public Script {
  public:
    float alpha = 1;  ///< 0..1

    CanvasGroup() { ++live_; }
    ~CanvasGroup() override { --live_; }

    /// The product of the alphas of the enabled groups on o and above it; 1 with none.
    static float AlphaOf(const GameObject& o);

    void Describe(Describer& d) override { d.field("alpha", alpha); }

  private:
    static inline int live_ = 0;  ///< groups in existence: none means no walk up the parents
};

}  // namespace ef
