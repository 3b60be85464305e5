#pragma once
/// The one process-wide random generator. Seed it (`--seed`) for repeatable runs.
#include <cstdint>
#include <random>

namespace ef {

class Random {
public:
    /// Starts the sequence again from seed (the draw count goes back to 0).
    static void Seed(std::uint64_t seed);
    /// The seed of the sequence and the draws taken from it since: where a replay starts from.
    static std::uint64_t seed();
    static std::uint64_t draws();
    /// Skips n draws (a replay catching up with the recorded run).
    static void Discard(std::uint64_t n);
    /// Integer in [lo, hi): the upper end is excluded. Returns lo when hi <= lo.
    static int Range(int lo, int hi);
    /// Float in [lo, hi]: both ends included.
    static float Range(float lo, float hi);
    /// Float in [0, 1].
    static float Value();

    /// What one raw 64-bit draw gives for each kind of range: the draws 0 and UINT64_MAX are
    /// the two ends of a float range, while no draw reaches the top of an integer range.
    static int IntFromDraw(int lo, int hi, std::uint64_t draw);
    static float FloatFromDraw(float lo, float hi, std::uint64_t draw);

private:
    static std::mt19937_64& engine();
    static std::uint64_t draw();
    static inline std::uint64_t seed_ = 0x5eed, draws_ = 0;
};

}  // namespace ef
