// The countdown text: its four formats, and counting on the physics step until the claim button.
#include "flow/timeroutdelay.hpp"
#include "flowtest.hpp"
#include "platform/time.hpp"
#include "platform/ui/text.hpp"

using nlohmann::json;
using F = CountdownFormatting;

TEST(FormatTime, EachFormatWithAndWithoutHundredths) {
    struct Case {
        double time;
        F format;
        const char* withHundredths;
        const char* without;
    };
    const double oneHourTwoMinutes = 3600 + 2 * 60 + 5.5;
    // Digits are cut, not rounded: 599.98 s reads 09:59:98. The largest unit of a format takes all
    // that is left, so 3725.5 s gives 62 minutes and 100 hours stay 100. 3 days and 25 hours carry
    // over into 4 days and 1 hour. A value outside the enum gives an empty text.
    const Case kCases[] = {
        {oneHourTwoMinutes, F::MinutesSeconds, "62:05:50", "62:05"},  // the total is not wrapped
        {oneHourTwoMinutes, F::HoursMinutesSeconds, "01:02:05:50", "01:02:05"},
        {oneHourTwoMinutes, F::DaysHoursMinutesSeconds, "00:01:02:05:50", "00:01:02:05"},
        {oneHourTwoMinutes, F::Seconds, "3725:50", "3725"},
        {0.57, F::MinutesSeconds, "00:00:56", "00:00"},  // 0.57 * 100 lands just below 57
        {0.0, F::Seconds, "00:00", "00"},
        {86400 * 3 + 3600 * 25.0, F::DaysHoursMinutesSeconds, "04:01:00:00:00", "04:01:00:00"},
        {599.98, F::MinutesSeconds, "09:59:98", "09:59"},
        {100 * 3600.0, F::HoursMinutesSeconds, "100:00:00:00", "100:00:00"},
        {5.5, static_cast<F>(7), "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(timeroutdelay::FormatTime(c.time, c.format, true), c.withHundredths);
        EXPECT_EQ(timeroutdelay::FormatTime(c.time, c.format, false), c.without);
    }
}

class Countdown : public FlowTest {
  protected:
    // The three keys set here win over the caller's. A field left out falls to the component's own
    // default, 600 s for the time. The text "start" lets a test see whether anything has been
    // written.
    timeroutdelay* Load(json fields) {
        fields["type"] = "timeroutdelay";
        fields["Claimbouton"] = "Claim";
        fields["thistimecounter"] = "Counter";
        LoadScene(json{{"objects",
                        {SceneObject("Counter", {{{"type", "Text"}, {"text", "start"}}, fields}),
                         SceneObject("Claim", json::array(), false)}}}
                      .dump());
        return Obj("Counter")->Get<timeroutdelay>();
    }
    std::string Shown() { return Obj("Counter")->Get<ef::Text>()->text(); }
};

TEST_F(Countdown, CountsOnThePhysicsStepFromTheFirstTextToTheClaimButton) {
    timeroutdelay* t = Load(json::object());  // 600 s, minutes and seconds, hundredths
    Step(1, 0.02f);
    EXPECT_EQ(Shown(), "09:59:98");
    int steps = 1;
    // 600 s at 0.02 s a step is 30000 steps. The margin of 2 below allows for rounding in the
    // repeated subtraction, and the cap of 40000 ends a countdown that never reaches 0.
    while (t->countdownInternal > 0 && steps < 40000) {
        Step(1, 0.02f);
        ++steps;
    }
    EXPECT_NEAR(steps, 30000, 2);
    EXPECT_EQ(Shown(), "00:00:00") << "the step that reaches 0 still writes the zero text";
    EXPECT_FALSE(Active("Claim"));
    // The swap to the claim button comes one step after reaching 0, so the zero text is shown
    // first.
    Step(1, 0.02f);
    EXPECT_TRUE(Active("Claim"));
    EXPECT_FALSE(Active("Counter"));
    EXPECT_EQ(LogLines("Countdown has finished running..."), 1);
    // Shown again (by a claim), it stays ended and brings nothing back.
    Obj("Claim")->SetActive(false);
    Obj("Counter")->SetActive(true);
    Step(10, 0.02f);
    EXPECT_FALSE(Active("Claim"));
    EXPECT_EQ(LogLines("Countdown has finished running..."), 1);
}

TEST_F(Countdown, StandsStillAtTimeScaleZeroAndEndsAtOnceWithNoTime) {
    Load({{"countdownTime", 10}, {"countdownFormatting", 3}, {"showMilliseconds", false}});
    Step(1, 0.02f);
    EXPECT_EQ(Shown(), "09");
    ef::Time::SetTimeScale(0);
    // At normal speed these 200 steps would take off 4 s and show 05. The scale is global and must
    // go back to 1 before the next countdown can run.
    Step(200, 0.02f);
    ef::Time::SetTimeScale(1);
    EXPECT_EQ(Shown(), "09");

    Load({{"countdownTime", 0}});
    Step(1, 0.02f);
    EXPECT_EQ(Shown(), "start") << "nothing is written";
    EXPECT_TRUE(Active("Claim"));
}
