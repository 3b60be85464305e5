// Pure mapping from draw items and window shapes onto the logical canvas.
#include <gtest/gtest.h>

#include "platform/desktop/fingerids.hpp"
#include "platform/desktop/itemgeometry.hpp"
#include "platform/desktop/letterbox.hpp"
#include "platform/desktop/sdlinput.hpp"
#include "platform/render/camera.hpp"
#include "support/enginefixture.hpp"

using ef::DrawItem;
using ef::ItemGeometry;
using ef::Vec2;

namespace {

// Checks the arithmetic that turns draw items, window sizes, finger ids and stick readings into
// canvas values, without opening a window. ItemGeometry::Place() gives an item's centre and size
// on the canvas, and the shape functions turn such a placement into corners and texture
// coordinates. The shape tests write their placements by hand, so a wrong camera mapping cannot
// hide a wrong shape. A quad's corners run top left, top right, bottom right, bottom left, with y
// growing downwards. ExpectNear allows each coordinate an error of a thousandth.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

TEST(Letterbox, CanvasFitsTheWindowWithBarsOnTheLongSides) {
    struct Case {
        const char* name;
        Vec2 window;
        float scale;
        Vec2 offset;
    };
    // The scale is the smaller of width / 1280 and height / 720, and the offset is half of what is
    // left over. For 2400 by 1080 the ratios are 1.875 and 1.5; at 1.5 the canvas is 1920 wide,
    // which leaves (2400 - 1920) / 2 = 240 on each side. An empty window gives zeros.
    const Case cases[] = {
        {"same shape", {1280, 720}, 1, {0, 0}},
        {"twice the size", {2560, 1440}, 2, {0, 0}},
        {"tall window: bars above and below", {1280, 1440}, 1, {0, 360}},
        {"wide window: bars left and right", {2560, 720}, 1, {640, 0}},
        {"odd phone shape", {2400, 1080}, 1.5f, {240, 0}},
        {"minimised", {0, 0}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        ef::Letterbox box(c.window.x, c.window.y);
        EXPECT_NEAR(box.scale(), c.scale, 1e-4f) << c.name;
        ExpectNear(box.offset(), c.offset, c.name);
    }
}

TEST(FingerIds, FingersGetSmallIdsThatAreFreedOnLift) {
    ef::FingerIds ids;
    // Ids start at 1 because 0 is the answer for a finger that is not down. The system's own
    // finger ids may be any number, even negative.
    EXPECT_EQ(ids.Acquire(9001), 1);
    EXPECT_EQ(ids.Acquire(-5), 2);
    EXPECT_EQ(ids.Acquire(9001), 1) << "a finger keeps its id while down";
    EXPECT_EQ(ids.Release(9001), 1);
    EXPECT_EQ(ids.Find(9001), 0);
    EXPECT_EQ(ids.Release(9001), 0) << "a second lift is not a pointer";
    EXPECT_EQ(ids.Acquire(77), 1) << "the lowest free id is reused";
    // Finger -5 still holds 2 and finger 77 has taken the freed 1, so the next free id is 3.
    EXPECT_EQ(ids.Acquire(78), 3);
    ids.Clear();
    EXPECT_EQ(ids.Find(-5), 0);
    EXPECT_EQ(ids.Acquire(-5), 1);
}

TEST(StickValue, CentreWobbleIsZeroAndTheEndsReachOne) {
    EXPECT_EQ(ef::SdlInput::StickValue(0), 0);
    // A reading of 5000 is about 0.15 of the full range and still counts as the centre, giving
    // exactly zero.
    EXPECT_EQ(ef::SdlInput::StickValue(5000), 0);
    EXPECT_EQ(ef::SdlInput::StickValue(-5000), 0);
    // The raw range is uneven, -32768 to 32767, yet both ends must give a full 1. Dividing by one
    // number without a clamp would miss at one end by about 0.00003, more than EXPECT_FLOAT_EQ
    // allows.
    EXPECT_FLOAT_EQ(ef::SdlInput::StickValue(32767), 1);
    EXPECT_FLOAT_EQ(ef::SdlInput::StickValue(-32768), -1);
    // Half way out still reads as a half, so values beyond the dead centre are not stretched to
    // start from zero at its edge.
    EXPECT_NEAR(ef::SdlInput::StickValue(16384), 0.5f, 1e-3f);
}

TEST(ItemGeometry, ScreenItemsStayAndWorldItemsNeedACamera) {
    DrawItem item;
    item.space = DrawItem::Space::Screen;
    item.center = {100, 50};
    item.size = {20, 10};
    auto p = ItemGeometry::Place(item, nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->center, Vec2(100, 50));
    EXPECT_EQ(p->size, Vec2(20, 10));

    item.space = DrawItem::Space::World;
    // Without a camera a world item has no place, and the result is empty; it must be tested
    // before it is read.
    EXPECT_FALSE(ItemGeometry::Place(item, nullptr));
}

class WorldPlacement : public EngineFixture {};

TEST_F(WorldPlacement, WorldItemsGoThroughTheCamera) {
    // The orthographic size is half the visible height, so 4 shows 8 metres over the 720 pixels.
    LoadScene(R"({"objects": [{"name": "Main Camera", "position": [2, 1, -10],
                  "components": [{"type": "Camera", "orthographicSize": 4}]}]})");
    const ef::Camera* cam = ef::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The space is left unset, so this also relies on a new item being in world space.
    DrawItem item;
    item.center = {3, 2};  // one metre right of and above the camera
    item.size = {2, 0.5f};
    auto p = ItemGeometry::Place(item, cam);
    ASSERT_TRUE(p);
    // World y grows upwards and canvas y downwards, hence plus 90 for x but minus 90 for y.
    ExpectNear(p->center, {640 + 90, 360 - 90}, "centre");  // 720 / 8 = 90 pixels per metre
    ExpectNear(p->size, {180, 45}, "size");
}

