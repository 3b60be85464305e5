#pragma once
/// The gem wallet, on the label that shows it: rebuilt from the store when the counter starts,
/// shown, read back from the label and stored every frame.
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
    /// A counter has read the wallet from the store in this process (see wallets.hpp).
    static inline bool balanceRead = false;

    static void ListShared(ef::SharedValues& v) { v(gemsval, gems, balanceRead); }

    // --- state ---
    int gemsAmount = 0;  ///< the wallet as read back from the label

    void Start() override;
    void Update() override;
};
