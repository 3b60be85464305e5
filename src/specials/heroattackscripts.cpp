#include "specials/heroattackscripts.hpp"

#include "specials/falmorattack.hpp"
#include "specials/grothanattacks.hpp"
#include "specials/kaelnorattacks.hpp"
#include "specials/qorvikuattack.hpp"
#include "platform/scriptfactory.hpp"

void RegisterHeroAttackScripts() {
    ef::ScriptFactory::Register<kaelnorspecialattacks>("kaelnorspecialattacks");
    ef::ScriptFactory::Register<qorvikuspecialattack>("qorvikuspecialattack");
    ef::ScriptFactory::Register<grothanspecialattacks>("grothanspecialattacks");
    ef::ScriptFactory::Register<falmorspecialattack>("falmorspecialattack");
}
