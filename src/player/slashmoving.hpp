#pragma once
/// Moves a slash projectile along its own upward axis.
#include "platform/script.hpp"

class slashmoving : public ef::Script {
public:
    float speed = 7;  ///< metres per second

    void Update() override;
    void Describe(ef::Describer& d) override { d.field("speed", speed); }
};
