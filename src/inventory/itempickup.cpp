/*
 * Turns a tap or a collision with an object tagged Player into one inventory entry. Both go
 * through collect, which raises its flag before storing the item and destroying the object. Pickup
 * called directly bypasses that flag.
 */
#include "inventory/itempickup.hpp"

#include "inventory/theinventorymanager.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"

void ItemPickup::Pickup() {
    // Add ignores a null item, so an empty pickup changes nothing and is logged as "none".
    Theinventorymanager::Registered().Add(Item);
    ef::Log::Info("Pickup: " + (Item ? Item->itemName : std::string("none")));
    ef::Log::Info("Pickup");
}

bool ItemPickup::collect() {
    if (collected_) return false;
    collected_ = true;
    Pickup();
    ef::Destroy(&gameObject());
    return true;
}

void ItemPickup::OnMouseDown() {
    if (collect()) ef::Log::Info("OnMouseDown");
}

void ItemPickup::OnCollisionEnter2D(ef::GameObject& other) {
    if (other.CompareTag("Player")) collect();
}

void ItemPickup::Describe(ef::Describer& d) { d.field("Item", Item); }
