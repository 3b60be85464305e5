/*
 * Lays out a boss's attack pattern as data: three distances, exposed as fields, split the range
 * into bands, each tied to a flag and a named state.
 */
#include "bosses/boss1.hpp"

void Boss1::Describe(ef::Describer& d) {
    d.field("distance1", distance1);
    d.field("distance2", distance2);
    d.field("distance3", distance3);
}

// The table points at this boss's own flags and wait, so it must not outlive the boss. With
// distances 2, 5 and 9, a value of 4 lies in the middle band, whose flag attack2 selects the state
// "attack1".
PatternTable Boss1::Table() {
    const auto d1 = static_cast<float>(distance1), d2 = static_cast<float>(distance2),
               d3 = static_cast<float>(distance3);
    // The flags name the range; the clips of this boss are numbered the other way.
    return {
        .bands =
            {{.flag = &attack3, .above = d2, .below = d3, .belowIncluded = true, .log = "d3d2"},
             {.flag = &attack2, .above = d1, .below = d2, .belowIncluded = true, .log = "d2d1"},
             {.flag = &attack1, .below = d1, .belowIncluded = true, .log = "d1"}},
        .strikes = {{.flag = &attack3, .state = "attack2"},
                    {.flag = &attack2, .state = "attack1"},
                    {.flag = &attack1, .state = "attack3"}},
        .clearedAtStart = {&attack1, &attack2, &attack3},
        .clearedWhenNone = {&attack1, &attack2, &attack3},
        .wait = &wait,
        .cooldown = 3.0f,
    };
}
