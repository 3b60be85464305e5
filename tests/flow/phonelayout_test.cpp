// Every screen a player sees, held against a phone's minimums: on a 915x412 CSS px screen the
// 1280x720 canvas is drawn 412 px high (a scale of 412 / 720), where no text may be under
// 12 CSS px and no touch target under 56 CSS px (9 mm at the 154 CSS px an inch of a 6.5-inch
// phone of that size) either way. Each menu scene and each level's HUD (with every hero's special
// buttons and a full potion bar), and the panels a player opens on them, after a few frames, as
// the report of the frame tells them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/prefkeys.hpp"
#include "platform/input/input.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layoutreport.hpp"
#include "platform/ui/panelstep.hpp"
#include "progression/heroroster.hpp"
#include "support/game/gamefixture.hpp"

namespace {

constexpr float kPhoneScale = 412.0f / 720.0f;
constexpr float kMinTextCss = 12, kMinTargetCss = 56;
constexpr int kPotionKinds = 8;  // assets/resources/Potions

/// A step towards a screen: tap the named button as a finger would, switch an object on (a
/// panel the game opens itself, such as the end of a level), or drop a template in front of the
/// hero (an item an enemy left).
struct Step {
    enum { Tap, Show, Drop } kind;
    const char* what;
};

struct Screen {
    const char* scene;
    const char* name;
    std::vector<Step> steps;
    const char* hero = "kaeln";  ///< whose special buttons the HUD shows
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = [] {
        std::vector<Screen> s = {
            {"opening", "opening", {}},
            {"opening", "opening, story replayed", {{Step::Tap, "StoryButton"}}},
            {"Loading", "loading", {}},
            {"mainmenu", "main menu", {}},
            {"mainmenu", "main menu settings", {{Step::Tap, "SettingsButton"}}},
            {"potionshop", "potion shop", {}},
            {"equipment", "equipment", {}},
            {"levelbonus", "bonus level", {}},
            {"heroshop", "hero shop", {}},
            {"heroshop", "hero shop, next page", {{Step::Tap, "NextButton"}}},
            {"upgrades", "upgrades", {}},
            {"upgrades", "upgrades, abilities", {{Step::Tap, "AbilityTab"}}},
            {"goldshop", "gold shop", {}},
            {"dailyreward", "daily reward", {}},
        };
        // Each hero's special buttons.
        for (const char* hero : heroroster::kNames) s.push_back({"level3", hero, {}, hero});
        for (const char* level : {"level3", "level4", "level5", "level6", "level7"}) {
            s.push_back({level, "HUD", {}});
            s.push_back({level, "pause", {{Step::Tap, "PauseButton"}}});
            s.push_back({level,
                         "pause settings",
                         {{Step::Tap, "PauseButton"}, {Step::Tap, "SettingsButton"}}});
            s.push_back({level,
                         "victory",
                         {{Step::Show, "Canvas/End"}, {Step::Show, "Canvas/End/Victory"}}});
            s.push_back(
                {level, "defeat", {{Step::Show, "Canvas/End"}, {Step::Show, "Canvas/End/Defeat"}}});
            s.push_back({level, "continue", {{Step::Show, "Canvas/Continue"}}});
            s.push_back({level, "a dropped item", {{Step::Drop, "item_ironhelm"}}});
        }
        // Two bosses at once: their bars under the title.
        s.push_back({"level3", "two bosses", {{Step::Drop, "gorrak"}, {Step::Drop, "drevok"}}});
        return s;
    }();
    return screens;
}

class PhoneLayoutTest : public ::testing::TestWithParam<Screen> {};

void TapButton(ef::Engine& engine, const char* name) {
    const auto at = ef::Button::CenterOf(name);
    ASSERT_TRUE(at) << "no button " << name;
    ef::Input::PointerDown(1, *at);
    engine.RunFrame(1.0f / 60);
    ef::Input::PointerUp(1, *at);
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
}

}  // namespace

TEST_P(PhoneLayoutTest, NoTextOrTargetIsTooSmallOnAPhone) {
    const Screen& screen = GetParam();
    GameFixture::ResetGameState();
    ef::Input::Reset();
    // A folder of its own: the cases run side by side under ctest.
    std::string folder = std::string("eightfold-phonelayout-") +
                         testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(folder.begin(), folder.end(), '/', '-');
    const auto data = std::filesystem::temp_directory_path() / folder;
    const ef::LaunchOptions o = GameFixture::HeadlessRun(screen.scene, data);
    std::vector<std::string> problems;
    {
        ef::LogCapture quiet;
        ef::Session session(o);
        ASSERT_TRUE(session.Init());
        heroroster::SetHeroFlags(heroroster::IndexOf(screen.hero));
        heroroster::EquipAtProgramStart();
        // A full potion bar: one of every kind.
        ef::Prefs::SetInt(prefkeys::AddedPotionsCount, kPotionKinds);
        for (int i = 0; i < kPotionKinds; ++i) {
            ef::Prefs::SetInt(prefkeys::AddedPotionID(i), i + 1);
            ef::Prefs::SetInt(prefkeys::AddedPotionCount(i + 1), 3);
        }
        ASSERT_TRUE(session.LoadStartScene()) << screen.scene;
        ef::Engine& engine = session.engine();
        for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60);
        for (const Step& step : screen.steps) {
            if (step.kind == Step::Tap) {
                TapButton(engine, step.what);
            } else if (step.kind == Step::Drop) {
                const ef::GameObject* hero = ef::FindWithTag("Player");
                ASSERT_NE(hero, nullptr);
                const ef::Vec3 at = hero->transform().position() + ef::Vec3(2, 0, 0);
                std::string error;
                const ef::TemplateRef item = ef::Templates::Get(step.what, error);
                ASSERT_TRUE(item) << error;
                ASSERT_NE(ef::Spawn(item, at), nullptr) << step.what;
                for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
            } else {
                ef::GameObject* panel = ef::ObjectAtPath(engine.world(), step.what);
                ASSERT_NE(panel, nullptr) << step.what;
                panel->SetActive(true);
                engine.RunFrame(1.0f / 60);
            }
        }
        problems =
            ef::LayoutReport::Of(engine.world()).Problems(kPhoneScale, kMinTextCss, kMinTargetCss);
    }
    ef::Input::Reset();
    std::filesystem::remove_all(data);
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << screen.scene << " (" << screen.name << "): " << problems.size()
                                  << " too small at 915x412:" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, PhoneLayoutTest, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string n = std::to_string(info.index) + "_" + info.param.scene;
                             for (char c : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });
