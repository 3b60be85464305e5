#pragma once
/// The boss with a bonus attack set.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class vexlord3 : public ef::Script {
  public:
    /// Raised when a boss fakes its death; switches to the bonus attacks. Never cleared in play.
    static inline bool bonussuperattack = false;

    static void ListShared(ef::SharedValues& v) { v(bonussuperattack); }
};
