#pragma once
/// Special attacks of the first hero, kaeln.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class kaelnorspecialattacks : public ef::Script {
  public:
    /// Side the player faces, for placing effects: true when right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }
};
