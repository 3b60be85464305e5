#include "platform/ads/dailyrewards.hpp"

#include "platform/storage/prefstore.hpp"
#include "platform/wallclock.hpp"

namespace ef {

int DailyRewards::Today() {
    if (dateSource_) return dateSource_();
    return WallClock::LocalDate();  // a replay's pinned clock, else the local one
}

// A date that differs either way counts as a new day, so a clock set back does not lock the
// reward until that date comes round again.
bool DailyRewards::canClaim() { return Prefs::GetInt(kLastClaimKey, 0) != Today(); }

bool DailyRewards::Claim() {
    if (!canClaim()) return false;
    Prefs::SetInt(kLastClaimKey, Today());
    Prefs::Save();
    return true;
}

}  // namespace ef
