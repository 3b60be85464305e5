#pragma once
/// The boss with a bonus attack set: big, medium and small range attacks, played with other
/// clips once a boss has faked its death.
#include "bosses/vexlordpattern.hpp"
#include "platform/sharedvalues.hpp"

class vexlord3 : public VexlordPattern {
  public:
    /// Raised when a boss fakes its death; switches to the bonus attacks. Never cleared in play.
    static inline bool bonussuperattack = false;

    static void ListShared(ef::SharedValues& v) { v(bonussuperattack); }

  protected:
    PatternTable Table() override { return RangeTable(bonussuperattack); }
};
