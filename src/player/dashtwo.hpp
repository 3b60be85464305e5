#pragma once
/// The reduced dash with only the first ultimate push.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class Animator;
class Rigidbody2D;
}  // namespace ef

class dashtwo : public ef::Script {
  public:
    /// Push direction; only this script's start writes it, so the push always goes right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }

    float abilitydashForce = 0, abilitytimetostopdashing = 0, abilitytimebeforestartdashing = 0;
    bool startaddultiforcing = false;
    ef::Animator* anim = nullptr;
    ef::Rigidbody2D* rb = nullptr;

    void corvanulti();

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;
};
