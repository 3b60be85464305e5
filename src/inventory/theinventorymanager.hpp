#pragma once
/// The equipment inventory: its list, view and save files.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class Theinventorymanager : public ef::Script {
  public:
    /// The manager that registered last; none before any registers.
    static inline ef::Ref<Theinventorymanager> Instance;
    /// Health, attack and armour totals of the equipment screen.
    static inline int HPint = 0, ADint = 0, Armorint = 0;

    static void ListShared(ef::SharedValues& v) { v(Instance, HPint, ADint, Armorint); }
};
