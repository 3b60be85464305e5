// The gold and gem wallets: the counters' start and frames, the coins a level hands over through
// "CCoinValue", the gold shop and the daily claim, and changes made while no counter runs.
#include "progression/wallets.hpp"

#include "core/prefkeys.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/ads/dailyrewards.hpp"
#include "platform/ui/text.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"
#include "support/game/flowtest.hpp"

using nlohmann::json;

namespace {

json Counters() {
    return json::array(
        {SceneObject("Gold", {{{"type", "Text"}, {"text", "?"}}, {{"type", "menucoincounter"}}}),
         SceneObject("Gems", {{{"type", "Text"}}, {{"type", "gemscounter"}}})});
}

/// A menu with both counters and the given objects.
json Menu(json objects = json::array()) {
    // One braced object arrives as itself under clang, as a list of one under g++.
    if (objects.is_object()) objects = json::array({std::move(objects)});
    json all = Counters();
    for (auto& o : objects) all.push_back(o);
    return {{"objects", all}};
}

json Offer(int gems, int gold) {
    return SceneObject("Offer", {{{"type", "goldshop"}, {"gemprice", gems}, {"goldearned", gold}}});
}

json Daily() {
    return json::array({SceneObject("Daily", {{{"type", "dailyreward"},
                                               {"goldclaimed", 100},
                                               {"gemclaimed", 5},
                                               {"nexttimer", "Timer"},
                                               {"thisclaimbouton", "Claim"}},
                                              {{"type", "DailyRewardOffer"},
                                               {"claimButton", "Claim"},
                                               {"nextTimer", "Timer"}}}),
                        SceneObject("Claim"), SceneObject("Timer", json::array(), false)});
}

}  // namespace

class Wallets : public FlowTest {
  protected:
    ~Wallets() override { ef::DailyRewards::SetDateSource(nullptr); }
    int Stored(const char* key) const { return ef::Prefs::GetInt(key, -1); }
    std::string Shown(const char* label) { return Obj(label)->Get<ef::Text>()->text(); }
};

