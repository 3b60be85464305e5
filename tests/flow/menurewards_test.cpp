// The menu's advert rewards: the level map's one-time reward and the free-coins button.
#include <algorithm>

#include "flow/initialise.hpp"
#include "flowtest.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/anim/animator.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "progression/menucoincounter.hpp"

using nlohmann::json;

namespace {

// Tests the two advert rewards of the menu and its interstitial, each from a small JSON scene. A
// test sets the wallets, queues how the next advert ends, calls the script's action and steps so
// that the advert can close; the coins, the log and the scene then show what the close did. The
// map reward is paid once and remembered under this key, where 1 means paid, while the free coins
// come back after a cooldown. Reward sizes are checked as ranges, so later checks compare with the
// sum actually reached.
constexpr const char* kKey = "mapreward1";

// Opens as a reward still on offer, with LevelDo active and LevelDone inactive; a paid reward has
// to swap the two.
json MapReward() {
    const json anim = {{{"type", "Animator"}}};
    json reward = {{"type", "rewardlevelselect"},
                   {"bonusnexttolevelaftercreward", {"BonusA", "BonusB"}},
                   {"videoadnumiswached", kKey},
                   {"levelDo", "LevelDo"},
                   {"levelDone", "LevelDone"}};
    return {
        {"objects",
         {SceneObject("Reward", {reward}), SceneObject("BonusA", anim), SceneObject("BonusB", anim),
          SceneObject("LevelDo"), SceneObject("LevelDone", json::array(), false)}}};
}

// The overlay starts at 0.6 so that the 0 expected after opening must have been set by the script.
// The cooldown is in seconds of game time.
json FreeCoins(double cooldown) {
    json coins = {{"type", "initialise"},
                  {"adsImage", "Overlay"},
                  {"adsbutton", "FreeCoins"},
                  {"adscooldown", cooldown}};
    return {{"objects",
             {SceneObject("Menu", {coins}), SceneObject("FreeCoins", {{{"type", "Button"}}}),
              SceneObject("Overlay", {{{"type", "Image"}, {"fillAmount", 0.6}}})}}};
}

}  // namespace

class MenuRewards : public FlowTest {
  protected:
    // Matches whole lines, not parts of them, and counts from the start of the log, so a test that
    // loops must subtract the count it began with.
    int Count(const std::string& line) const {
        return static_cast<int>(
            std::count_if(log.lines().begin(), log.lines().end(),
                          [&](const ef::LogLine& l) { return l.text == line; }));
    }
    // Needs an object with an Animator, as BonusA and BonusB have in MapReward.
    bool Unlocked(const char* entry) { return Obj(entry)->Get<ef::Animator>()->GetBool("unlock"); }
};

TEST_F(MenuRewards, AWatchedMapRewardPaysUnlocksAndMarksItselfOnce) {
    SetWallets(100, 0);
    Open(MapReward(), 2, "mainmenu");
    ef::Advertisement::QueueOutcome({true, "Net"});
    Call("Reward", "therewardlevelselect");
    Step();
    EXPECT_TRUE(Logged("Closed rewarded from: Net -> Completed True"));
    EXPECT_GE(menucoincounter::coinval - 100, 5);
    EXPECT_LE(menucoincounter::coinval - 100, 49);
    EXPECT_EQ(Count("yes"), 2);
    EXPECT_TRUE(Unlocked("BonusA"));
    EXPECT_TRUE(Unlocked("BonusB"));
    EXPECT_EQ(ef::Prefs::GetInt(kKey, 0), 1);
    EXPECT_FALSE(Active("LevelDo"));
    EXPECT_TRUE(Active("LevelDone"));

    // Watched again: its key is set, so the completion is ignored without a log.
    const int paid = menucoincounter::coinval;
    // A second network name tells this advert's log line apart from the first one, which is still
    // in the log.
    ef::Advertisement::QueueOutcome({true, "Again"});
    Call("Reward", "therewardlevelselect");
    Step();
    EXPECT_EQ(menucoincounter::coinval, paid);
    EXPECT_FALSE(Logged("Closed rewarded from: Again -> Completed True"));
}

// Closing early leaves the key at 0, so the same offer can be taken again in the same scene. The
// wallet starts empty, so the coins at the end are the reward itself.
TEST_F(MenuRewards, AMapRewardClosedEarlyPaysNothingAndStaysOnOffer) {
    SetWallets(0, 0);
    Open(MapReward(), 2, "mainmenu");
    ef::Advertisement::QueueOutcome({false, "Net"});
    Call("Reward", "therewardlevelselect");
    Step();
    EXPECT_TRUE(Logged("Closed rewarded from: Net -> Completed False"));
    EXPECT_EQ(menucoincounter::coinval, 0);
    EXPECT_FALSE(Unlocked("BonusA"));
    EXPECT_EQ(ef::Prefs::GetInt(kKey, 0), 0);
    EXPECT_TRUE(Active("LevelDo"));

    Call("Reward", "therewardlevelselect");  // the default simulated advert is watched
    Step();
    EXPECT_GE(menucoincounter::coinval, 5);
    EXPECT_EQ(ef::Prefs::GetInt(kKey, 0), 1);
}

