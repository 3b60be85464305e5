#pragma once
/// Boss attack patterns chosen by distance. For now it holds the flags every boss and monster
/// shares.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class bossattack : public ef::Script {
  public:
    /// Attack picked by the distance test: short, medium, long range. Monsters stand still while
    /// any is raised.
    static inline bool attack1 = false;
    static inline bool attack2 = false;
    static inline bool attack3 = false;
    /// Blocks picking a new attack until the boss's wait is over.
    static inline bool wait = false;

    static void ListShared(ef::SharedValues& v) { v(attack1, attack2, attack3, wait); }
};
