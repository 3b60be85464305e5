#pragma once
/// Raises the hero statistics of the upgrade screen.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class upgradevantor : public ef::Script {
  public:
    /// Statistics read from the screen's labels and raised by an upgrade.
    static inline int HPint = 0, ADint = 0, Armorint = 0;

    static void ListShared(ef::SharedValues& v) { v(HPint, ADint, Armorint); }
};
