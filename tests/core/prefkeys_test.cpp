// Preference keys: composed ones are plain concatenations with decimal numbers; none is shared.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "core/prefkeys.hpp"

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

// Two features sharing one key would read each other's values.
TEST(PrefKeys, LiteralKeysAreDistinct) {
    const std::set<std::string_view> keys = {
        prefkeys::levelAt,           prefkeys::CCoinValue,        prefkeys::MoneyAmountt,
        prefkeys::GemsAmountt,       prefkeys::PlayerLevel,       prefkeys::PlayerCurrentExp,
        prefkeys::PlayerHP,          prefkeys::PlayerArmor,       prefkeys::PlayerAD,
        prefkeys::AddedPotionsCount, prefkeys::PurchasedPotionID, prefkeys::IsRifleSold,
        prefkeys::Coinval2,          prefkeys::StorySeen,
    };
    EXPECT_EQ(keys.size(), 14u);
}
