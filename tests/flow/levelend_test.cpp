// The level end: next, replay and home, the end panel's texts, the coin counter's hand-over of
// the level's coins, and the adverts object.
#include "core/prefkeys.hpp"
#include "flow/coincounterscript.hpp"
#include "flow/endbuttons.hpp"
#include "flow/loadingbar.hpp"
#include "flow/victorydefeat.hpp"
#include "flowtest.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/scene.hpp"
#include "platform/ui/text.hpp"
#include "player/playerwalk.hpp"

using nlohmann::json;

namespace {

// The preference key given as scenename to both scripts. Their next writes 1 under it, except on
// the last level.
constexpr const char* kLeftKey = "Level4Left";

/// Level 4 with its end panel shown, the in-level coin counter and the victory coin text.
json LevelScene(bool finish) {
    const json text = {{"type", "Text"}};
    // The order matters: the end panel must stay at index 1, since one test switches it off
    // through doc["objects"][1].
    return {{"objects",
             {SceneObject("Spawner"),
              SceneObject("End", {{{"type", "endbuttons"},
                                        {"numscene", 4},
                                        {"wavespawner", "Spawner"},
                                        {"goldearned", "Gold"},
                                        {"expearned", "Exp"}}}),
              SceneObject("Gold", {text}), SceneObject("Exp", {text}),
              SceneObject("Coins", {text, {{"type", "CoincounterScript"}, {"finish", finish}, {"scenename", kLeftKey}}}),
              SceneObject("Victory",
                               {text, {{"type", "victorydefeat"}, {"finish", finish}, {"scenename", kLeftKey}}})}}};
}

std::string TextOf(ef::GameObject* o) { return o->Get<ef::Text>()->text(); }

}  // namespace

using LevelEnd = FlowTest;

TEST_F(LevelEnd, NextPaysTheCoinsAndRaisesLevelAtOnlyWhenGreater) {
    struct Case {
        int levelAt;  // -1: never written
        int after;
    };
    // Victory and Coins carry different scripts, each with its own next, and both must pay the
    // coins and unlock the level alike.
    for (const char* panel : {"Victory", "Coins"}) {
        // Level 4 leads to 5: an unwritten levelAt and a 4 rise to 5, while 5 and 6 stay as they
        // are.
        for (Case c : {Case{-1, 5}, Case{4, 5}, Case{5, 5}, Case{6, 6}}) {
            SCOPED_TRACE(std::string(panel) + " levelAt " + std::to_string(c.levelAt));
            // A new store per case keeps the levelAt, the coins and the kLeftKey mark of the case
            // before from deciding this one.
            FreshStore();
            if (c.levelAt >= 0) ef::Prefs::SetInt(prefkeys::levelAt, c.levelAt);
            Open(LevelScene(false), 4, "level4");
            CoincounterScript::CoinValue = 12;
            Step();  // the counter reads its label back
            // The counter has just written its coins here itself. Zeroing the key makes next the
            // source of the 12 below, and the default of -1 there tells a missing key from a 0.
            ef::Prefs::SetInt(prefkeys::CCoinValue, 0);
            Call(panel, "next");
            EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, -1), 12);
            EXPECT_EQ(ef::Prefs::GetInt(kLeftKey, 0), 1);
            EXPECT_EQ(ef::Prefs::GetInt(prefkeys::levelAt, 0), c.after);
            EXPECT_EQ(loadingbar::targetSceneBuildIndex, 5);
            ASSERT_TRUE(StepUntilScene("level5"));
            EXPECT_EQ(Loads(), (std::vector<std::string>{"Loading", "level5"}));
        }
    }
}

TEST_F(LevelEnd, NextOnTheLastLevelOnlyWritesTheCoins) {
    for (const char* panel : {"Victory", "Coins"}) {
        SCOPED_TRACE(panel);
        FreshStore();  // no coins of an earlier case still waiting
        Open(LevelScene(true), 4, "level4");
        CoincounterScript::CoinValue = 7;
        Step();
        ef::Prefs::SetInt(prefkeys::CCoinValue, 0);
        Call(panel, "next");
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, -1), 7);
        EXPECT_TRUE(Logged("salina"));
        // Ten frames give a load requested by mistake the time to show up in Loads().
        Step(10);
        EXPECT_TRUE(Loads().empty());
        EXPECT_EQ(ef::Prefs::GetInt(kLeftKey, 0), 0);
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::levelAt, 0), 0);
    }
}

