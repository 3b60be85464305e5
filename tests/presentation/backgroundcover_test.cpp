// Every level's background fills the whole view wherever its camera rectangle lets the camera
// go: the camera is walked from where it starts to each corner of the rectangle, a short step a
// frame (the looping layers wrap a tile at most per frame, as when following the hero), and at
// each step the background's pictures in the frame's draw list must cover the 1280x720 view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "presentation/camerafollow.hpp"
#include "support/game/gamefixture.hpp"

namespace {

struct ScreenRect {
    float x0, y0, x1, y1;
};

/// The part of the view no rectangle covers, as its bounding box and the view edges it touches
/// ("" when the view is covered). Slivers under half a pixel are rounding, not a gap.
std::string Uncovered(const std::vector<ScreenRect>& rects) {
    const float w = ef::Camera::kScreenWidth, h = ef::Camera::kScreenHeight;
    std::vector<float> xs{0, w}, ys{0, h};
    for (const ScreenRect& r : rects) {
        xs.insert(xs.end(), {std::clamp(r.x0, 0.0f, w), std::clamp(r.x1, 0.0f, w)});
        ys.insert(ys.end(), {std::clamp(r.y0, 0.0f, h), std::clamp(r.y1, 0.0f, h)});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    ScreenRect gap{w, h, 0, 0};
    bool any = false;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            if (xs[i + 1] - xs[i] < 0.5f || ys[j + 1] - ys[j] < 0.5f) continue;
            const float cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
            const bool covered = std::any_of(rects.begin(), rects.end(), [&](const ScreenRect& r) {
                return r.x0 <= cx && cx <= r.x1 && r.y0 <= cy && cy <= r.y1;
            });
            if (covered) continue;
            any = true;
            gap = {std::min(gap.x0, xs[i]), std::min(gap.y0, ys[j]), std::max(gap.x1, xs[i + 1]),
                   std::max(gap.y1, ys[j + 1])};
        }
    if (!any) return "";
    std::vector<std::string> touched;
    if (gap.x0 <= 0) touched.push_back("left");
    if (gap.x1 >= w) touched.push_back("right");
    if (gap.y0 <= 0) touched.push_back("top");
    if (gap.y1 >= h) touched.push_back("bottom");
    std::string edges = touched.empty() ? "no edge (inside the view)" : "the " + touched[0];
    for (std::size_t i = 1; i < touched.size(); ++i)
        edges += (i + 1 == touched.size() ? " and " : ", ") + touched[i];
    if (touched.size() > 1)
        edges += " edges";
    else if (touched.size() == 1)
        edges += " edge";
    auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "x " + px(gap.x0) + ".." + px(gap.x1) + ", y " + px(gap.y0) + ".." + px(gap.y1) +
           " px uncovered, at " + edges + " of the view";
}

/// The frame's background pictures, in screen pixels.
std::vector<ScreenRect> BackgroundRects(const ef::DrawList& list, const ef::Camera& cam) {
    std::vector<ScreenRect> rects;
    for (const ef::DrawItem& d : list.items()) {
        if (d.space != ef::DrawItem::Space::World || d.picture.rfind("art/backgrounds/", 0) != 0)
            continue;
        const ef::Vec2 a = cam.WorldToScreen(d.center - d.size * 0.5f);
        const ef::Vec2 b = cam.WorldToScreen(d.center + d.size * 0.5f);
        rects.push_back(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return rects;
}

class BackgroundCover : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(BackgroundCover, CoversTheViewAtEveryCornerOfTheCameraRectangle) {
    const std::string level = GetParam();
    GameFixture::ResetGameState();
    const auto data =
        std::filesystem::temp_directory_path() / ("eightfold-backgroundcover-" + level);
    const ef::LaunchOptions o = GameFixture::HeadlessRun(level, data);
    {
        ef::LogCapture quiet;
        ef::Session session(o);
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene()) << level;
        ef::Engine& engine = session.engine();
        engine.RunFrame(1.0f / 60);
        ef::Ref<camerafollow> follow = camerafollow::OnMainCamera();
        ef::Camera* cam = ef::Camera::main();
        ASSERT_TRUE(follow && cam) << level;
        const CameraHold hold(follow);  // the test moves the camera, not the hero
        const ef::Vec2 lo = follow->minposition, hi = follow->maxposition;
        struct Corner {
            const char* name;
            ef::Vec2 at;
        };
        const Corner corners[] = {{"top left", {lo.x, hi.y}},
                                  {"top right", {hi.x, hi.y}},
                                  {"bottom right", {hi.x, lo.y}},
                                  {"bottom left", {lo.x, lo.y}},
                                  {"top left", {lo.x, hi.y}}};
        constexpr float kStep = 0.25f;  // metres a frame: faster than the camera ever follows
        for (const Corner& corner : corners) {
            ef::Vec3 p = cam->transform().position();
            const float dx = corner.at.x - p.x, dy = corner.at.y - p.y;
            const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / kStep)));
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                cam->transform().SetPosition(
                    {corner.at.x - dx * (1 - t), corner.at.y - dy * (1 - t), p.z});
                engine.RunFrame(1.0f / 60);
                const std::string gap = Uncovered(BackgroundRects(session.renderer().list(), *cam));
                const ef::Vec3 c = cam->transform().position();
                ASSERT_EQ(gap, "") << level << ", camera at (" << c.x << ", " << c.y << ") "
                                   << (i == steps ? "at the " : "on the way to the ") << corner.name
                                   << " corner: " << gap;
            }
        }
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BackgroundCover,
                         ::testing::Values("level3", "level4", "level5", "level6", "level7",
                                           "levelbonus"));
