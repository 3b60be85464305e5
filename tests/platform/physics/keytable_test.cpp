// Keys of Box2D user data, with 64-bit and with 32-bit pointers (the browser build).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/physics/keytable.hpp"

namespace {

// The empty fixture exists only to carry the key type: every test below runs once with 64-bit and
// once with 32-bit keys.
template <class Key>
class KeyTableTest : public ::testing::Test {};
using KeyWidths = ::testing::Types<std::uint64_t, std::uint32_t>;
TYPED_TEST_SUITE(KeyTableTest, KeyWidths);

TYPED_TEST(KeyTableTest, KeysFindTheirValuesAndARemovedKeyFindsNothingEvenAfterItsSlotIsReused) {
    ef::KeyTable<int, TypeParam> table;
    TypeParam a = table.Add(10), b = table.Add(20);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // A fatal check, because the next lines dereference what Find returns.
    ASSERT_NE(table.Find(a), nullptr) << "a fresh key finds nothing: the generation did not fit in the key";
    EXPECT_EQ(*table.Find(a), 10);
    EXPECT_EQ(*table.Find(b), 20);
    EXPECT_EQ(table.Find(0), nullptr);

    table.Remove(a);
    EXPECT_EQ(table.Find(a), nullptr);
    TypeParam c = table.Add(30);  // takes a's slot
    EXPECT_NE(c, a);
    EXPECT_EQ(table.Find(a), nullptr) << "the old key reaches the slot's new value";
    EXPECT_EQ(*table.Find(c), 30);
    table.Remove(a);  // stale: leaves c alone
    EXPECT_EQ(*table.Find(c), 30);
    EXPECT_EQ(*table.Find(b), 20);
}

TYPED_TEST(KeyTableTest, OneSlotReusedPastItsGenerationsNeverGivesKeyZeroOrAStaleMatch) {
    using Table = ef::KeyTable<int, TypeParam>;
    Table table;
    // Enough rounds to wrap the narrow generation several times.
    const long rounds = (1L << std::min(Table::kGenBits, 14)) * 3;
    // The cap of 14 bits limits the loop to 16384 * 3 = 49152 rounds, however wide the generation
    // is.
    TypeParam previous = table.Add(0);
    for (long i = 1; i <= rounds; ++i) {
        // Removing before adding keeps one entry alive at a time, so Add keeps coming back to the
        // same slot.
        table.Remove(previous);
        TypeParam key = table.Add(int(i));
        ASSERT_NE(key, 0u) << i;
        ASSERT_NE(table.Find(key), nullptr) << i;
        ASSERT_EQ(*table.Find(key), int(i));
        // Only the key of the round before is checked: one slot has finitely many generations, so
        // a much older key can come round again.
        ASSERT_EQ(table.Find(previous), nullptr) << i;
        previous = key;
    }
}

}  // namespace
