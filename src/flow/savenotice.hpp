#pragma once
/// Tells the player, once a run, on the first menu that has one, that nothing will be saved: the
/// data folder could not be created or written in (DataFolder::saveProblem). The game plays on
/// with what it could read; without this the player would only learn it at the next start.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class shopnotice;

class savenotice : public ef::Script {
  public:
    static inline const char* const kPrefix = "progress cannot be saved: ";
    static inline bool told = false;  ///< shown in this run already
    static void ListShared(ef::SharedValues& v) { v(told); }

    ef::Ref<shopnotice> notice;  ///< scene data: the window that shows it

    void Start() override;
    void Describe(ef::Describer& d) override;
};
