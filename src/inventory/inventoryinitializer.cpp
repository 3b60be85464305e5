/*
 * Asks the current inventory manager, if there is one, to run its one-time Initialize.
 */
#include "inventory/inventoryinitializer.hpp"

#include "inventory/theinventorymanager.hpp"
#include "platform/log.hpp"

void InventoryInitializer::Start() {
    if (Theinventorymanager::Instance) Theinventorymanager::Instance->Initialize();
    ef::Log::Info("InventoryInitializer: Inventory initialization triggered.");
}
