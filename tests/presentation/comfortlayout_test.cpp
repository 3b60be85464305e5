// The comfort settings where they act. The HUD of every level, with every hero's special buttons
// and a full potion bar, holds in every combination of the settings at 1280x720: no button
// off the screen, no touch area reaching into another, every target still a phone's minimum.
// The settings panel's buttons step the settings, change the file and the HUD behind the pause
// panel at once; the layout goes back exactly when the settings do.
#include "presentation/comfortlayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/prefkeys.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvasgroup.hpp"
#include "platform/ui/layoutreport.hpp"
#include "platform/ui/textlabel.hpp"
#include "platform/world.hpp"
#include "progression/heroroster.hpp"
#include "support/game/gamefixture.hpp"

namespace {

constexpr float kPhoneScale = 412.0f / 720.0f;
constexpr float kMinTextCss = 12, kMinTargetCss = 56;
constexpr int kPotionKinds = 8;  // assets/resources/Potions

std::filesystem::path DataFor(const std::string& name) {
    std::string folder = "eightfold-comfort-" + name;
    std::replace(folder.begin(), folder.end(), '/', '-');
    return std::filesystem::temp_directory_path() / folder;
}

/// A level's session with a hero and a full potion bar, run until the HUD has settled.
struct LevelRun {
    ef::LogCapture quiet;
    ef::Session session;

    LevelRun(const std::string& level, const std::filesystem::path& data)
        : session(GameFixture::HeadlessRun(level, data)) {}

    /// Starts the level; with `potions` one of every kind in the bar.
    bool Start(const char* hero, bool potions = true) {
        if (!session.Init()) return false;
        heroroster::SetHeroFlags(heroroster::IndexOf(hero));
        heroroster::EquipAtProgramStart();
        if (potions) ef::Prefs::SetInt(prefkeys::AddedPotionsCount, kPotionKinds);
        for (int i = 0; i < kPotionKinds && potions; ++i) {
            ef::Prefs::SetInt(prefkeys::AddedPotionID(i), i + 1);
            ef::Prefs::SetInt(prefkeys::AddedPotionCount(i + 1), 3);
        }
        if (!session.LoadStartScene()) return false;
        Frames(30);
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session.engine().RunFrame(1.0f / 60);
    }
    void Tap(const char* name) {
        const auto at = ef::Button::CenterOf(name);
        ASSERT_TRUE(at) << "no button " << name;
        ef::Input::PointerDown(1, *at);
        Frames(1);
        ef::Input::PointerUp(1, *at);
        Frames(2);
    }
};

/// What breaks the layout now: buttons off the screen or reaching into another's touch area,
/// and what the phone's minimums find too small.
std::vector<std::string> LayoutFaults(const ef::World& world) {
    std::vector<std::string> faults =
        ef::LayoutReport::Of(world).Problems(kPhoneScale, kMinTextCss, kMinTargetCss);
    std::vector<const ef::Button*> live;
    world.ForEachScript([&](ef::Script& s) {
        auto* b = dynamic_cast<const ef::Button*>(&s);
        if (b && b->isActiveAndEnabled() && b->interactable && b->GetComponent<ef::UIRect>())
            live.push_back(b);
    });
    auto name = [](const ef::Button* b) { return b->gameObject().path(); };
    for (std::size_t i = 0; i < live.size(); ++i) {
        const ef::ScreenRect r = live[i]->GetComponent<ef::UIRect>()->screenRect();
        if (r.x < -0.01f || r.y < -0.01f || r.x + r.w > ef::Camera::kScreenWidth + 0.01f ||
            r.y + r.h > ef::Camera::kScreenHeight + 0.01f)
            faults.push_back(name(live[i]) + " lies off the screen");
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const ef::ScreenRect a = live[i]->touchRect(), b = live[j]->touchRect();
            const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
            const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
            if (w > 0.01f && h > 0.01f)
                faults.push_back(name(live[i]) + " reaches into " + name(live[j]));
        }
    }
    return faults;
}

