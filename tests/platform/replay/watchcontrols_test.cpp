// The controls over a replay shown in a window or the page, and the list of the saved runs:
// what a touch does, and that every button is a finger's size on a phone and apart from the others.
#include "platform/replay/watchcontrols.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replay/replayfile.hpp"
#include "platform/replay/savedrunspanel.hpp"
#include "platform/storage/atomicfile.hpp"

namespace {

using C = ef::WatchControls::Control;

/// 56 CSS px on the 915x412 phone page, where the canvas is drawn at 412 / 720.
constexpr float kFinger = 98;

struct Box {
    ef::Vec2 center, size;
};

void ExpectTouchSizedApartAndOnScreen(const std::vector<Box>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        EXPECT_GE(a.size.x, kFinger) << i;
        EXPECT_GE(a.size.y, kFinger) << i;
        EXPECT_GE(a.center.x - a.size.x / 2, 0) << i;
        EXPECT_LE(a.center.x + a.size.x / 2, 1280) << i;
        EXPECT_GE(a.center.y - a.size.y / 2, 0) << i;
        EXPECT_LE(a.center.y + a.size.y / 2, 720) << i;
        for (std::size_t k = i + 1; k < boxes.size(); ++k) {
            const Box& b = boxes[k];
            const bool apart = std::abs(a.center.x - b.center.x) >= (a.size.x + b.size.x) / 2 ||
                               std::abs(a.center.y - b.center.y) >= (a.size.y + b.size.y) / 2;
            EXPECT_TRUE(apart) << i << " and " << k << " overlap";
        }
    }
}

TEST(WatchControls, EveryButtonIsAFingersSizeApartAndOnTheScreen) {
    std::vector<Box> boxes;
    for (const auto& p : ef::WatchControls::places()) {
        boxes.push_back({p.center, p.size});
        EXPECT_EQ(ef::WatchControls::At(p.center), p.control);
        EXPECT_EQ(ef::WatchControls::At(p.center + ef::Vec2{p.size.x / 2 - 1, p.size.y / 2 - 1}),
                  p.control);
    }
    EXPECT_EQ(boxes.size(), 5u);
    ExpectTouchSizedApartAndOnScreen(boxes);
    EXPECT_FALSE(ef::WatchControls::At({640, 400}));  // the play field is no button
}

TEST(WatchControls, TapsPauseSetTheSpeedAndGoBack) {
    struct Case {
        std::vector<C> taps;
        bool paused;
        int speed, framesPerShown;
        bool back;
    };
    const Case cases[] = {
        {{}, false, 1, 1, false},
        {{C::Pause}, true, 1, 0, false},
        {{C::Pause, C::Pause}, false, 1, 1, false},
        {{C::Speed4}, false, 4, 4, false},
        {{C::Speed2, C::Pause}, true, 2, 0, false},  // paused keeps its speed for when it goes on
        {{C::Speed4, C::Speed1}, false, 1, 1, false},
        {{C::Back}, false, 1, 1, true},
    };
    for (const Case& c : cases) {
        ef::WatchControls w;
        for (C tap : c.taps) {
            const auto& places = ef::WatchControls::places();
            for (const auto& p : places) {
                if (p.control == tap) {
                    EXPECT_TRUE(w.Press(p.center));
                }
            }
        }
        EXPECT_EQ(w.paused(), c.paused) << c.taps.size();
        EXPECT_EQ(w.speed(), c.speed) << c.taps.size();
        EXPECT_EQ(w.framesPerShown(), c.framesPerShown) << c.taps.size();
        EXPECT_EQ(w.TakeBack(), c.back) << c.taps.size();
        EXPECT_FALSE(w.TakeBack());  // taken once
    }
    ef::WatchControls w;
    EXPECT_FALSE(w.Press({640, 400}));
    // The bar is drawn while a replay plays; the verdict under it once it has run.
    EXPECT_FALSE(w.Render(true).items().empty());
    EXPECT_TRUE(w.Render(false).items().empty());
    w.SetNotice("Matches the recorded run");
    EXPECT_FALSE(w.Render(false).items().empty());
}

// The saved runs, newest first: a row for each of the newest four, naming its scene, hero and
// length; a damaged file says so and plays nothing; BACK closes the list.
TEST(SavedRunsPanel, ListsTheNewestRunsAndPlaysTheOneTapped) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "eightfold-savedruns-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto scenes = [](int index) {
        return index == 3 ? std::string("level3") : std::string();
    };
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) {
        ef::Replay r;
        r.scene = 3;
        r.hero = "lissen";
        r.frames.assign(60 * (61 + i), ef::ReplayFrame{1.0f / 60, {}, {}});
        r.finished = i != 1;
        const std::string file = (dir / ("run-" + std::to_string(i) + ".efr")).string();
        ASSERT_TRUE(ef::WriteFileAtomic(file, ef::EncodeReplay(r), false));
        files.push_back(file);
    }
    ASSERT_TRUE(ef::WriteFileAtomic(files[2], "EFRP\x02 damaged", false));
    ef::SavedRunsPanel panel;
    panel.Open(files, scenes);
    ASSERT_TRUE(panel.open());
    ASSERT_EQ(panel.rows().size(), 4u);
    EXPECT_EQ(panel.rows()[0].text, "level3  \xc2\xb7  lissen  \xc2\xb7  1:01");
    EXPECT_NE(panel.rows()[1].text.find("crashed"), std::string::npos);
    EXPECT_FALSE(panel.rows()[2].playable);
    EXPECT_NE(panel.rows()[2].text.find("cannot be played"), std::string::npos);
    std::vector<Box> boxes{{ef::SavedRunsPanel::backCenter(), ef::SavedRunsPanel::backSize()}};
    for (const auto& row : panel.rows()) boxes.push_back({row.center, row.size});
    ExpectTouchSizedApartAndOnScreen(boxes);

    EXPECT_EQ(panel.Press(panel.rows()[2].center), "") << "a damaged run plays nothing";
    EXPECT_TRUE(panel.open());
    EXPECT_EQ(panel.Press(panel.rows()[3].center), files[3]);
    EXPECT_FALSE(panel.open());
    panel.Open({}, scenes);
    EXPECT_TRUE(panel.rows().empty());
    EXPECT_FALSE(panel.Render().items().empty());
    EXPECT_EQ(panel.Press(ef::SavedRunsPanel::backCenter()), "");
    EXPECT_FALSE(panel.open());
    std::filesystem::remove_all(dir);
}

}  // namespace
