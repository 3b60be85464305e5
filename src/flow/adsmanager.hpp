#pragma once
/// The advertising service's scene object: kept across scene loads from its creation, one only
/// (a later copy removes itself). The service starts and shows its banner by itself;
/// `showinterst` is bound by old buttons and does nothing.
#include "platform/script.hpp"

class adsmanager : public ef::Script {
public:
    void showinterst() {}

    void Awake() override;
    void Describe(ef::Describer& d) override;
};