TEST(ItemGeometry, QuadCutsFillFromTheRightAndMapsTheTextureRect) {
    ItemGeometry::Placement p{{100, 100}, {40, 20}, 0};
    DrawItem item;
    item.fill = 0.25f;
    item.rect = {16, 0, 32, 8};
    // The box spans x 80 to 120, and a quarter of its 40 pixels ends at 90. The rect is in texture
    // pixels: it starts at 16 / 64 = 0.25, and a quarter of its 32 pixels ends at 24 / 64 = 0.375.
    auto q = ItemGeometry::Quad(p, item, {64, 16});
    ExpectNear(q[0].position, {80, 90}, "top left");
    ExpectNear(q[1].position, {90, 90}, "top right, cut to a quarter");
    ExpectNear(q[2].position, {90, 110}, "bottom right");
    ExpectNear(q[3].position, {80, 110}, "bottom left");
    ExpectNear(q[0].uv, {0.25f, 0}, "rect's left top");
    ExpectNear(q[2].uv, {0.375f, 0.5f}, "a quarter of the rect's width in");
}

TEST(ItemGeometry, SheetCellPicksItsFrameAndMirrorsWithinIt) {
    // A sheet of 5 frames in rows of 3: frame 4 is the second of the second row.
    ItemGeometry::Placement p{{0, 0}, {10, 10}, 0};
    DrawItem item;
    item.rect = {0, 0, 8, 8};  // ignored while a cell is set
    // Index, columns, rows. Index 4 in rows of 3 is column 1 of row 1, counted from 0, so u runs
    // from 1/3 to 2/3 and v from 0.5 to 1.
    item.cell = {4, 3, 2};
    auto q = ItemGeometry::Quad(p, item, {300, 200});
    ExpectNear(q[0].uv, {1.0f / 3, 0.5f}, "cell's top left");
    ExpectNear(q[2].uv, {2.0f / 3, 1.0f}, "cell's bottom right");
    item.flipX = true;
    q = ItemGeometry::Quad(p, item, {300, 200});
    ExpectNear(q[0].uv, {2.0f / 3, 0.5f}, "mirrored: the cell's right edge on the left");
    ExpectNear(q[1].uv, {1.0f / 3, 0.5f}, "and its left edge on the right");
    item.flipX = false;
    item.cell.index = 99;  // past the end: the grid's last cell, never outside the picture
    q = ItemGeometry::Quad(p, item, {300, 200});
    ExpectNear(q[2].uv, {1.0f, 1.0f}, "last cell's bottom right");
}

