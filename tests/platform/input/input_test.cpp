// The horizontal axis from keys, pad and stick, and the held pointers.
#include <gtest/gtest.h>

#include "platform/input/input.hpp"

// Drives the static ef::Input directly, with no window or SDL, and checks the axis value, the held
// pointers and the event queue. Because that state is shared by the whole process, the fixture
// resets it both before and after each test.
class InputTest : public ::testing::Test {
protected:
    InputTest() { ef::Input::Reset(); }
    ~InputTest() override { ef::Input::Reset(); }
};

TEST_F(InputTest, HorizontalAxisFromKeysPadAndStick) {
    using ef::Key;
    struct Case {
        const char* what;
        std::vector<Key> keys;
        float stick;
        float want;
    };
    // Opposite keys sum to 0, and two keys for the same way still count once. Any net key
    // direction replaces the stick: Left with the stick at 0.8 gives -1, not -0.2.
    const std::vector<Case> cases = {
        {"nothing", {}, 0, 0},
        {"right arrow", {Key::Right}, 0, 1},
        {"A", {Key::A}, 0, -1},
        {"both ways cancel", {Key::Left, Key::D}, 0, 0},
        {"same way twice is still 1", {Key::Right, Key::D}, 0, 1},
        {"stick alone", {}, -0.5f, -0.5f},
        {"keys win over the stick", {Key::Left}, 0.8f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys are never released in the loop, so without this they would still be held in the
        // next case.
        ef::Input::Reset();
        for (Key k : c.keys) ef::Input::KeyChanged(k, true);
        ef::Input::PadAxis(c.stick);
        EXPECT_FLOAT_EQ(ef::Input::GetAxis("Horizontal"), c.want);
        EXPECT_FLOAT_EQ(ef::Input::GetAxis("Vertical"), 0);
    }
}

TEST_F(InputTest, PointersAreTrackedPerFingerAndEventsQueued) {
    EXPECT_FALSE(ef::Input::GetPointerHeld());
    ef::Input::PointerDown(1, {10, 10});
    ef::Input::PointerDown(2, {20, 20});
    ef::Input::PointerUp(1, {10, 10});
    EXPECT_TRUE(ef::Input::GetPointerHeld());
    EXPECT_TRUE(ef::Input::PointerHeld(2));
    EXPECT_FALSE(ef::Input::PointerHeld(1));
    ef::Input::PointerUp(7, {0, 0});     // never down: no event
    ef::Input::KeyChanged(ef::Key::J, true);
    ef::Input::KeyChanged(ef::Key::J, true);  // key repeat: no second event
    auto events = ef::Input::TakeEvents();
    // Two pointer downs, one up and one key down; the unknown pointer 7 and the repeated J add
    // nothing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].type, ef::InputEvent::Type::PointerUp);
    EXPECT_EQ(events[2].pointer, 1);
    EXPECT_EQ(events[3].type, ef::InputEvent::Type::KeyDown);
    // The first call took everything, so no event is handed out twice.
    EXPECT_TRUE(ef::Input::TakeEvents().empty());
}
