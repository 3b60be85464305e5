#pragma once
/// The gold wallet on the menu screens, on the label that shows it. When it starts it rebuilds
/// the wallet from the store plus the coins of the last level ("CCoinValue", paid in once: it is
/// zeroed); every frame it shows `coinval`, reads the label back and stores what it read.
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
    /// A counter has read the wallet from the store in this process (see wallets.hpp).
    static inline bool balanceRead = false;

    static void ListShared(ef::SharedValues& v) { v(coinval, Coin, balanceRead); }

    // --- state ---
    int moneyAmount = 0;      ///< the wallet as read back from the label
    int gameplaycoinval = 0;  ///< the level coins taken up at start

    void Start() override;
    void Update() override;
};
