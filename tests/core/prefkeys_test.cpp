// Preference keys: composed ones are plain concatenations with decimal numbers; none is shared;
// saved counts and amounts outside their ranges read as their defaults.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "core/prefkeys.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"

// Checks how preference keys are spelled and how saved numbers are read back through
// prefkeys::ReadInt and ReadFloat. The reading tests bind a new PrefStore to the global ef::Prefs,
// save a raw number, read it with a default and unbind the store before it is destroyed. A
// LogCapture opened for each bad value or table row shows whether that read alone logged an error.
// A number within its key's range must come back unchanged and without an error.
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
    // NoPotionId goes into its key as the number it is, sign included, which gives
    // "AddedPotionCount_-1".
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Two features sharing one key would read each other's values.
TEST(PrefKeys, LiteralKeysAreDistinct) {
    // The set compares the text of the keys, so two constants with equal text collapse into one
    // entry.
    const std::set<std::string_view> keys = {
        prefkeys::levelAt,           prefkeys::CCoinValue,        prefkeys::MoneyAmountt,
        prefkeys::GemsAmountt,       prefkeys::PlayerLevel,       prefkeys::PlayerCurrentExp,
        prefkeys::PlayerHP,          prefkeys::PlayerArmor,       prefkeys::PlayerAD,
        prefkeys::AddedPotionsCount, prefkeys::PurchasedPotionID, prefkeys::IsRifleSold,
        prefkeys::Coinval2,          prefkeys::StorySeen,
    };
    // Fourteen keys are listed; one duplicate would leave 13. A key added to the list needs this
    // number raised as well.
    EXPECT_EQ(keys.size(), 14u);
}

// Saved numbers that no play can make (a file edited, damaged, or written by another build):
// each is a data error naming its key, logged, and read as the key's default; the edges of
// each range and the keys with no range read as they are.
TEST(PrefKeys, OutOfRangeSavedNumbersReadAsTheirDefaultWithAnErrorNamingTheKey) {
    struct Case {
        std::string key;
        // The rows write the lowest int as -2147483647 - 1, because 2147483648 does not fit an int
        // before the minus is applied.
        int saved, def;
        bool bad;
    } cases[] = {
        {prefkeys::AddedPotionsCount, 2147483647, 0, true},
        {prefkeys::AddedPotionsCount, -1, 0, true},
        {prefkeys::AddedPotionsCount, 64, 0, false},
        {prefkeys::AddedPotionCount(2), 2147483647, 0, true},
        {prefkeys::AddedPotionCount(prefkeys::NoPotionId), -5, 0, true},
        {prefkeys::AddedPotionCount(2), prefkeys::WalletMax, 0, false},
        {prefkeys::CCoinValue, 2147483647, 0, true},
        {prefkeys::CCoinValue, -2147483328, 0, true},
        {prefkeys::MoneyAmountt, -2147483328, 0, true},
        {prefkeys::MoneyAmountt, prefkeys::WalletMax, 0, false},
        {prefkeys::MoneyAmountt, prefkeys::WalletMax + 1, 0, true},
        {prefkeys::GemsAmountt, -1, 0, true},
        {prefkeys::GemsAmountt, 0, 0, false},
        {prefkeys::PlayerLevel, 0, prefkeys::PlayerLevelDefault, true},
        {prefkeys::PlayerLevel, -2147483647 - 1, prefkeys::PlayerLevelDefault, true},
        {prefkeys::PlayerHP, 2147483647, 0, true},
        {prefkeys::PlayerArmor, -2147483647, 0, true},
        {prefkeys::PlayerAD, -1000000, 0, false},
        {prefkeys::levelAt, 2147483647, 0, true},
        {prefkeys::levelAt, 8, 0, false},
        {prefkeys::LevelPassed(3), 2147483647, 0, false},  // a flag: only 1 counts anyway
        {prefkeys::AddedPotionID(0), -2147483647 - 1, prefkeys::NoPotionId, false},
        {"AddedPotionCount_", 2147483647, 0, false},  // the prefix alone is no such key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.saved));
        ef::LogCapture log;
        ef::PrefStore store("");
        ef::Prefs::Bind(&store);
        // Saved through ef::Prefs and not through prefkeys, so the number gets into the store as
        // it stands and only the read judges it.
        ef::Prefs::SetInt(c.key, c.saved);
        // An AddedPotionsCount of 64 reads as 64, while -1 reads as the default 0.
        EXPECT_EQ(prefkeys::ReadInt(c.key, c.def), c.bad ? c.def : c.saved);
        // A key such as "AddedPotionCount_2x" was never saved. Reading it must not log either, as
        // the error count below covers both reads.
        EXPECT_EQ(prefkeys::ReadInt(c.key + "x", c.def), c.def) << "absent reads its default";
        if (c.bad) {
            ASSERT_EQ(log.count(ef::LogLevel::Error), 1u);
            EXPECT_NE(log.lines()[0].text.find("data error: saved \"" + c.key + "\" = " +
                                               std::to_string(c.saved)),
                      std::string::npos)
                << log.lines()[0].text;
        } else {
            EXPECT_EQ(log.count(ef::LogLevel::Error), 0u);
        }
        // Unbound while the store still exists, since the global would otherwise point at a
        // destroyed one.
        ef::Prefs::Bind(nullptr);
    }
}

TEST(PrefKeys, ExperienceThatIsNoNumberOrOutOfRangeReadsAsItsDefault) {
    // NaN compares false with everything, so a check for below the lowest or above the highest
    // would let it through. It needs a case of its own beside infinity, a negative and a too large
    // number.
    for (float saved : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -1.0f, 3e9f}) {
        SCOPED_TRACE(saved);
        ef::LogCapture log;
        ef::PrefStore store("");
        ef::Prefs::Bind(&store);
        ef::Prefs::SetFloat(prefkeys::PlayerCurrentExp, saved);
        EXPECT_EQ(prefkeys::ReadFloat(prefkeys::PlayerCurrentExp, 0), 0);
        EXPECT_TRUE(log.contains("data error: saved \"PlayerCurrentExp\"", ef::LogLevel::Error));
        ef::Prefs::Bind(nullptr);
    }
    ef::PrefStore store("");
    ef::Prefs::Bind(&store);
    // 42.5 is exact in binary, so the value read can be compared for equality.
    ef::Prefs::SetFloat(prefkeys::PlayerCurrentExp, 42.5f);
    EXPECT_EQ(prefkeys::ReadFloat(prefkeys::PlayerCurrentExp, 0), 42.5f);
    ef::Prefs::Bind(nullptr);
}
