#pragma once
/// Shows the daily claim button when today's reward is still to be claimed, and the "next
/// reward" timer object otherwise. The game's claim action hides the button; the offer takes
/// that as the claim and records it, and offers again when the date turns.
/// Scene fields: "claimButton", "nextTimer" (objects, either may be missing).
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {

class DailyRewardOffer : public Script {
public:
    void Describe(Describer& d) override;
    void OnEnable() override;
    void Update() override;

    bool offered() const { return offered_; }

private:
    void show(bool offer);

    ObjectRef claimButton_;
    ObjectRef nextTimer_;
    bool offered_ = false;
};

}  // namespace ef
