#include "platform/ads/dailyrewards.hpp"

#include <ctime>

#include "platform/storage/prefstore.hpp"

namespace ef {

int DailyRewards::Today() {
    if (dateSource_) return dateSource_();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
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