TEST_F(LevelEnd, SavecoinbeforeleavingWritesTheLevelsCoins) {
    Open(LevelScene(false), 4, "level4");
    Obj("Coins")->SetActive(false);  // so only the action writes
    CoincounterScript::CoinValue = 9;
    Call("Victory", "savecoinbeforeleaving");
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, 0), 9);
}

TEST_F(LevelEnd, ReplayReloadsItsOwnSceneDirectlyThenShowsAnInterstitial) {
    Open(LevelScene(false), 4, "level4");
    Call("End", "replay");
    // The requested load is carried out during the Step. The list then holds level4 alone, so the
    // Loading scene was not passed through.
    Step();
    EXPECT_EQ(Loads(), std::vector<std::string>{"level4"});
    EXPECT_EQ(ef::Advertisement::stats().interstitials, 1);
    EXPECT_EQ(ef::Advertisement::stats().rewarded, 0);
}

TEST_F(LevelEnd, HomeGoesToTheOpeningThroughTheLoadingScene) {
    // The target is static and may still hold an earlier level. The opening has build index 0, so
    // home must overwrite a 4 or a 7 and cannot rely on finding 0.
    for (int heldBefore : {0, 4, 7}) {
        SCOPED_TRACE(heldBefore);
        ef::Advertisement::Reset();
        loadingbar::targetSceneBuildIndex = heldBefore;
        Open(LevelScene(false), 4, "level4");
        Call("End", "home");
        EXPECT_FALSE(ef::Advertisement::bannerVisible());
        EXPECT_TRUE(Logged("home"));
        ASSERT_TRUE(StepUntilScene("opening"));
        EXPECT_EQ(Loads(), (std::vector<std::string>{"Loading", "opening"}));
    }
}

TEST_F(LevelEnd, PanelShowsTheResultsAndKeepsTheSpawnerOffAfterAVictory) {
    CoincounterScript::CoinValue = 5;  // the counter's start zeroes it: set it afterwards
    PlayerWalk::expkillingmonsters = 340;
    json doc = LevelScene(false);
    doc["objects"][1]["active"] = false;  // the end panel waits, as in play
    Open(doc, 4, "level4");
    EXPECT_EQ(victorydefeat::nextSceneLoad, 0);
    CoincounterScript::CoinValue = 6;
    Step(5);
    EXPECT_TRUE(Active("Spawner"));  // panel hidden: nothing switches the spawner off

    Obj("End")->SetActive(true);
    Step();
    // With the panel shown, both scripts that have a next hold the level after 4.
    EXPECT_EQ(victorydefeat::nextSceneLoad, 5);
    EXPECT_EQ(CoincounterScript::nextSceneLoad, 5);
    EXPECT_EQ(TextOf(Obj("Gold")), "6");
    EXPECT_EQ(TextOf(Obj("Exp")), "340");
    EXPECT_TRUE(Active("Spawner"));  // a defeat: `end` not set

    endbuttons::end = true;
    Step();
    EXPECT_FALSE(Active("Spawner"));
    Obj("Spawner")->SetActive(true);
    Step();
    EXPECT_FALSE(Active("Spawner"));  // every frame, not once
}

TEST_F(LevelEnd, CoinTextsShowTheLevelsCoins) {
    CoincounterScript::CoinValue = 33;
    Open(LevelScene(false), 4, "level4");
    EXPECT_EQ(CoincounterScript::CoinValue, 0);  // a level starts with no coins
    EXPECT_EQ(TextOf(Obj("Victory")), "+0");
    CoincounterScript::CoinValue = 21;
    Step();
    EXPECT_EQ(TextOf(Obj("Coins")), "21");
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, 0), 21);
    // Coins picked up while the victory panel is up are paid and shown.
    EXPECT_EQ(TextOf(Obj("Victory")), "+21");
}

TEST_F(LevelEnd, TheEndPanelShowsTheCoinsAndExperienceOfNowEachTimeItComesUp) {
    json doc = LevelScene(false);
    doc["objects"][1]["active"] = false;
    Open(doc, 4, "level4");
    PlayerWalk::expkillingmonsters = 10;
    Obj("End")->SetActive(true);  // the first defeat, before any coin
    Step();
    EXPECT_EQ(TextOf(Obj("Gold")), "0");
    Obj("End")->SetActive(false);  // a continue: the hero plays on and picks up 20 coins
    CoincounterScript::CoinValue = 20;
    PlayerWalk::expkillingmonsters = 55;
    Step();
    Obj("End")->SetActive(true);  // the second defeat
    Step();
    EXPECT_EQ(TextOf(Obj("Gold")), "20");
    EXPECT_EQ(TextOf(Obj("Exp")), "55");
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, 0), 20);
}

