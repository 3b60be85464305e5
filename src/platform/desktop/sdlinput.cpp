/*
 * Translates SDL events into calls on the global Input state and tells the caller what is left for
 * it to do. Handle is the entry point: it maps keys, buttons and positions with the small helpers,
 * and events without a mapping are dropped. The object itself keeps just the finger numbers and
 * the open controllers. When the window loses focus or is hidden, held input is forgotten before
 * the outcome is returned, because the matching releases may never arrive.
 */
#include "platform/desktop/sdlinput.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/input/input.hpp"
#include "platform/log.hpp"
#include "platform/render/camera.hpp"

namespace ef {
namespace {

// Matches keycodes, not physical positions, so the letters follow the keyboard layout. Both Enter
// keys count as one, and a key not listed is ignored.
std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_UP: return Key::Up;
    case SDLK_w: return Key::W;
    case SDLK_SPACE: return Key::Space;
    case SDLK_j: return Key::J;
    case SDLK_k: return Key::K;
    case SDLK_l: return Key::L;
    case SDLK_q: return Key::Q;
    case SDLK_e: return Key::E;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    default: return std::nullopt;
    }
}

// A button added here also belongs in releasePad, or it would stay held when its pad is unplugged.
std::optional<PadButton> padButtonOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    default: return std::nullopt;
    }
}

Vec2 mousePos(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

/// SDL's renderer has already mapped the finger into the canvas (0..1 across the letterboxed
/// 1280x720, clamped at its edges), as it maps the mouse into logical pixels.
Vec2 fingerPos(const SDL_TouchFingerEvent& f) { return {f.x * Camera::kScreenWidth, f.y * Camera::kScreenHeight}; }

}  // namespace

// Reads the event without touching Input. The touch check keeps a tap from counting twice, once as
// a finger and once as SDL's imitation mouse click.
std::optional<Vec2> SdlInput::PressAt(const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        return mousePos(e.button.x, e.button.y);
    if (e.type == SDL_FINGERDOWN) return fingerPos(e.tfinger);
    return std::nullopt;
}

// SdlWindow's destructor shuts down SDL's controller subsystem, which these handles depend on, so
// this object has to go first.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Dividing -32768 by 32767 goes slightly past -1, hence the clamp. Values outside the dead zone
// are not rescaled: 6553 reads as 0, while 6554 reads as about 0.2.
float SdlInput::StickValue(int raw) {
    float x = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::abs(x) < kDeadZone ? 0.0f : x;
}

// Input is not told which pad a button is on, so this lets go of the buttons for all pads
// together.
void SdlInput::releasePad() {
    for (PadButton b : {PadButton::A, PadButton::B, PadButton::X, PadButton::Y, PadButton::LeftShoulder,
                        PadButton::RightShoulder, PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp,
                        PadButton::Start})
        Input::PadButtonChanged(b, false);
    Input::PadAxis(0);
}

// The two are cleared together: a finger still down must not go on moving a pointer that Input has
// dropped. Controllers stay open.
void SdlInput::forgetAll() {
    fingers_.Clear();
    Input::Reset();
}

SdlInput::Outcome SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return Outcome::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
        forgetAll();
        return Outcome::Background;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            forgetAll();
            return Outcome::FocusLost;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return Outcome::FocusGained;
        // A hidden or minimised window (in a browser: a hidden page) may never come back.
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            forgetAll();
            return Outcome::Background;
        }
        break;
    // Touches also arrive as made-up mouse events; the finger events below already count them.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::PointerDown(0, mousePos(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::PointerUp(0, mousePos(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so hovering is not reported.
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
            Input::PointerMove(0, mousePos(e.motion.x, e.motion.y));
        break;
    case SDL_FINGERDOWN:
        Input::PointerDown(fingers_.Acquire(e.tfinger.fingerId), fingerPos(e.tfinger));
        break;
    case SDL_FINGERMOTION:
        // 0 means the finger is unknown, for example after forgetAll. It is also the mouse's
        // pointer number, so passing it on would move the wrong pointer.
        if (int id = fingers_.Find(e.tfinger.fingerId))
            Input::PointerMove(id, fingerPos(e.tfinger));
        break;
    case SDL_FINGERUP:
        // Release both looks up the number and gives it back, so it must be called once for each
        // lifted finger.
        if (int id = fingers_.Release(e.tfinger.fingerId))
            Input::PointerUp(id, fingerPos(e.tfinger));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key sends repeated key-down events; only real changes go through.
        if (e.key.repeat) break;
        if (auto k = keyOf(e.key.keysym.sym)) Input::KeyChanged(*k, e.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For this event, which is a device index that can change as pads come and go. The
        // instance id stays with the pad while it is plugged in, so it is the map's key.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts the opens of one pad, so closing here undoes the second open and leaves
            // the stored handle working.
            if (pads_.count(id))
                SDL_GameControllerClose(pad);  // the same pad reported again: keep one handle
            else
                pads_[id] = pad;
        } else {
            Log::Warning(std::string("cannot open a game controller: ") + SDL_GetError());
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here which is already the instance id. A pad that was never opened is not in the map and
        // is skipped.
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            releasePad();  // its held buttons would otherwise stay held
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = padButtonOf(e.cbutton.button)) Input::PadButtonChanged(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // Other axes are ignored. Values in the dead zone are passed on as 0, which is how a
        // released stick stops the movement.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Input::PadAxis(StickValue(e.caxis.value));
        break;
    default:
        break;
    }
    // Reached both by events passed to Input and by ignored ones; the caller cannot tell them
    // apart.
    return Outcome::None;
}

}  // namespace ef
