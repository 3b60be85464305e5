#pragma once
/// The big, medium and small range attacks of vexlord3 with a bonus flag of its own that
/// nothing raises, so it always strikes with its plain clips.
#include "bosses/vexlordpattern.hpp"
#include "platform/sharedvalues.hpp"

class vexlord1 : public VexlordPattern {
  public:
    static inline bool bonussuperattack = false;

    static void ListShared(ef::SharedValues& v) { v(bonussuperattack); }

  protected:
    PatternTable Table() override { return RangeTable(bonussuperattack); }
};
