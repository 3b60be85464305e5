#pragma once
/// The double-tap dash and the ultimate pushes.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class dash : public ef::Script {
  public:
    /// Push direction: true while the player faces right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }

    /// Pushes go right until the controller first walks left.
    void Start() override { right = true; }
};