class EveryCombination : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(EveryCombination, TheHudHoldsWithEveryHero) {
    const std::string level = GetParam();
    for (const char* hero : heroroster::kNames) {
        SCOPED_TRACE(hero);
        GameFixture::ResetGameState();
        ef::Input::Reset();
        const auto data = DataFor(level + "-" + hero);
        std::vector<std::string> faults;
        {
            LevelRun run(level, data);
            ASSERT_TRUE(run.Start(hero)) << level;
            ef::World& world = run.session.engine().world();
            for (const ComfortSettings& c : ComfortSettings::AllCombinations()) {
                ApplyComfort(world, c);
                for (const std::string& f : LayoutFaults(world))
                    faults.push_back(FormatComfort(c) + ": " + f);
            }
        }
        std::filesystem::remove_all(data);
        std::string all;
        for (std::size_t i = 0; i < faults.size() && i < 20; ++i) all += "\n  " + faults[i];
        EXPECT_TRUE(faults.empty()) << level << " with " << hero << ": " << faults.size()
                                    << " faults" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryCombination,
                         ::testing::Values("level3", "level4", "level5", "level6", "level7"));

// On the pause panel's settings, each button steps its setting: the label shows the new value,
// the file holds it, and the HUD behind the panel has taken it up before the next frame is
// drawn. Stepping every setting round to where it began gives back the data's layout exactly.
TEST(ComfortPanel, EachButtonStepsItsSettingIntoTheFileAndTheHudAtOnce) {
    GameFixture::ResetGameState();
    ef::Input::Reset();
    const auto data = DataFor("panel");
    {
        LevelRun run("level3", data);
        // No potions: the bar would leave kaeln's nine specials no room to grow.
        ASSERT_TRUE(run.Start("kaeln", false));
        const auto file = data / "comfort.json";
        auto attack = [] { return ef::Find("Canvas/Controls/AttackButton")->Get<ef::UIRect>()->screenRect(); };
        // Each setting's row on the panel: its button, whose text shows the value.
        auto button = [](const char* row) { return "Canvas/Settings/" + std::string(row) + "/Button"; };
        auto label = [&](const char* row) { return ef::Find(button(row))->Get<ef::TextLabel>()->text(); };
        auto press = [&](const char* row) { run.Tap(button(row).c_str()); };
        const ef::ScreenRect before = attack();
        run.Tap("PauseButton");
        run.Tap("SettingsButton");
        EXPECT_EQ(label("SizeRow"), "NORMAL");
        EXPECT_EQ(label("ShakeRow"), "ON");
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written before a change";

        // Each press: what the label says, what the file holds, what the level shows.
        struct Press {
            const char* row;
            const char* shows;
            const char* inFile;
        };
        const Press presses[] = {
            {"SizeRow", "LARGE", R"("buttonSize":"large")"},
            {"OpacityRow", "70%", R"("buttonOpacity":70)"},
            {"LeftHandRow", "ON", R"("leftHanded":true)"},
            {"ShakeRow", "OFF", R"("cameraShake":false)"},
            {"NumbersRow", "OFF", R"("damageNumbers":false)"},
        };
        for (const Press& p : presses) {
            SCOPED_TRACE(p.row);
            press(p.row);
            EXPECT_EQ(label(p.row), p.shows);
            EXPECT_NE(ef::ReadFile(file).value_or("").find(p.inFile), std::string::npos)
                << ef::ReadFile(file).value_or("<no file>");
        }
        const ef::ScreenRect now = attack();
        EXPECT_GT(now.w, before.w * 1.05f) << "the buttons grew behind the panel";
        EXPECT_LT(now.center().x, 640) << "the attack button went to the left";
        for (const char* area : {"Canvas/Controls", "Canvas/Specials", "Canvas/PotionBar"})
            EXPECT_NEAR(ef::Find(area)->Get<ef::CanvasGroup>()->alpha, 0.7f, 1e-6f) << area;
        EXPECT_TRUE(ef::Camera::main()->steady());
        EXPECT_EQ(ComfortStore::Current().damageNumbers, false);

        // Round again to the start: the sizes and opacities go round, the switches flip back.
        for (int i = 0; i < 2; ++i) press("SizeRow");
        for (int i = 0; i < 2; ++i) press("OpacityRow");
        for (const char* row : {"LeftHandRow", "ShakeRow", "NumbersRow"}) press(row);
        EXPECT_EQ(label("SizeRow"), "NORMAL");
        EXPECT_EQ(ComfortStore::Current(), ComfortSettings{});
        const ef::ScreenRect back = attack();
        EXPECT_EQ(back.x, before.x);
        EXPECT_EQ(back.y, before.y);
        EXPECT_EQ(back.w, before.w);
        EXPECT_FALSE(ef::Camera::main()->steady());
    }
    ef::Input::Reset();
    std::filesystem::remove_all(data);
}
