/*
 * Ties the script classes of the flow folder to the names the script factory knows them by, so
 * that scripts can be made from a name instead of a C++ type. Everything happens in one function
 * that holds no state and returns nothing. Each name is a string literal spelled exactly like its
 * class, capitals included. A flow script added later needs both its include and its own line
 * here.
 */
#include "flow/flowscripts.hpp"

#include "flow/adsmanager.hpp"
#include "flow/changescenewithbutton.hpp"
#include "flow/coincounterscript.hpp"
#include "flow/continuetimeleft.hpp"
#include "flow/endbuttons.hpp"
#include "flow/hidebanner.hpp"
#include "flow/initialise.hpp"
#include "flow/levelselection.hpp"
#include "flow/loadingbar.hpp"
#include "flow/loadloading.hpp"
#include "flow/movetonextlevel.hpp"
#include "flow/pausemenu.hpp"
#include "flow/quitbutton.hpp"
#include "flow/savedrunsbutton.hpp"
#include "flow/watchbutton.hpp"
#include "flow/rewardlevelselect.hpp"
#include "flow/savenotice.hpp"
#include "flow/timeroutdelay.hpp"
#include "flow/victorydefeat.hpp"
#include "platform/scriptfactory.hpp"

// The names are plain strings, so renaming a class does not change them, and the compiler will not
// notice a mismatch. The includes supply the full class definitions for the template arguments.
void RegisterFlowScripts() {
    ef::ScriptFactory::Register<endbuttons>("endbuttons");
    ef::ScriptFactory::Register<CoincounterScript>("CoincounterScript");
    ef::ScriptFactory::Register<victorydefeat>("victorydefeat");
    ef::ScriptFactory::Register<loadingbar>("loadingbar");
    ef::ScriptFactory::Register<loadloading>("loadloading");
    ef::ScriptFactory::Register<LevelSelection>("LevelSelection");
    ef::ScriptFactory::Register<ChangeSceneWithButton>("ChangeSceneWithButton");
    ef::ScriptFactory::Register<MoveToNextLevel>("MoveToNextLevel");
    ef::ScriptFactory::Register<Pausemenu>("Pausemenu");
    ef::ScriptFactory::Register<adsmanager>("adsmanager");
    ef::ScriptFactory::Register<hidebanner>("hidebanner");
    ef::ScriptFactory::Register<rewardlevelselect>("rewardlevelselect");
    ef::ScriptFactory::Register<initialise>("initialise");
    ef::ScriptFactory::Register<timeroutdelay>("timeroutdelay");
    ef::ScriptFactory::Register<ContinueTimeLeft>("ContinueTimeLeft");
    ef::ScriptFactory::Register<QuitButton>("QuitButton");
    ef::ScriptFactory::Register<savenotice>("savenotice");
    ef::ScriptFactory::Register<WatchButton>("WatchButton");
    ef::ScriptFactory::Register<SavedRunsButton>("SavedRunsButton");
}