TEST_F(Wallets, CountersRebuildFromTheStoreAndPayTheLevelsCoinsInOnce) {
    struct Case {
        const char* what;
        int money, levelCoins, gems;  // stored; -1: absent
        int gold, wantGems;
    };
    const Case cases[] = {
        {"an empty store", -1, -1, -1, 0, 0},
        {"100 gold and 35 coins from the level", 100, 35, 7, 135, 7},
        {"no coins waiting", 250, 0, 0, 250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStore();
        ResetGameState();
        if (c.money >= 0) ef::Prefs::SetInt("MoneyAmountt", c.money);
        if (c.levelCoins >= 0) ef::Prefs::SetInt("CCoinValue", c.levelCoins);
        if (c.gems >= 0) ef::Prefs::SetInt("GemsAmountt", c.gems);
        Open(Menu(), 2, "mainmenu");
        EXPECT_EQ(menucoincounter::coinval, c.gold);
        EXPECT_EQ(Shown("Gold"), std::to_string(c.gold));
        EXPECT_EQ(Shown("Gems"), std::to_string(c.wantGems));
        EXPECT_EQ(Stored("MoneyAmountt"), c.gold);
        EXPECT_EQ(Stored("CCoinValue"), 0);
        EXPECT_EQ(Stored("GemsAmountt"), c.wantGems);

        // Back on a menu: the coins were paid in once, not again.
        Open(Menu(), 2, "mainmenu");
        EXPECT_EQ(menucoincounter::coinval, c.gold);
    }
}

TEST_F(Wallets, TheGoldShopChangesGemsForGoldOnlyWhenTheGemsAreThere) {
    struct Case {
        int gems;
        int wantGems, wantGold;
    };
    for (Case c : {Case{9, 9, 20}, Case{10, 0, 520}, Case{25, 15, 520}}) {
        SCOPED_TRACE(c.gems);
        FreshStore();
        ResetGameState();
        SetWallets(20, c.gems);
        Open(Menu({Offer(10, 500)}), 2, "mainmenu");
        Call("Offer", "buygold");
        EXPECT_EQ(gemscounter::gemsval, c.wantGems);
        EXPECT_EQ(menucoincounter::coinval, c.wantGold);
        Step();
        EXPECT_EQ(Shown("Gold"), std::to_string(c.wantGold));
        EXPECT_EQ(Stored("GemsAmountt"), c.wantGems);
    }
}

TEST_F(Wallets, TheDailyClaimPaysBothAtOnceAndIsOfferedAgainTheNextDay) {
    int today = 20261224;
    ef::DailyRewards::SetDateSource([&] { return today; });
    SetWallets(10, 1);
    Open(Menu(Daily()), 2, "mainmenu");
    EXPECT_TRUE(Active("Claim"));
    EXPECT_FALSE(Active("Timer"));
    Call("Daily", "Claim");
    EXPECT_EQ(menucoincounter::coinval, 110);
    EXPECT_EQ(gemscounter::gemsval, 6);
    EXPECT_FALSE(Active("Claim"));
    EXPECT_TRUE(Active("Timer"));
    Step(3);

    // The same day on a later visit: the timer, no button.
    Open(Menu(Daily()), 2, "mainmenu");
    EXPECT_FALSE(Active("Claim"));
    EXPECT_TRUE(Active("Timer"));
    EXPECT_EQ(menucoincounter::coinval, 110);
    today = 20261225;
    Step();
    EXPECT_TRUE(Active("Claim"));
    Call("Daily", "Claim");
    EXPECT_EQ(menucoincounter::coinval, 210);
    EXPECT_EQ(gemscounter::gemsval, 11);
}

TEST_F(Wallets, ChangesWhileNoCounterRunsAreNotLostWhenOneStarts) {
    // A run that has shown no counter yet: the store holds the wallets, the shared values 0.
    ef::Prefs::SetInt("MoneyAmountt", 300);
    ef::Prefs::SetInt("GemsAmountt", 40);
    ef::Prefs::SetInt("CCoinValue", 12);
    Open({{"objects", {Offer(10, 500), Daily()[0], Daily()[1], Daily()[2]}}}, 2, "mainmenu");
    Call("Offer", "buygold");
    Call("Daily", "Claim");
    EXPECT_EQ(Stored("MoneyAmountt"), 900);
    EXPECT_EQ(Stored("GemsAmountt"), 35);

    // A menu with the counters: everything is there, with the level's coins paid in once.
    Open(Menu(), 2, "mainmenu");
    EXPECT_EQ(Shown("Gold"), "912");
    EXPECT_EQ(Shown("Gems"), "35");

    // Spent on a screen without counters, then a counter again: the change holds.
    Open({{"objects", {Offer(10, 500)}}}, 5, "level5");
    Call("Offer", "buygold");
    AddGold(-2);
    Open(Menu(), 2, "mainmenu");
    EXPECT_EQ(Shown("Gold"), "1410");
    EXPECT_EQ(Shown("Gems"), "25");
}

TEST_F(Wallets, AFreeCoinsAdvertThatClosesAfterItsMenuHasGonePaysIntoTheNextMenu) {
    SetWallets(50, 0);
    json coins = {{"type", "initialise"}};
    Open(Menu({SceneObject("FreeCoins", {coins})}), 2, "mainmenu");
    ef::Advertisement::QueueOutcome({true, "Net", 30});
    Call("FreeCoins", "reward");
    Open({{"objects", json::array()}}, 1, "Loading");
    Step(40);  // closed and paid while no counter runs
    const int paid = menucoincounter::coinval;
    EXPECT_GE(paid - 50, 5);
    Open(Menu(), 2, "mainmenu");
    EXPECT_EQ(Shown("Gold"), std::to_string(paid));
}

// Wallets that no play can make, from a file edited or damaged: the counters start from the
// key's default instead (logged as a data error naming it), and a sum that would pass the
// largest wallet stays there instead of wrapping to a debt.
TEST_F(Wallets, SavedWalletsOutOfRangeReadAsNoneAndSumsSaturate) {
    ef::Prefs::SetInt("MoneyAmountt", 100);
    ef::Prefs::SetInt("CCoinValue", 2147483647);
    ef::Prefs::SetInt("GemsAmountt", -5);
    Open(Menu(), 2, "mainmenu");
    EXPECT_EQ(menucoincounter::coinval, 100);
    EXPECT_EQ(gemscounter::gemsval, 0);
    EXPECT_TRUE(log.contains("data error: saved \"CCoinValue\" = 2147483647", ef::LogLevel::Error));
    EXPECT_TRUE(log.contains("data error: saved \"GemsAmountt\" = -5", ef::LogLevel::Error));

    AddGold(prefkeys::WalletMax);
    AddGold(2147483647);
    EXPECT_EQ(gold(), prefkeys::WalletMax);
    EXPECT_EQ(Stored("MoneyAmountt"), prefkeys::WalletMax);
    AddGems(-2147483647);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(WalletSum(prefkeys::WalletMax, prefkeys::WalletMax), prefkeys::WalletMax);
    EXPECT_EQ(WalletSum(5, -7), 0);
}