TEST_F(MenuRewards, AMapRewardPaidInAnEarlierRunShowsDoneWithItsEntriesUnlocked) {
    // Written before the scene opens, since the script must show the paid state and unlock its
    // entries without any call.
    ef::Prefs::SetInt(kKey, 1);
    SetWallets(30, 0);
    Open(MapReward(), 2, "mainmenu");
    EXPECT_FALSE(Active("LevelDo"));
    EXPECT_TRUE(Active("LevelDone"));
    EXPECT_TRUE(Unlocked("BonusA"));
    EXPECT_TRUE(Unlocked("BonusB"));

    Call("Reward", "therewardlevelselect");
    Step();
    EXPECT_EQ(menucoincounter::coinval, 30);
    EXPECT_FALSE(Logged("Closed rewarded from: SimulatedAds -> Completed True"));
}

TEST_F(MenuRewards, AMapRewardWhoseAdvertClosesAfterTheMapHasGoneStillLogsPaysAndMarksItsKey) {
    SetWallets(30, 0);
    Open(MapReward(), 2, "mainmenu");
    // The third value keeps the advert open past the change of scene below, and the eight steps
    // give it time to close.
    ef::Advertisement::QueueOutcome({true, "Net", 5});
    Call("Reward", "therewardlevelselect");
    // Replaces the map with an empty scene while the advert is still open, so paying and marking
    // the key cannot depend on the map's objects.
    Open({{"objects", json::array()}}, 1, "Loading");
    Step(8);
    EXPECT_TRUE(Logged("Closed rewarded from: Net -> Completed True"));
    EXPECT_GE(menucoincounter::coinval - 30, 5);
    EXPECT_LE(menucoincounter::coinval - 30, 49);
    // The coins must have reached the store as well as the counter in memory.
    EXPECT_EQ(ef::Prefs::GetInt("MoneyAmountt", 0), menucoincounter::coinval);
    EXPECT_EQ(ef::Prefs::GetInt(kKey, 0), 1);

    Open(MapReward(), 2, "mainmenu");  // back on the map: shown done
    EXPECT_TRUE(Active("LevelDone"));
}

// Both outcomes start the same cooldown and block the button; only a watched advert pays, taking
// 10 coins to between 15 and 59.
TEST_F(MenuRewards, FreeCoinsPayAWatchedAdvertThenCoolDownEvenIfClosedEarly) {
    struct Case {
        bool completed;
        int minCoins, maxCoins;
    };
    for (Case c : {Case{true, 5, 49}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.completed);
        ef::Advertisement::Reset();
        SetWallets(10, 0);
        Open(FreeCoins(10), 2, "mainmenu");
        EXPECT_FALSE(ef::Advertisement::bannerVisible());
        ef::Image* overlay = Obj("Overlay")->Get<ef::Image>();
        ef::Button* button = Obj("FreeCoins")->Get<ef::Button>();
        EXPECT_EQ(overlay->fillAmount, 0);

        // The first press adds two of these lines and the press during the cooldown one more,
        // which makes the 3 checked later.
        const int logged = Count("reward1");
        ef::Advertisement::QueueOutcome({c.completed, "Net"});
        Call("Menu", "reward");
        EXPECT_EQ(Count("reward1") - logged, 2);
        EXPECT_EQ(overlay->fillAmount, 1);
        Step();
        EXPECT_GE(menucoincounter::coinval - 10, c.minCoins);
        EXPECT_LE(menucoincounter::coinval - 10, c.maxCoins);
        EXPECT_FALSE(button->interactable);

        // During the cooldown a press only logs.
        Call("Menu", "reward");
        Step();
        EXPECT_EQ(Count("reward1") - logged, 3);
        EXPECT_EQ(ef::Advertisement::stats().rewarded, 1);

        StepSeconds(5);
        EXPECT_NEAR(overlay->fillAmount, 0.5f, 0.02f);
        StepSeconds(5.2f);
        EXPECT_EQ(overlay->fillAmount, 0);
        EXPECT_TRUE(button->interactable);
        EXPECT_FALSE(Obj("Menu")->Get<initialise>()->isadscooldown);
    }
}

// The fill must be exactly the same after 120 steps with time stopped. Then 30 of 60 s leave 0.5,
// and the tolerance of 0.01 is 0.6 s, so paused time that was counted would show up here too.
TEST_F(MenuRewards, TheFreeCoinsCooldownStandsStillWhilePaused) {
    Open(FreeCoins(60), 2, "mainmenu");
    Call("Menu", "reward");
    Step();
    const float before = Obj("Overlay")->Get<ef::Image>()->fillAmount;
    ef::Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(Obj("Overlay")->Get<ef::Image>()->fillAmount, before);
    ef::Time::SetTimeScale(1);
    StepSeconds(30);
    EXPECT_NEAR(Obj("Overlay")->Get<ef::Image>()->fillAmount, 0.5f, 0.01f);
}

TEST_F(MenuRewards, TheMenuInterstitialOnlyLogsWhenClosed) {
    Open(FreeCoins(60), 2, "mainmenu");
    SetWallets(7, 0);
    // Even an interstitial reported as completed must leave the 7 coins alone.
    ef::Advertisement::QueueOutcome({true, "Net"});
    Call("Menu", "inter");
    Step();
    EXPECT_TRUE(Logged("Interstitial closed from: Net -> Resume Game "));
    EXPECT_EQ(menucoincounter::coinval, 7);
    EXPECT_EQ(ef::Advertisement::stats().interstitials, 1);
}
