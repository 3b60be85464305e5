/*
 * Enters this folder's script types in the script factory, each under a string spelled exactly
 * like its class.
 */
#include "potions/potionsscripts.hpp"

#include "platform/scriptfactory.hpp"
#include "potions/gameplayscript.hpp"
#include "potions/inventorymanager.hpp"
#include "potions/potionicon.hpp"
#include "potions/potionprefab.hpp"
#include "potions/potions.hpp"
#include "potions/potiontimers.hpp"
#include "potions/shoppotion.hpp"

// A new script type needs its own entry here, made before the factory is asked for that name.
void RegisterPotionsScripts() {
    ef::ScriptFactory::Register<InventoryManager>("InventoryManager");
    ef::ScriptFactory::Register<GameplayScript>("GameplayScript");
    ef::ScriptFactory::Register<PotionIcon>("PotionIcon");
    ef::ScriptFactory::Register<potionprefab>("potionprefab");
    ef::ScriptFactory::Register<potions>("potions");
    ef::ScriptFactory::Register<PotionTimers>("PotionTimers");
    ef::ScriptFactory::Register<shoppotion>("shoppotion");
}
