/*
 * Builds the numbered and per-hero preference keys by concatenation; nothing here touches the
 * store itself.
 */
#include "core/prefkeys.hpp"

namespace prefkeys {

std::string LevelPassed(int n) { return "Level" + std::to_string(n) + "Passed"; }

std::string AddedPotionID(int i) { return "AddedPotionID_" + std::to_string(i); }

std::string AddedPotionCount(int id) { return "AddedPotionCount_" + std::to_string(id); }

std::string HeroSold(std::string_view heroEntryName) { return std::string(heroEntryName) + "sold"; }

std::string HeroEquip(std::string_view heroEntryName) { return std::string(heroEntryName) + "equip"; }

std::string HeroEquipAt(int rosterIndex) {
    // Index 1 gives "Sorvaneequip", while -1 and 8 fall outside the eight names and never reach
    // the array access.
    if (rosterIndex < 0 || rosterIndex >= static_cast<int>(heroNames.size())) return "";
    return HeroEquip(heroNames[static_cast<std::size_t>(rosterIndex)]);
}

}  // namespace prefkeys
