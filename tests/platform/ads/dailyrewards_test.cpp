// The daily claim: once per calendar day, remembered in the store, and the offer on the menu.
#include <gtest/gtest.h>

#include "platform/ads/adscomponents.hpp"
#include "platform/ads/dailyrewards.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/wallclock.hpp"
#include "support/enginefixture.hpp"

namespace {

class DailyRewardsTest : public EngineFixture {
protected:
    DailyRewardsTest() { ef::DailyRewards::SetDateSource([this] { return today; }); }
    ~DailyRewardsTest() override { ef::DailyRewards::SetDateSource(nullptr); }
    int today = 20240229;
};

TEST_F(DailyRewardsTest, OneClaimPerCalendarDay) {
    EXPECT_TRUE(ef::DailyRewards::canClaim());
    EXPECT_TRUE(ef::DailyRewards::Claim());
    EXPECT_EQ(ef::Prefs::GetInt("DailyRewardLastClaimDay", 0), 20240229);
    EXPECT_FALSE(prefs.HasUnsavedChanges());  // a claim is saved at once
    EXPECT_FALSE(ef::DailyRewards::canClaim());
    EXPECT_FALSE(ef::DailyRewards::Claim());

    struct Case {
        int day;
        bool offered;
    };
    // Month and year ends turn the day like any other; a clock set back also counts as a new day.
    for (Case c : {Case{20240229, false}, Case{20240301, true}, Case{20241231, true}, Case{20250101, true},
                   Case{20231115, true}}) {
        today = c.day;
        EXPECT_EQ(ef::DailyRewards::canClaim(), c.offered) << c.day;
        EXPECT_EQ(ef::DailyRewards::Claim(), c.offered) << c.day;
        EXPECT_FALSE(ef::DailyRewards::canClaim()) << c.day;
    }
}

TEST_F(DailyRewardsTest, AClaimStoredBeforeIsKept) {
    ef::Prefs::SetInt("DailyRewardLastClaimDay", 20240229);
    EXPECT_FALSE(ef::DailyRewards::canClaim());
    today = 20240301;
    EXPECT_TRUE(ef::DailyRewards::canClaim());
}

TEST(DailyRewardsClock, TheLocalDateIsAPlausibleYyyymmdd) {
    const int d = ef::DailyRewards::Today();
    EXPECT_GE(d / 10000, 2024);
    EXPECT_TRUE(d / 100 % 100 >= 1 && d / 100 % 100 <= 12) << d;
    EXPECT_TRUE(d % 100 >= 1 && d % 100 <= 31) << d;
}

// A replay pins the clock its run started at, with that run's local lead on UTC, and moves it
// on by the frames it plays: the day is the run's, whatever the machine's clock and zone say.
TEST(DailyRewardsClock, APinnedClockGivesTheRunsLocalDay) {
    struct Case {
        std::int64_t start;  // seconds since 1970, UTC
        int offset;          // the run's local lead on UTC
        double played;       // seconds of the replay played
        int day;
    };
    const std::int64_t newYear2027 = 1798761600;
    for (const Case c : {Case{newYear2027 - 1, 0, 0, 20261231}, Case{newYear2027 - 1, 0, 1, 20270101},
                         Case{newYear2027 + 3600, -2 * 3600, 0, 20261231}, Case{newYear2027 - 3600, 9 * 3600, 0, 20270101},
                         Case{newYear2027 - 30, 0, 29.5, 20261231}, Case{newYear2027 + 86399, 0, 0, 20270101}}) {
        ef::WallClock::Pin(c.start, c.offset);
        ef::WallClock::Advance(c.played);
        EXPECT_EQ(ef::DailyRewards::Today(), c.day) << c.start << " " << c.offset << " " << c.played;
    }
    ef::WallClock::Unpin();
    EXPECT_FALSE(ef::WallClock::pinned());
    EXPECT_GE(ef::DailyRewards::Today() / 10000, 2024);  // the machine's own clock again
}

// The menu's claim button and its "come back tomorrow" timer. The claim action (the game's)
// pays and hides the button; the offer records the claim from that.
class DailyRewardOfferTest : public DailyRewardsTest {
protected:
    DailyRewardOfferTest() {
        if (!ef::ScriptFactory::Has("DailyRewardOffer")) ef::RegisterAdsComponents();
        LoadScene(R"({"objects": [{"name": "Menu", "components": [
            {"type": "DailyRewardOffer", "claimButton": "Menu/Claim", "nextTimer": "Menu/Timer"}],
            "children": [{"name": "Claim"}, {"name": "Timer", "active": false}]}]})");
        button = Obj("Menu/Claim");
        timer = engine.world().Find("Menu")->FindChild("Timer");
    }
    ef::GameObject* button = nullptr;
    ef::GameObject* timer = nullptr;
};

TEST_F(DailyRewardOfferTest, TheButtonIsOfferedUntilClaimedAndAgainTheNextDay) {
    Step();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(timer->activeSelf());

    button->SetActive(false);  // what the claim action does
    timer->SetActive(true);
    Step();
    EXPECT_FALSE(ef::DailyRewards::canClaim());
    Step(10);
    EXPECT_FALSE(button->activeSelf()) << "offered twice on one day";
    EXPECT_TRUE(timer->activeSelf());

    today = 20240301;
    Step();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(timer->activeSelf());
}

TEST_F(DailyRewardOfferTest, AMenuOpenedAfterTodaysClaimShowsTheTimer) {
    ef::DailyRewards::Claim();
    LoadScene(R"({"objects": [{"name": "Menu", "components": [
        {"type": "DailyRewardOffer", "claimButton": "Menu/Claim", "nextTimer": "Menu/Timer"}],
        "children": [{"name": "Claim"}, {"name": "Timer", "active": false}]}]})", "again");
    Step();
    EXPECT_FALSE(engine.world().Find("Menu")->FindChild("Claim")->activeSelf());
    EXPECT_TRUE(engine.world().Find("Menu")->FindChild("Timer")->activeSelf());
}

}  // namespace
