// Taps, holds, several fingers at once, keys and gamepad buttons standing in for taps, sliders,
// taps on world objects, and what an advert on screen does to all of them.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/ads/adpresenter.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layoutreport.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/uirect.hpp"
#include "uifixture.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ef::DrawItem;

// Left is the one scene button with all three bindings, so the exact list proves each ran once and
// in this order. The log is checked between Down and Up because the press has to arrive in its own
// frame, without waiting for the release.
TEST_F(UiTest, ATapPressesReleasesAndClicksOnce) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), ElementsAre("press"));
    EXPECT_TRUE(Obj("Canvas/Left")->Get<ef::Button>()->held());
    Up(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release", "click"));
}

// A menu button's click plays the interface's click before its actions; a touch control's does
// not, and neither does a press let go off the button.
TEST_F(UiTest, OnlyAButtonThatClicksPlaysTheClickSound) {
    LoadUi();
    ef::Button::SetClickSound([] { Calls::log().push_back("click sound"); });
    for (const bool clicks : {true, false}) {
        SCOPED_TRACE(clicks ? "a menu button" : "a touch control");
        Calls::log().clear();
        Obj("Canvas/Left")->Get<ef::Button>()->clicks = clicks;
        Down(1, Center("Canvas/Left"));
        Up(1, Center("Canvas/Left"));
        if (clicks)
            EXPECT_THAT(Calls::log(), ElementsAre("press", "release", "click sound", "click"));
        else
            EXPECT_THAT(Calls::log(), ElementsAre("press", "release", "click"));
    }
    Calls::log().clear();
    // The loop leaves clicks false. With it still false the sound would stay out anyway, and the
    // check below would prove nothing about letting go off the button.
    Obj("Canvas/Left")->Get<ef::Button>()->clicks = true;
    Down(1, Center("Canvas/Left"));
    // Left is 100 px wide around x = 100, so with its padding of 20 it ends at x = 170, far from
    // 640.
    ef::Input::PointerMove(1, {640, 100});
    Up(1, {640, 100});
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
    // The sound is set on the class and not on one button, so it is taken off again for the tests
    // that follow.
    ef::Button::SetClickSound(nullptr);
}

TEST_F(UiTest, LettingGoOffTheButtonReleasesWithoutAClick) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    // No frame runs between the move and the release; both reach the interface in the one frame
    // that Up runs.
    ef::Input::PointerMove(1, {640, 100});
    Up(1, {640, 100});
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
}

TEST_F(UiTest, TheTouchAreaReachesPastThePictureByItsPadding) {
    LoadUi();
    const ef::Vec2 c = Center("Canvas/Left");
    // Half the width plus the padding is 50 + 20 = 70 px from the centre: 69 is inside and must
    // click, 71 below is outside and must not even press.
    Down(1, {c.x + 50 + 19, c.y});  // picture is 100 wide, padding 20
    Up(1, {c.x + 50 + 19, c.y});
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release", "click"));
    Calls::log().clear();
    Down(1, {c.x + 50 + 21, c.y});
    Up(1, {c.x + 50 + 21, c.y});
    EXPECT_THAT(Calls::log(), IsEmpty());
}

// Each finger is followed by its number, so finger 2 coming and going must not end the hold of
// finger 1. Jump binds only onClick, which is why its press and release leave no trace in the log.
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
    // Draws one Image by itself into a fresh list and returns a copy of its first item. at(0)
    // throws if the image drew nothing, so a missing picture fails the test instead of reading
    // past the end.
    auto look = [this](const char* path) {
        ef::DrawList list;
        Obj(path)->Get<ef::Image>()->Draw(list);
        return list.items().at(0);
    };
    EXPECT_EQ(look("Canvas/Left").picture, "ui/round.png");
    Down(1, Center("Canvas/Left"));
    Down(2, Center("Canvas/Jump"));
    const DrawItem left = look("Canvas/Left"), jump = look("Canvas/Jump");
    EXPECT_EQ(left.picture, "ui/round_pressed.png") << "its own pressed picture";
    // The scene gives Left the colour #ffffff80, an alpha of 128 / 255 = 0.502. Multiplied by an
    // opaque pressed colour it stays there, while white red drops from 1 to 0.78.
    EXPECT_NEAR(left.color.a, 0.5f, 0.01f) << "alpha kept: the default pressed colour is opaque";
    EXPECT_NEAR(left.color.r, 0.78f, 0.01f);
    EXPECT_EQ(jump.kind, DrawItem::Kind::Rect) << "no picture: a darker box";
    EXPECT_NEAR(jump.color.g, 0.78f, 0.01f);
    Up(1, Center("Canvas/Left"));
    Up(2, Center("Canvas/Jump"));
    // Both fingers are up, so the pressed look must be gone from the button that swaps its picture
    // and from the one that only darkens.
    EXPECT_EQ(look("Canvas/Left").picture, "ui/round.png");
    EXPECT_NEAR(look("Canvas/Jump").color.g, 1.0f, 0.01f);
}

