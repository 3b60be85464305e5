/*
 * Keeps the hero flags of two classes in step and settles the equipped hero from a launch choice,
 * the store or the shop. SetHeroFlags writes both classes, while EquippedIndex reads
 * playerselector alone. While chosenForRun is set, EquipStored does nothing; Equip clears it.
 */
#include "progression/heroroster.hpp"

#include <string_view>

#include "core/prefkeys.hpp"
#include "inventory/equipitem.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/playerselector.hpp"

namespace heroroster {

int IndexOf(const char* name) {
    for (int i = 0; i < kCount; ++i)
        if (std::string_view(kNames[i]) == name) return i;
    return -1;
}

int EquippedIndex() { return FirstRaised(FlagsOf<playerselector>()); }

void SetHeroFlags(int index) {
    RaiseOnly(FlagsOf<playerselector>(), index);
    RaiseOnly(FlagsOf<equipitem>(), index);
}

int FirstRaised(const Flags& flags) {
    for (int i = 0; i < kCount; ++i)
        if (*flags[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void RaiseOnly(const Flags& flags, int index) {
    // An index outside 0 to 7, such as -1, lowers all eight.
    for (int i = 0; i < kCount; ++i) *flags[static_cast<std::size_t>(i)] = i == index;
}

void Equip(int index) {
    chosenForRun = false;
    SetHeroFlags(index);
}

void EquipStored(int index) {
    if (!chosenForRun) SetHeroFlags(index);
}

void EquipAtProgramStart() {
    // Has to run before anything else raises a flag, or that hero would pass for a launch choice.
    if (EquippedIndex() >= 0) {
        chosenForRun = true;
        return;
    }
    // The first key set wins: with heroes 2 and 5 both marked, 2 is equipped.
    for (int i = 0; i < kCount; ++i)
        if (ef::Prefs::GetInt(prefkeys::HeroEquipAt(i), 0) != 0) return SetHeroFlags(i);
}

void ListShared(ef::SharedValues& v) { v(chosenForRun); }

}  // namespace heroroster
