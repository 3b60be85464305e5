/*
 * Logs the rating request and the answer; Rate sets the flag that changes Show's message.
 */
#include "platform/ads/rateus.hpp"

#include "platform/log.hpp"

namespace ef {

void RateUs::Show() { Log::Info(alreadyrate ? "rate us: already rated" : "rate us: asking the player to rate the game"); }

void RateUs::Rate() {
    alreadyrate = true;
    Log::Info("rate us: the player rated the game");
}

}  // namespace ef
