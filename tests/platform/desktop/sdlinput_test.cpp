// What the window does about SDL's own events, fed in without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/sdlinput.hpp"
#include "platform/input/input.hpp"

namespace {

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

}  // namespace

TEST(SdlInputEvents, LosingTheFocusPausesAndLetsGoOfWhatWasHeld) {
    ef::Input::Reset();
    ef::SdlInput input;
    const ef::Letterbox view(1280, 720);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;
    input.Handle(key, view);
    ASSERT_TRUE(ef::Input::GetKey(ef::Key::Right));

    EXPECT_EQ(input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), view), ef::SdlInput::Outcome::FocusLost);
    EXPECT_FALSE(ef::Input::GetKey(ef::Key::Right)) << "a key held while the focus went would stay held";
    EXPECT_EQ(input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), view), ef::SdlInput::Outcome::FocusGained);
    EXPECT_EQ(input.Handle(WindowEvent(SDL_WINDOWEVENT_MOVED), view), ef::SdlInput::Outcome::None);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.Handle(quit, view), ef::SdlInput::Outcome::Quit);
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(input.Handle(away, view), ef::SdlInput::Outcome::Background);
}

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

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
    const ef::Letterbox view(1280, 720);
    // A direction button held by one finger while another taps jump; SDL echoes the first as
    // mouse events too.
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f), view);
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 128, 648), view);
    input.Handle(Finger(SDL_FINGERDOWN, 78, 0.9f, 0.9f), view);
    EXPECT_TRUE(ef::Input::PointerHeld(1));
    EXPECT_TRUE(ef::Input::PointerHeld(2));
    EXPECT_FALSE(ef::Input::PointerHeld(0)) << "the echo of a finger counted as the mouse";
    EXPECT_EQ(ef::Input::heldPointers().size(), 2u);
    input.Handle(Finger(SDL_FINGERUP, 78, 0.9f, 0.9f), view);
    EXPECT_TRUE(ef::Input::PointerHeld(1));
    EXPECT_FALSE(ef::Input::PointerHeld(2));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 128, 648), view);
    input.Handle(Finger(SDL_FINGERUP, 77, 0.1f, 0.9f), view);
    EXPECT_FALSE(ef::Input::GetPointerHeld());

    // Four pointer events for two fingers, none for the echoes.
    int downs = 0, ups = 0;
    for (const ef::InputEvent& e : ef::Input::TakeEvents()) {
        downs += e.type == ef::InputEvent::Type::PointerDown;
        ups += e.type == ef::InputEvent::Type::PointerUp;
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);

    // A real mouse is pointer 0.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 640, 360), view);
    EXPECT_TRUE(ef::Input::PointerHeld(0));
    EXPECT_EQ(ef::Input::pointerPosition(), (ef::Vec2{640, 360}));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 0, 640, 360), view);
    EXPECT_FALSE(ef::Input::GetPointerHeld());
}
