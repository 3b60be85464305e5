/*
 * Looks a hit value up in a fixed table and returns the band of the first row whose path and range
 * both match.
 */
#include "enemies/damageband.hpp"

namespace {

struct Row {
    HitPath path;
    int lo, hi;
    DamageBand band;
};

// Gaps (25, 30, 35 and the ends) are deliberate: those values show no number.
constexpr Row kRows[] = {
    {HitPath::Contact, 21, 24, {1, "dammagetext", 3}},
    {HitPath::Contact, 26, 29, {2, "dammagetext", 3}},
    {HitPath::Contact, 36, 99, {3, "dammagetext", 3}},
    {HitPath::Special, 21, 29, {1, "dammagetext", 3}},
    {HitPath::Special, 31, 34, {2, "dammagetext", 3}},
    {HitPath::Special, 36, 99, {3, "dammagetext", 3}},
    {HitPath::Trigger, 21, 29, {1, "dammagetext", 3}},
    {HitPath::Trigger, 31, 34, {2, "dammagetext2", 4}},
    {HitPath::Trigger, 36, 99, {3, "dammagetext", 5}},
};

}  // namespace

std::optional<DamageBand> PickDamageBand(HitPath path, int value) {
    // A Trigger value of 32 selects template 2 with label "dammagetext2" for 4 s; 100 matches no
    // row and gives nullopt.
    for (const Row& r : kRows)
        if (r.path == path && value >= r.lo && value <= r.hi) return r.band;
    return std::nullopt;
}
