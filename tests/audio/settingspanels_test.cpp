// The shipped settings panels (main menu and a level's pause panel) under a finger: each slider
// follows a press on it, whatever lies under it, and the mute button says whether it is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/session.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/uirect.hpp"
#include "support/game/gamefixture.hpp"

namespace {

void TapAt(ef::Engine& engine, ef::Vec2 at) {
    ef::Input::PointerDown(1, at);
    engine.RunFrame(1.0f / 60);
    ef::Input::PointerUp(1, at);
    for (int i = 0; i < 5; ++i) engine.RunFrame(1.0f / 60);
}

struct Panel {
    const char* scene;
    std::vector<const char*> opening;  ///< the buttons a player taps to open the panel
};

class SettingsPanels : public ::testing::TestWithParam<Panel> {};

TEST_P(SettingsPanels, SlidersFollowTheFingerAndMuteSaysWhetherItIsOn) {
    const Panel& panel = GetParam();
    GameFixture::ResetGameState();
    ef::Input::Reset();
    const auto data = std::filesystem::temp_directory_path() /
                      (std::string("eightfold-settingspanels-") + panel.scene);
    {
        ef::LogCapture quiet;
        ef::Session session(GameFixture::HeadlessRun(panel.scene, data));
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        ef::Engine& engine = session.engine();
        for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60);
        for (const char* name : panel.opening) {
            const auto at = ef::Button::CenterOf(name);
            ASSERT_TRUE(at) << name;
            TapAt(engine, *at);
        }
        for (const char* name : {"MusicSlider", "EffectsSlider"}) {
            SCOPED_TRACE(name);
            ef::GameObject* o = engine.world().Find(name);
            ASSERT_NE(o, nullptr);
            const ef::ScreenRect r = o->Get<ef::UIRect>()->screenRect();
            // A quarter along the track, and on the track's right end.
            TapAt(engine, {r.x + r.w / 4, r.y + r.h / 2});
            EXPECT_NEAR(o->Get<ef::Slider>()->value(), 0.25f, 0.05f);
            TapAt(engine, {r.x + r.w, r.y + r.h / 2});
            EXPECT_NEAR(o->Get<ef::Slider>()->value(), 1.0f, 0.05f);
        }
        ef::GameObject* mute = engine.world().Find("MuteButton");
        ASSERT_NE(mute, nullptr);
        EXPECT_EQ(mute->Get<ef::Text>()->text(), "MUTE: OFF");
        TapAt(engine, mute->Get<ef::UIRect>()->screenRect().center());
        EXPECT_EQ(mute->Get<ef::Text>()->text(), "MUTE: ON");
    }
    ef::Input::Reset();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SettingsPanels,
                         ::testing::Values(Panel{"mainmenu", {"SettingsButton"}},
                                           Panel{"level3", {"PauseButton", "SettingsButton"}}),
                         [](const ::testing::TestParamInfo<Panel>& info) {
                             return std::string(info.param.scene);
                         });

}  // namespace
