#pragma once
/// Moves a summoned hand once: up for 0.58 s, a pause of 0.8 s, then down, each velocity set
/// once (the up and down speeds take the hand's height into account).
#include "platform/script.hpp"

namespace ef {
class Rigidbody2D;
}

class yeddinbosstwofollow : public ef::Script {
  public:
    float moveSpeed = 0;  ///< drawn from 6 to 7 at start
    ef::Rigidbody2D* rb = nullptr;

    void Start() override;

  private:
    ef::Routine hbettle3();
    void setvelocity(float y);
};
