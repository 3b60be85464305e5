// The layout report: the texts a frame draws and the touch areas a finger finds, which must be
// the areas UIEvents hit-tests, and the lines naming what is too small at a phone's scale.
#include "platform/ui/layoutreport.hpp"

#include <gmock/gmock.h>

#include "platform/ui/slider.hpp"
#include "uifixture.hpp"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "components": [ { "type": "Camera" } ] },
  { "name": "Target", "components": [ { "type": "Calls" } ] },
  { "name": "Tappable", "position": [4, 2, 0],
    "components": [ { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Calls" } ] },
  { "name": "Wall", "position": [-4, 2, 0], "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
  { "name": "Damage", "position": [-2, 0, 0], "components": [ { "type": "Text", "text": "12", "fontSize": 40 } ] },
  { "name": "Canvas", "children": [
    { "name": "Play", "components": [
      { "type": "UIRect", "sizeDelta": [200, 80] },
      { "type": "Button", "onClick": [ { "target": "Target", "script": "Calls", "action": "click" } ] } ] },
    { "name": "Corner", "components": [
      { "type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [60, 60] },
      { "type": "Button", "touchPadding": 10 } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "UIRect" }, { "type": "Button" } ] },
    { "name": "Volume", "components": [
      { "type": "UIRect", "anchoredPosition": [0, -200], "sizeDelta": [400, 40] }, { "type": "Slider" } ] },
    { "name": "Title", "components": [
      { "type": "UIRect", "anchoredPosition": [0, 200], "sizeDelta": [600, 60] },
      { "type": "Text", "text": "Eightfold", "fontSize": 48 } ] },
    { "name": "Small", "components": [
      { "type": "UIRect", "anchoredPosition": [0, 140], "sizeDelta": [600, 30] },
      { "type": "RichText", "text": "<b>tiny</b>", "fontSize": 14 } ] },
    { "name": "Empty", "components": [ { "type": "UIRect" }, { "type": "Text", "text": "", "fontSize": 8 } ] },
    { "name": "Faded", "components": [ { "type": "UIRect" }, { "type": "Text", "text": "gone", "fontSize": 8, "color": "#ffffff00" } ] },
    { "name": "Offscreen", "components": [
      { "type": "UIRect", "anchoredPosition": [2000, 0], "sizeDelta": [100, 40] }, { "type": "Text", "text": "page 3", "fontSize": 8 } ] }
  ] }
] })";

class LayoutReportTest : public UiTest {
  protected:
    LayoutReportTest() {
        LoadScene(kScene);
        Step(3);  // the colliders are placed by a physics step
    }
    const ef::LayoutReport::Target* TargetOf(const std::string& path) const {
        for (const auto& t : report.targets)
            if (t.path == path) return &t;
        return nullptr;
    }
    ef::LayoutReport report;
};
}  // namespace

