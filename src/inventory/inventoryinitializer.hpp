#pragma once
/// Starts the full set-up of the registered inventory manager when its scene starts.
#include "platform/script.hpp"

class InventoryInitializer : public ef::Script {
  public:
    void Start() override;
};
