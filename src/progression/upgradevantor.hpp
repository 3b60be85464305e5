#pragma once
/// Raises the hero statistics shown on the upgrade screen, in the labels "HPStats",
/// "ArmorStats" and "ADStats" (found by name), and previews the next step. An upgrade needs the
/// gold and gems it names but charges neither wallet and stores nothing: the labels are the
/// working values (an equipment screen that uses them parses them on its next equip).
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class shopnotice;

class upgradevantor : public ef::Script {
  public:
    /// Statistics read from the screen's labels and raised by an upgrade.
    static inline int HPint = 0, ADint = 0, Armorint = 0;

    static void ListShared(ef::SharedValues& v) { v(HPint, ADint, Armorint); }

    // --- scene data ---
    int CharactercoinPrice = 0, CharactergemsPrice = 0;  ///< wallets an upgrade requires
    int bonushp = 0, bonusad = 0, bonusarmor = 0;        ///< added on top of the fixed steps
    /// Preview panels, each with two child labels: "oldHPnumber"/"newHPnumber",
    /// "oldATKnumber"/"newATKnumber", "oldDEFnumber"/"newDEFnumber".
    ef::ObjectRef hpstats, atkstats, defstats;
    ef::Ref<shopnotice> notice;  ///< tells which wallet an upgrade finds short

    // --- state ---
    std::string getHPstats, getArmorstats, getADstats;  ///< the label texts last read

    // --- actions bound by scene data ---
    /// Health + bonushp + 30, armour + bonusarmor + 25, attack + bonusad + 25.
    void upgradecharacter();
    /// Shows each statistic next to its value after one step (the fixed steps only).
    void value();

    void Describe(ef::Describer& d) override;
};