// Covers three separate ways to be out of use: interactable false in the scene, the component
// disabled, and the whole object inactive. Each button tried has a click binding, so a tap that
// got through would show in the log.
TEST_F(UiTest, GreyedInactiveAndDisabledButtonsDoNothing) {
    LoadUi();
    Down(1, Center("Canvas/Greyed"));
    Up(1, Center("Canvas/Greyed"));
    Obj("Canvas/Left")->Get<ef::Button>()->SetEnabled(false);
    Down(1, Center("Canvas/Left"));
    Up(1, Center("Canvas/Left"));
    // Enabled again first, so that only the inactive object can account for the silence of the
    // next tap.
    Obj("Canvas/Left")->Get<ef::Button>()->SetEnabled(true);
    Obj("Canvas/Left")->SetActive(false);
    Down(1, Center("Canvas/Left"));
    Up(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), IsEmpty());
}

TEST_F(UiTest, AButtonSwitchedOffWhileHeldIsReleased) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    Obj("Canvas/Left")->SetActive(false);
    // No frame has run since SetActive, so the release has to come from the switching off itself
    // and not from the next update.
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
    // The finger is still down on the screen; lifting it must add neither a second release nor a
    // click.
    Up(1, Center("Canvas/Left"));
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
}

TEST_F(UiTest, KeysAndGamepadButtonsStandInForATap) {
    LoadUi();
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and work on the
        // static Input.
        void (*down)(bool);
    };
    // Both names match the scene, where Left has the key "Left" and the padButton "DpadLeft".
    const Case cases[] = {
        {"key", [](bool d) { ef::Input::KeyChanged(ef::Key::Left, d); }},
        {"pad", [](bool d) { ef::Input::PadButtonChanged(ef::PadButton::DpadLeft, d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls::log().clear();
        // The change only sets the input state; the button takes notice in the frame that follows,
        // hence a Step after each change.
        c.down(true);
        Step();
        EXPECT_THAT(Calls::log(), ElementsAre("press"));
        c.down(false);
        Step();
        EXPECT_THAT(Calls::log(), ElementsAre("press", "release", "click"));
    }
}

TEST_F(UiTest, LostFocusLetsGoOfWhatWasHeld) {
    LoadUi();
    Down(1, Center("Canvas/Left"));
    // The button is now held twice over, by a finger and by its key, yet the log below has a
    // single press and a single release.
    ef::Input::KeyChanged(ef::Key::Left, true);
    Step();
    // Reset drops finger and key together. The button must let go without a click, since nobody
    // finished the tap.
    ef::Input::Reset();
    Step();
    EXPECT_FALSE(Obj("Canvas/Left")->Get<ef::Button>()->held());
    EXPECT_THAT(Calls::log(), ElementsAre("press", "release"));
}

TEST_F(UiTest, ATapAndReleaseBetweenTwoFramesStillClicks) {
    LoadUi();
    // Calls Input directly because Down and Up each run a frame, and here both events must wait
    // for the same one. Code that looked only at whether a finger is down at frame time would miss
    // this tap.
    ef::Input::PointerDown(1, Center("Canvas/Jump"));
    ef::Input::PointerUp(1, Center("Canvas/Jump"));
    Step();
    EXPECT_THAT(Calls::log(), ElementsAre("jump"));
}

TEST_F(UiTest, DraggingTheSliderSetsItsValueAndTellsTheBinding) {
    LoadUi();
    auto* s = Obj("Canvas/Volume")->Get<ef::Slider>();
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    // The slider is 400 px wide about x = 640 and so runs from 440 to 840; 300 / 400 gives 0.75.
    Down(1, {440 + 300, 360});  // three quarters along
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    ef::Input::PointerMove(1, {2000, 360});  // past its end: clamped
    Step();
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    Up(1, {2000, 360});
    // The drag already left the value at 1. The exact list below also shows that loading the scene
    // with 0.5 made no call.
    s->SetValue(1.0f);  // no change, no call
    EXPECT_THAT(Calls::log(), ElementsAre("value 0.75", "value 1.00"));
}

TEST_F(UiTest, ATapOffTheUiTapsTheWorldObjectUnderIt) {
    LoadUi();
    // The camera shows 72 px to a metre, and screen y grows downwards while world y grows upwards:
    // (4, 2) lands at (928, 216), clear of the canvas's buttons and slider.
    Down(1, {640 + 4 * 72, 360 - 2 * 72});  // the box at (4, 2) metres
    Up(1, {640 + 4 * 72, 360 - 2 * 72});
    Down(1, {100, 100});  // nothing there
    EXPECT_THAT(Calls::log(), ElementsAre("Box.tapped"));
}

TEST_F(UiTest, WhileAnAdvertShowsTheGameGetsNoTaps) {
    LoadUi();
    // The advert state is static and outlives a test, so it is reset before use and again at the
    // end.
    ef::Advertisement::Reset();
    // The Step below and the one frame in each of Down and Up make up the three frames.
    ef::Advertisement::SetSimulatedFrames(3);
    ef::Advertisement::ShowInterstitial();
    Step();
    Down(1, Center("Canvas/Jump"));
    Up(1, Center("Canvas/Jump"));
    EXPECT_THAT(Calls::log(), IsEmpty());
    ef::Advertisement::Reset();
}

namespace {
/// Shows adverts to a "person": closes the advert when told to.
struct HeldAdvert : ef::AdPresenter {
    // The callback handed over with the advert; the advert stays up until it is called.
    std::function<void(bool)> closed;
    void Present(ef::AdKind, std::function<void(bool)> c) override { closed = std::move(c); }
    // The member is emptied before the callback runs, so a new advert presented from inside the
    // callback would not be wiped afterwards. Call it only while an advert is up: an empty
    // std::function throws when called.
    void Close() { std::exchange(closed, nullptr)(true); }
};
}  // namespace

TEST_F(UiTest, APressJustAfterAnAdvertWentWasAimedAtItAndReachesNothing) {
    // The advert closes by itself as the player's press is on its way to its close button,
    // over a button of the game: for half a second of real time presses reach nothing, also
    // when the game stands paused.
    LoadUi();
    ef::Advertisement::Reset();
    HeldAdvert person;
    // Handed over by address, so the presenter must live for as long as adverts may be shown
    // through it.
    ef::Advertisement::SetPresenter(&person);
    ef::Advertisement::ShowInterstitial();
    Step(3);
    person.Close();
    // With game time stopped, a wait counted in scaled time would never end, and the last press of
    // this test would be lost.
    ef::Time::SetTimeScale(0);
    Down(1, Center("Canvas/Jump"));
    Up(1, Center("Canvas/Jump"));
    Step(25);  // 0.45 s after it went, with the frames of the two presses
    // This press is blocked too, and must not start the half second again, or the last press would
    // still fall inside the wait.
    Down(1, Center("Canvas/Jump"));
    Up(1, Center("Canvas/Jump"));
    EXPECT_THAT(Calls::log(), IsEmpty());
    // Up to here 27 frames made 0.45 s. The second blocked press adds 2 and this adds 5, so the
    // next press starts after 34 frames, about 0.57 s.
    Step(5);  // past the half second
    Down(1, Center("Canvas/Jump"));
    Up(1, Center("Canvas/Jump"));
    EXPECT_THAT(Calls::log(), ElementsAre("jump"));
    // The time scale is static as well; left at 0 it would freeze the tests that run after this
    // one.
    ef::Time::SetTimeScale(1);
    ef::Advertisement::Reset();
}

TEST_F(UiTest, ASimulatedAdvertHasNoOneToAimAtItAndPressesGoOnAtOnce) {
    LoadUi();
    ef::Advertisement::Reset();
    // No presenter is set in this test, so the advert is only counted down in frames. The half
    // second of the test above must then not apply, and the press right after the loop has to
    // count.
    ef::Advertisement::SetSimulatedFrames(3);
    ef::Advertisement::ShowInterstitial();
    while (ef::Advertisement::showing()) Step();
    Down(1, Center("Canvas/Jump"));
    Up(1, Center("Canvas/Jump"));
    EXPECT_THAT(Calls::log(), ElementsAre("jump"));
    ef::Advertisement::Reset();
}

TEST_F(UiTest, UnknownKeyNamesAreErrors) {
    LoadScene(R"({ "objects": [ { "name": "B", "components": [
        { "type": "UIRect" }, { "type": "Button", "key": "Hyper", "padButton": "Z" } ] } ] })");
    // This log is the fixture's record of engine messages, not Calls::log(). Both errors are asked
    // for, so the bad key must not stop the pad button from being checked.
    EXPECT_TRUE(log.contains("no key named \"Hyper\"", ef::LogLevel::Error));
    EXPECT_TRUE(log.contains("no gamepad button named \"Z\"", ef::LogLevel::Error));
}

