// Float text that is the same under libstdc++ and the browser's libc++.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/numbertext.hpp"

namespace {

// Checks the text of ef::ShortestText in two ways: against a table of fixed results, and, where
// the standard library has std::to_chars for floats, against that function on random bit patterns.
TEST(ShortestText, WritesWhatToCharsWrites) {
    struct Case {
        float v;
        const char* text;
    };
    // The shorter of plain and exponent form is expected: 15000000 takes 8 characters and 1.5e+07
    // takes 7, while 90282311680 takes 11 against 12 for 9.028231e+10.
    const Case cases[] = {
        {0.9f, "0.9"},       {100, "100"},        {1e6f, "1e+06"},       {123456, "123456"},
        {-2.5f, "-2.5"},     {0.001f, "0.001"},   {1e-5f, "1e-05"},      {0.1f + 0.2f, "0.3"},
        {1.0f / 3, "0.33333334"}, {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"},
        {-0.0f, "-0"},       {0, "0"},            {16777216, "16777216"}, {1.5e7f, "1.5e+07"}, {9.028231e10f, "90282311680"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(ef::ShortestText(c.v), c.text) << c.text;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
TEST(ShortestText, AgreesWithToCharsOnManyValues) {
    // The fixed seed gives the same 20000 patterns on each run, so a reported pattern can be
    // reproduced.
    std::mt19937 gen(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t b = bits(gen);
        float v;
        std::memcpy(&v, &b, sizeof v);
        // Random bits also form infinities and NaNs, which are left out here.
        if (!std::isfinite(v)) continue;
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(ef::ShortestText(v), std::string(buf, r.ptr)) << b;
    }
}
#endif

}  // namespace
