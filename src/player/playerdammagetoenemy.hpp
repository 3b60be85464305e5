#pragma once
/// Data on a special-attack object tagged "specialattack": how it hurts an enemy whose trigger
/// it enters. The enemy does the subtracting.
#include "platform/script.hpp"

class playerdammagetoenemy : public ef::Script {
public:
    /// Hurts every physics step while it stays in the enemy's trigger.
    bool continiousdammage = false;
    /// One hit on entering the enemy's trigger.
    bool staticdammage = false;
    /// Health points per physics step of a continuous hit.
    float dammagedealtbytime = 0;
    /// Lower end of the one-time hit; the hit is a random float up to this + 10, truncated.
    float dammagedealt = 0;

    void Describe(ef::Describer& d) override {
        d.field("continiousdammage", continiousdammage);
        d.field("staticdammage", staticdammage);
        d.field("dammagedealtbytime", dammagedealtbytime);
        d.field("dammagedealt", dammagedealt);
    }
};
