// The map's own entries, as built from assets/: the endless level is one of them, loaded through
// the loading scene like any level, and the bonus advert beside it says what it pays and pays
// that, staying on the map.
#include <gtest/gtest.h>

#include "flow/loadingbar.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "progression/menucoincounter.hpp"
#include "support/game/gamefixture.hpp"

class MapEntries : public GameFixture {
  protected:
    MapEntries() { engine.scenes().ReadSceneList(); }

    void OpenMap() {
        ASSERT_TRUE(engine.scenes().LoadScene("mainmenu"));
        Step(2);
        ASSERT_EQ(engine.scenes().activeSceneName(), "mainmenu");
    }
    /// Clicks the active, interactable button of that name as a tap would.
    void Tap(const char* name) {
        ASSERT_TRUE(ef::Button::CenterOf(name)) << "no button " << name << " to tap on the map";
        ef::Find(name)->Get<ef::Button>()->Click();
    }
};

TEST_F(MapEntries, TheEndlessEntryLoadsTheEndlessLevelThroughTheLoadingScene) {
    // A first start: nothing passed, only the first level reached; the endless arena is open.
    OpenMap();
    Tap("EndlessButton");
    EXPECT_EQ(loadingbar::targetSceneBuildIndex, engine.scenes().IndexOf("levelbonus"));
    Step();
    EXPECT_EQ(engine.scenes().activeSceneName(), "Loading");
    for (int i = 0; i < 30 && engine.scenes().activeSceneName() != "levelbonus"; ++i) Step();
    EXPECT_EQ(engine.scenes().activeSceneName(), "levelbonus");
}

TEST_F(MapEntries, TheBonusAdvertIsLabelledByWhatItPaysAndPaysItOnTheMap) {
    OpenMap();
    const std::string label = ef::Find("BonusButton")->Get<ef::Text>()->text();
    EXPECT_NE(label.find("+8-14 GOLD"), std::string::npos) << label;
    EXPECT_EQ(label.find("ENDLESS"), std::string::npos) << label;

    SetWallets(50, 0);
    ef::Advertisement::QueueOutcome({true, "Net"});
    Tap("BonusButton");
    Step(3);
    EXPECT_GE(menucoincounter::coinval - 50, 8);
    EXPECT_LE(menucoincounter::coinval - 50, 14);
    EXPECT_EQ(engine.scenes().activeSceneName(), "mainmenu") << "the advert loads no level";
}
