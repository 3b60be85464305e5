// The loading scene, the level-map entries, the level buttons and the scene buttons.
#include <algorithm>

#include "core/prefkeys.hpp"
#include "flow/loadingbar.hpp"
#include "flow/loadloading.hpp"
#include "flowtest.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/ads/rateus.hpp"
#include "platform/anim/animator.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "progression/menucoincounter.hpp"

using nlohmann::json;

namespace {

// Drives the loading and level-map scripts through small scenes written as JSON: a test opens a
// scene, calls an action by object name or clicks a button, steps the engine, then checks active
// objects, fill amounts, coins and the scenes loaded. Both suite names are aliases of one fixture.
// Much of the input lives outside the scene, in the stored keys, the loading target, the queued
// adverts and the time scale, so each is set before the action or opening that depends on it. A
// test that stops time starts it again before it ends.
json LoadingScene(bool withBar) {
    json loader = {{"type", "loadingbar"}};
    // The Bar object is in the scene either way; leaving out this field is what makes the
    // missing-bar case.
    if (withBar) loader["progressBar"] = "Bar";
    return {{"objects",
             {SceneObject("Bar", {{{"type", "Image"}, {"fillAmount", 0}}}),
              SceneObject("Loader", {loader})}}};
}

/// A level-map entry for level 4 with every object it names; fields override the defaults.
json MapEntry(json fields) {
    json entry = {{"type", "loadloading"},
                  {"levelToCheck", 4},
                  {"loadingimage", "LoadingImage"},
                  {"bar", "LoadingBar"},
                  {"window", "Window"},
                  {"ratemenu", "RateMenu"},
                  {"thisunchainedgameobject", "Unchained"},
                  {"bonusnexttolevel", {"ChainA", "ChainB"}},
                  {"levelDo", "LevelDo"},
                  {"levelDone", "LevelDone"},
                  {"fistlevelchained", "FirstChain"},
                  {"bonusImage", "BonusImage"}};
    // Replaces whole top-level fields and adds new ones such as isbonus; a list given here takes
    // the place of the default list, with no merging.
    entry.update(fields);
    const json anim = {{{"type", "Animator"}}};
    // The starting states are chosen to be changed: the loading objects begin active, the two
    // menus inactive and the overlay at 0.7, so a script that does nothing fails the checks.
    return {{"objects",
             {SceneObject("Entry", {entry}), SceneObject("LoadingImage"), SceneObject("LoadingBar"),
              SceneObject("Window", json::array(), false),
              SceneObject("RateMenu", json::array(), false), SceneObject("Unchained"),
              SceneObject("ChainA", anim), SceneObject("ChainB", anim), SceneObject("LevelDo"),
              SceneObject("LevelDone"), SceneObject("FirstChain", anim),
              SceneObject("BonusImage", {{{"type", "Image"}, {"fillAmount", 0.7}}})}}};
}

}  // namespace

using LoadingBar = FlowTest;

TEST_F(LoadingBar, LoadsTheTargetShowingAtMostHalfTheProgress) {
    loadingbar::targetSceneBuildIndex = 5;
    Open(LoadingScene(true), 1, "Loading");
    EXPECT_TRUE(Logged("Target Scene Build Index: 5"));
    ef::Image* bar = Obj("Bar")->Get<ef::Image>();
    std::vector<float> shown{bar->fillAmount};
    // The bar belongs to the Loading scene, so it is read only while that scene is active. The cap
    // of 60 samples ends the loop if the load never finishes.
    while (engine.scenes().activeSceneName() == "Loading" && shown.size() < 60) {
        shown.push_back(bar->fillAmount);
        Step();
    }
    EXPECT_EQ(Loads(), std::vector<std::string>{"level5"});
    // The highest sample must lie above 0.4 and no higher than 0.5: the lower bound rejects a bar
    // that never moved, the upper one a bar showing the full progress. Equal neighbours pass the
    // sorted check, as the first two samples are both taken before any step.
    EXPECT_GT(*std::max_element(shown.begin(), shown.end()), 0.4f);  // it did show the load
    EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 0.5f);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(Logged("Loading Progress: 0.45"));
}

TEST_F(LoadingBar, WithoutItsBarLogsAnErrorAndStillLoadsTheTarget) {
    loadingbar::targetSceneBuildIndex = 3;
    Open(LoadingScene(false), 1, "Loading");
    EXPECT_TRUE(log.contains("progress image not found", ef::LogLevel::Error));
    EXPECT_TRUE(StepUntilScene("level3"));
}

