// What the window does about SDL's own events, fed in without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/sdlinput.hpp"
#include "platform/desktop/sdlwindow.hpp"
#include "platform/input/input.hpp"

namespace {

// Feeds hand-made SDL events to SdlInput::Handle and checks both results: the Outcome it returns
// for the main loop, and the key and pointer state it leaves in ef::Input. That state is global,
// so each test or case begins with Input::Reset(). Most events go straight to Handle. The
// window-shape test first sends them through SDL's queue, because the open window's renderer maps
// finger positions on the way.
SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// Only the keycode is filled in and the scancode stays zero, so the tests rely on Handle going by
// keycode.
SDL_Event KeyDown(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

}  // namespace

TEST(SdlInputEvents, LosingTheFocusPausesAndLetsGoOfWhatWasHeld) {
    ef::Input::Reset();
    ef::SdlInput input;
    input.Handle(KeyDown(SDLK_RIGHT));
    ASSERT_TRUE(ef::Input::GetKey(ef::Key::Right));

    EXPECT_EQ(input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), ef::SdlInput::Outcome::FocusLost);
    EXPECT_FALSE(ef::Input::GetKey(ef::Key::Right)) << "a key held while the focus went would stay held";
    EXPECT_EQ(input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)), ef::SdlInput::Outcome::FocusGained);
    // A window event that concerns neither focus nor visibility must not pause or save anything.
    EXPECT_EQ(input.Handle(WindowEvent(SDL_WINDOWEVENT_MOVED)), ef::SdlInput::Outcome::None);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.Handle(quit), ef::SdlInput::Outcome::Quit);
}

TEST(SdlInputEvents, GoingAwayOrBeingHiddenSavesAndLetsGoOfWhatWasHeld) {
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    // A browser reports a hidden page as a hidden window; a desktop a minimised one.
    for (SDL_Event e : {away, WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}) {
        // SDL_Event is a union, so window.event is read only for window events; -1 labels the app
        // event in a failure message.
        SCOPED_TRACE(e.type == SDL_WINDOWEVENT ? int(e.window.event) : -1);
        ef::Input::Reset();
        ef::SdlInput input;
        input.Handle(KeyDown(SDLK_j));
        EXPECT_EQ(input.Handle(e), ef::SdlInput::Outcome::Background);
        EXPECT_FALSE(ef::Input::GetKey(ef::Key::J));
    }
}

namespace {

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the pixel positions of
// mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The which field tells a real mouse from one SDL makes up: SDL_TOUCH_MOUSEID marks the echo of a
// touch.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace

TEST(SdlInputEvents, EachFingerIsItsOwnPointerAndTheMouseSdlMakesFromTouchesIsIgnored) {
    ef::Input::Reset();
    ef::SdlInput input;
    // A direction button held by one finger while another taps jump; SDL echoes the first as
    // mouse events too.
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f));
    // The same spot as the finger: 0.1 * 1280 = 128 and 0.9 * 720 = 648.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 128, 648));
    input.Handle(Finger(SDL_FINGERDOWN, 78, 0.9f, 0.9f));
    EXPECT_TRUE(ef::Input::PointerHeld(1));
    EXPECT_TRUE(ef::Input::PointerHeld(2));
    EXPECT_FALSE(ef::Input::PointerHeld(0)) << "the echo of a finger counted as the mouse";
    EXPECT_EQ(ef::Input::heldPointers().size(), 2u);
    input.Handle(Finger(SDL_FINGERUP, 78, 0.9f, 0.9f));
    EXPECT_TRUE(ef::Input::PointerHeld(1));
    EXPECT_FALSE(ef::Input::PointerHeld(2));
    // The echo's release comes before the finger's own, and it must not add a pointer event
    // either.
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 128, 648));
    input.Handle(Finger(SDL_FINGERUP, 77, 0.1f, 0.9f));
    EXPECT_FALSE(ef::Input::GetPointerHeld());

    // Four pointer events for two fingers, none for the echoes.
    int downs = 0, ups = 0;
    // Taking the events also empties the queue, so the real mouse below starts from a clean one.
    // Each comparison adds 0 or 1.
    for (const ef::InputEvent& e : ef::Input::TakeEvents()) {
        downs += e.type == ef::InputEvent::Type::PointerDown;
        ups += e.type == ef::InputEvent::Type::PointerUp;
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);

    // A real mouse is pointer 0.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 640, 360));
    // Fingers are numbered from 1, so the mouse can keep 0 without a clash.
    EXPECT_TRUE(ef::Input::PointerHeld(0));
    EXPECT_EQ(ef::Input::pointerPosition(), (ef::Vec2{640, 360}));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 0, 640, 360));
    EXPECT_FALSE(ef::Input::GetPointerHeld());
}

