#pragma once
/// The one process-wide random generator. Seed it (`--seed`) for repeatable runs.
#include <cstdint>
#include <random>

namespace ef {

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// Integer in [lo, hi): the upper end is excluded. Returns lo when hi <= lo.
    static int Range(int lo, int hi);
    /// Float in [lo, hi]: both ends included.
    static float Range(float lo, float hi);
    /// Float in [0, 1].
    static float Value();

private:
    static std::mt19937_64& engine();
};

}  // namespace ef
