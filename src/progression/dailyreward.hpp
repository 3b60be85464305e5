#pragma once
/// The daily reward's claim: pays both amounts and swaps the claim button for the timer. When a
/// claim is offered again is up to the daily-rewards offer that shows the button.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class dailyreward : public ef::Script {
  public:
    // --- scene data ---
    int goldclaimed = 0;
    int gemclaimed = 0;
    ef::ObjectRef nexttimer;        ///< shown after a claim
    ef::ObjectRef thisclaimbouton;  ///< the claim button

    /// Bound to the claim button.
    void Claim();

    void Describe(ef::Describer& d) override;
};