using LevelMap = FlowTest;

// Each stored value is tried on a fresh store and written before the scene opens. A 2 counts as
// not passed, just like 0 or no key, so a test for non-zero would fail here.
TEST_F(LevelMap, EntryShowsPassedOnlyForTheExactValueOne) {
    struct Case {
        int stored;  // under "Level4Passed"; -1 for none
        bool passed;
    };
    for (Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        FreshStore();
        if (c.stored >= 0) ef::Prefs::SetInt(prefkeys::LevelPassed(4), c.stored);
        Open(MapEntry({{"firstlevel", true}, {"isbonus", true}}), 2, "map");
        EXPECT_FALSE(Active("LoadingImage"));
        EXPECT_FALSE(Active("LoadingBar"));
        EXPECT_EQ(Active("Unchained"), !c.passed);
        EXPECT_EQ(Active("ChainA"), !c.passed);
        EXPECT_EQ(Active("ChainB"), !c.passed);
        EXPECT_EQ(Active("LevelDo"), c.passed);
        EXPECT_EQ(Active("LevelDone"), c.passed);
        // The entry is marked firstlevel, and its chain unlocks whatever the stored value is.
        EXPECT_TRUE(Obj("FirstChain")->Get<ef::Animator>()->GetBool("unlock"));  // passed or not
        EXPECT_EQ(Obj("BonusImage")->Get<ef::Image>()->fillAmount, 0);
    }
}

TEST_F(LevelMap, LoadingsceneGoesThroughTheLoadingSceneToItsLevel) {
    // Starts from a different target, so the 4 checked below can only have come from the entry's
    // levelToCheck.
    loadingbar::targetSceneBuildIndex = 6;
    Open(MapEntry({{"levelToCheck", 4}}), 2, "map");
    Call("Entry", "loadingscene");
    EXPECT_EQ(loadingbar::targetSceneBuildIndex, 4);
    ASSERT_TRUE(StepUntilScene("level4"));
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Loading", "level4"}));
}

// The loading objects must appear at once, even with time stopped, while the load itself waits for
// game time. After the pause, 1.9 s is still too short and 1.9 + 0.2 = 2.1 s is past the two
// seconds.
TEST_F(LevelMap, TomainmenuWaitsTwoSecondsOfGameTime) {
    Open(MapEntry(json::object()), 2, "map");
    ef::Time::SetTimeScale(0);
    Call("Entry", "tomainmenu");
    EXPECT_TRUE(Active("LoadingImage"));
    EXPECT_TRUE(Active("LoadingBar"));
    Step(300, 0.1f);  // 30 s of real time, none of game time
    EXPECT_TRUE(Loads().empty());
    ef::Time::SetTimeScale(1);
    StepSeconds(1.9f);
    EXPECT_TRUE(Loads().empty());
    StepSeconds(0.2f);
    Step();
    EXPECT_EQ(Loads(), std::vector<std::string>{"mainmenu"});
}

TEST_F(LevelMap, WindowAndRateMenuButtons) {
    Open(MapEntry(json::object()), 2, "map");
    Call("Entry", "openwindow");
    EXPECT_TRUE(Active("Window"));
    Call("Entry", "closewindow");
    EXPECT_FALSE(Active("Window"));
    Call("Entry", "setactive");
    EXPECT_TRUE(Active("RateMenu"));
    // Raised between two calls of the same action: the first shows the menu, the second must take
    // it down again, not merely leave it hidden.
    ef::RateUs::alreadyrate = true;
    Call("Entry", "setactive");
    EXPECT_FALSE(Active("RateMenu"));
}

