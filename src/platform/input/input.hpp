#pragma once
/// Player input as the game reads it, fed by the front end (SDL events on the desktop, scripted
/// events in tests and autoplay). Pointers are in logical screen pixels (1280x720, origin top
/// left). Each finger has its own id; the mouse is pointer id 0.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace ef {

enum class Key { Left, Right, A, D, Up, W, Space, J, K, L, Q, E, Escape, Enter };
enum class PadButton { A, B, X, Y, LeftShoulder, RightShoulder, DpadLeft, DpadRight, DpadUp, Start };

/// One change fed by the front end, kept until the UI takes it at the start of the next frame.
struct InputEvent {
    /// PadAxis carries the stick in position.x; Reset and Focus (position.x 1: gained) are no
    /// queued events but reach the observer (replays), as the front end made them.
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, PadDown, PadUp, PadAxis, Reset, Focus };
    Type type = Type::PointerDown;
    int pointer = 0;  ///< pointer events: 0 the mouse, 1.. fingers
    Vec2 position;    ///< pointer events: logical pixels
    Key key = Key::Left;
    PadButton pad = PadButton::A;
};

/// Names used by scene data for keys and pad buttons ("Left", "Space", "A", "DpadLeft", ...).
bool KeyFromName(std::string_view name, Key& out);
bool PadButtonFromName(std::string_view name, PadButton& out);

class Input {
public:
    // --- read by scripts ---
    /// "Horizontal": -1, 0 or 1 from the arrow keys and A/D (and the gamepad's stick or pad).
    static float GetAxis(std::string_view axis);
    /// Whether the primary pointer (mouse button or first finger) is held down.
    static bool GetPointerHeld();
    static Vec2 pointerPosition();
    /// Whether pointer id (0 the mouse, 1.. fingers) is down now.
    static bool PointerHeld(int id);
    static bool GetKey(Key k);
    static bool GetPadButton(PadButton b);
    /// Positions of every finger (and the mouse) held down now.
    static std::vector<Vec2> heldPointers();

    // --- fed by the front end, between frames ---
    static void PointerDown(int id, Vec2 screen);
    static void PointerMove(int id, Vec2 screen);
    static void PointerUp(int id, Vec2 screen);
    static void KeyChanged(Key k, bool down);
    static void PadButtonChanged(PadButton b, bool down);
    /// Left stick x in -1..1.
    static void PadAxis(float x);
    /// The events since the last call, oldest first (the UI takes them once per frame).
    static std::vector<InputEvent> TakeEvents();
    /// Forgets every held key, pointer and button and the events not yet taken (focus lost, new
    /// test); the UI lets go of buttons whose pointer or key is gone.
    static void Reset();

    /// Hears every change above as it is fed (a replay's recorder); an empty one hears nothing.
    using Observer = std::function<void(const InputEvent&)>;
    static void SetObserver(Observer observer);
    /// Feeds one change as the front end would have (a replay playing back what was recorded).
    static void Feed(const InputEvent& e);
};

}  // namespace ef
