#pragma once
/// Every key the game reads or writes in the preference store. Keys are case-sensitive; composed
/// keys are plain concatenations with the number in decimal (negative ids keep their '-').
#include <array>
#include <string>
#include <string_view>

namespace prefkeys {

/// int: highest unlocked scene build index; never lowered by its writers.
inline constexpr const char* levelAt = "levelAt";
/// Default of "levelAt" where the level buttons read it; every other reader uses 0.
inline constexpr int levelAtButtonsDefault = 3;
/// int: coins of the last level waiting to be paid into the gold wallet (default 0).
inline constexpr const char* CCoinValue = "CCoinValue";
/// int: gold wallet (default 0).
inline constexpr const char* MoneyAmountt = "MoneyAmountt";
/// int: gem wallet (default 0).
inline constexpr const char* GemsAmountt = "GemsAmountt";
/// int: experience level (default PlayerLevelDefault).
inline constexpr const char* PlayerLevel = "PlayerLevel";
inline constexpr int PlayerLevelDefault = 1;
/// float: experience towards the next level (default 0).
inline constexpr const char* PlayerCurrentExp = "PlayerCurrentExp";
/// int: equipment totals shown on the equipment screen (default 0).
inline constexpr const char* PlayerHP = "PlayerHP";
inline constexpr const char* PlayerArmor = "PlayerArmor";
inline constexpr const char* PlayerAD = "PlayerAD";
/// int: number of potion kinds in the potion inventory (default 0).
inline constexpr const char* AddedPotionsCount = "AddedPotionsCount";
/// Default of AddedPotionID(i): no potion at that position.
inline constexpr int NoPotionId = -1;
/// int: id of the last potion bought; written only.
inline constexpr const char* PurchasedPotionID = "PurchasedPotionID";
/// int: 1 once the upgrade screen's purchase succeeded; written only.
inline constexpr const char* IsRifleSold = "IsRifleSold";
/// int: the upgrade screen's coinval2, written when it starts the first level; written only.
inline constexpr const char* Coinval2 = "Coinval2";
/// int: 1 once the opening's story has been shown by itself; from then on it waits for STORY.
inline constexpr const char* StorySeen = "StorySeen";

/// int: 1 once level n (its build index) is beaten (default 0): "Level" + n + "Passed".
std::string LevelPassed(int n);
/// int: potion id at inventory position i, from 0 (default NoPotionId): "AddedPotionID_" + i.
std::string AddedPotionID(int i);
/// int: how many potions of kind id are held (default 0): "AddedPotionCount_" + id.
std::string AddedPotionCount(int id);

/// The most a wallet holds: gold or gems past it are not kept (the sums saturate), and a saved
/// wallet beyond it is a data error.
inline constexpr int WalletMax = 1'000'000'000;

/// The values a key's saved number may sanely take, both ends included.
struct Range {
    int lo, hi;
};
/// The sane range of a key the game reads as a count or an amount (wallets, levels, totals,
/// potions), or none for a key whose every value is usable (flags, ids).
const Range* RangeOf(std::string_view key);
/// `value` read under `key`, or `def` when it lies outside the key's range: a data error that
/// names the key, logged. So a file edited, damaged or from another build never sets a count
/// that loops for ever or a sum that overflows.
int Checked(std::string_view key, int value, int def);
/// Prefs::GetInt(key, def) through Checked.
int ReadInt(const std::string& key, int def);
/// Prefs::GetFloat for the experience: a value not finite or outside 0..WalletMax is a data
/// error like the ints', read as def.
float ReadFloat(const std::string& key, float def);

/// Hero names the literal hero keys use, in roster order (kaeln, qorviku, grothan, lissen,
/// miravel, corvan, duvarn, sundral).
inline constexpr std::array<std::string_view, 8> heroNames = {
    "Kaelnor", "Sorvane", "Grothan", "Lissen", "Miravel", "Veltar", "Duvarn", "Sundral"};
/// int: non-zero once the hero is bought (default 0): shop entry name + "sold".
std::string HeroSold(std::string_view heroEntryName);
/// int: non-zero while the hero is equipped (default 0): shop entry name + "equip".
std::string HeroEquip(std::string_view heroEntryName);
/// The literal equip key of the hero at a roster index 0..7 ("Kaelnorequip" ...); "" outside.
std::string HeroEquipAt(int rosterIndex);

}  // namespace prefkeys
