#pragma once
/// Special attacks of the hero qorviku.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class qorvikuspecialattack : public ef::Script {
  public:
    /// Side the player faces, for placing effects: true when right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }
};
