/*
 * Registers the four hero attack controllers by name and adds each one's facing flag to
 * FacingFlags.
 */
#include "specials/heroattackscripts.hpp"

#include "core/facingflags.hpp"
#include "platform/scriptfactory.hpp"
#include "specials/falmorattack.hpp"
#include "specials/grothanattacks.hpp"
#include "specials/kaelnorattacks.hpp"
#include "specials/qorvikuattack.hpp"

void RegisterHeroAttackScripts() {
    ef::ScriptFactory::Register<kaelnorspecialattacks>("kaelnorspecialattacks");
    // Every controller class has its own static `right`, so a new hero needs both lines: the
    // factory entry and its flag.
    FacingFlags::Add(kaelnorspecialattacks::right);
    ef::ScriptFactory::Register<qorvikuspecialattack>("qorvikuspecialattack");
    FacingFlags::Add(qorvikuspecialattack::right);
    ef::ScriptFactory::Register<grothanspecialattacks>("grothanspecialattacks");
    FacingFlags::Add(grothanspecialattacks::right);
    ef::ScriptFactory::Register<falmorspecialattack>("falmorspecialattack");
    FacingFlags::Add(falmorspecialattack::right);
}
