#pragma once
/// The eight heroes in roster order, and the hero flags that say which one is equipped.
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

}  // namespace heroroster
