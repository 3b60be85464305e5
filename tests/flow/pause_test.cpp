// Pause: the pause button (and its key) toggles, and a level that loses the window's focus
// comes back paused with its panel up, unless the level is over.
#include "flowtest.hpp"
#include "platform/time.hpp"

using nlohmann::json;

class PauseToggle : public FlowTest {
protected:
    void Load() {
        LoadScene(json{
            {"objects",
             {SceneObject("Canvas",
                          {{{"type", "Pausemenu"}, {"PausePanel", "Panel"}, {"endPanel", "End"}}}),
              SceneObject("Panel", json::array(), false),
              SceneObject("End", json::array(), false)}}}
                      .dump());
        Step();
    }
};

TEST_F(PauseToggle, ToggleAlternatesBetweenPausedAndRunning) {
    Load();
    for (int round = 0; round < 2; ++round) {
        Call("Canvas", "Toggle");
        EXPECT_TRUE(Active("Panel"));
        EXPECT_EQ(ef::Time::timeScale(), 0);
        Call("Canvas", "Toggle");
        EXPECT_FALSE(Active("Panel"));
        EXPECT_EQ(ef::Time::timeScale(), 1);
    }
}

TEST_F(PauseToggle, LosingTheFocusPausesWithThePanelAndRegainingItDoesNotResume) {
    Load();
    engine.FocusChanged(false);
    EXPECT_TRUE(Active("Panel"));
    EXPECT_EQ(ef::Time::timeScale(), 0);
    engine.FocusChanged(true);
    Step();
    EXPECT_TRUE(Active("Panel")) << "the player resumes";
    EXPECT_EQ(ef::Time::timeScale(), 0);
    ef::Time::SetTimeScale(1);
}

TEST_F(PauseToggle, AFinishedLevelThatLosesTheFocusComesBackAsItWas) {
    // The victory panel is up (and the interstitial after it): a pause panel opened now would
    // be found over the victory panel once the player came back and closed the advert.
    Load();
    Obj("End")->SetActive(true);
    engine.FocusChanged(false);
    engine.FocusChanged(true);
    Step();
    EXPECT_FALSE(Active("Panel"));
    EXPECT_EQ(ef::Time::timeScale(), 1);
}
