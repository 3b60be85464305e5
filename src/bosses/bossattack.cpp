/*
 * Feeds the shared attack flags into the common pattern, with ranges and cooldown taken from each
 * boss's own scene data. Because the flags are static, a choice made by one boss is played by
 * whichever boss of this kind runs its strike step next. The medium strike leads through
 * StartSummon to the minion burst.
 */
#include "bosses/bossattack.hpp"

#include "platform/world.hpp"

void bossattack::Describe(ef::Describer& d) {
    d.field("distance1", distance1);
    d.field("distance2", distance2);
    d.field("distance3", distance3);
    d.field("attackwait", attackwait);
    d.field("monsterhave2attacks", monsterhave2attacks);
    d.field("monsterhave3attacks", monsterhave3attacks);
    d.field("spawnslaves", spawnslaves);
    slaves.Describe(d);
}

void bossattack::CheckData(std::vector<std::string>& problems) const {
    // The burst's data matters only with spawnslaves on, so a boss without it may leave the lists
    // empty.
    if (spawnslaves) slaves.Check(problems);
}

PatternTable bossattack::Table() {
    // The int distances need a cast because braces reject a narrowing conversion; distance1 is
    // already a float.
    const auto d2 = static_cast<float>(distance2), d3 = static_cast<float>(distance3);
    return {
        .bands = {{.flag = &attack1, .below = distance1, .log = "1"},
                  {.flag = &attack2,
                   .above = distance1,
                   .below = d2,
                   .allowed = monsterhave2attacks,
                   .log = "2"},
                  {.flag = &attack3,
                   .above = d2,
                   .below = d3,
                   .allowed = monsterhave3attacks,
                   .log = "3"}},
        .strikes = {{.flag = &attack1, .state = "attack1"},
                    {.flag = &attack2, .state = "attack2", .summons = true},
                    {.flag = &attack3, .state = "attack3"}},
        .clearedAtStart = {&attack1, &attack2},
        .clearedWhenNone = {&attack1},
        .wait = &wait,
        .cooldown = attackwait,
    };
}

void bossattack::OnDestroy() {
    static ef::ScriptsOf<bossattack> bosses;
    // Bosses already marked for destruction do not count, so when several go together the flags
    // are still cleared.
    for (const bossattack* b : bosses.Get(gameObject().world()))
        if (b != this && !b->gameObject().pendingDestroy()) return;
    attack1 = attack2 = attack3 = false;
}

void bossattack::StartSummon() { StartRoutine(InstantiateObjectsWithDelay()); }

ef::Routine bossattack::InstantiateObjectsWithDelay() {
    // The medium strike's row asks for a summon whatever the scene data says, so the switch is
    // tested here.
    if (!spawnslaves) co_return;
    co_await slaves.Run(&gameObject(), "bossattack");
}
