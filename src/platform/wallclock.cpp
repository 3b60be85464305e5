#include "platform/wallclock.hpp"

#include <cmath>
#include <ctime>

namespace ef {

std::int64_t WallClock::now() {
    if (pinned_) return start_ + static_cast<std::int64_t>(std::floor(elapsed_));
    return static_cast<std::int64_t>(std::time(nullptr));
}

int WallClock::utcOffset() {
    if (pinned_) return offset_;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

int WallClock::LocalDate() {
    // The local date is UTC moved by the offset: the same for a pinned clock on any machine.
    const std::time_t t = static_cast<std::time_t>(now() + utcOffset());
    std::tm d{};
    gmtime_r(&t, &d);
    return (d.tm_year + 1900) * 10000 + (d.tm_mon + 1) * 100 + d.tm_mday;
}

void WallClock::Pin(std::int64_t start, int utcOffset) {
    pinned_ = true;
    start_ = start;
    offset_ = utcOffset;
    elapsed_ = 0;
}

void WallClock::Advance(double seconds) {
    if (pinned_) elapsed_ += seconds;
}

void WallClock::Unpin() {
    pinned_ = false;
    elapsed_ = 0;
}

}  // namespace ef
