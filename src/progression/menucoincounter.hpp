#pragma once
/// The gold wallet on the menu screens.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class Text;
}

class menucoincounter : public ef::Script {
  public:
    /// The gold balance; the counter saves it every frame.
    static inline int coinval = 0;
    /// The label that shows coinval; none until a counter starts.
    static inline ef::Ref<ef::Text> Coin;

    static void ListShared(ef::SharedValues& v) { v(coinval, Coin); }
};