// The cooldown starts with the press, whether or not the advert is watched to its end; only the
// coins depend on that. From 100 coins a watched advert leaves 108 to 114, one closed early leaves
// 100.
TEST_F(LevelMap, BonusPaysAWatchedAdvertOnceAndCoolsDown) {
    struct Case {
        bool completed;
        int minCoins, maxCoins;
    };
    for (Case c : {Case{true, 8, 14}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.completed);
        ef::Advertisement::Reset();
        SetWallets(100, 0);
        Open(MapEntry({{"isbonus", true}, {"bonuscooldown", 10.0}}), 2, "map");
        auto* entry = Obj("Entry")->Get<loadloading>();
        ef::Image* overlay = Obj("BonusImage")->Get<ef::Image>();
        ef::Advertisement::QueueOutcome({c.completed, "Net"});
        Call("Entry", "bonusreward");
        EXPECT_EQ(overlay->fillAmount, 1);
        Step();
        EXPECT_TRUE(Logged(std::string("Closed rewarded from: Net -> Completed ") +
                           (c.completed ? "True" : "False")));
        EXPECT_GE(menucoincounter::coinval - 100, c.minCoins);
        EXPECT_LE(menucoincounter::coinval - 100, c.maxCoins);
        // Only the range of the reward is fixed, so the exact sum is kept to show that the next
        // press adds nothing.
        const int paid = menucoincounter::coinval;

        Call("Entry", "bonusreward");  // during the cooldown: no advert
        Step();
        EXPECT_EQ(ef::Advertisement::stats().rewarded, 1);
        EXPECT_EQ(menucoincounter::coinval, paid);

        StepSeconds(5);
        // Half of the 10 s cooldown is left; the tolerance of 0.02 allows for 0.2 s of stepping.
        // The next 5.2 s bring the total to 10.2 s, past the end.
        EXPECT_NEAR(overlay->fillAmount, 0.5f, 0.02f);
        EXPECT_TRUE(entry->isbonusCooldown);
        StepSeconds(5.2f);
        EXPECT_EQ(overlay->fillAmount, 0);
        EXPECT_FALSE(entry->isbonusCooldown);
        Call("Entry", "bonusreward");
        EXPECT_EQ(ef::Advertisement::stats().rewarded, 2);
        // Lets the second advert close before the next case resets the adverts and the wallets.
        Step();
    }
}

TEST_F(LevelMap, BonusCooldownOfNoLengthIsOverAtOnceEvenPaused) {
    for (double length : {0.0, -5.0}) {
        SCOPED_TRACE(length);
        Open(MapEntry({{"isbonus", true}, {"bonuscooldown", length}}), 2, "map");
        auto* entry = Obj("Entry")->Get<loadloading>();
        // With game time stopped, a cooldown that waited even one tick of it would never end, so
        // zero and negative lengths must finish without waiting.
        ef::Time::SetTimeScale(0);
        Call("Entry", "bonusreward");
        Step(3);
        EXPECT_EQ(Obj("BonusImage")->Get<ef::Image>()->fillAmount, 0);
        EXPECT_FALSE(entry->isbonusCooldown);
        ef::Time::SetTimeScale(1);
    }
}

TEST_F(LevelMap, LevelButtonsFollowLevelAt) {
    struct Case {
        int levelAt;  // -1: never written
        std::vector<bool> shown;
    };
    // Button j shows when j + 3 is at most levelAt: with 5, B0 to B2 stand for 3, 4 and 5 and
    // show, while B3 would need 6. A key never written gives the same result as 3, but a stored 0
    // hides every button.
    const std::vector<Case> cases = {{-1, {true, false, false, false}},
                                     {3, {true, false, false, false}},
                                     {5, {true, true, true, false}},
                                     {9, {true, true, true, true}},
                                     {0, {false, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelAt);
        FreshStore();
        if (c.levelAt >= 0) ef::Prefs::SetInt(prefkeys::levelAt, c.levelAt);
        Open({{"objects",
               {SceneObject("Buttons", {{{"type", "LevelSelection"},
                                         {"lvlButtons", {"B0", "B1", "B2", "B3"}}}}),
                SceneObject("B0"), SceneObject("B1"), SceneObject("B2"), SceneObject("B3")}}},
             2, "map");
        std::vector<bool> shown;
        for (const char* b : {"B0", "B1", "B2", "B3"}) shown.push_back(Active(b));
        EXPECT_EQ(shown, c.shown);
    }
}

// The click finds its action by the names in onClick: object Go, then its ChangeSceneWithButton
// script, then LoadScene with the scene name as argument.
TEST_F(LevelMap, SceneButtonLoadsTheSceneItNames) {
    Open({{"objects",
           {SceneObject("Go", {{{"type", "UIRect"}},
                               {{"type", "ChangeSceneWithButton"}},
                               {{"type", "Button"},
                                {"onClick",
                                 {{{"target", "Go"},
                                   {"script", "ChangeSceneWithButton"},
                                   {"action", "LoadScene"},
                                   {"arg", "mainmenu"}}}}}})}}},
         0, "opening");
    Obj("Go")->Get<ef::Button>()->Click();
    Step();
    EXPECT_EQ(Loads(), std::vector<std::string>{"mainmenu"});
}
