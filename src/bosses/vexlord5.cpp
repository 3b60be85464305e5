/*
 * Adds a timed fish summon to the shared vexlord pattern. The far strike starts a routine that
 * shows an object, spawns the fish one by one through SpawnEnemy, then hides the object and sets
 * an animator flag.
 */
#include "bosses/vexlord5.hpp"

#include "bosses/summonsteps.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene.hpp"

void vexlord5::Describe(ef::Describer& d) {
    VexlordPattern::Describe(d);
    d.field("spawnfishmonster9arora", spawnfishmonster9arora);
    d.field("count", count);
    d.field("spawnanim", spawnanim);
    d.field("monsterfish", monsterfish);
    d.field("sp", sp);
}

// The effect and the shown object are not required; the code that uses them tests them first.
void vexlord5::CheckData(std::vector<std::string>& problems) const {
    RequireReference(bool(monsterfish), "monsterfish", "a template", problems);
    RequireReference(bool(sp), "sp", "a spawn point", problems);
}

PatternTable vexlord5::Table() {
    PatternTable t = Common();
    t.bands = {{.flag = &attack1, .above = edge(distance3), .below = edge(distance4)},
               {.flag = &attack2, .above = edge(distance2), .below = edge(distance3)}};
    // Flags and clips are crossed: attack2, the nearer band, plays "attack1", and attack1, the
    // farther one, plays "attack2" and summons.
    t.strikes = {{.flag = &attack2, .state = "attack1"},
                 {.flag = &attack1, .state = "attack2", .summons = true}};
    return t;
}

void vexlord5::StartSummon() { StartRoutine(spwnfishmonsters()); }

// With count = 3 the fish come 1, 5 and 9 s after the start and the object is hidden at 19 s, 10 s
// after the last fish. With count = 0 it is hidden at 7 s.
ef::Routine vexlord5::spwnfishmonsters() {
    std::vector<std::string> problems;
    CheckData(problems);
    if (SkipSummon("vexlord5", problems, "fish summons")) co_return;
    if (spawnfishmonster9arora) spawnfishmonster9arora->SetActive(true);
    co_await ef::WaitForSeconds{1.0f};
    for (int i = 0; i < count; ++i) {
        SpawnEnemy();
        co_await ef::WaitForSeconds{4.0f};
    }
    co_await ef::WaitForSeconds{6.0f};
    if (spawnfishmonster9arora) spawnfishmonster9arora->SetActive(false);
    if (anime) anime->SetBool("spwnfish", true);
}

void vexlord5::SpawnEnemy() {
    std::vector<std::string> problems;
    // Checked again for each fish, because sp may have been removed during the waits.
    CheckData(problems);
    if (SkipSummon("vexlord5", problems, "fish")) return;
    const ef::Vec3 at = sp->transform().position(), rot = sp->transform().eulerAngles();
    // Without an effect template the reference is set to null, so the previous fish's effect is
    // not scheduled for destruction again below.
    spawnanimobject = spawnanim ? ef::Spawn(spawnanim, at, rot) : nullptr;
    ef::Spawn(monsterfish, at, rot);
    if (spawnanimobject) ef::Destroy(spawnanimobject.get(), 3.0f);
}
