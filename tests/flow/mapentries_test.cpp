// The map's own entries, as built from assets/: the endless level is one of them, loaded through
// the loading scene like any level, and the bonus advert beside it says what it pays and pays
// that, staying on the map. Under the settings panel the whole map dims, its labels too.
#include <gtest/gtest.h>

#include "flow/loadingbar.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/render/drawlist.hpp"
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

TEST_F(MapEntries, UnderTheSettingsPanelEverythingOfTheMapLiesBelowItsDimming) {
    ef::Prefs::SetInt("levelAt", 5);
    ef::Prefs::SetInt("Level3Passed", 1);  // a passed level: its marks are drawn too
    OpenMap();
    Tap("SettingsButton");
    Step();
    const ef::GameObject* settings = Obj("Canvas/Settings");
    ASSERT_TRUE(settings->activeInHierarchy());
    ef::DrawList dim;
    settings->Get<ef::Image>()->Draw(dim);
    const int dimming = dim.items().at(0).order;
    int drawn = 0;
    engine.world().ForEachScript([&](ef::Script& s) {
        if (!s.isActiveAndEnabled()) return;
        const std::string path = s.gameObject().path();
        if (path.rfind("Canvas/Settings", 0) == 0) return;
        ef::DrawList list;
        s.Draw(list);
        for (const ef::DrawItem& item : list.items()) {
            ++drawn;
            if (item.space != ef::DrawItem::Space::Screen) continue;
            EXPECT_LT(item.order, dimming)
                << path << (item.text.empty() ? "" : ": \"" + item.text + "\"");
        }
    });
    EXPECT_GT(drawn, 50) << "the map, its labels and the menu bar were drawn";
}
