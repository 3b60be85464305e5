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
