#pragma once
/// Physics pushes of the hero: the double-tap dash, which costs breathing and leaves a ghost
/// trail, and the two pushes of corvan's ultimate attacks. Only the first active push of the
/// order double-tap, first ultimate, second ultimate is applied in a frame.
#include "platform/routine.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class Animator;
class Rigidbody2D;
}  // namespace ef

class dash : public ef::Script {
  public:
    /// Push direction: true while the player faces right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }

    // --- scene data ---
    float dashForce = 0, timetostopdashing = 0, timebeforestartdashing = 0;
    float abilitydashForce = 0, abilitytimetostopdashing = 0, abilitytimebeforestartdashing = 0;
    float abilitydashForcetwo = 0, abilitytimetostopdashingtwo = 0,
          abilitytimebeforestartdashingtwo = 0;

    // --- state ---
    bool startaddforcing = false, startaddultiforcing = false, startaddultiforcingtwo = false;
    bool pressedrightonce = false;  ///< a first tap less than 0.3 s ago
    ef::Animator* anim = nullptr;
    ef::Rigidbody2D* rb = nullptr;

    /// One tap of the double-tap dash: the second within 0.3 s dashes if breathing is above 30.
    void Dashright();
    void corvanulti();
    void corvanultitwo();
    /// Only the stop timer of the double-tap push.
    void DashState();
    void dashparametres();

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    ef::Routine ghostfalse();
    ef::Routine timeoutpressedrightonce();
};
