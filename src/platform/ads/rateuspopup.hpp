#pragma once
/// The rate-us popup's buttons. Actions for scene data: "Rate" (the player rates: sets
/// `alreadyrate` of RateUs and closes the popup) and "Later" (closes it). Closing deactivates
/// the popup's object.
#include "platform/script.hpp"

namespace ef {

class RateUsPopup : public Script {
public:
    void Describe(Describer& d) override;
    void OnEnable() override;
    void Rate();
    void Later();
};

}  // namespace ef
