// Taps, holds, several fingers at once, keys and gamepad buttons standing in for taps, sliders,
// taps on world objects, and what an advert on screen does to all of them.
#include <gmock/gmock.h>

#include "platform/ads/advertisement.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/uirect.hpp"
#include "uifixture.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ef::DrawItem;

// The press is reported while the finger is still down; lifting it reports the release first and
// the click after it.
TEST_F(UiTest, ATapPressesReleasesAndClicksOnce) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), ElementsAre("press"));
    EXPECT_TRUE(Obj("Canvas/Left")->Get<ef::Button>()->held());
    Up(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release", "click"));
}

// The point lies well outside the button, which is centred at 100, 620. The release is still owed
// because a press was reported, but a click also needs the finger to come up on the button.
TEST_F(UiTest, LettingGoOffTheButtonReleasesWithoutAClick) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    ef::Input::PointerMove(1, {640, 100});
    Up(1, {640, 100});
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
}

// Half the picture is 50 px and the padding adds 20, so the touch area ends 70 px from the centre:
// 69 px still hits and 71 px misses.
TEST_F(UiTest, TheTouchAreaReachesPastThePictureByItsPadding) {
    LoadUi();
    const ef::Vec2 c = Center("Canvas/Left");
    Down(1, {c.x + 50 + 19, c.y});  // picture is 100 wide, padding 20
    Up(1, {c.x + 50 + 19, c.y});
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release", "click"));
    Calls::log().clear();
    Down(1, {c.x + 50 + 21, c.y});
    Up(1, {c.x + 50 + 21, c.y});
    EXPECT_THAT(Calls::log(), IsEmpty());
}

// Each finger keeps its own button, so lifting the second must not let go of the first. Jump binds
// only its click, which is why its press and release leave nothing in the log.
TEST_F(UiTest, AHeldDirectionAndAJumpTapWorkTogether) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    Down(2, Center("Canvas/Jump"));
    Up(2, Center("Canvas/Jump"));
    EXPECT_THAT(Calls::log(), ElementsAre("press", "jump"));
    EXPECT_TRUE(Obj("Canvas/Left")->Get<ef::Button>()->held());
    Up(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), ElementsAre("press", "jump", "release", "click"));
}

TEST_F(UiTest, AHeldButtonLooksPressedUntilLetGo) {
    LoadUi();
    // Draws the image into a fresh list and returns its first item, so every call shows the look
    // at that moment. at(0) throws if the image drew nothing.
    auto look = [this](const char* path) {
        ef::DrawList list;
        Obj(path)->Get<ef::Image>()->Draw(list);
        return list.items().at(0);
    };
    EXPECT_EQ(look("Canvas/Left").picture, "ui/round.png");
    Down(1, Center("Canvas/Left"));
    Down(2, Center("Canvas/Jump"));
    // Both looks are taken while both fingers are down. The pressed colour multiplies the image's
    // own: white times 0.78 gives 0.78, and Left's alpha of 0x80, about 0.5, stays as it was under
    // an opaque tint.
    const DrawItem left = look("Canvas/Left"), jump = look("Canvas/Jump");
    EXPECT_EQ(left.picture, "ui/round_pressed.png") << "its own pressed picture";
    EXPECT_NEAR(left.color.a, 0.5f, 0.01f) << "alpha kept: the default pressed colour is opaque";
    EXPECT_NEAR(left.color.r, 0.78f, 0.01f);
    EXPECT_EQ(jump.kind, DrawItem::Kind::Rect) << "no picture: a darker box";
    EXPECT_NEAR(jump.color.g, 0.78f, 0.01f);
    Up(1, Center("Canvas/Left"));
    Up(2, Center("Canvas/Jump"));
    EXPECT_EQ(look("Canvas/Left").picture, "ui/round.png");
    EXPECT_NEAR(look("Canvas/Jump").color.g, 1.0f, 0.01f);
}

// Three separate ways of being off: not interactable, component disabled, object inactive. Each
// button has a click binding, so a tap that got through would show in the log.
TEST_F(UiTest, GreyedInactiveAndDisabledButtonsDoNothing) {
    LoadUi();
    Down(1, Center("Canvas/Greyed"));
    Up(1, Center("Canvas/Greyed"));
    Obj("Canvas/Left")->Get<ef::Button>()->SetEnabled(false);
    Down(1, Center("Canvas/Left"));
    Up(1, Center("Canvas/Left"));
    // Enabled again before the object is hidden, so that only the inactive object can be what
    // stops the next tap.
    Obj("Canvas/Left")->Get<ef::Button>()->SetEnabled(true);
    Obj("Canvas/Left")->SetActive(false);
    Down(1, Center("Canvas/Left"));
    Up(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), IsEmpty());
}

