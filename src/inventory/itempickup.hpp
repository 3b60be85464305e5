#pragma once
/// A dropped equipment item: the player running into it or tapping it puts its item in the
/// inventory (saved at once) and removes it.
#include "inventory/item.hpp"
#include "platform/script.hpp"

class ItemPickup : public ef::Script {
  public:
    const ::Item* Item = nullptr;  ///< scene data: the item it carries, by id

    /// Adds the item to the registered inventory.
    void Pickup();

    void OnMouseDown() override;
    void OnCollisionEnter2D(ef::GameObject& other) override;
    void Describe(ef::Describer& d) override;

  private:
    /// Adds once and removes the pickup: a tap and a touch in one frame still add one item.
    bool collect();

    bool collected_ = false;
};