TEST_F(LayoutReportTest, ReportsTheAreasAFingerFindsAndNothingHidden) {
    report = ef::LayoutReport::Of(engine.world());
    struct Case {
        const char* path;
        const char* kind;
        ef::ScreenRect want;
    };
    const Case cases[] = {
        {"Canvas/Play",
         "button",
         {540 - 24, 320 - 24, 200 + 48, 80 + 48}},    // padding on every side
        {"Canvas/Corner", "button", {0, 0, 70, 70}},  // cut at the canvas edge
        {"Canvas/Volume", "slider", {440, 540, 400, 40}},
        // 1 m at 72 px a metre, and a tap's reach around it
        {"Tappable", "world", {928 - 36 - 32, 216 - 36 - 32, 136, 136}},
    };
    std::vector<std::string> paths;
    for (const auto& t : report.targets) paths.push_back(t.path);
    EXPECT_THAT(paths,
                UnorderedElementsAre("Canvas/Play", "Canvas/Corner", "Canvas/Volume", "Tappable"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto* t = TargetOf(c.path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind, c.kind);
        EXPECT_NEAR(t->rect.x, c.want.x, 0.01);
        EXPECT_NEAR(t->rect.y, c.want.y, 0.01);
        EXPECT_NEAR(t->rect.w, c.want.w, 0.01);
        EXPECT_NEAR(t->rect.h, c.want.h, 0.01);
    }
    // The reported edges are where taps stop landing, on a button and on the world.
    const ef::ScreenRect play = TargetOf("Canvas/Play")->rect, box = TargetOf("Tappable")->rect;
    struct Tap {
        ef::Vec2 at;
        std::vector<std::string> heard;
    };
    const Tap taps[] = {
        {{play.x + play.w - 0.5f, play.y + play.h / 2}, {"click"}},
        {{play.x + play.w + 0.5f, play.y + play.h / 2}, {}},
        {{box.x + 0.5f, box.y + 0.5f}, {"Tappable.tapped"}},
        {{box.x - 2, box.y + box.h / 2}, {}},  // past Box2D's skin of a hundredth of a metre
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(testing::Message() << t.at.x << ", " << t.at.y);
        Calls::log().clear();
        Down(1, t.at);
        Up(1, t.at);
        EXPECT_EQ(Calls::log(), t.heard);
    }
}

TEST_F(UiTest, TheReportKeepsOnlyWhereTapsStillReachATarget) {
    // A panel that swallows taps, with a slider and a button on it, over a button of the level
    // it hides, and two buttons whose touch areas meet.
    LoadScene(R"({ "objects": [
      { "name": "Canvas", "children": [
        { "name": "Jump", "components": [ { "type": "UIRect", "anchoredPosition": [0, 300] }, { "type": "Button" } ] },
        { "name": "A", "components": [ { "type": "UIRect", "anchoredPosition": [-500, -250] }, { "type": "Button" } ] },
        { "name": "B", "components": [ { "type": "UIRect", "anchoredPosition": [-380, -250] }, { "type": "Button" } ] },
        { "name": "Panel", "components": [
          { "type": "UIRect", "sizeDelta": [600, 400] }, { "type": "Image", "order": 10 },
          { "type": "Button", "touchPadding": 0 } ],
          "children": [
            { "name": "Volume", "components": [
              { "type": "UIRect", "sizeDelta": [400, 100] }, { "type": "Slider", "order": 12, "touchPadding": 10 } ] } ] },
        { "name": "Cover", "components": [
          { "type": "UIRect", "anchoredPosition": [0, 300], "sizeDelta": [400, 200] }, { "type": "Image", "order": 20 },
          { "type": "Button" } ] }
      ] }
    ] })");
    Step();
    const ef::LayoutReport report = ef::LayoutReport::Of(engine.world());
    std::vector<std::string> got;
    for (const auto& t : report.targets)
        got.push_back(t.path + " " + std::to_string(int(t.rect.x)) + "," +
                      std::to_string(int(t.rect.y)) + " " + std::to_string(int(t.rect.w)) + "x" +
                      std::to_string(int(t.rect.h)));
    // A (padded 148 wide from 66) loses to B, made later, from B's padded edge at 186 on; the
    // panel keeps a band beside the slider drawn on it and Cover, drawn over it; Jump, which
    // draws nothing, is hidden under Cover, which is cut at the canvas's top edge.
    EXPECT_THAT(got, UnorderedElementsAre("Canvas/A 66,536 120x148", "Canvas/B 186,536 148x148",
                                          "Canvas/Panel 340,184 600x116",
                                          "Canvas/Panel/Volume 430,300 420x120",
                                          "Canvas/Cover 416,0 448x184"));
    // The finger agrees: the slider on the panel takes the drag, where the panel took it before,
    // also in its padding above the track.
    auto* volume = Obj("Canvas/Panel/Volume")->Get<ef::Slider>();
    Down(1, {740, 305});
    Up(1, {740, 305});
    EXPECT_FLOAT_EQ(volume->value(), 0.75f);
}

TEST_F(LayoutReportTest, ReportsDrawnTextsWithTheirSizesAndNamesWhatIsTooSmall) {
    report = ef::LayoutReport::Of(engine.world());
    std::vector<std::string> texts;
    for (const auto& t : report.texts)
        texts.push_back(t.path + " " + t.text + " " + std::to_string(int(t.fontSize)));
    // Empty, see-through and off-canvas texts draw nothing a player sees; tags are not drawn.
    EXPECT_THAT(texts, UnorderedElementsAre("Damage 12 40", "Canvas/Title Eightfold 48",
                                            "Canvas/Small tiny 14"));

    // At a 915x412 phone's scale (412 / 720) with 12 CSS px text and 56 CSS px targets.
    const std::vector<std::string> problems = report.Problems(412.0f / 720.0f, 12, 56);
    EXPECT_THAT(problems,
                UnorderedElementsAre("text Canvas/Small \"tiny\": font 14.0 px = 8.0 CSS px",
                                     "button Canvas/Corner: 70.0x70.0 px = 40.1x40.1 CSS px",
                                     "slider Canvas/Volume: 400.0x40.0 px = 228.9x22.9 CSS px"));

    const ef::Json json = report.ToJson();
    EXPECT_EQ(json["canvas"], ef::Json::array({1280, 720}));
    ASSERT_EQ(json["targets"].size(), report.targets.size());
    EXPECT_EQ(json["texts"][0].value("text", ""), report.texts[0].text);
    EXPECT_EQ(json["texts"][0]["rect"].size(), 4u);
}