TEST(ItemGeometry, QuadFlipMirrorsTheTextureNotThePlace) {
    ItemGeometry::Placement p{{0, 0}, {10, 10}, 0};
    DrawItem item;
    item.flipX = true;
    auto q = ItemGeometry::Quad(p, item);
    ExpectNear(q[0].position, {-5, -5}, "top left stays left");
    ExpectNear(q[0].uv, {1, 0}, "shows the texture's right edge");
    ExpectNear(q[1].uv, {0, 0}, "and its left edge on the right");
}

TEST(ItemGeometry, QuadTurnsCounterClockwiseOnScreen) {
    // A quarter turn: the box's right edge now points up the screen (smaller y).
    ItemGeometry::Placement p{{100, 100}, {40, 20}, ef::kPi / 2};
    // The top right corner lies (20, -10) from the centre and turns to (-10, -20), which is (90,
    // 80).
    auto q = ItemGeometry::Quad(p, DrawItem{});
    ExpectNear(q[1].position, {90, 80}, "top right after the turn");
    ExpectNear(q[3].position, {110, 120}, "bottom left after the turn");
}

TEST(ItemGeometry, MeshQuadsFillTheBoxMirroredAndTurnedWithIt) {
    // One quad over the box's top right quarter, on a 40 by 20 box at (100, 100).
    DrawItem item;
    // Mesh corners are fractions of the box measured from its centre, with y upwards. Corner 1 at
    // (0.5, 0.5) is 20 pixels right and 10 up, so (120, 90).
    item.mesh.push_back({{Vec2{0, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.5f, 0}, Vec2{0, 0}}, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, 1});
    struct Case {
        const char* what;
        bool flip;
        float angle;
        Vec2 corner1;  ///< where the quad's second corner lands
    };
    const Case cases[] = {
        {"as drawn: up and right (y down on screen)", false, 0, {120, 90}},
        {"mirrored: the same corner on the left", true, 0, {80, 90}},
        {"a quarter turn counter-clockwise", false, ef::kPi / 2, {90, 80}},
    };
    // The vector is reused across the cases, so a size of 4 each time shows that Mesh() replaces
    // its contents.
    std::vector<ItemGeometry::Vertex> out;
    for (const Case& c : cases) {
        item.flipX = c.flip;
        ItemGeometry::Mesh({{100, 100}, {40, 20}, c.angle}, item, out);
        ASSERT_EQ(out.size(), 4u) << c.what;
        ExpectNear(out[1].position, c.corner1, c.what);
        // Corner 3 is the box's centre, which neither mirroring nor turning moves.
        ExpectNear(out[3].position, {100, 100}, c.what);
        ExpectNear(out[1].uv, {1, 0}, std::string(c.what) + ": the texture is not mirrored, the place is");
    }
}

TEST(ItemGeometry, EllipseRimTouchesTheBoxEdges) {
    ItemGeometry::Placement p{{50, 50}, {40, 20}, 0};
    std::vector<Vec2> rim;
    ItemGeometry::Ellipse(p, 4, rim);
    ASSERT_EQ(rim.size(), 4u);
    ExpectNear(rim[0], {70, 50}, "right");
    ExpectNear(rim[1], {50, 40}, "top (counter-clockwise on screen)");
    ExpectNear(rim[2], {30, 50}, "left");
    // The same vector again: the old four points are replaced, not added to.
    ItemGeometry::Ellipse(p, 1, rim);
    EXPECT_EQ(rim.size(), 3u) << "never fewer than a triangle";
}

