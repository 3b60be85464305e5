// The float texts labels and logs show: the shortest text that reads back as the same float.
#include "core/uisteps.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

TEST(FloatText, ShortestTextFixedOrScientificWhicheverIsShorter) {
    struct Case {
        float v;
        const char* text;
    };
    const Case kCases[] = {
        {0.0f, "0"},
        {1.0f, "1"},
        {0.45f, "0.45"},
        {0.5f, "0.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {100000.0f, "1e+05"},
        {123456.0f, "123456"},
        {0.0001f, "1e-04"},
        {0.00125f, "0.00125"},
        {16777216.0f, "16777216"},
        {1e10f, "1e+10"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.1754944e-38f, "1.1754944e-38"},
        {-0.0f, "-0"},
    };
    for (const Case& c : kCases) EXPECT_EQ(FloatText(c.v), c.text) << c.v;
}

#if defined(__GLIBCXX__)
// Where the standard library has float to_chars, the hand-written text must match it exactly.
TEST(FloatText, MatchesTheStandardLibraryAcrossTheFloats) {
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t bits = rng();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(FloatText(v), std::string(buf, end)) << "bits " << bits;
    }
}
#endif

}  // namespace