namespace {

/// A finger event as the platform delivers it: through SDL's queue, so that the window's
/// renderer sees it on the way.
SDL_Event Delivered(SDL_Event e) {
    // An older event of the same type left in the queue would otherwise be returned in place of
    // this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event out{};
    // Opening a window queues events of its own; those are read and dropped until the wanted type
    // appears. The polled event is the one to use, since e keeps its unmapped position.
    while (SDL_PollEvent(&out))
        if (out.type == e.type) return out;
    ADD_FAILURE() << "the event did not come back";
    return e;
}

}  // namespace

TEST(SdlInputEvents, FingersLandOnTheCanvasInAWindowOfAnyShape) {
    struct Case {
        const char* name;
        int w, h;
        ef::Vec2 atWindow;  ///< 0..1 across the whole window
        ef::Vec2 onCanvas;
    };
    // Window fraction to pixels, minus the bar, divided by the scale. For the phone shape, x is
    // (0.2 * 2400 - 240) / 1.5 = 160 and y is 0.25 * 1080 / 1.5 = 180. On the left bar, 256 - 640
    // is negative and is held at 0.
    const Case cases[] = {
        {"same shape, centre", 1280, 720, {0.5f, 0.5f}, {640, 360}},
        {"twice the size, corner", 2560, 1440, {1, 1}, {1280, 720}},
        {"tall window: top edge of the canvas", 1280, 1440, {0, 0.25f}, {0, 0}},
        {"tall window: a button low on the right", 1280, 1440, {0.9f, 0.7f}, {1152, 648}},
        {"wide window: a button low on the left", 2560, 720, {0.3f, 0.9f}, {128, 648}},
        {"wide window: on the left bar, held at the edge", 2560, 720, {0.1f, 0.5f}, {0, 360}},
        {"phone shape: off centre", 2400, 1080, {0.2f, 0.25f}, {160, 180}},
    };
    // Delivered needs the event queue. SDL counts subsystem users, so this hold keeps the queue up
    // from one window to the next, until the matching quit below.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ef::Input::Reset();
        ef::SdlWindow window;
        // The window must be open before an event is pushed, or no renderer is there to map it.
        ASSERT_TRUE(window.Open(c.w, c.h));
        ef::SdlInput input;
        input.Handle(Delivered(Finger(SDL_FINGERDOWN, 5, c.atWindow.x, c.atWindow.y)));
        ASSERT_TRUE(ef::Input::PointerHeld(1));
        // Also guards the [0] on the next line.
        ASSERT_EQ(ef::Input::heldPointers().size(), 1u);
        ef::Vec2 p = ef::Input::heldPointers()[0];
        EXPECT_NEAR(p.x, c.onCanvas.x, 1.0f);
        EXPECT_NEAR(p.y, c.onCanvas.y, 1.0f);
        input.Handle(Delivered(Finger(SDL_FINGERUP, 5, c.atWindow.x, c.atWindow.y)));
        EXPECT_FALSE(ef::Input::PointerHeld(1));
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
