#include "progression/progressionscripts.hpp"

#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"
#include "progression/playerselector.hpp"
#include "progression/upgradevantor.hpp"
#include "progression/vantorselector.hpp"
#include "platform/scriptfactory.hpp"

void RegisterProgressionScripts() {
    ef::ScriptFactory::Register<menucoincounter>("menucoincounter");
    ef::ScriptFactory::Register<gemscounter>("gemscounter");
    ef::ScriptFactory::Register<playerselector>("playerselector");
    ef::ScriptFactory::Register<vantorselector>("vantorselector");
    ef::ScriptFactory::Register<upgradevantor>("upgradevantor");
}
