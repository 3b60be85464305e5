/*
 * Picks between a close strike and a far one that also starts a timed summon. The table ties each
 * flag to a distance band and a clip, and the base class calls StartSummon when the far strike
 * plays. The summon keeps what it places in members across its wait.
 */
#include "bosses/boss2.hpp"

#include "bosses/summonsteps.hpp"
#include "platform/scene.hpp"

namespace {
/// The warning and the hands stand on a fixed world height.
constexpr float kGroundY = -4;
}  // namespace

void Boss2::Describe(ef::Describer& d) {
    d.field("distance1", distance1);
    d.field("warning", warning);
    d.field("yeddin", yeddin);
}

void Boss2::CheckData(std::vector<std::string>& problems) const {
    RequireReference(bool(warning), "warning", "a template", problems);
    RequireReference(bool(yeddin), "yeddin", "a template", problems);
}

// With distance1 = 6, a player at 4 raises attack2 and plays boss2attack1, one at 9 raises attack1
// and plays boss2attack2 with the summon, and one at exactly 6 raises neither.
PatternTable Boss2::Table() {
    const auto d1 = static_cast<float>(distance1);
    return {
        .bands = {{.flag = &attack2, .below = d1}, {.flag = &attack1, .above = d1}},
        .strikes = {{.flag = &attack2, .state = "boss2attack1", .log = "attack1"},
                    {.flag = &attack1, .state = "boss2attack2", .log = "attack2", .summons = true}},
        .clearedAtStart = {&attack1, &attack2},
        .clearedWhenNone = {&attack1},
        .wait = &wait,
        .cooldown = 7.5f,
    };
}

void Boss2::StartSummon() { StartRoutine(attackfollow()); }

ef::Routine Boss2::attackfollow() {
    std::vector<std::string> problems;
    CheckData(problems);
    // Targets is found at start and is not scene data, so CheckData does not cover it.
    RequireReference(bool(Targets), "Targets", "the player", problems);
    if (SkipSummon("Boss2", problems, "ground warning")) co_return;
    const ef::Vec3 rot = transform().eulerAngles();
    warningspawner = ef::Spawn(warning, {Targets->transform().position().x, kGroundY, 0}, rot);
    warningtarget = ef::FindWithTag("warning");
    co_await ef::WaitForSeconds{2.5f};
    // The 0.4 s delay keeps the warning in place while its position is read for the hands.
    if (warningspawner) ef::Destroy(warningspawner.get(), 0.4f);
    // The hands come beside the warning; without it there is nowhere to put them.
    if (!warningtarget && SkipSummon("Boss2", {"no object tagged \"warning\""}, "hands")) co_return;
    saroukhspawnerobject =
        ef::Spawn(yeddin, {warningtarget->transform().position().x + 9, kGroundY, 0}, rot);
    if (saroukhspawnerobject) ef::Destroy(saroukhspawnerobject.get(), 4.2f);
}