TEST_F(UiTest, AButtonSwitchedOffWhileHeldIsReleased) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    // The release is reported inside this call, with no frame run in between. The finger coming up
    // later must add neither a second release nor a click.
    Obj("Canvas/Left")->SetActive(false);
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
    Up(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
}

TEST_F(UiTest, KeysAndGamepadButtonsStandInForATap) {
    LoadUi();
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*down)(bool);
    };
    const Case cases[] = {
        {"key", [](bool d) { ef::Input::KeyChanged(ef::Key::Left, d); }},
        {"pad", [](bool d) { ef::Input::PadButtonChanged(ef::PadButton::DpadLeft, d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls::log().clear();
        c.down(true);
        // Changing a key or pad button only alters the input state; the button reacts when a frame
        // runs.
        Step();
        EXPECT_THAT(Calls::log(), ElementsAre("press"));
        c.down(false);
        Step();
        EXPECT_THAT(Calls::log(), ElementsAre("press", "release", "click"));
    }
}

// A finger and a key hold the same button together, yet it reports one press and one release.
// Dropping all input ends the hold without a click, as nobody let go on purpose.
TEST_F(UiTest, LostFocusLetsGoOfWhatWasHeld) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    ef::Input::KeyChanged(ef::Key::Left, true);
    Step();
    ef::Input::Reset();
    Step();
    EXPECT_FALSE(Obj("Canvas/Left")->Get<ef::Button>()->held());
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
}

// The pointer calls are made directly because Down and Up each run a frame, which would split the
// tap. Here both events wait for the same frame and neither may be lost.
TEST_F(UiTest, ATapAndReleaseBetweenTwoFramesStillClicks) {
    LoadUi();
    ef::Input::PointerDown(1, Center("Canvas/Jump"));
    ef::Input::PointerUp(1, Center("Canvas/Jump"));
    Step();
    EXPECT_THAT(Calls::log(), ElementsAre("jump"));
}

// The slider is 400 px wide around x 640, so it runs from 440 to 840 and a touch at 740 gives 300
// / 400 = 0.75. The binding is called only when the value changes: lifting the finger and setting
// 1.0 again add no entry.
TEST_F(UiTest, DraggingTheSliderSetsItsValueAndTellsTheBinding) {
    LoadUi();
    auto* s = Obj("Canvas/Volume")->Get<ef::Slider>();
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    Down(1, {440 + 300, 360});  // three quarters along
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    ef::Input::PointerMove(1, {2000, 360});  // past its end: clamped
    Step();
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    Up(1, {2000, 360});
    s->SetValue(1.0f);  // no change, no call
    EXPECT_THAT(Calls::log(), ElementsAre("value 0.75", "value 1.00"));
}

TEST_F(UiTest, ATapOffTheUiTapsTheWorldObjectUnderIt) {
    LoadUi();
    // One metre is 72 px here and world y points up, so the box lies at 640 + 288 = 928 and 360 -
    // 144 = 216 on the screen.
    Down(1, {640 + 4 * 72, 360 - 2 * 72});  // the box at (4, 2) metres
    Up(1, {640 + 4 * 72, 360 - 2 * 72});
    Down(1, {100, 100});  // nothing there
    EXPECT_THAT(Calls::log(), ElementsAre("Box.tapped"));
}

TEST_F(UiTest, WhileAnAdvertShowsTheGameGetsNoTaps) {
    LoadUi();
    ef::Advertisement::Reset();
    // Three frames cover the Step below and the one inside each of Down and Up, so the whole tap
    // falls under the advert.
    ef::Advertisement::SetSimulatedFrames(3);
    ef::Advertisement::ShowInterstitial();
    Step();
    Down(1, Center("Canvas/Jump"));
    Up(1, Center("Canvas/Jump"));
    EXPECT_THAT(Calls::log(), IsEmpty());
    // The advert state is static and would otherwise carry over into later tests.
    ef::Advertisement::Reset();
}

// Each bad name gets its own error line, so the unknown key does not hide the unknown gamepad
// button.
TEST_F(UiTest, UnknownKeyNamesAreErrors) {
    LoadScene(R"({ "objects": [ { "name": "B", "components": [
        { "type": "UIRect" }, { "type": "Button", "key": "Hyper", "padButton": "Z" } ] } ] })");
    EXPECT_TRUE(log.contains("no key named \"Hyper\"", ef::LogLevel::Error));
    EXPECT_TRUE(log.contains("no gamepad button named \"Z\"", ef::LogLevel::Error));
}

