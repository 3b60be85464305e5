// Swipe menus snapping to pages, and the two kinds of parallax layer.
#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/ui/scrollbar.hpp"
#include "presentation/parallaxx.hpp"
#include "presentation/swipemenu.hpp"
#include "support/game/gamefixture.hpp"

namespace {

using nlohmann::json;

class Swipe : public GameFixture {
  protected:
    // Each child of the menu is one page, and the pages divide the bar's 0 to 1 range evenly. The
    // step lets the menu start before a test touches it.
    swipe_menu* Load(int pages) {
        json kids = json::array();
        for (int i = 0; i < pages; ++i) kids.push_back({{"name", "Page" + std::to_string(i)}});
        LoadScene(json{{"objects",
                        {{{"name", "Bar"}, {"components", {{{"type", "Scrollbar"}}}}},
                         {{"name", "Menu"},
                          {"components", {{{"type", "swipe_menu"}, {"scrollbar", "Bar"}}}},
                          {"children", kids}}}}}
                      .dump());
        Step();
        return Obj("Menu")->Get<swipe_menu>();
    }
    ef::Scrollbar* Bar() { return Obj("Bar")->Get<ef::Scrollbar>(); }
};

TEST_F(Swipe, LetGoItEasesToTheNearestPageAFixedShareAFrame) {
    swipe_menu* m = Load(3);  // pages at 0, 0.5, 1
    // While a pointer is down the menu takes the bar's value into scroll_pos; setting the value by
    // hand stands for the drag.
    ef::Input::PointerDown(1, {10, 10});
    Bar()->SetValue(0.6f);  // dragged
    Step();
    EXPECT_FLOAT_EQ(m->scroll_pos, 0.6f);
    EXPECT_FLOAT_EQ(Bar()->value(), 0.6f) << "nothing snaps while the pointer is down";
    ef::Input::PointerUp(1, {10, 10});
    Step();
    // One frame covers 0.15 of the gap: from 0.6 towards 0.5 gives 0.585. The gap shrinks by a
    // factor of 0.85 a frame, so it never quite closes, and the later checks after 60 and 80
    // frames allow 0.001.
    EXPECT_NEAR(Bar()->value(), 0.6f + (0.5f - 0.6f) * 0.15f, 1e-6f);
    EXPECT_EQ(m->posisi, 1);
    Step(60);
    EXPECT_NEAR(Bar()->value(), 0.5f, 1e-3f);
    m->next();
    Step(80);
    EXPECT_NEAR(Bar()->value(), 1.0f, 1e-3f);
    EXPECT_EQ(m->posisi, 2);
    m->next();  // already on the last page
    EXPECT_EQ(m->posisi, 2);
    // The page index changes at once, without a frame between calls. From page 2 two calls reach 0
    // and the third must stay there.
    m->prev();
    m->prev();
    m->prev();
    EXPECT_EQ(m->posisi, 0);
}

TEST_F(Swipe, HalfwayMatchesNoPageAndOneOrNoPagesNeverSnap) {
    swipe_menu* m = Load(3);
    // Both values are set because no pointer is down to carry the bar's value over. 0.25 is exact
    // in binary, so it lies precisely on the border between the pages at 0 and 0.5, and belongs to
    // neither.
    m->scroll_pos = 0.25f;  // exactly between the first two pages
    Bar()->SetValue(0.25f);
    Step(10);
    EXPECT_FLOAT_EQ(Bar()->value(), 0.25f);
    for (int pages : {1, 0}) {
        SCOPED_TRACE(pages);
        // Loading replaces the menu, so m must be taken again.
        m = Load(pages);
        Bar()->SetValue(0.3f);
        Step(10);
        EXPECT_FLOAT_EQ(Bar()->value(), 0.3f);
        m->next();
        m->prev();
        EXPECT_EQ(m->posisi, 0);
    }
}

TEST_F(Swipe, ALoopingLayerFollowsItsShareOfTheCameraAndWrapsByItsWidth) {
    struct Case {
        float effect;
        float cameraX;
        float startpos;  // the tile origin after the camera got there in steps of 1
    };
    // Width 10. With effect 0 the layer stays until the camera is one width past its origin.
    for (Case c : {Case{0, 9, 0}, Case{0, 11, 10}, Case{0, 25, 20}, Case{0.5f, 8, 0},
                   Case{0.5f, 24, 10}, Case{0, -11, -10}}) {
        SCOPED_TRACE(std::to_string(c.effect) + " at " + std::to_string(c.cameraX));
        LoadScene(
            json{{"objects",
                  {{{"name", "Cam"}},
                   {{"name", "Layer"},
                    {"components",
                     {{{"type", "SpriteRenderer"}, {"size", {10, 4}}},
                      {{"type", "Parallaxx"}, {"cam", "Cam"}, {"parallexEffect", c.effect}}}}}}}}
                .dump());
        Step();
        ef::GameObject* cam = Obj("Cam");
        const float dir = c.cameraX < 0 ? -1.0f : 1.0f;
        // Multiplying both sides by dir lets one loop walk either way. The targets are whole
        // numbers, so the camera ends exactly on cameraX.
        for (float x = 0; x * dir < c.cameraX * dir;) {
            x += dir;
            cam->transform().SetPosition({x, 0, -10});
            Step();
        }
        Step();  // a wrap takes effect in the next frame's placement
        EXPECT_NEAR(Obj("Layer")->transform().position().x, c.startpos + c.cameraX * c.effect,
                    1e-4f);
    }
}

TEST_F(Swipe, ACameraDeltaLayerMovesByItsShareOfTheCamerasMove) {
    for (float share : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(share);
        LoadScene(
            json{{"objects",
                  {{{"name", "Main Camera"},
                    {"position", {0, 0, -10}},
                    {"components", {{{"type", "Camera"}}}}},
                   {{"name", "Layer"},
                    {"position", {2, 1, 0}},
                    {"components",
                     {{{"type", "parralax"}, {"parallaxEffectMultiplier", {share, share}}}}}}}}}
                .dump());
        // A frame with the camera at rest comes first, so the layer's start is settled before the
        // move it has to measure.
        Step();
        Obj("Main Camera")->transform().SetPosition({4, -2, -10});
        Step();
        // The camera moves by (4, -2). At share 0.5 the layer goes from (2, 1) to (4, 0); at 0 it
        // stays, and at 1 it makes the full move.
        EXPECT_NEAR(Obj("Layer")->transform().position().x, 2 + 4 * share, 1e-5f);
        EXPECT_NEAR(Obj("Layer")->transform().position().y, 1 - 2 * share, 1e-5f);
    }
}

TEST_F(Swipe, ALayerMadeBeforeTheCameraStillMovesInTheSameFrameAsTheCamera) {
    // The layer comes first in the scene, so in creation order it would read the camera before
    // the follow moved it, and lag a frame behind.
    LoadScene(json{{"objects",
                    {{{"name", "Layer"},
                      {"position", {0, 0, 0}},
                      {"components", {{{"type", "parralax"}, {"parallaxEffectMultiplier", {1, 1}}}}}},
                     {{"name", "Main Camera"},
                      {"position", {0, 0, -10}},
                      {"components",
                       {{{"type", "Camera"}},
                        {{"type", "camerafollow"}, {"smoothing", 1}, {"minposition", {-50, -50}}, {"maxposition", {50, 50}}}}}},
                     {{"name", "Hero"}, {"tag", "Player"}}}}}
                  .dump());
    Step();
    // Smoothing 1 and a wide rectangle put the camera on the hero each frame, and a multiplier of
    // 1 gives the layer the same x. The targets differ and turn back, so a layer one frame late
    // would show the previous x, such as 3 when 7 is expected.
    for (float x : {3.0f, 7.0f, -2.0f}) {
        Obj("Hero")->transform().SetPosition({x, 1, 0});
        Step();
        EXPECT_FLOAT_EQ(Obj("Main Camera")->transform().position().x, x);
        EXPECT_FLOAT_EQ(Obj("Layer")->transform().position().x, x) << "fixed on the screen, no lag";
        EXPECT_FLOAT_EQ(Obj("Layer")->transform().position().y, 1);
    }
}

}  // namespace
