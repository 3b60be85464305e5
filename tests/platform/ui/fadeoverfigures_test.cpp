// Touch buttons over the play field show what fights behind them: while a figure's drawn box
// overlaps a marked button, the button's pictures and texts are drawn fainter. The box is the
// one around the figure's visible parts, seen through the camera; only the draw list changes.
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/drawnbox.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "support/enginefixture.hpp"

using ef::DrawItem;

namespace {

// A camera at the origin (60 px a metre, the origin at the canvas centre) and a button at the
// bottom right with an icon and a label, marked to fade to 0.3; a plain one beside it.
const char* kFadeScene = R"({ "objects": [
  { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 6 } ] },
  { "name": "Canvas", "children": [
    { "name": "Attack", "components": [
        { "type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 100], "sizeDelta": [100, 100] },
        { "type": "Image", "color": "#ffffffd0" }, { "type": "Button", "fadeOverFigures": 0.3 } ],
      "children": [
        { "name": "Icon", "components": [ { "type": "UIRect", "sizeDelta": [40, 40] }, { "type": "Image" } ] },
        { "name": "Label", "components": [ { "type": "UIRect", "sizeDelta": [80, 20] }, { "type": "Text", "text": "A" } ] } ] },
    { "name": "Jump", "components": [
        { "type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-220, 100], "sizeDelta": [100, 100] },
        { "type": "Image" }, { "type": "Button" } ] } ] }
] })";

/// A figure of one visible and one hidden part, as a SpriteRenderer with a rig look draws it:
/// the item's box is 2x2 m at (x, y), the visible part its left half only.
DrawItem HalfShownFigure(float x, float y) {
    DrawItem d;
    d.kind = DrawItem::Kind::Mesh;
    d.center = {x, y};
    d.size = {2, 2};
    ef::MeshQuad shown{{{{-0.5f, 0.5f}, {0, 0.5f}, {0, -0.5f}, {-0.5f, -0.5f}}}, {}, 1};
    ef::MeshQuad hidden{{{{0, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}}, {}, 0};
    d.mesh = {shown, hidden};
    return d;
}

}  // namespace

class FadeOverFigures : public EngineFixture {
  protected:
    FadeOverFigures() { LoadScene(kFadeScene); }

    /// The frame's items of the canvas as the renderer leaves them, with a figure drawn at (x, y).
    std::vector<DrawItem> Frame(float x, float y) {
        ef::DrawList list;
        list.Add(HalfShownFigure(x, y));
        for (const char* path :
             {"Canvas/Attack", "Canvas/Attack/Icon", "Canvas/Attack/Label", "Canvas/Jump"})
            for (const auto& s : Obj(path)->scripts()) s->Draw(list);
        list.FadeOverFigures(ef::Camera::main());
        std::vector<DrawItem> items(list.items().begin() + 1, list.items().end());
        return items;
    }
};

TEST_F(FadeOverFigures, AFiguresBoxIsItsVisiblePartsOnTheScreenMirroredAsDrawn) {
    const ef::Camera* camera = ef::Camera::main();
    ASSERT_NE(camera, nullptr);
    struct Case {
        const char* what;
        DrawItem item;
        ef::ScreenRect box;
    } cases[] = {
        {"a figure: its shown half", HalfShownFigure(0, 0), {580, 300, 60, 120}},
        {"turned round, the other half",
         [] {
             DrawItem d = HalfShownFigure(0, 0);
             d.flipX = true;
             return d;
         }(),
         {640, 300, 60, 120}},
        {"a world picture: its whole box",
         [] {
             DrawItem d;
             d.center = {1, 1};
             d.size = {1, 2};
             return d;
         }(),
         {670, 240, 60, 120}},
        {"a screen item as it is",
         DrawItem::onScreen(DrawItem::Kind::Rect, {100, 50}, {20, 10}),
         {90, 45, 20, 10}},
    };
    for (const Case& c : cases) {
        ef::ScreenRect box;
        ASSERT_TRUE(ef::DrawnBox(c.item, camera, box)) << c.what;
        EXPECT_NEAR(box.x, c.box.x, 0.01f) << c.what;
        EXPECT_NEAR(box.y, c.box.y, 0.01f) << c.what;
        EXPECT_NEAR(box.w, c.box.w, 0.01f) << c.what;
        EXPECT_NEAR(box.h, c.box.h, 0.01f) << c.what;
    }
    DrawItem none = HalfShownFigure(0, 0);
    none.mesh[0].alpha = 0;
    ef::ScreenRect box;
    EXPECT_FALSE(ef::DrawnBox(none, camera, box)) << "nothing shows, no box";
    EXPECT_FALSE(ef::DrawnBox(HalfShownFigure(0, 0), nullptr, box))
        << "a world item needs a camera";
}

TEST_F(FadeOverFigures, AMarkedButtonFadesWithItsChildrenOnlyWhileAFigureIsBehindIt) {
    // The attack button spans x 1130..1230, y 570..670 on the canvas: a figure at (9.5, -3.5)
    // shows its part at x 1150..1210, y 510..630.
    const std::vector<DrawItem> clear = Frame(0, 0), behind = Frame(9.5f, -3.5f);
    ASSERT_EQ(clear.size(), 4u);
    ASSERT_EQ(behind.size(), 4u);
    const float alphas[] = {0xd0 / 255.0f, 1, 1, 1};  // button, icon, label, the plain button
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(clear[i].color.a, alphas[i], 1e-3f) << i;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(behind[i].color.a, alphas[i] * 0.3f, 1e-3f) << i;
    EXPECT_NEAR(behind[3].color.a, 1, 1e-6f) << "an unmarked button stays as it is";
    // Only its hidden half over the button: nothing shows through, so nothing fades.
    const std::vector<DrawItem> hiddenHalf = Frame(8.1f, -3.5f);
    EXPECT_NEAR(hiddenHalf[0].color.a, alphas[0], 1e-3f);
    // The next frame draws afresh: the fading never sticks to the button itself.
    EXPECT_NEAR(Obj("Canvas/Attack")->Get<ef::Image>()->color.a, alphas[0], 1e-3f);
}
