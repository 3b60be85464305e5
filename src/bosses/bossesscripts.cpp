#include "bosses/bossesscripts.hpp"

#include "bosses/bossattack.hpp"
#include "bosses/horob.hpp"
#include "bosses/vexlord3.hpp"
#include "platform/scriptfactory.hpp"

void RegisterBossesScripts() {
    ef::ScriptFactory::Register<bossattack>("bossattack");
    ef::ScriptFactory::Register<vexlord3>("vexlord3");
    ef::ScriptFactory::Register<horob>("horob");
}
