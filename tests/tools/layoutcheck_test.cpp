// The layout check on small scenes, one a rule, each holding a fault the shipped screens had
// beside the same thing done right: the check names the file, the object and the rule of each
// fault, in the panel state that shows it, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "layoutcheck.hpp"
#include "platform/desktop/textmeasure.hpp"

namespace {

struct Expected {
    std::string path, rule, state;
    bool operator<(const Expected& o) const {
        return std::tie(path, rule, state) < std::tie(o.path, o.rule, o.state);
    }
};

struct LayoutCase {
    const char* fixture;
    std::set<Expected> expected;
};

const std::vector<LayoutCase>& Cases() {
    using namespace eftools::rule;
    static const std::vector<LayoutCase> cases = {
        // "GAME COMPLETE" and a long potion name run out of their frames; a smaller heading
        // and a short name fit.
        {"textfits",
         {{"Canvas/Victory/Heading", kTextFits, "loaded"}, {"Canvas/PotionName", kTextFits, "loaded"}}},
        // The hero shop's arrow over the third card's button, which it takes the presses of;
        // the pause panel's RESUME button under its music slider. A scroll view and its own pages lie on one another, and a
        // panel's backdrop under its own controls.
        {"overlap",
         {{"Canvas/Cards/Card3/Buy", kOverlap, "loaded"},
          {"Canvas/Cards/Card3/Buy", kCovered, "loaded"},
          {"Canvas/PausePanel/MusicSlider", kOverlap, "press Canvas/PauseButton"},
          // The slider, drawn over RESUME, takes the presses on their common part, and what is
          // left of RESUME is too thin for a thumb.
          {"Canvas/PausePanel/ResumeButton", kCovered, "press Canvas/PauseButton"},
          {"Canvas/PausePanel/ResumeButton", kTouchSize, "press Canvas/PauseButton"}}},
        // A full-screen backdrop Button drawn over the settings panel's slider takes its drags;
        // the fixed panel is the button itself, with the slider on it.
        {"covered",
         {{"Canvas/Settings/MusicSlider", kOverlap, "press Canvas/SettingsButton"},
          {"Canvas/Settings/MusicSlider", kCovered, "press Canvas/SettingsButton"}}},
        // 60 px is small everywhere, 80 px on the phones only; padding makes up for a small
        // picture.
        {"touchsize", {{"Canvas/Small", kTouchSize, "loaded"}, {"Canvas/Middling", kTouchSize, "loaded"}}},
        {"offscreen", {{"Canvas/Edge", kOffScreen, "loaded"}}},
        // A locked level's square left a blank flat colour; the screen's backdrop is marked so.
        {"bareimage", {{"Canvas/Map/Level4", kBareImage, "loaded"}}},
    };
    return cases;
}

class LayoutCheckTest : public ::testing::TestWithParam<LayoutCase> {};

}  // namespace

TEST_P(LayoutCheckTest, NamesEachFaultByFileObjectAndRule) {
    const LayoutCase& c = GetParam();
    const std::string file = std::string("layout/") + c.fixture + ".json";
    const auto path = std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "tests/tools" / file;
    ef::TextMeasure measure;
    const auto findings = eftools::CheckSceneLayout(file, eftools::LoadSceneFile(path.string()), measure);
    std::set<Expected> found;
    std::string all;
    for (const auto& f : findings) {
        found.insert({f.path, f.rule, f.state});
        all += "\n  " + f.Line();
        EXPECT_EQ(f.Line().rfind(file + ": " + f.path + ": " + f.rule + ": ", 0), 0u) << f.Line();
    }
    EXPECT_EQ(found.size(), findings.size()) << "one finding per object, rule and state:" << all;
    for (const Expected& e : c.expected)
        EXPECT_TRUE(found.count(e)) << "missing " << e.path << ": " << e.rule << " [" << e.state << "]" << all;
    for (const Expected& f : found)
        EXPECT_TRUE(c.expected.count(f)) << "unexpected " << f.path << ": " << f.rule << " [" << f.state << "]";
}

TEST(LayoutCheck, TouchSizeNamesTheShapesItFailsAt) {
    const auto path = std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "tests/tools/layout/touchsize.json";
    ef::TextMeasure measure;
    const auto findings = eftools::CheckSceneLayout("touchsize", eftools::LoadSceneFile(path.string()), measure);
    for (const auto& f : findings) {
        const bool tablet = f.detail.find("4:3") != std::string::npos;
        EXPECT_NE(f.detail.find("16:9"), std::string::npos) << f.Line();
        EXPECT_NE(f.detail.find("20:9"), std::string::npos) << f.Line();
        EXPECT_EQ(tablet, f.path == "Canvas/Small") << f.Line();
    }
}

// The states of a scene: as loaded, each panel a press opens and each one a press in it opens in
// turn, a panel a running script names; a press that leaves the scene opens nothing.
TEST(LayoutCheck, PanelStatesAreWhatPressesAndTheGameOpen) {
    const auto path = std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "tests/tools/layout/states.json";
    std::vector<std::string> names;
    for (const auto& s : eftools::PanelStates(eftools::LoadSceneFile(path.string()))) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"loaded", "press Canvas/MenuButton",
                                               "press Canvas/MenuButton, press Canvas/Menu/MoreButton",
                                               "show Canvas/End"}));
}

// A level square that shows only once the level before is passed: a new player never sees its
// fault, a returning one does.
TEST(LayoutCheck, EachProgressHasStatesOfItsOwn) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "eightfold-layout-progress";
    std::filesystem::create_directories(dir);
    const auto prefs = dir / "returning.prefs";
    std::ofstream(prefs) << "# some way in\nlevelAt=4\n";
    std::string error;
    const auto returning = eftools::ReadProgress(prefs.string(), error);
    ASSERT_TRUE(returning) << error;
    EXPECT_EQ(returning->name, "returning");
    const auto scene = std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "tests/tools/layout/progress.json";
    ef::TextMeasure measure;
    std::vector<eftools::PanelState> states;
    const auto findings = eftools::CheckSceneLayout("progress", eftools::LoadSceneFile(scene.string()), measure,
                                                    &states, {eftools::Progress{}, *returning});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Line().rfind("progress: Canvas/Map/Level4: bare-image: ", 0), 0u) << findings[0].Line();
    EXPECT_EQ(findings[0].state, "returning: loaded");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].name, "loaded");

    for (const char* bad : {"levelAt", "=4", "levelAt=four", "levelAt=4x"}) {
        std::ofstream(prefs) << bad << "\n";
        EXPECT_FALSE(eftools::ReadProgress(prefs.string(), error)) << bad;
        EXPECT_EQ(error, prefs.string() + ":1: not KEY=NUMBER");
    }
    std::filesystem::remove_all(dir);
}

TEST(LayoutCheck, ASceneThatDoesNotLoadIsAFinding) {
    ef::TextMeasure measure;
    const auto findings = eftools::CheckSceneLayout("missing.json", eftools::LoadSceneFile("/nonexistent.json"), measure);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, "loads");
}

INSTANTIATE_TEST_SUITE_P(EveryRule, LayoutCheckTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.fixture); });
