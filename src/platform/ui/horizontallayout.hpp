#pragma once
/// Lays the UI children of its object out in a row from the left edge, in child order, each
/// centred on the row's height; inactive children and children being removed take no place, so
/// a row closes up when one of its buttons goes. Runs after every Update, before drawing.
#include "platform/script.hpp"

namespace ef {

class HorizontalLayout : public Script {
  public:
    float padding = 0;  ///< logical pixels before the first child
    float spacing = 0;  ///< logical pixels between children

    /// Places the children now (also done every LateUpdate).
    void Arrange();

    void LateUpdate() override { Arrange(); }
    void Describe(Describer& d) override;
};

}  // namespace ef
