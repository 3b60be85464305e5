/*
 * Ties each enemy script type to the text name it is registered under in the script factory. The
 * strings must keep their exact spelling and letter case, because scene data refers to the scripts
 * by them.
 */
#include "enemies/enemiesscripts.hpp"

#include "enemies/enemy.hpp"
#include "enemies/enemyfollowplayer.hpp"
#include "enemies/enemywave.hpp"
#include "enemies/monsterattack.hpp"
#include "enemies/monsterattackzone.hpp"
#include "enemies/spawnerscaler.hpp"
#include "platform/scriptfactory.hpp"

void RegisterEnemiesScripts() {
    ef::ScriptFactory::Register<Enemy>("Enemy");
    ef::ScriptFactory::Register<enemyfollowplayer>("enemyfollowplayer");
    ef::ScriptFactory::Register<monsterattack>("monsterattack");
    ef::ScriptFactory::Register<monsterattackzone>("monsterattackzone");
    ef::ScriptFactory::Register<enemywave>("enemywave");
    ef::ScriptFactory::Register<spawnerscaler>("spawnerscaler");
}