// A row of three pages 400 px apart with a button on the middle one.
class ScrollTest : public UiTest {
  protected:
    // The pages have no positions in the scene; pageSpacing sets them at 0, 400 and 800. The bar's
    // 0 to 1 therefore spans 800 px of travel. Calls sits on the bar, which makes it the target of
    // the page button's click.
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
    float Value() { return Obj("Canvas/Bar")->Get<ef::Scrollbar>()->value(); }
};

TEST_F(ScrollTest, ADragScrollsTheRowAndTheContentFollowsTheScrollbar) {
    LoadRow();
    Down(1, {640, 360});
    // The drag starts at the middle of the screen, where page P0 lies, which has no button.
    ef::Input::PointerMove(1, {440, 360});  // 200 px left: half a page of the 800 px span
    Step();
    EXPECT_NEAR(Value(), 0.25f, 1e-5f);
    // The content moves by value times span: 0.25 * 800 = 200 px to the left.
    EXPECT_NEAR(Obj("Canvas/View/Pages")->Get<ef::UIRect>()->anchoredPosition.x, -200, 1e-3f);
    // A page's position is relative to the content, so scrolling leaves P2 at 2 * 400.
    EXPECT_NEAR(Obj("Canvas/View/Pages/P2")->Get<ef::UIRect>()->anchoredPosition.x, 800, 1e-3f);
    ef::Input::PointerMove(1, {-2000, 360});  // far past the end: clamped at the last page
    Up(1, {-2000, 360});
    EXPECT_FLOAT_EQ(Value(), 1.0f);
}

