#pragma once
/// The reduced dash with only the first ultimate push.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class dashtwo : public ef::Script {
  public:
    /// Push direction; only this script's start writes it.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }

    /// Nothing else sets it, so this push always goes right.
    void Start() override { right = true; }
};
