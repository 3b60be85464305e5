/*
 * Chooses among three range attacks, with clips that depend on whether the boss is sis or bro. The
 * slash is apart from the strike table: it is an action, started by name, that runs its own short
 * routine.
 */
#include "bosses/vexlord6.hpp"

#include "bosses/summonsteps.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"

void vexlord6::Describe(ef::Describer& d) {
    VexlordPattern::Describe(d);
    d.field("bro", bro);
    d.field("sis", sis);
    d.field("slash", slash);
    d.field("slashT", slashT);
    d.action("zarvikslash", [this] { StartRoutine(zarvikslash()); });
}

void vexlord6::CheckData(std::vector<std::string>& problems) const {
    RequireReference(bool(slash), "slash", "a template", problems);
    RequireReference(bool(slashT), "slashT", "a point", problems);
}

PatternTable vexlord6::Table() {
    PatternTable t = Common();
    t.bands = {{.flag = &attack3, .below = edge(distance2)},
               {.flag = &attack1, .above = edge(distance3), .below = edge(distance4)},
               {.flag = &attack2, .above = edge(distance2), .below = edge(distance3)}};
    // sis decides the clips of the two nearer bands, even when bro is set as well; the far band
    // plays "attack3" for both.
    t.strikes = {{.flag = &attack3, .state = sis ? "attack4" : "attack1"},
                 {.flag = &attack2, .state = sis ? "attack5" : "attack2"},
                 {.flag = &attack1, .state = "attack3"}};
    // With neither set, flags can still be raised but no strike plays.
    t.strikesAtAll = sis || bro;
    return t;
}

ef::Routine vexlord6::zarvikslash() {
    ef::Log::Info("slaash");
    co_await ef::WaitForSeconds{0.3f};
    std::vector<std::string> problems;
    // Checked after the wait, so that slashT is known to exist when its position is read. The
    // slash appears where slashT is by then, turned like the boss.
    CheckData(problems);
    if (SkipSummon("vexlord6", problems, "slash")) co_return;
    slashspawner = ef::Spawn(slash, slashT->transform().position(), transform().eulerAngles());
    if (slashspawner) ef::Destroy(slashspawner.get(), 2.5f);
}
