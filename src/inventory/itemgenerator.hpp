#pragma once
/// Holds a picture list and the folder item definitions come from; no behaviour in play.
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

class ItemGenerator : public ef::Script {
  public:
    ef::ObjectRef spriteArray;  ///< the object holding the picture list
    std::string itemsFolder = "Assets/Items";

    void Describe(ef::Describer& d) override {
        d.field("spriteArray", spriteArray);
        d.field("itemsFolder", itemsFolder);
    }
};
