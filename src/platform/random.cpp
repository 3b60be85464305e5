#include "platform/random.hpp"

namespace ef {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(0x5eed);
    return e;
}

void Random::Seed(std::uint64_t seed) { engine().seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Drawn by hand so the sequence does not depend on the standard library's distributions.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(engine()() % span));
}

float Random::Range(float lo, float hi) {
    double u = static_cast<double>(engine()() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace ef
