/*
 * Ties each special attack class to the type name the script factory creates it by; the call has
 * to come before any scene data naming these types is loaded.
 */
#include "specials/specialsscripts.hpp"

#include "specials/falmorspecialattack.hpp"
#include "specials/grothanspecialattacks.hpp"
#include "specials/kaelnorspecialattacks.hpp"
#include "specials/qorvikuspecialattack.hpp"
#include "platform/scriptfactory.hpp"

void RegisterSpecialsScripts() {
    ef::ScriptFactory::Register<kaelnorspecialattacks>("kaelnorspecialattacks");
    ef::ScriptFactory::Register<qorvikuspecialattack>("qorvikuspecialattack");
    ef::ScriptFactory::Register<grothanspecialattacks>("grothanspecialattacks");
    ef::ScriptFactory::Register<falmorspecialattack>("falmorspecialattack");
}
