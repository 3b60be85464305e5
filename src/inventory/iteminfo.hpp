#pragma once
/// The item data of one inventory entry (on its child "test"), filled by the view and read by
/// the equip action; no behaviour of its own.
#include <string>

#include "inventory/item.hpp"
#include "platform/script.hpp"

class iteminfo : public ef::Script {
  public:
    std::string equipementcategory;
    int equipementlevel = 0, boostvalue = 0, HP = 0, AD = 0, AS = 0, Armor = 0, Crit = 0;
    const Item* item = nullptr;

    /// Copies the definition's values shown on the entry.
    void Fill(const Item& from);
    void Describe(ef::Describer& d) override;
};
