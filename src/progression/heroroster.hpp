#pragma once
/// The hero flags: playerselector (which hero a level activates), equipitem (whose statistics
/// the equipment screen shows) and vantorselector each hold one bool per hero of the roster, in
/// roster order (kaeln, qorviku, grothan, lissen, miravel, corvan, duvarn, sundral).
#include <array>

#include "platform/sharedvalues.hpp"

class HeroRoster {
  public:
    static constexpr int kCount = 8;
    using Flags = std::array<bool*, kCount>;

    /// The eight flags of a flag-holding class, in roster order.
    template <class T>
    static Flags FlagsOf() {
        return {&T::kaeln,   &T::qorviku, &T::grothan, &T::lissen,
                &T::miravel, &T::corvan,  &T::duvarn,  &T::sundral};
    }
    /// Roster index of the first raised flag; -1 when none is.
    static int FirstRaised(const Flags& flags);
    /// Raises the flag at index and lowers the seven others.
    static void RaiseOnly(const Flags& flags, int index);

    /// The player equipped this hero: raises its flags of playerselector and equipitem only. A
    /// hero chosen for the run at launch gives way to it.
    static void Equip(int index);
    /// The equipped hero as the store says, found again (a shop entry starting, or the start of
    /// the program): the same as Equip, except that a hero chosen for the run at launch stays.
    static void EquipStored(int index);
    /// At the start of the program, before any shop entry has run: equips the first hero whose
    /// literal equip key ("Kaelnorequip" ...) is set, so that a level of this run activates the
    /// hero equipped in an earlier one. Nothing when none is set or a hero flag is already up.
    static void EquipFromStore();
    /// The launch option: this hero for the whole run, whatever the store says; the store is
    /// not written.
    static void ChooseForRun(int index);

    /// A hero was chosen at launch and nobody equipped another since.
    static inline bool chosenForRun = false;
    static void ListShared(ef::SharedValues& v) { v(chosenForRun); }
};
