/*
 * Registers each player script under its string name with the factory, and adds dash's direction
 * to the shared facing flags.
 */
#include "player/playerscripts.hpp"

#include "core/facingflags.hpp"
#include "platform/scriptfactory.hpp"
#include "player/dash.hpp"
#include "player/dashtwo.hpp"
#include "player/ghost.hpp"
#include "player/playerdammagetoenemy.hpp"
#include "player/playerwalk.hpp"
#include "player/slashmoving.hpp"
#include "player/testps.hpp"

void RegisterPlayerScripts() {
    ef::ScriptFactory::Register<PlayerWalk>("PlayerWalk");
    ef::ScriptFactory::Register<testps>("testps");
    ef::ScriptFactory::Register<slashmoving>("slashmoving");
    ef::ScriptFactory::Register<playerdammagetoenemy>("playerdammagetoenemy");
    ef::ScriptFactory::Register<dash>("dash");
    // PlayerWalk sets the facing flags as it walks, so dash pushes the way the hero goes;
    // dashtwo's own direction is not added.
    FacingFlags::Add(dash::right);
    ef::ScriptFactory::Register<dashtwo>("dashtwo");
    ef::ScriptFactory::Register<Ghost>("Ghost");
}
