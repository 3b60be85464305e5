#pragma once
/// The item data of one inventory entry (on its child "test"), filled by the view and read by
/// the equip action; no behaviour of its own.
#include "inventory/item.hpp"
#include "platform/script.hpp"

class iteminfo : public ef::Script, public ItemStats {
  public:
    const Item* item = nullptr;

    /// Copies the definition's values shown on the entry.
    void Fill(const Item& from);
    void Describe(ef::Describer& d) override;
};