// A row of three pages 400 px apart with a button on the middle one.
class ScrollTest : public UiTest {
  protected:
    // The pages carry no positions of their own: the view spaces them 0, 400 and 800 px along the
    // content. The button's click goes to the Calls script on the scrollbar object, the only one
    // in this scene.
    void LoadRow() {
        LoadScene(R"({"objects": [{"name": "Canvas", "children": [
            {"name": "View", "components": [{"type": "UIRect", "sizeDelta": [800, 400]},
                {"type": "ScrollView", "content": "Canvas/View/Pages", "scrollbar": "Canvas/Bar", "pageSpacing": 400}],
             "children": [{"name": "Pages", "components": [{"type": "UIRect"}], "children": [
                {"name": "P0", "components": [{"type": "UIRect"}]},
                {"name": "P1", "components": [{"type": "UIRect", "sizeDelta": [200, 200]},
                    {"type": "Button", "onClick": [{"target": "Canvas/Bar", "script": "Calls", "action": "click"}]}]},
                {"name": "P2", "components": [{"type": "UIRect"}]}]}]},
            {"name": "Bar", "components": [{"type": "Scrollbar"}, {"type": "Calls"}]}]}]})");
        Step();
    }
    // The scroll position as the scrollbar holds it: 0 shows the first page, 1 the last.
    float Value() { return Obj("Canvas/Bar")->Get<ef::Scrollbar>()->value(); }
};

// A 200 px drag over a span of 2 * 400 = 800 px moves the bar to 0.25 and the content to -200. The
// last page keeps its 800 because only the content moves, not the pages inside it.
TEST_F(ScrollTest, ADragScrollsTheRowAndTheContentFollowsTheScrollbar) {
    LoadRow();
    Down(1, {640, 360});
    ef::Input::PointerMove(1, {440, 360});  // 200 px left: half a page of the 800 px span
    Step();
    EXPECT_NEAR(Value(), 0.25f, 1e-5f);
    EXPECT_NEAR(Obj("Canvas/View/Pages")->Get<ef::UIRect>()->anchoredPosition.x, -200, 1e-3f);
    EXPECT_NEAR(Obj("Canvas/View/Pages/P2")->Get<ef::UIRect>()->anchoredPosition.x, 800, 1e-3f);
    ef::Input::PointerMove(1, {-2000, 360});  // far past the end: clamped at the last page
    Up(1, {-2000, 360});
    EXPECT_FLOAT_EQ(Value(), 1.0f);
}

TEST_F(ScrollTest, ATapOnAPageButtonClicksButASwipeStartedOnItDoesNot) {
    LoadRow();
    Obj("Canvas/Bar")->Get<ef::Scrollbar>()->SetValue(0.5f);  // the middle page in view
    // The content follows the bar during a frame, so without this the centre read next would be
    // where the page stood before.
    Step();
    const ef::Vec2 c = Center("Canvas/View/Pages/P1");
    Down(1, c);
    ef::Input::PointerMove(1, {c.x + 5, c.y});  // a finger wobbles a little: still a tap
    Up(1, {c.x + 5, c.y});
    EXPECT_THAT(Calls::log(), ElementsAre("click"));
    Calls::log().clear();
    Down(1, c);
    ef::Input::PointerMove(1, {c.x - 60, c.y});
    // This frame handles the move while the finger is still down, which turns the touch into a
    // scroll. 60 px of the 800 px span is 0.075, so the bar ends above the middle.
    Step();
    Up(1, {c.x - 60, c.y});
    EXPECT_THAT(Calls::log(), IsEmpty());
    EXPECT_GT(Value(), 0.5f);
}

TEST_F(ScrollTest, ASwipeOfAtLeastItsDistanceRunsItsSwipeActions) {
    LoadScene(R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Area", "components": [{"type": "UIRect", "sizeDelta": [800, 400]},
            {"type": "ScrollView", "swipeDistance": 80,
             "onSwipeLeft": [{"target": "Canvas/Log", "script": "Calls", "action": "press"}],
             "onSwipeRight": [{"target": "Canvas/Log", "script": "Calls", "action": "release"}]}]},
        {"name": "Log", "components": [{"type": "Calls"}]}]}]})");
    Step();
    struct Case {
        // Finger travel in pixels, negative to the left.
        float dx;
        std::vector<std::string> calls;
    };
    // "press" and "release" merely label the left and right swipe here. With a distance of 80, a
    // travel of 120 counts either way, while 79 and 60 run nothing.
    const Case kCases[] = {{-120, {"press"}}, {120, {"release"}}, {-79, {}}, {60, {}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dx);
        Calls::log().clear();
        Down(1, {640, 360});
        ef::Input::PointerMove(1, {640 + c.dx, 360});
        Up(1, {640 + c.dx, 360});
        EXPECT_EQ(Calls::log(), c.calls);
    }
}