TEST(ItemGeometry, TextAlignsInItsBox) {
    ItemGeometry::Placement p{{200, 100}, {100, 40}, 0};
    struct Case {
        int align;
        Vec2 origin;
    };
    // The box spans x 150 to 250 and the text is 60 wide, so it starts at 150, 170 or 190. An
    // align of 5 acts like 1.
    const Case cases[] = {{-1, {150, 90}}, {0, {170, 90}}, {1, {190, 90}}, {5, {190, 90}}};
    for (const Case& c : cases)
        ExpectNear(ItemGeometry::TextOrigin(p, c.align, {60, 20}), c.origin, "align " + std::to_string(c.align));
}

TEST(ItemGeometry, NineSliceKeepsTheBorderAndStretchesTheMiddle) {
    // A 100 by 40 picture with a 20 px border left and right and 10 px top and bottom, drawn at
    // half size into boxes centred on (0, 0): a border pixel is half a logical pixel.
    DrawItem item;
    item.border = {20, 10, 20, 10};
    item.borderScale = 0.5f;
    struct Case {
        const char* what;
        Vec2 box;
        float fill;
        bool flip;
        std::size_t quads;
        Vec2 middleTopLeft;    ///< where the middle slice's first corner lands
        Vec2 lastBottomRight;  ///< the last quad's third corner
        Vec2 lastUv;
    };
    // Too narrow: two 10 pixel borders do not fit in 10, so each shrinks to 5 and the middle
    // column vanishes, leaving 2 by 3 quads. Filled to a quarter: 75 of 300 pixels remain, 10 of
    // border and 65 of the 280 in the middle, so the right column goes and u ends at 0.2 + 0.6 *
    // 65 / 280, about 0.339.
    const Case cases[] = {
        {"wide: the corners keep 10 by 5, the middle takes the rest",
         {300, 60},
         1,
         false,
         9,
         {-140, -25},
         {150, 30},
         {1, 1}},
        {"too narrow for both borders: they shrink alike",
         {10, 60},
         1,
         false,
         6,
         {0, -25},
         {5, 30},
         {1, 1}},
        {"filled to a quarter: cut inside the middle column",
         {300, 60},
         0.25f,
         false,
         6,
         {-140, -25},
         {-75, 30},
         {0.2f + 0.6f * 65.0f / 280.0f, 1}},
        {"mirrored: the right border on the left, read backwards",
         {300, 60},
         1,
         true,
         9,
         {-140, -25},
         {150, 30},
         {0, 1}},
    };
    std::vector<ItemGeometry::Vertex> out;
    for (const Case& c : cases) {
        item.fill = c.fill;
        item.flipX = c.flip;
        ItemGeometry::NineSlice({{0, 0}, c.box, 0}, item, {100, 40}, out);
        ASSERT_EQ(out.size(), c.quads * 4) << c.what;
        ExpectNear(out[0].position, {-c.box.x / 2, -c.box.y / 2},
                   std::string(c.what) + ": top left corner");
        ExpectNear(out[0].uv, {c.flip ? 1.0f : 0.0f, 0},
                   std::string(c.what) + ": picture's corner");
        // Only a full grid of nine has its centre slice at index 4, so the other cases'
        // middleTopLeft is not checked.
        if (c.quads == 9)
            ExpectNear(out[4 * 4].position, c.middleTopLeft, std::string(c.what) + ": middle");
        // The last vertex but one is the third corner, bottom right, of the last quad.
        ExpectNear(out[out.size() - 2].position, c.lastBottomRight,
                   std::string(c.what) + ": last corner");
        ExpectNear(out[out.size() - 2].uv, c.lastUv,
                   std::string(c.what) + ": last corner's picture point");
    }
    // A texture rect: the slices are taken inside it.
    item.fill = 1;
    item.flipX = false;
    item.rect = {100, 0, 100, 40};
    ItemGeometry::NineSlice({{0, 0}, {300, 60}, 0}, item, {200, 40}, out);
    ASSERT_EQ(out.size(), 36u);
    // The rect starts at x 100 in a 200 by 40 texture: (100 + 20) / 200 = 0.6 and 10 / 40 = 0.25.
    ExpectNear(out[2].uv, {0.6f, 0.25f}, "the first corner ends 20 px and 10 px into the rect");
}
