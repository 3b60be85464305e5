#pragma once
/// Decides when the daily reward is offered: once per calendar day of the local clock. The day
/// of the last claim is kept in the preference store under "DailyRewardLastClaimDay", as
/// YYYYMMDD.
#include <functional>

namespace ef {

class DailyRewards {
public:
    /// Today's local date as YYYYMMDD.
    using DateSource = std::function<int()>;
    static constexpr const char* kLastClaimKey = "DailyRewardLastClaimDay";

    /// True when no claim was made on today's date.
    static bool canClaim();
    /// Records today's claim and saves the store; false (nothing written) when already claimed.
    static bool Claim();
    static int Today();
    /// Replaces the clock (tests); nullptr goes back to the local clock.
    static void SetDateSource(DateSource source) { dateSource_ = std::move(source); }

private:
    static inline DateSource dateSource_;
};

}  // namespace ef
