/*
 * Makes the progression scripts creatable by the names in scene data and registers the roster's
 * launch choice as a shared value. Nothing is read from the store here; the counters and Player do
 * that in their own Start.
 */
#include "progression/progressionscripts.hpp"

#include "platform/scriptfactory.hpp"
#include "platform/sharedvalues.hpp"
#include "progression/dailyreward.hpp"
#include "progression/gemscounter.hpp"
#include "progression/goldshop.hpp"
#include "progression/heroroster.hpp"
#include "progression/levelexperience.hpp"
#include "progression/menucoincounter.hpp"
#include "progression/player.hpp"
#include "progression/playerlevelview.hpp"
#include "progression/playerselector.hpp"
#include "progression/shopcharacter.hpp"
#include "progression/shopnotice.hpp"
#include "progression/upgrade.hpp"
#include "progression/upgradevantor.hpp"
#include "progression/vantorselector.hpp"

void RegisterProgressionScripts() {
    ef::ScriptFactory::Register<Player>("Player");
    ef::ScriptFactory::Register<LevelExperience>("LevelExperience");
    ef::ScriptFactory::Register<PlayerLevelView>("PlayerLevelView");
    // Both counters keep their balance in static members, so instances of one class on different
    // screens work on the same wallet.
    ef::ScriptFactory::Register<menucoincounter>("menucoincounter");
    ef::ScriptFactory::Register<gemscounter>("gemscounter");
    ef::ScriptFactory::Register<goldshop>("goldshop");
    ef::ScriptFactory::Register<dailyreward>("dailyreward");
    ef::ScriptFactory::Register<shopcharacter>("shopcharacter");
    ef::ScriptFactory::Register<shopnotice>("shopnotice");
    ef::ScriptFactory::Register<playerselector>("playerselector");
    ef::ScriptFactory::Register<vantorselector>("vantorselector");
    ef::ScriptFactory::Register<upgradevantor>("upgradevantor");
    ef::ScriptFactory::Register<upgrade>("upgrade");
    // heroroster is a namespace rather than a script, so none of the script registrations above
    // stands for it and its chosenForRun flag needs this line of its own.
    ef::SharedValues::Register(&heroroster::ListShared);  // the launch choice
}
