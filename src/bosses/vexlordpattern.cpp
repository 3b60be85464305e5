/*
 * Builds the data tables that tell the base pattern which distance band raises which attack flag
 * and which animation state that flag plays. RangeTable() starts from the parts Common() supplies
 * and adds bands and strikes. Flags go in as pointers to this object's members, so a table must
 * not outlive its boss.
 */
#include "bosses/vexlordpattern.hpp"

void VexlordPattern::Describe(ef::Describer& d) {
    d.field("distance1", distance1);
    d.field("distance2", distance2);
    d.field("distance3", distance3);
    d.field("distance4", distance4);
    d.field("attackwait", attackwait);
}

PatternTable VexlordPattern::Common() {
    return {.clearedAtStart = {&attack1, &attack2},
            .clearedWhenNone = {&attack1},
            .wait = &wait,
            .cooldown = attackwait};
}

PatternTable VexlordPattern::RangeTable(bool bonus) {
    PatternTable t = Common();
    // With edges 2, 5, 9 and 14, a distance of 7 lies in the attack2 band, whose plain strike
    // plays "attack3": flag and state numbers do not match.
    t.bands = {{.flag = &attack1, .above = edge(distance3), .below = edge(distance4)},
               {.flag = &attack2, .above = edge(distance2), .below = edge(distance3)},
               {.flag = &attack3, .above = edge(distance1), .below = edge(distance2)}};
    // Bonus strikes play other clips and leave the hit zones as they are.
    if (bonus)
        t.strikes = {
            {.flag = &attack3, .state = "attack4", .log = "bonus small range", .armsZones = false},
            {.flag = &attack2, .state = "attack5", .log = "bonus medium range", .armsZones = false},
            {.flag = &attack1, .state = "attack6", .log = "bonus big range", .armsZones = false}};
    else
        t.strikes = {{.flag = &attack3, .state = "attack1", .log = "small range"},
                     {.flag = &attack2, .state = "attack3", .log = "medium range"},
                     {.flag = &attack1, .state = "attack2", .log = "big range"}};
    return t;
}
