/*
 * Wraps one static 64-bit Mersenne Twister and counts what is taken from it, so a seed and a draw
 * count together name a place in the sequence. Seeding resets both, and every draw or discard
 * moves the generator and the count on by the same amount.
 */
#include "platform/random.hpp"

namespace ef {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(0x5eed);
    return e;
}

void Random::Seed(std::uint64_t seed) {
    engine().seed(seed);
    seed_ = seed;
    draws_ = 0;
}

std::uint64_t Random::seed() { return seed_; }
std::uint64_t Random::draws() { return draws_; }

void Random::Discard(std::uint64_t n) {
    engine().discard(n);
    draws_ += n;
}

std::uint64_t Random::draw() {
    ++draws_;
    return engine()();
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;  // an empty range takes no draw
    return IntFromDraw(lo, hi, draw());
}

float Random::Range(float lo, float hi) { return FloatFromDraw(lo, hi, draw()); }

float Random::Value() { return Range(0.0f, 1.0f); }

int Random::IntFromDraw(int lo, int hi, std::uint64_t draw) {
    if (hi <= lo) return lo;
    // Drawn by hand so the sequence does not depend on the standard library's distributions.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Worked in 64 bits because hi - lo can overflow an int. With lo -2 and hi 3 the span is 5,
    // and a draw of 14 gives -2 + 4 = 2.
    return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

float Random::FloatFromDraw(float lo, float hi, std::uint64_t draw) {
    double u = static_cast<double>(draw >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

}  // namespace ef
