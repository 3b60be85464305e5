// The program's own sine, cosine, arc tangent, arc sine and power: within one unit in the last
// place of the long double results over wide ranges, the C rules at zeros, infinities and NaN,
// and exact bits for a few inputs, which hold the browser build (the same tests under node) to
// the native one.
#include "platform/portablemath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

std::uint32_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float floatOf(std::uint32_t u) {
    float f = 0;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

/// Whether got is one of the two floats around the true value (or the true value itself).
bool withinOneUlp(float got, long double truth) {
    const float inf = std::numeric_limits<float>::infinity();
    return static_cast<long double>(std::nextafter(got, -inf)) < truth &&
           truth < static_cast<long double>(std::nextafter(got, inf));
}

/// A float evenly spread in [lo, hi] for each of n steps, from a fixed sequence.
class Spread {
  public:
    explicit Spread(std::uint32_t seed) : state_(seed) {}
    float In(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * (static_cast<float>(state_ >> 8) / 16777216.0f);
    }

  private:
    std::uint32_t state_;
};

TEST(PortableMathTest, SinAndCosAreWithinOneUlpOverEveryRange) {
    struct Range {
        float lo, hi;
    };
    // Up to pi/4 needs no reduction; the short reduction reaches 2^19, the bits of 2/pi beyond.
    const Range ranges[] = {{-0.7853f, 0.7853f}, {-10, 10},       {-1000, 1000},  {-524287, 524287},
                            {524288, 1e7f},      {-1e12f, -1e9f}, {1e30f, 3e38f}, {1e-30f, 1e-6f}};
    Spread spread(7);
    for (const Range& r : ranges) {
        SCOPED_TRACE(std::to_string(r.lo) + " to " + std::to_string(r.hi));
        int bad = 0;
        for (int i = 0; i < 4000; ++i) {
            const float x = spread.In(r.lo, r.hi);
            float s = 0, c = 0;
            ef::SinCos(x, s, c);
            const bool ok = withinOneUlp(ef::Sin(x), std::sin(static_cast<long double>(x))) &&
                            withinOneUlp(ef::Cos(x), std::cos(static_cast<long double>(x))) &&
                            bitsOf(s) == bitsOf(ef::Sin(x)) && bitsOf(c) == bitsOf(ef::Cos(x));
            if (!ok && bad++ < 3)
                ADD_FAILURE() << "x = " << x << " (bits " << std::hex << bitsOf(x) << ")";
        }
        EXPECT_EQ(bad, 0);
    }
    // Near whole multiples of pi/2 the reduction cancels most bits: the floats nearest to them.
    for (int k = 1; k < 200000; k += 997) {
        const float x = static_cast<float>(k * 1.5707963267948966);
        EXPECT_TRUE(withinOneUlp(ef::Sin(x), std::sin(static_cast<long double>(x)))) << x;
        EXPECT_TRUE(withinOneUlp(ef::Cos(x), std::cos(static_cast<long double>(x)))) << x;
    }
}

TEST(PortableMathTest, Atan2AsinAndPowAreWithinOneUlp) {
    struct Case {
        const char* what;
        std::function<float(Spread&, float&)> draw;  ///< the second input in the reference
        std::function<float(float, float)> ours;
        std::function<long double(long double, long double)> truth;
    };
    const Case cases[] = {
        {"atan2 near", [](Spread& s, float& x) { return x = s.In(-10, 10), s.In(-10, 10); },
         [](float y, float x) { return ef::Atan2(y, x); },
         [](long double y, long double x) { return std::atan2(y, x); }},
        {"atan2 far apart",
         [](Spread& s, float& x) { return x = s.In(-1e-20f, 1e-20f), s.In(-1e20f, 1e20f); },
         [](float y, float x) { return ef::Atan2(y, x); },
         [](long double y, long double x) { return std::atan2(y, x); }},
        {"asin", [](Spread& s, float& x) { return x = 0, s.In(-1, 1); },
         [](float y, float) { return ef::Asin(y); },
         [](long double y, long double) { return std::asin(y); }},
        {"pow", [](Spread& s, float& x) { return x = s.In(-12, 12), s.In(0, 60); },
         [](float y, float x) { return ef::Pow(y, x); },
         [](long double y, long double x) { return std::pow(y, x); }},
        {"pow of levels",  // what the experience curve asks: a level to a factor
         [](Spread& s, float& x) { return x = s.In(1, 3), std::floor(s.In(1, 200)); },
         [](float y, float x) { return ef::Pow(y, x); },
         [](long double y, long double x) { return std::pow(y, x); }},
    };
    Spread spread(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int bad = 0;
        for (int i = 0; i < 4000; ++i) {
            float x = 0;
            const float y = c.draw(spread, x);
            if (!withinOneUlp(c.ours(y, x), c.truth(y, x)) && bad++ < 3)
                ADD_FAILURE() << "inputs " << y << ", " << x;
        }
        EXPECT_EQ(bad, 0);
    }
}

TEST(PortableMathTest, ZerosInfinitiesAndNanFollowTheCRules) {
    const float inf = std::numeric_limits<float>::infinity(),
                nan = std::numeric_limits<float>::quiet_NaN();
    const float special[] = {0.0f, -0.0f, inf,  -inf,  nan,  1.0f, -1.0f,
                             0.5f, -0.5f, 2.0f, -2.0f, 3.0f, -3.0f};
    // The C library's results here are fixed by the rules, so its double ones are the reference
    // (its float ones are the program's own where Box2D's calls are taken over).
    auto same = [](float ours, float theirs) {
        return (std::isnan(ours) && std::isnan(theirs)) || bitsOf(ours) == bitsOf(theirs);
    };
    for (float a : special) {
        const double d = a;
        EXPECT_TRUE(std::isnan(ef::Sin(a)) == std::isnan(std::sin(d))) << a;
        EXPECT_TRUE(std::isnan(ef::Cos(a)) == std::isnan(std::cos(d))) << a;
        if (a == 0) {
            EXPECT_EQ(bitsOf(ef::Sin(a)), bitsOf(a)) << "sin keeps the zero's sign";
        }
        EXPECT_TRUE(same(ef::Asin(a), static_cast<float>(std::asin(d)))) << a;
        for (float b : special) {
            const double e = b;
            EXPECT_TRUE(same(ef::Atan2(a, b), static_cast<float>(std::atan2(d, e))))
                << "atan2(" << a << ", " << b << ")";
            EXPECT_TRUE(same(ef::Pow(a, b), static_cast<float>(std::pow(d, e))))
                << "pow(" << a << ", " << b << ")";
        }
    }
}

TEST(PortableMathTest, GivesTheseBitsInEveryBuild) {
    // The correctly rounded results, which glibc's or the browser's library (or both) miss for
    // most of these inputs by a unit in the last place.
    struct Case {
        const char* what;
        float result;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {"sin 1", ef::Sin(1.0f), 0x3f576aa4},
        {"cos 1", ef::Cos(1.0f), 0x3f0a5140},
        {"sin -5.36667347", ef::Sin(floatOf(0xc0abbbca)), 0x3f4b21bd},
        {"sin 8.3281498", ef::Sin(floatOf(0x4105401a)), 0x3f63c19a},
        {"cos -2.93984294", ef::Cos(floatOf(0xc03c2663)), 0xbf7acec3},
        {"sin -9.74027443", ef::Sin(floatOf(0xc11bd82a)), 0x3e9ede21},
        {"sin 1e6", ef::Sin(1e6f), 0xbeb33259},
        {"cos 1e30", ef::Cos(1e30f), 0xbf1c9222},
        {"sin -3e38", ef::Sin(-3e38f), 0xbf5ff9c4},
        {"atan2 6.6410532, 9.05528259", ef::Atan2(floatOf(0x40d48382), floatOf(0x4110e270)),
         0x3f21fe3d},
        {"atan2 -7.4908638, -4.25429916", ef::Atan2(floatOf(0xc0efb528), floatOf(0xc0882338)),
         0xc005965d},
        {"asin 0.641662002", ef::Asin(floatOf(0x3f2443f6)), 0x3f325885},
        {"pow 9.75374985, 1.5", ef::Pow(floatOf(0x411c0f5c), 1.5f), 0x41f3b208},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitsOf(c.result), c.bits) << c.what << std::hex << ": got " << bitsOf(c.result);
}

TEST(PortableMathTest, AnAngleMetAgainGivesTheSameBits) {
    // The recent angles are kept by their bits in a few places: an angle met again, one that
    // took its place, its negative and its neighbours must each get their own answer.
    std::vector<float> angles;
    Spread spread(11);
    for (int i = 0; i < 300; ++i) {
        const float a = spread.In(-20, 20);
        angles.insert(angles.end(), {a, -a, std::nextafter(a, 100.0f)});
    }
    struct Answer {
        std::uint32_t sin, cos;
    };
    // Through a volatile, so the compiler cannot fold a second call for an angle into the first.
    auto answer = [](float x) {
        volatile float v = x;
        const float a = v;
        float s = 0, c = 0;
        ef::SinCos(a, s, c);
        EXPECT_EQ(bitsOf(ef::Sin(a)), bitsOf(s)) << a;
        EXPECT_EQ(bitsOf(ef::Cos(a)), bitsOf(c)) << a;
        // Another angle's answer would be off by far more.
        EXPECT_TRUE(withinOneUlp(s, std::sin(static_cast<long double>(a)))) << a;
        EXPECT_TRUE(withinOneUlp(c, std::cos(static_cast<long double>(a)))) << a;
        return Answer{bitsOf(s), bitsOf(c)};
    };
    std::vector<Answer> first;
    for (float a : angles) first.push_back(answer(a));
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < angles.size(); ++k) {
            const std::size_t i = pass == 0 ? angles.size() - 1 - k : (k * 7) % angles.size();
            const Answer again = answer(angles[i]);
            EXPECT_EQ(again.sin, first[i].sin) << angles[i];
            EXPECT_EQ(again.cos, first[i].cos) << angles[i];
        }
}

}  // namespace
