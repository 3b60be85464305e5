#pragma once
/// Turns SDL events into ef::Input: the mouse as pointer 0, touch fingers as pointers 1..,
/// the keyboard, and game controllers (opened as they are plugged in).
#include <map>
#include <optional>

#include "platform/math.hpp"

#include "platform/desktop/fingerids.hpp"

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace ef {

class SdlInput {
public:
    /// What the front end itself must do about an event.
    enum class Outcome {
        None,
        Quit,        ///< the window was closed or the app is ending
        Background,  ///< the app is going to the background or its window was hidden: save now
        FocusLost,   ///< the window lost the focus: pause the game
        FocusGained, ///< the window has it back: go on
    };

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Feeds one event to ef::Input. Mouse and finger positions are taken as SDL's renderer
    /// leaves them once it has a logical size: already on the canvas.
    Outcome Handle(const SDL_Event& e);

    /// Where on the canvas a press goes down (the mouse's left button or a finger), if the event
    /// is one: what a replay's controls take while the game takes no input.
    static std::optional<Vec2> PressAt(const SDL_Event& e);

    /// Stick position in -32768..32767 to -1..1, with the wobble around the centre read as 0.
    static float StickValue(int raw);
    static constexpr float kDeadZone = 0.2f;

private:
    void forgetAll();
    void releasePad();

    FingerIds fingers_;
    std::map<int, SDL_GameController*> pads_;  ///< by joystick instance id
};

}  // namespace ef
