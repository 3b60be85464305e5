#pragma once
/// Holds an item for the scene; no behaviour.
#include "inventory/item.hpp"
#include "platform/script.hpp"

class ItemController : public ef::Script {
  public:
    const ::Item* Item = nullptr;

    void Describe(ef::Describer& d) override { d.field("Item", Item); }
};