TEST_F(LevelEnd, CoinsNotYetPaidInAreCarriedIntoTheNextLevel) {
    struct Leave {
        const char *object, *action, *arrivesIn;
    };
    // Three ways to leave a level while its 12 coins are still unpaid: the two next actions and a
    // replay.
    for (Leave l : {Leave{"Victory", "next", "level5"}, Leave{"Coins", "next", "level5"},
                    Leave{"End", "replay", "level4"}}) {
        SCOPED_TRACE(std::string(l.object) + " " + l.action);
        FreshStore();
        Open(LevelScene(false), 4, "play");
        CoincounterScript::CoinValue = 12;
        Step();
        Call(l.object, l.action);
        ASSERT_TRUE(StepUntilScene(l.arrivesIn));

        Open(LevelScene(false), 5, "play");  // no menu in between has paid the 12 in
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, 0), 12);
        CoincounterScript::CoinValue = 3;
        // The 12 carried over stay out of CoinValue and are added when the key is written: 12 + 3
        // = 15, while the label shows 3.
        Step();
        EXPECT_EQ(TextOf(Obj("Coins")), "3");  // the counter shows this level's coins only
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, 0), 15);
        for (const char* writer : {"savecoinbeforeleaving", "next"}) {
            // Both writers must put down the full 15, not this level's 3. With the key zeroed
            // first, the carried 12 cannot come from the preference, so they must have been kept
            // since the level opened.
            ef::Prefs::SetInt(prefkeys::CCoinValue, 0);
            Call("Victory", writer);
            EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, 0), 15) << writer;
        }
        // Lets the load requested by next finish before the following case opens its own scene.
        ASSERT_TRUE(StepUntilScene("level5"));
    }
    // Once a menu has paid them in and zeroed the key, a level starts from none.
    ef::Prefs::SetInt(prefkeys::CCoinValue, 0);
    Open(LevelScene(false), 4, "play");
    CoincounterScript::CoinValue = 2;
    Step();
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, -1), 2);
}

TEST_F(LevelEnd, CoinCounterStopsWritingOnceItsLevelIsGone) {
    Open(LevelScene(false), 4, "level4");
    CoincounterScript::CoinValue = 20;
    Step();
    ASSERT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, 0), 20);
    engine.scenes().LoadScene("mainmenu");
    ASSERT_TRUE(StepUntilScene("mainmenu"));
    // A counter that outlived its level would write its 20 back during the five frames below, and
    // the same coins could be paid in twice.
    ef::Prefs::SetInt(prefkeys::CCoinValue, 0);  // the menu wallet has taken the coins
    Step(5);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::CCoinValue, -1), 0);
    EXPECT_EQ(ef::FindObjectOfType<CoincounterScript>(), nullptr);
}

TEST_F(LevelEnd, AdsManagerOutlivesSceneLoadsAndShowinterstDoesNothing) {
    const json opening = {{"objects",
                           {SceneObject("Ads", {{{"type", "adsmanager"}}}),
                            SceneObject("Banner", {{{"type", "hidebanner"}, {"adsu", "Ads"}}})}}};
    Open(opening, 0, "opening");
    Call("Ads", "showinterst");
    engine.scenes().LoadScene("mainmenu");
    ASSERT_TRUE(StepUntilScene("mainmenu"));
    // Ads is kept across the load, while Banner belongs to the opening and goes with it.
    EXPECT_NE(Obj("Ads"), nullptr);
    EXPECT_EQ(Obj("Banner"), nullptr);
    EXPECT_EQ(ef::Advertisement::stats().interstitials, 0);

    // Back to the opening, whose scene brings another one: still only the first is kept.
    ef::GameObject* first = Obj("Ads");
    for (int visit = 0; visit < 2; ++visit) {
        Open(opening, 0, "opening");
        Step();
        int kept = 0;
        // A duplicate on its way out may still be among the roots, so objects marked for
        // destruction are not counted. The bool adds 0 or 1.
        for (ef::GameObject* o : engine.world().roots()) kept += o->name() == "Ads" && !o->pendingDestroy();
        EXPECT_EQ(kept, 1);
        // The pointer must be the same: the newcomer gives way, not the object kept since the
        // first visit.
        EXPECT_EQ(Obj("Ads"), first);
    }
}
