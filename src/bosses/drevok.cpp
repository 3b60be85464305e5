/*
 * Maps five consecutive distance bands to five clips, with the cooldown read from scene data. The
 * base class does the choosing and striking, and no strike here starts a summon.
 */
#include "bosses/drevok.hpp"

void drevok::Describe(ef::Describer& d) {
    d.field("distance1", distance1);
    d.field("distance2", distance2);
    d.field("distance3", distance3);
    d.field("distance4", distance4);
    d.field("distance5", distance5);
    d.field("attackwait", attackwait);
}

PatternTable drevok::Table() {
    // Each edge closes one band and opens the next, so the distances must rise: if distance3 is
    // not above distance2, attack3 can never be chosen. With 2, 4, 6, 8 and 10, a player at 5 gets
    // attack3, while one at exactly 4 or beyond 10 gets nothing.
    const float e[] = {static_cast<float>(distance1), static_cast<float>(distance2),
                       static_cast<float>(distance3), static_cast<float>(distance4),
                       static_cast<float>(distance5)};
    return {
        .bands = {{.flag = &attack1, .below = e[0]},
                  {.flag = &attack2, .above = e[0], .below = e[1]},
                  {.flag = &attack3, .above = e[1], .below = e[2]},
                  {.flag = &attack4, .above = e[2], .below = e[3]},
                  {.flag = &attack5, .above = e[3], .below = e[4]}},
        .strikes = {{.flag = &attack1, .state = "attack1"},
                    {.flag = &attack2, .state = "attack2"},
                    {.flag = &attack3, .state = "attack3"},
                    {.flag = &attack4, .state = "attack4"},
                    {.flag = &attack5, .state = "attack5"}},
        .clearedAtStart = {&attack1, &attack2},
        .clearedWhenNone = {&attack1},
        .wait = &wait,
        .cooldown = attackwait,
    };
}
