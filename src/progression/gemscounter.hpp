#pragma once
/// The gem wallet.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class Text;
}

class gemscounter : public ef::Script {
  public:
    /// The gem balance; the counter saves it every frame.
    static inline int gemsval = 0;
    /// The label that shows gemsval; none until a counter starts.
    static inline ef::Ref<ef::Text> gems;

    static void ListShared(ef::SharedValues& v) { v(gemsval, gems); }
};
