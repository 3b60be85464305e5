#include "platform/portablemath.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Only operations that IEEE arithmetic fixes to the bit are used below (+ - * / and sqrt rounded
// correctly; floor, frexp, ldexp and fmod exact), which every C library and CPU gives alike; the
// build turns off fused multiply-adds.

namespace ef {
namespace {

constexpr double kPiD = 3.141592653589793;
constexpr double kHalfPiD = 1.5707963267948966;
constexpr double kTwoOverPiD = 0.6366197723675814;

// pi/2 in three parts: the first two of 33 bits, so that n times them is exact for n below 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
// Below this the three parts reduce exactly enough; above, the bits of 2/pi do.
constexpr float kShortReduction = 524288.0f;  // 2^19

// The fraction bits of 2/pi, 32 a word, after a word of zeros (the bits before the point).
constexpr std::uint32_t kTwoOverPiBits[] = {0,          0xa2f9836e, 0x4e441529, 0xfc2757d1,
                                            0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab,
                                            0xdebbc561, 0xb7246e3a};

/// The 32 bits of 2/pi from fraction bit `first` on (1 is the first after the point; bits at 0
/// and before are zero), for `first` from -31.
std::uint32_t twoOverPiBitsFrom(int first) {
    const int i = first + 31;
    const int word = i / 32, shift = i % 32;
    const std::uint64_t high = static_cast<std::uint64_t>(kTwoOverPiBits[word]) << shift;
    const std::uint64_t low = shift ? kTwoOverPiBits[word + 1] >> (32 - shift) : 0;
    return static_cast<std::uint32_t>(high | low);
}

/// |x| = (4k + quarter) pi/2 + r with r in [-pi/4, pi/4] (in double), for finite x >= 0.
double reduceQuarterTurns(float x, int& quarter) {
    if (x < kShortReduction) {
        // Truncation is the floor here (x >= 0) and takes no call into the C library.
        const int whole = static_cast<int>(static_cast<double>(x) * kTwoOverPiD + 0.5);
        const double n = whole;
        quarter = whole & 3;
        return ((static_cast<double>(x) - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    }
    // x = m 2^e with a whole m below 2^24. Bits of 2/pi before fraction bit e - 1 add whole
    // multiples of 4 quarter turns to x 2/pi, so only the 96 from there on count: m times them
    // is x 2/pi modulo 4 in units of 2^-94, the 2 top bits the quarter and the rest the fraction.
    int exponent = 0;
    const double fraction = std::frexp(static_cast<double>(x), &exponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    const int first = exponent - 24 - 1;
    const std::uint64_t w0 = twoOverPiBitsFrom(first), w1 = twoOverPiBitsFrom(first + 32),
                        w2 = twoOverPiBitsFrom(first + 64);
    const std::uint64_t p2 = m * w2;
    const std::uint64_t p1 = m * w1 + (p2 >> 32);
    const std::uint64_t p0 = m * w0 + (p1 >> 32);
    const std::uint32_t top = static_cast<std::uint32_t>(p0), mid = static_cast<std::uint32_t>(p1),
                        low = static_cast<std::uint32_t>(p2);
    quarter = static_cast<int>(top >> 30);
    const std::uint64_t upper = (static_cast<std::uint64_t>(top & 0x3fffffffu) << 32) | mid;
    double turn =
        std::ldexp(static_cast<double>(upper), -62) + std::ldexp(static_cast<double>(low), -94);
    if (turn >= 0.5) turn -= 1, quarter = (quarter + 1) & 3;
    return turn * kHalfPiD;
}

// Taylor series on [-pi/4, pi/4]: the first term left out is below 1e-17 there, a twentieth of
// a double's unit in the last place at 1. The polynomials in z = r^2 go by pairs of terms and
// powers of z (Estrin's way) rather than one term after another: half the chain of
// multiplications and additions that each waits on the last, the most of a sine's time. Every
// float angle gives the same bits as the term-after-term form did (checked over all 2^32).

/// c[0] + c[1] z + ... + c[7] z^7, by pairs.
double polynomial8(double z, const double (&c)[8]) {
    const double z2 = z * z, z4 = z2 * z2;
    const double p01 = c[0] + z * c[1], p23 = c[2] + z * c[3], p45 = c[4] + z * c[5],
                 p67 = c[6] + z * c[7];
    return (p01 + z2 * p23) + z4 * (p45 + z2 * p67);
}

double sinKernel(double r) {
    static constexpr double kTerms[8] = {-0.16666666666666666,   0.008333333333333333,
                                         -0.0001984126984126984, 2.7557319223985893e-06,
                                         -2.505210838544172e-08, 1.6059043836821613e-10,
                                         -7.647163731819816e-13, 2.8114572543455206e-15};
    const double z = r * r;
    return r + r * z * polynomial8(z, kTerms);
}

double cosKernel(double r) {
    static constexpr double kTerms[8] = {-0.5,
                                         0.041666666666666664,
                                         -0.001388888888888889,
                                         2.48015873015873e-05,
                                         -2.755731922398589e-07,
                                         2.08767569878681e-09,
                                         -1.1470745597729725e-11,
                                         4.779477332387385e-14};
    const double z = r * r;
    return 1.0 + z * polynomial8(z, kTerms);
}

/// sin and cos of a finite, nonzero float angle, in double.
SinCosDouble evaluateSinCos(float x) {
    int quarter = 0;
    const double r = reduceQuarterTurns(std::fabs(x), quarter);
    const double sr = sinKernel(r), cr = cosKernel(r);
    // The quarter picks and signs the two without a branch: the quarters of turning bodies'
    // angles come in no order a branch predictor could learn, and a change of sign is exact.
    const bool odd = quarter & 1;
    const double sinSign = (quarter & 2) ? -1.0 : 1.0, cosSign = ((quarter + 1) & 2) ? -1.0 : 1.0;
    const double s = (odd ? cr : sr) * sinSign, c = (odd ? sr : cr) * cosSign;
    return {std::signbit(x) ? -s : s, c};
}

/// The last angles met and their sine and cosine, by the angle's bits: a step turns each body's
/// angle to a rotation several times over (once for every contact it has, and again to move its
/// shapes), so five in six that are not zero were met a moment before. One per thread, so that
/// any thread may ask; bits 0 (the angle 0, answered before the memo) mark an empty place.
struct SinCosMemo {
    static constexpr int kPlacesLog2 = 6;
    struct Place {
        std::uint32_t bits;
        SinCosDouble value;
    };
    Place places[1 << kPlacesLog2];
};
thread_local SinCosMemo sinCosMemo;

}  // namespace

SinCosDouble SinCosOfDouble(float x) {
    // Most angles in play are none at all (every upright body, each step).
    if (x == 0) return {x, 1};
    if (!std::isfinite(x)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    SinCosMemo::Place& place =
        sinCosMemo.places[(bits * 2654435761u) >> (32 - SinCosMemo::kPlacesLog2)];
    if (place.bits != bits) place = {bits, evaluateSinCos(x)};
    return place.value;
}

namespace {

/// atan of t >= 0 (not NaN), in double.
double atanNonNegative(double t) {
    if (t > 1) return kHalfPiD - atanNonNegative(1 / t);
    // Two halvings of the angle, tan(a/2) = t / (1 + sqrt(1 + t^2)), bring t below tan(pi/16),
    // where the series' first term left out is below 1e-19.
    for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
    const double z = t * t;
    double series = 0;
    for (int k = 13; k >= 1; --k) series = (k % 2 ? -1.0 : 1.0) / (2 * k + 1) + z * series;
    return 4 * (t + t * z * series);
}

/// The angle of (x, y) for finite, not both zero x and y, in double.
double angleOf(double y, double x) {
    const double ay = std::fabs(y), ax = std::fabs(x);
    double a = ay <= ax ? atanNonNegative(ay / ax) : kHalfPiD - atanNonNegative(ax / ay);
    if (x < 0) a = kPiD - a;
    return std::copysign(a, y);
}

/// ln x for finite x > 0: x = m 2^k with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m-1)/(m+1)).
double logPositive(double x) {
    int k = 0;
    double m = std::frexp(x, &k);
    if (m < 0.7071067811865476) m *= 2, --k;
    const double s = (m - 1) / (m + 1), z = s * s;
    double series = 0;
    for (int n = 13; n >= 1; --n) series = 1.0 / (2 * n + 1) + z * series;
    return k * 0.6931471805599453 + 2 * (s + s * z * series);
}

/// e^v: v = k ln2 + r with |r| <= ln2/2 (ln2 in two parts, the first exact times k).
double expOf(double v) {
    if (v > 710) return std::numeric_limits<double>::infinity();
    if (v < -746) return 0;
    const double k = std::floor(v / 0.6931471805599453 + 0.5);
    const double r = (v - k * 0x1.62e42fefa38p-1) - k * 5.497923018708371e-14;
    double e = 1;
    for (int n = 17; n >= 1; --n) e = 1 + r * e / n;
    return std::ldexp(e, static_cast<int>(k));
}

bool isOddWhole(float y) { return std::floor(y) == y && std::fmod(y, 2.0f) != 0; }

}  // namespace

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const float pi = static_cast<float>(kPiD);
    if (y == 0) return x > 0 || (x == 0 && !std::signbit(x)) ? y : std::copysign(pi, y);
    if (std::isinf(x) && std::isinf(y))
        return std::copysign(static_cast<float>(x > 0 ? kPiD / 4 : 3 * kPiD / 4), y);
    if (std::isinf(x)) return x > 0 ? std::copysign(0.0f, y) : std::copysign(pi, y);
    if (std::isinf(y) || x == 0) return std::copysign(static_cast<float>(kHalfPiD), y);
    return static_cast<float>(angleOf(y, x));
}

float Asin(float x) {
    if (std::isnan(x)) return x;
    if (std::fabs(x) > 1) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0) return x;
    const double d = x;
    return static_cast<float>(angleOf(d, std::sqrt((1 - d) * (1 + d))));
}

float Pow(float base, float exponent) {
    if (exponent == 0 || base == 1) return 1;
    if (std::isnan(base) || std::isnan(exponent)) return base + exponent;
    const float inf = std::numeric_limits<float>::infinity();
    const bool odd = isOddWhole(exponent);
    if (std::isinf(exponent)) {
        const float a = std::fabs(base);
        if (a == 1) return 1;
        return (a < 1) == (exponent < 0) ? inf : 0.0f;
    }
    if (base == 0) {
        if (exponent < 0) return odd ? std::copysign(inf, base) : inf;
        return odd ? base : 0.0f;
    }
    if (std::isinf(base)) {
        const float magnitude = exponent < 0 ? 0.0f : inf;
        return base < 0 && odd ? -magnitude : magnitude;
    }
    double sign = 1;
    if (base < 0) {
        if (std::floor(exponent) != exponent) return std::numeric_limits<float>::quiet_NaN();
        if (odd) sign = -1;
    }
    return static_cast<float>(sign *
                              expOf(exponent * logPositive(std::fabs(static_cast<double>(base)))));
}

}  // namespace ef