TEST_F(ScrollTest, ATapOnAPageButtonClicksButASwipeStartedOnItDoesNot) {
    LoadRow();
    Obj("Canvas/Bar")->Get<ef::Scrollbar>()->SetValue(0.5f);  // the middle page in view
    // The content follows the bar during a frame. Without this one, Center would give the place P1
    // had before the jump, 400 px further right.
    Step();
    const ef::Vec2 c = Center("Canvas/View/Pages/P1");
    Down(1, c);
    ef::Input::PointerMove(1, {c.x + 5, c.y});  // a finger wobbles a little: still a tap
    Up(1, {c.x + 5, c.y});
    EXPECT_THAT(Calls::log(), ElementsAre("click"));
    Calls::log().clear();
    Down(1, c);
    // 60 px is past the wobble allowed to a tap, so the press turns into a drag and the click is
    // dropped. The drag is worth 60 / 800 = 0.075 of the bar, of which the last check asks only
    // the direction.
    ef::Input::PointerMove(1, {c.x - 60, c.y});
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
        float dx;
        std::vector<std::string> calls;
    };
    // Pairs on both sides of the 80 px limit: 120 runs the action of its direction, while 79 and
    // 60 run nothing.
    const Case kCases[] = {{-120, {"press"}}, {120, {"release"}}, {-79, {}}, {60, {}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dx);
        Calls::log().clear();
        Down(1, {640, 360});
        ef::Input::PointerMove(1, {640 + c.dx, 360});
        // Move and release fall in the same frame, so a quick flick has to be measured to where it
        // ended.
        Up(1, {640 + c.dx, 360});
        EXPECT_EQ(Calls::log(), c.calls);
    }
}

