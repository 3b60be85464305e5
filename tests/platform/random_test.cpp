// The process-wide generator: integer ranges leave out their top, float ranges reach both ends,
// and a seed repeats its sequence.
#include "platform/random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

constexpr std::uint64_t kMaxDraw = std::numeric_limits<std::uint64_t>::max();

TEST(Random, IntegerRangesIncludeTheBottomAndNeverTheTop) {
    struct Case {
        int lo, hi;
    };
    const std::uint64_t draws[] = {0, 1, 2, 14, 15, 16, kMaxDraw - 1, kMaxDraw};
    for (Case c : {Case{0, 3}, Case{-5, 10}, Case{7, 8}, Case{-3, -1},
                   Case{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        for (std::uint64_t d : draws) {
            const int v = ef::Random::IntFromDraw(c.lo, c.hi, d);
            EXPECT_GE(v, c.lo) << d;
            EXPECT_LT(v, c.hi) << d;
        }
        EXPECT_EQ(ef::Random::IntFromDraw(c.lo, c.hi, 0), c.lo);
        // The draw one short of a whole span is the last value below the top.
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(c.hi) - c.lo);
        EXPECT_EQ(ef::Random::IntFromDraw(c.lo, c.hi, span - 1), c.hi - 1);
    }
    // The generator itself: every value of a small range comes, the top never.
    ef::Random::Seed(5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(ef::Random::Range(-5, 10));
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(*seen.begin(), -5);
    EXPECT_EQ(*seen.rbegin(), 9);
    EXPECT_EQ(ef::Random::Range(4, 4), 4);  // empty and upside-down ranges give their bottom
    EXPECT_EQ(ef::Random::Range(4, 2), 4);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    struct Case {
        float lo, hi;
    };
    for (Case c : {Case{0, 1}, Case{-1, 1}, Case{0.1f, 0.4f}, Case{-5, 10}, Case{2, 2}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        EXPECT_EQ(ef::Random::FloatFromDraw(c.lo, c.hi, 0), c.lo);
        EXPECT_EQ(ef::Random::FloatFromDraw(c.lo, c.hi, kMaxDraw), c.hi);
        for (std::uint64_t d :
             {std::uint64_t{1} << 40, kMaxDraw / 2, kMaxDraw - (std::uint64_t{1} << 11)}) {
            const float v = ef::Random::FloatFromDraw(c.lo, c.hi, d);
            EXPECT_GE(v, c.lo);
            EXPECT_LE(v, c.hi);
        }
    }
    ef::Random::Seed(5);
    for (int i = 0; i < 1000; ++i) {
        const float v = ef::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        const float u = ef::Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(Random, ASeedRepeatsItsSequence) {
    auto sequence = [](std::uint64_t seed) {
        ef::Random::Seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(ef::Random::Range(0, 1000)));
            out.push_back(ef::Random::Range(0.0f, 1.0f));
        }
        return out;
    };
    const std::vector<float> first = sequence(42);
    EXPECT_EQ(sequence(42), first);
    EXPECT_NE(sequence(43), first);
}

}  // namespace
