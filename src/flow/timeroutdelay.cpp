/*
 * Counts down in fixed steps and formats what is left. Start copies the configured time,
 * FixedUpdate lowers the copy and writes the text, and the first step that finds it at zero makes
 * the swap.
 */
#include "flow/timeroutdelay.hpp"

#include <cstdio>
#include <initializer_list>

#include "core/uisteps.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/ui/textlabel.hpp"

namespace {
/// "a:b:c" with each field zero-padded to two digits, longer numbers in full.
std::string joined(std::initializer_list<long long> fields) {
    std::string out;
    char buf[32];
    for (long long f : fields) {
        // The width 02 is a minimum, so 125 stays 125. A long long needs at most 20 characters,
        // which fits the buffer.
        std::snprintf(buf, sizeof buf, "%02lld", f);
        if (!out.empty()) out += ':';
        out += buf;
    }
    return out;
}
}  // namespace

std::string timeroutdelay::FormatTime(double time, CountdownFormatting formatting,
                                      bool includeMilliseconds) {
    const long long s = static_cast<long long>(time);
    // Cut off, not rounded: 59.999 s gives 59 seconds and 99 hundredths.
    const long long c = static_cast<long long>(time * 100) % 100;
    // For 93784.5 s: d = 1, hd = 26 - 24 = 2, H = 26, mh = 1563 - 1560 = 3, M = 1563, sm = 4. With
    // hundredths that reads 01:02:03:04:50 in days, 26:03:04:50 in hours and 1563:04:50 in
    // minutes.
    const long long d = s / 86400, hd = s / 3600 - d * 24, H = s / 3600,
                    mh = s / 60 - (s / 3600) * 60, M = s / 60, sm = s % 60;
    switch (formatting) {
        case CountdownFormatting::DaysHoursMinutesSeconds:
            return includeMilliseconds ? joined({d, hd, mh, sm, c}) : joined({d, hd, mh, sm});
        case CountdownFormatting::HoursMinutesSeconds:
            return includeMilliseconds ? joined({H, mh, sm, c}) : joined({H, mh, sm});
        case CountdownFormatting::MinutesSeconds:
            return includeMilliseconds ? joined({M, sm, c}) : joined({M, sm});
        case CountdownFormatting::Seconds:
            return includeMilliseconds ? joined({s, c}) : joined({s});
    }
    // Reached when the integer from scene data matches no enumerator.
    return "";
}

void timeroutdelay::Start() {
    countdownText = GetComponent<ef::TextLabel>();
    countdownInternal = countdownTime;
}

void timeroutdelay::FixedUpdate() {
    if (countdownInternal > 0) {
        countdownInternal -= ef::Time::fixedDeltaTime();
        // The last step usually overshoots; without this the text would show a negative field.
        if (countdownInternal < 0) countdownInternal = 0;
        if (countdownText)
            countdownText->SetText(FormatTime(countdownInternal,
                                              static_cast<CountdownFormatting>(countdownFormatting),
                                              showMilliseconds));
    } else if (!countdownOver) {
        // Keeps the swap to a single run, as later steps still find the time at zero.
        countdownOver = true;
        ef::Log::Info("Countdown has finished running...");
        SetActiveIf(Claimbouton, true);
        SetActiveIf(thistimecounter, false);
    }
}

void timeroutdelay::Describe(ef::Describer& d) {
    d.field("countdownFormatting", countdownFormatting);
    d.field("showMilliseconds", showMilliseconds);
    d.field("countdownTime", countdownTime);
    d.field("Claimbouton", Claimbouton);
    d.field("thistimecounter", thistimecounter);
}
