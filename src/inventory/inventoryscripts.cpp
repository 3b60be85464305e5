#include "inventory/inventoryscripts.hpp"

#include "inventory/equipitem.hpp"
#include "inventory/theinventorymanager.hpp"
#include "platform/scriptfactory.hpp"

void RegisterInventoryScripts() {
    ef::ScriptFactory::Register<Theinventorymanager>("Theinventorymanager");
    ef::ScriptFactory::Register<equipitem>("equipitem");
}
