// The continue bought with a rewarded advert (the handshake with the player controller), and
// pause.
#include "flow/endbuttons.hpp"
#include "flow/loadloading.hpp"
#include "flowtest.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/time.hpp"
#include "player/playerwalk.hpp"

using nlohmann::json;

namespace {

/// A hero without body or animations, the wave spawner's object, its end panel (with
/// endbuttons), the continue panel and bar, a pause menu and a map entry whose tomainmenu gives a
/// timed wait.
json HeroScene() {
    json end = SceneObject("End", {{{"type", "endbuttons"}, {"numscene", 4}, {"wavespawner", "Spawner"}}}, false);
    end["children"] = {SceneObject("Defeat", json::array(), false),
                       SceneObject("Victory", json::array(), false)};
    return {{"objects",
             {SceneObject("Hero", {{{"type", "PlayerWalk"},
                                         {"end", "End"},
                                         {"defeat", "End/Defeat"},
                                         {"victory", "End/Victory"},
                                         {"continuee", "Continue"},
                                         {"continuebar", "ContinueBar"}}}),
              SceneObject("Spawner"), end, SceneObject("Continue", json::array(), false),
              SceneObject("ContinueBar", {{{"type", "Image"}}}),
              SceneObject("Pause", {{{"type", "Pausemenu"}, {"PausePanel", "PausePanel"}}}),
              SceneObject("PausePanel", json::array(), false),
              SceneObject("Entry", {{{"type", "loadloading"}}})}}};
}

class HeroFlow : public FlowTest {
protected:
    void Die() {
        PlayerWalk::currentHealth = 0;
        Step();
    }
    /// Asks for the continue advert with that outcome and lets it close.
    void WatchContinue(bool completed) {
        ef::Advertisement::QueueOutcome({completed, "Net"});
        Call("End", "continuee");
        Step();
    }
};

}  // namespace

using Continue = HeroFlow;

TEST_F(Continue, WatchedAdvertRevivesEvenAfterTheContinueBarRanOut) {
    Open(HeroScene(), 4, "level4");
    Die();
    ASSERT_TRUE(Active("Continue"));
    ASSERT_TRUE(Active("End"));
    Step(250);  // 100 drained at 0.5 a frame
    ASSERT_FALSE(Active("Continue"));
    ASSERT_TRUE(Active("End"));

    const float x = Obj("Hero")->transform().position().x;
    WatchContinue(true);
    EXPECT_TRUE(Logged("Closed rewarded from: Net -> Completed True"));
    EXPECT_EQ(PlayerWalk::currentHealth, 50);
    EXPECT_FALSE(PlayerWalk::desactiverendbar);
    EXPECT_FLOAT_EQ(Obj("Hero")->transform().position().x, x + 8);
    for (const char* panel : {"End", "End/Defeat", "Continue"}) EXPECT_FALSE(Active(panel)) << panel;

    Die();  // a second death in the level: no continue on offer
    EXPECT_TRUE(Active("End"));
    EXPECT_TRUE(Active("End/Defeat"));
    EXPECT_FALSE(Active("Continue"));
}

TEST_F(Continue, AdvertClosedEarlyGrantsNothing) {
    Open(HeroScene(), 4, "level4");
    Die();
    WatchContinue(false);
    EXPECT_TRUE(Logged("Closed rewarded from: Net -> Completed False"));
    EXPECT_FALSE(PlayerWalk::desactiverendbar);
    EXPECT_LE(PlayerWalk::currentHealth, 0);
    EXPECT_TRUE(Active("End"));
    EXPECT_TRUE(Active("Continue"));
}

TEST_F(Continue, AfterAnEarlierLevelsVictoryTheRevivedHeroKeepsItsSpawner) {
    endbuttons::end = true;  // won in an earlier level of this run
    Open(HeroScene(), 4, "level4");
    Die();
    Step(5);  // the end panel is up, and `end` is still set
    EXPECT_TRUE(Active("Spawner"));
    WatchContinue(true);
    ASSERT_FALSE(Active("End"));
    Step(5);
    EXPECT_TRUE(Active("Spawner"));  // the level can still be played and won
    EXPECT_TRUE(endbuttons::end);    // never cleared
}

using Pause = HeroFlow;

TEST_F(Pause, FreezesWaitsButNotPerFrameGauges) {
    Open(HeroScene(), 4, "level4");
    Call("Pause", "Pause");
    EXPECT_TRUE(Active("PausePanel"));
    EXPECT_EQ(ef::Time::timeScale(), 0);
    Call("Entry", "tomainmenu");  // a 2-second wait
    PlayerWalk::currentBreathing = 50;
    Step(100, 0.1f);
    EXPECT_TRUE(Loads().empty());
    EXPECT_NEAR(PlayerWalk::currentBreathing, 50 + 100 * 0.037f, 1e-3f);

    Call("Pause", "Continue");
    EXPECT_FALSE(Active("PausePanel"));
    EXPECT_EQ(ef::Time::timeScale(), 1);
    StepSeconds(2.1f);
    EXPECT_EQ(Loads(), std::vector<std::string>{"mainmenu"});
}

TEST_F(Pause, SettingsStopsTimeWithoutThePausePanel) {
    Open(HeroScene(), 4, "level4");
    Call("Pause", "Seetings");
    EXPECT_EQ(ef::Time::timeScale(), 0);
    EXPECT_FALSE(Active("PausePanel"));
}
