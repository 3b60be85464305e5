#pragma once
/// Player input as the game reads it, fed by the front end (SDL events on the desktop, scripted
/// events in tests and autoplay). Pointers are in logical screen pixels (1280x720, origin top
/// left). Each finger has its own id; the mouse is pointer id 0.
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace ef {

enum class Key { Left, Right, A, D, Up, W, Space, J, K, L, Q, E, Escape, Enter };
enum class PadButton { A, B, X, Y, LeftShoulder, RightShoulder, DpadLeft, DpadRight, DpadUp, Start };

class Input {
public:
    // --- read by scripts ---
    /// "Horizontal": -1, 0 or 1 from the arrow keys and A/D (and the gamepad's stick or pad).
    static float GetAxis(std::string_view axis);
    /// Whether the primary pointer (mouse button or first finger) is held down.
    static bool GetPointerHeld();
    static Vec2 pointerPosition();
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
    /// Forgets every held key, pointer and button (focus lost, new test).
    static void Reset();
};

}  // namespace ef
