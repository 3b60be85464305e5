#pragma once
/// Makes a boss flee when it is hit too hard too fast: more than maxdmgdealt points of
/// basic-attack damage (on any enemy) within one window of maxtimeleft seconds switch the
/// escape flag "horob" on for a full window.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class Animator;
}

class horob : public ef::Script {
  public:
    /// Basic-attack damage dealt to enemies since the last reset, in health points.
    static inline int dammagedealt = 0;

    static void ListShared(ef::SharedValues& v) { v(dammagedealt); }

    // Scene data.
    int maxdmgdealt = 0;    ///< damage that must be exceeded within one window
    float maxtimeleft = 0;  ///< seconds of a window

    // Working values.
    float timeLeft = 0;
    ef::ObjectRef Targets;
    ef::Animator* anime = nullptr;

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

    /// Moves beside the player (5 to the right, own height); for the escape's animation data.
    void horobtp();
};
