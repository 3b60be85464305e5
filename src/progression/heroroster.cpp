#include "progression/heroroster.hpp"

#include "core/prefkeys.hpp"
#include "inventory/equipitem.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/playerselector.hpp"

int HeroRoster::FirstRaised(const Flags& flags) {
    for (int i = 0; i < kCount; ++i)
        if (*flags[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void HeroRoster::RaiseOnly(const Flags& flags, int index) {
    for (int i = 0; i < kCount; ++i) *flags[static_cast<std::size_t>(i)] = i == index;
}

void HeroRoster::Equip(int index) {
    chosenForRun = false;
    RaiseOnly(FlagsOf<playerselector>(), index);
    RaiseOnly(FlagsOf<equipitem>(), index);
}

void HeroRoster::EquipStored(int index) {
    if (!chosenForRun) Equip(index);
}

void HeroRoster::EquipFromStore() {
    if (FirstRaised(FlagsOf<playerselector>()) >= 0) return;
    for (int i = 0; i < kCount; ++i)
        if (ef::Prefs::GetInt(prefkeys::HeroEquipAt(i), 0) != 0) return EquipStored(i);
}

void HeroRoster::ChooseForRun(int index) {
    Equip(index);
    chosenForRun = true;
}
