#pragma once
/// The eight heroes in roster order, and the hero flags that say which one is equipped.
/// playerselector (the hero a level activates), equipitem (whose statistics the equipment screen
/// shows) and vantorselector each hold one flag per hero.
#include <array>

#include "platform/sharedvalues.hpp"

namespace heroroster {

inline constexpr int kCount = 8;
inline constexpr const char* kNames[kCount] = {"kaeln",   "qorviku", "grothan", "lissen",
                                               "miravel", "corvan",  "duvarn",  "sundral"};

/// Roster index of a hero name; -1 when it names none.
int IndexOf(const char* name);
/// Index of the first raised hero flag of playerselector; -1 when none is raised.
int EquippedIndex();
/// Raises that hero's flags of playerselector and equipitem and lowers the other seven of each.
void SetHeroFlags(int index);

/// The eight flags of a class that holds one per hero, in roster order.
using Flags = std::array<bool*, kCount>;
template <class Owner>
Flags FlagsOf() {
    return {&Owner::kaeln,   &Owner::qorviku, &Owner::grothan, &Owner::lissen,
            &Owner::miravel, &Owner::corvan,  &Owner::duvarn,  &Owner::sundral};
}
/// Roster index of the first raised flag; -1 when none is.
int FirstRaised(const Flags& flags);
/// Raises the flag at index and lowers the seven others.
void RaiseOnly(const Flags& flags, int index);

/// The player equipped this hero in the shop: SetHeroFlags, and a hero chosen for the run at
/// launch gives way to it.
void Equip(int index);
/// The equipped hero as the store says, found again (a shop entry starting, the start of the
/// program): SetHeroFlags, except that a hero chosen at launch stays.
void EquipStored(int index);
/// Once, at the start of the program, before any scene: a hero whose flags are raised already
/// was chosen by a launch option (`--hero`) and holds for the whole run, whatever the store and
/// the shop entries say when they start. Otherwise the first hero whose literal equip key
/// ("Kaelnorequip" ...) is set is equipped, so that the levels of this run activate the hero
/// equipped in an earlier one. A fresh store raises nothing.
void EquipAtProgramStart();

/// A hero was chosen at launch and the player has not equipped another since. Process-wide,
/// listed by ListShared (registered with the progression scripts).
inline bool chosenForRun = false;
void ListShared(ef::SharedValues& v);

}  // namespace heroroster
