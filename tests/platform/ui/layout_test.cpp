// Where anchored rectangles land on the 1280x720 canvas, and the text a rich label draws.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/horizontallayout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/richtext.hpp"
#include "platform/ui/uirect.hpp"
#include "support/enginefixture.hpp"

using LayoutTest = EngineFixture;

// Each case sets one UIRect's five layout values and compares the resulting screen rectangle. The
// anchors pick a point or span of the canvas, sizeDelta adds to that span, and the pivot is the
// point of the rectangle that lands at the anchor plus the offset.
TEST_F(LayoutTest, AnchoredRectanglesLandWhereTheirAnchorsSay) {
    struct Case {
        const char* what;
        // Anchors and pivot are fractions with y up from the bottom left, and pos is in canvas
        // pixels, also y up.
        ef::Vec2 anchorMin, anchorMax, pivot, pos, size;
        // Here y runs down from the top and x, y is the top left corner, so the expected y is
        // flipped: top right corner puts its pivot at (1270, 710) from the bottom left, giving x =
        // 1270 - 100 = 1170 and y = 720 - 710 = 10.
        ef::ScreenRect want;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"bottom left corner, y up", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100}, {50, 570, 100, 100}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 10, 100, 50}},
        {"stretched over the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretched, inset by size", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"pivot at its left edge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {200, 100}, {640, 310, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The object has no parent, so its anchors refer to the whole 1280x720 canvas.
        ef::GameObject* o = engine.world().CreateObject("r");
        auto* r = o->AddComponent<ef::UIRect>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.pos;
        r->sizeDelta = c.size;
        ef::ScreenRect s = r->screenRect();
        EXPECT_FLOAT_EQ(s.x, c.want.x);
        EXPECT_FLOAT_EQ(s.y, c.want.y);
        EXPECT_FLOAT_EQ(s.w, c.want.w);
        EXPECT_FLOAT_EQ(s.h, c.want.h);
        engine.world().DestroyNow(o);
    }
}

// The panel's top left corner is at 1280 - 400 = 880 and 720 - 200 = 520. The child is pinned to
// that corner, so it must report the same point; anchored to the canvas instead, it would land at
// 0, 0.
TEST_F(LayoutTest, AChildLaysOutInItsParentsRectangle) {
    ef::GameObject* panel = engine.world().CreateObject("panel");
    auto* p = panel->AddComponent<ef::UIRect>();
    p->anchorMin = p->anchorMax = {1, 0};  // bottom right panel of 400x200
    p->pivot = {1, 0};
    p->sizeDelta = {400, 200};
    ef::GameObject* child = engine.world().CreateObject("button", panel);
    auto* c = child->AddComponent<ef::UIRect>();
    c->anchorMin = c->anchorMax = {0, 1};  // its top left corner
    c->pivot = {0, 1};
    c->sizeDelta = {50, 40};
    ef::ScreenRect s = c->screenRect();
    EXPECT_FLOAT_EQ(s.x, 880);
    EXPECT_FLOAT_EQ(s.y, 520);
    EXPECT_FLOAT_EQ(s.w, 50);
    EXPECT_FLOAT_EQ(s.h, 40);
}

// The inactive 40-wide item takes neither width nor spacing: the first starts at the padding, 10,
// the next at 10 + 60 + 5 = 75, the last at 75 + 50 + 5 = 130.
TEST_F(LayoutTest, ARowPlacesItsShownChildrenLeftToRightAndClosesUpWhenOneGoes) {
    ef::GameObject* row = engine.world().CreateObject("row");
    auto* r = row->AddComponent<ef::UIRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};  // 400x80 at the bottom left
    r->sizeDelta = {400, 80};
    auto* layout = row->AddComponent<ef::HorizontalLayout>();
    layout->padding = 10;
    layout->spacing = 5;
    std::vector<ef::GameObject*> items;
    for (float w : {60.0f, 40.0f, 50.0f, 30.0f}) {
        ef::GameObject* o = engine.world().CreateObject("item", row);
        o->AddComponent<ef::UIRect>()->sizeDelta = {w, 20};
        items.push_back(o);
    }
    engine.world().CreateObject("no rect", row);  // takes no place
    items[1]->SetActive(false);
    // Positions are read after a frame has run, so the row has had its chance to place the items.
    Step();
    auto x = [](ef::GameObject* o) { return o->Get<ef::UIRect>()->screenRect().x; };
    EXPECT_FLOAT_EQ(x(items[0]), 10);
    EXPECT_FLOAT_EQ(x(items[2]), 75);
    EXPECT_FLOAT_EQ(x(items[3]), 130);
    // Centred on the row's height: 720 - 80 + (80 - 20) / 2.
    EXPECT_FLOAT_EQ(items[0]->Get<ef::UIRect>()->screenRect().y, 670);

    // With the 60-wide item gone, the 50-wide one moves to the padding and the last follows at 10
    // + 50 + 5 = 65.
    engine.world().Destroy(items[0]);
    Step();
    EXPECT_FLOAT_EQ(x(items[2]), 10);
    EXPECT_FLOAT_EQ(x(items[3]), 65);
}

TEST_F(LayoutTest, AFramedPictureHandsItsBorderToTheDrawingAndABadBorderIsAnError) {
    LoadScene(R"({ "objects": [
      { "name": "Panel", "components": [ { "type": "UIRect", "sizeDelta": [500, 300] },
        { "type": "Image", "picture": "art/ui/panel.png", "border": [40], "borderScale": 0.5 } ] },
      { "name": "Frame", "components": [ { "type": "UIRect" },
        { "type": "Image", "picture": "art/ui/frame.png", "border": [8, 12, 16, 20] } ] },
      { "name": "Plain", "components": [ { "type": "UIRect" }, { "type": "Image", "picture": "art/ui/button.png" } ] }
    ] })");
    // Draws one image into a list of its own and returns the first item by value, since the list
    // dies with the call; at(0) throws if nothing was drawn.
    auto drawn = [this](const char* name) {
        ef::DrawList list;
        Obj(name)->Get<ef::Image>()->Draw(list);
        return list.items().at(0);
    };
    const ef::DrawItem panel = drawn("Panel"), frame = drawn("Frame"), plain = drawn("Plain");
    EXPECT_EQ(panel.border.left, 40);
    EXPECT_EQ(panel.border.bottom, 40) << "one number is every side";
    EXPECT_EQ(panel.borderScale, 0.5f);
    // Four different numbers show the order: the second is the top, the third the right.
    EXPECT_EQ(frame.border.top, 12);
    EXPECT_EQ(frame.border.right, 16);
    EXPECT_EQ(frame.borderScale, 1) << "a border pixel is a logical pixel unless said";
    EXPECT_TRUE(plain.border.none()) << "without a border the picture stretches whole";

    // Two numbers, a negative one and five numbers must each make the whole scene fail to load.
    for (const char* bad : {"[4, 4]", "[-1]", "[1, 2, 3, 4, 5]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TryLoadScene(std::string(R"({ "objects": [ { "name": "P", "components": [
          { "type": "UIRect" }, { "type": "Image", "picture": "art/ui/panel.png", "border": )") +
                                  bad + "} ] } ] }"));
    }
}

// A bracket that opens no tag, as in "3 < 4", must stay in the text, and empty input gives empty
// output.
TEST(RichText, TagsAreNotDrawnButStrayBracketsAre) {
    struct Case {
        const char* in;
        const char* shown;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <color=#ff0000>red</color>", "bold and red"},
        {"<size=30>+25</size>", "+25"},
        {"3 < 4", "3 < 4"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ef::RichText::StripTags(c.in), c.shown) << c.in;
}
