#pragma once
/// The boss that escapes when hit too hard.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class horob : public ef::Script {
  public:
    /// Basic-attack damage dealt to enemies since the last reset, in health points.
    static inline int dammagedealt = 0;

    static void ListShared(ef::SharedValues& v) { v(dammagedealt); }
};
