#pragma once
/// A countdown text that, at zero, swaps itself for a claim button. It counts on the physics
/// step, so at time scale 0 it stands still; it starts once, when the script starts, and is
/// not restarted by showing its object again.
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class TextLabel;
}

/// How FormatTime writes a time; stored as an integer in scene data.
enum class CountdownFormatting {
    DaysHoursMinutesSeconds = 0,
    HoursMinutesSeconds = 1,
    MinutesSeconds = 2,
    Seconds = 3
};

class timeroutdelay : public ef::Script {
  public:
    // --- scene data ---
    int countdownFormatting = static_cast<int>(CountdownFormatting::MinutesSeconds);
    bool showMilliseconds = true;   ///< hundredths of a second as a last two-digit field
    double countdownTime = 600;     ///< seconds
    ef::ObjectRef Claimbouton;      ///< shown at the end
    ef::ObjectRef thistimecounter;  ///< the countdown's own object, hidden at the end

    // --- state ---
    ef::TextLabel* countdownText = nullptr;
    double countdownInternal = 0;  ///< seconds left, never below 0
    bool countdownOver = false;

    /// The countdown text of a number of seconds: every field at least two digits, the largest
    /// unit a total that is not wrapped (62:05:50 for 1 h 2 min 5.5 s as minutes and seconds).
    static std::string FormatTime(double time, CountdownFormatting formatting,
                                  bool includeMilliseconds);

    void Start() override;
    void FixedUpdate() override;
    void Describe(ef::Describer& d) override;
};
