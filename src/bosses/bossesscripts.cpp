/*
 * Registers the twelve boss scripts with the script factory, each under a string spelled exactly
 * like its class, lower case included. The headers are needed because each registration names the
 * concrete type.
 */
#include "bosses/bossesscripts.hpp"

#include "bosses/boss1.hpp"
#include "bosses/boss2.hpp"
#include "bosses/bossattack.hpp"
#include "bosses/drevok.hpp"
#include "bosses/horob.hpp"
#include "bosses/saroukhfollowwarning.hpp"
#include "bosses/tovimomwave.hpp"
#include "bosses/vexlord1.hpp"
#include "bosses/vexlord3.hpp"
#include "bosses/vexlord5.hpp"
#include "bosses/vexlord6.hpp"
#include "bosses/yeddinbosstwofollow.hpp"
#include "platform/scriptfactory.hpp"

// BossPattern is left out because its Table is pure virtual and it cannot be created; MinionBurst
// is a plain struct that scripts hold as a field.
void RegisterBossesScripts() {
    ef::ScriptFactory::Register<Boss1>("Boss1");
    ef::ScriptFactory::Register<Boss2>("Boss2");
    ef::ScriptFactory::Register<bossattack>("bossattack");
    ef::ScriptFactory::Register<drevok>("drevok");
    ef::ScriptFactory::Register<vexlord1>("vexlord1");
    ef::ScriptFactory::Register<vexlord3>("vexlord3");
    ef::ScriptFactory::Register<vexlord5>("vexlord5");
    ef::ScriptFactory::Register<vexlord6>("vexlord6");
    ef::ScriptFactory::Register<horob>("horob");
    ef::ScriptFactory::Register<saroukhfollowwarning>("saroukhfollowwarning");
    ef::ScriptFactory::Register<yeddinbosstwofollow>("yeddinbosstwofollow");
    ef::ScriptFactory::Register<tovimomwave>("tovimomwave");
}
