#pragma once
/// Special attacks shared by miravel, duvarn and sundral.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class falmorspecialattack : public ef::Script {
  public:
    /// Side the player faces, for placing effects: true when right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }
};
