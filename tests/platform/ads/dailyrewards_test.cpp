// The daily claim: once per calendar day, remembered in the store, and the offer on the menu.
#include <gtest/gtest.h>

#include "platform/ads/adscomponents.hpp"
#include "platform/ads/dailyrewards.hpp"
#include "platform/scriptfactory.hpp"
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
