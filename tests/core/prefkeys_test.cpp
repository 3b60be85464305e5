// Composed preference keys: plain concatenations with decimal numbers.
#include <gtest/gtest.h>

#include "core/prefkeys.hpp"

// A stored value is found again by its exact key, so another separator or letter case would look
// up a different entry. Index 7 still names a hero, 8 and -1 give an empty key, and NoPotionId is
// written as -1.
TEST(PrefKeys, ComposedKeysAreExactConcatenations) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {prefkeys::LevelPassed(4), "Level4Passed"},
        {prefkeys::LevelPassed(12), "Level12Passed"},
        {prefkeys::AddedPotionID(0), "AddedPotionID_0"},
        {prefkeys::AddedPotionCount(7), "AddedPotionCount_7"},
        {prefkeys::AddedPotionCount(prefkeys::NoPotionId), "AddedPotionCount_-1"},
        {prefkeys::HeroSold("Kaelnor"), "Kaelnorsold"},
        {prefkeys::HeroEquip("Sorvane"), "Sorvaneequip"},
        {prefkeys::HeroEquipAt(5), "Veltarequip"},
        {prefkeys::HeroEquipAt(7), "Sundralequip"},
        {prefkeys::HeroEquipAt(8), ""},
        {prefkeys::HeroEquipAt(-1), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}