// Which target a press goes to where several lie under it: the one drawn on top, whatever its
// kind. Each case is a canvas of its own; a button says its name when pressed, a slider its new
// value, a scroll view its name when swiped left. A swipe goes 120 px left from the point.
namespace {
// x and y are offsets from the middle of the 1280 x 720 screen, with y upwards. Rect(60, 30, 300,
// 40) covers x 550 to 850 and y 310 to 350 on the screen.
std::string Rect(int x, int y, int w, int h) {
    return R"({"type": "UIRect", "anchoredPosition": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
           std::to_string(h) + "]}";
}
std::string Picture(int order) {
    return R"({"type": "Image", "color": "#ffffff", "order": )" + std::to_string(order) + "}";
}
// The action logs the name of the object it runs on, so a path must lead to the speaker itself,
// and that object needs a Calls component of its own.
std::string Says(const std::string& path) {
    return R"([{"target": ")" + path + R"(", "script": "Calls", "action": "who"}])";
}
/// A button that says its name; a picture of the given draw order unless it is below 0. in: the
/// path of its parent under the canvas ("Backdrop/"), for one made as a child.
std::string PressButton(const std::string& name, const std::string& rect, int order,
                        const std::string& children = "", const std::string& in = "") {
    // touchPadding is 0 so that the touch area is exactly the rect and the points can be worked
    // out by hand. It speaks on onPress, not onClick, so a press that turns into a swipe is heard
    // too.
    return R"({"name": ")" + name + R"(", "components": [)" + rect + ", " +
           (order >= 0 ? Picture(order) + ", " : "") +
           R"({"type": "Calls"}, {"type": "Button", "touchPadding": 0, "onPress": )" +
           Says("Canvas/" + in + name) + "}]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}
// The draw order sits on the slider itself, not on an Image. Its value goes to the Log object at
// the root of the scene, outside the canvas.
std::string ValueSlider(const std::string& name, const std::string& rect, int order) {
    return R"({"name": ")" + name + R"(", "components": [)" + rect +
           R"(, {"type": "Slider", "order": )" + std::to_string(order) +
           R"(, "onValueChanged": [{"target": "Log", "script": "Calls", "action": "value"}]}]})";
}
// Children are placed inside the view, which makes a button among them part of it; a button beside
// the view is a rival for the press.
std::string SwipeView(const std::string& name, const std::string& rect, int order,
                      const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + rect + ", " + Picture(order) + ", " +
           R"({"type": "Calls"}, {"type": "ScrollView", "onSwipeLeft": )" + Says("Canvas/" + name) +
           "}]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}
}  // namespace

TEST_F(UiTest, APressGoesToTheTargetDrawnOnTopWhateverItsKind) {
    // middle covers x 440 to 840 and y 310 to 410, so it holds both (640, 360) and (740, 360), the
    // points most cases press.
    const std::string full = Rect(0, 0, 1280, 720), middle = Rect(0, 0, 400, 100);
    struct Case {
        const char* what;
        std::string canvas;  ///< the canvas's children, in the order they are made
        ef::Vec2 at;
        bool swipe;
        std::vector<std::string> heard;
        std::vector<std::string>
            reported;  ///< the layout report's targets whose area holds the point
    };
    // In the equal cases a slider of order 49 ties with a picture of order 50, and whichever was
    // made later wins. In the RESUME case the slider starts at x = 550, so the press at 640 gives
    // 90 / 300 = 0.30. In the bare backdrop case Go is centred at y = 560, so a press at 360
    // misses it and falls to Offer, which beats Level although it has no picture.
    const Case kCases[] = {
        {"a slider drawn over a full-screen backdrop made after it",
         ValueSlider("Music", Rect(0, 0, 400, 40), 92) + "," + PressButton("Backdrop", full, 90),
         {740, 360},
         false,
         {"value 0.75"},
         {"Canvas/Music"}},
        {"the backdrop blocks a button beneath it, made after it",
         PressButton("Backdrop", full, 90) + "," + PressButton("Level", middle, 10),
         {640, 360},
         false,
         {"Backdrop"},
         {"Canvas/Backdrop"}},
        {"RESUME beneath the music slider, with no backdrop",
         PressButton("Resume", Rect(0, 0, 240, 90), 72) + "," +
             ValueSlider("Music", Rect(60, 30, 300, 40), 92),
         {640, 330},
         false,
         {"value 0.30"},
         {"Canvas/Music"}},
        {"a slider beneath a button drawn over it",
         ValueSlider("Music", Rect(0, 0, 400, 40), 5) + "," + PressButton("Over", middle, 20),
         {640, 360},
         false,
         {"Over"},
         {"Canvas/Over"}},
        {"a scroll view drawn over a button takes the swipe alone",
         PressButton("Under", middle, 1) + "," + SwipeView("View", full, 5),
         {640, 360},
         true,
         {"View"},
         {"Canvas/View"}},
        {"a button drawn over a scroll view, not part of it, takes the press alone",
         PressButton("Bar", middle, 20) + "," + SwipeView("View", full, 5),
         {640, 360},
         true,
         {"Bar"},
         {"Canvas/Bar"}},
        {"a swipe that starts on a page's button still drags the view",
         SwipeView("View", full, 5, PressButton("Page", middle, 6, "", "View/")),
         {640, 360},
         true,
         {"Page", "View"},
         {"Canvas/View", "Canvas/View/Page"}},
        {"equal orders: the slider drawn after the button",
         PressButton("First", middle, 50) + "," + ValueSlider("Music", Rect(0, 0, 400, 40), 49),
         {740, 360},
         false,
         {"value 0.75"},
         {"Canvas/Music"}},
        {"equal orders: the button drawn after the slider",
         ValueSlider("Music", Rect(0, 0, 400, 40), 49) + "," + PressButton("Second", middle, 50),
         {740, 360},
         false,
         {"Second"},
         {"Canvas/Second"}},
        {"equal orders: the button made later",
         PressButton("Second", middle, 50) + "," + PressButton("First", Rect(100, 0, 400, 100), 50),
         {740, 360},
         false,
         {"First"},
         {"Canvas/First"}},
        {"a bare backdrop lies beneath its panel's contents and over what the panel covers",
         PressButton("Level", middle, 10) + "," +
             PressButton("Offer", full, -1,
                         PressButton("Go", Rect(0, -200, 200, 80), 62, "", "Offer/")),
         {640, 360},
         false,
         {"Offer"},
         {"Canvas/Offer"}},
        {"a button that draws nothing lies on the panel it is part of",
         PressButton("Backdrop", full, 90, PressButton("Close", middle, -1, "", "Backdrop/")),
         {640, 360},
         false,
         {"Close"},
         {"Canvas/Backdrop/Close"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Log is made outside the canvas, so it takes no part in the order of the targets under
        // test.
        LoadScene(R"({"objects": [{"name": "Log", "components": [{"type": "Calls"}]},
                                  {"name": "Canvas", "children": [)" +
                  c.canvas + "]}]}");
        // One frame lets the new objects start and be laid out before their areas are read.
        Step();
        // The report of what a finger reaches follows the same rule.
        std::vector<std::string> reported;
        for (const auto& t : ef::LayoutReport::Of(engine.world()).targets)
            if (t.rect.Contains(c.at)) reported.push_back(t.path);
        // The expected paths are written in alphabetical order; sorting keeps the order of the
        // report out of the comparison.
        std::sort(reported.begin(), reported.end());
        EXPECT_EQ(reported, c.reported);
        Calls::log().clear();
        Down(1, c.at);
        // Without a swipe the finger lifts where it came down. With one it goes 120 px left in a
        // single move, with no frame between move and release.
        const ef::Vec2 end = c.swipe ? ef::Vec2{c.at.x - 120, c.at.y} : c.at;
        if (c.swipe) ef::Input::PointerMove(1, end);
        Up(1, end);
        EXPECT_EQ(Calls::log(), c.heard);
    }
}
