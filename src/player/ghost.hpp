#pragma once
/// The afterimage trail.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class Ghost : public ef::Script {
  public:
    /// While raised every trail emitter leaves afterimages.
    static inline bool makeGhost = false;

    static void ListShared(ef::SharedValues& v) { v(makeGhost); }
};
