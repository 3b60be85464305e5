/*
 * Hands each inventory script class to the script factory together with the text name it is
 * registered under. RegisterGameScripts calls this once, after the engine components.
 */
#include "inventory/inventoryscripts.hpp"

#include "inventory/equipitem.hpp"
#include "inventory/inventoryinitializer.hpp"
#include "inventory/itemcontroller.hpp"
#include "inventory/itemgenerator.hpp"
#include "inventory/iteminfo.hpp"
#include "inventory/itempickup.hpp"
#include "inventory/theinventorymanager.hpp"
#include "platform/scriptfactory.hpp"

void RegisterInventoryScripts() {
    // The name is a separate string, so renaming a class does not change the name it is registered
    // under.
    ef::ScriptFactory::Register<Theinventorymanager>("Theinventorymanager");
    ef::ScriptFactory::Register<equipitem>("equipitem");
    ef::ScriptFactory::Register<iteminfo>("iteminfo");
    ef::ScriptFactory::Register<ItemPickup>("ItemPickup");
    ef::ScriptFactory::Register<InventoryInitializer>("InventoryInitializer");
    ef::ScriptFactory::Register<ItemController>("ItemController");
    ef::ScriptFactory::Register<ItemGenerator>("ItemGenerator");
}
