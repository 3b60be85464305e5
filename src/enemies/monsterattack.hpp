#pragma once
/// Decides when an ordinary enemy strikes: detected when the player is within range, announced
/// to every enemy in the next frame, then at most once every 3 seconds.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class monsterattack : public ef::Script {
public:
    int distance = 0;      ///< strike range in metres (compared as a float)
    bool attack = false;   ///< a strike was detected in the last frame step
    bool wait = false;     ///< the 3-second pause is running
    ef::ObjectRef Targets; ///< the player, found at start

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

private:
    ef::Routine waitfornextattack();
};
