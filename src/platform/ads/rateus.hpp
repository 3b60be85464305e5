#pragma once
/// The rate-us popup's shared state. The popup itself is a scene object (see RateUsPopup);
/// `alreadyrate` lives for the process and starts false.
#include "platform/sharedvalues.hpp"

namespace ef {

class RateUs {
  public:
    /// True once the player has rated the game.
    static inline bool alreadyrate = false;
    static void ListShared(SharedValues& v) { v(alreadyrate); }

    /// Asks the player to rate the game. Headless there is nobody to ask: it only logs.
    static void Show();
    /// The player rated: sets `alreadyrate`.
    static void Rate();
};

}  // namespace ef
