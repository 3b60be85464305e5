/*
 * Holds which pointers, keys and pad buttons are down, and the stick's position, in one
 * process-wide State. A feeder first updates that state, then queues the event if its kind is
 * queued, then tells the observer, so whoever hears a change already reads the new value. Scripts
 * poll the state, while TakeEvents hands the queue over whole. Feed sends a recorded event through
 * the same feeders. Nothing here locks, so feeding and reading belong on one thread.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace ef {
namespace {

constexpr std::array<std::pair<std::string_view, Key>, 14> kKeyNames{{
    {"Left", Key::Left}, {"Right", Key::Right}, {"A", Key::A}, {"D", Key::D}, {"Up", Key::Up},
    {"W", Key::W}, {"Space", Key::Space}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L},
    {"Q", Key::Q}, {"E", Key::E}, {"Escape", Key::Escape}, {"Enter", Key::Enter},
}};
constexpr std::array<std::pair<std::string_view, PadButton>, 10> kPadNames{{
    {"A", PadButton::A}, {"B", PadButton::B}, {"X", PadButton::X}, {"Y", PadButton::Y},
    {"LeftShoulder", PadButton::LeftShoulder}, {"RightShoulder", PadButton::RightShoulder},
    {"DpadLeft", PadButton::DpadLeft}, {"DpadRight", PadButton::DpadRight},
    {"DpadUp", PadButton::DpadUp}, {"Start", PadButton::Start},
}};

// keys and pads are indexed by enum value but sized by the name tables, so a new Key or PadButton
// needs its table entry too, or held() reads past the end.
struct State {
    std::map<int, Vec2> pointers;  ///< held pointers by id
    Vec2 lastPointer;
    std::array<bool, kKeyNames.size()> keys{};
    std::array<bool, kPadNames.size()> pads{};
    float padAxis = 0;
    std::vector<InputEvent> events;
};

State& state() {
    static State s;
    return s;
}

// Kept apart from State so that Reset, which replaces the whole State, leaves the observer in
// place.
Input::Observer& observer() {
    static Input::Observer o;
    return o;
}

void tell(const InputEvent& e) {
    if (observer()) observer()(e);
}

int held(Key k) { return state().keys[static_cast<std::size_t>(k)] ? 1 : 0; }
int held(PadButton b) { return state().pads[static_cast<std::size_t>(b)] ? 1 : 0; }

void pointerEvent(InputEvent::Type type, int id, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.pointer = id;
    e.position = at;
    state().events.push_back(e);
    tell(e);
}

}  // namespace

bool KeyFromName(std::string_view name, Key& out) {
    for (auto& [n, k] : kKeyNames)
        if (n == name) return out = k, true;
    return false;
}

bool PadButtonFromName(std::string_view name, PadButton& out) {
    for (auto& [n, b] : kPadNames)
        if (n == name) return out = b, true;
    return false;
}

float Input::GetAxis(std::string_view axis) {
    if (axis != "Horizontal") return 0;
    // Opposite directions cancel and doubled ones count once: Right and D give 2, clamped to 1;
    // Left and D give 0, which lets the stick decide, so the result can be a fraction such as 0.4.
    int keys = held(Key::Right) + held(Key::D) + held(PadButton::DpadRight) -
               held(Key::Left) - held(Key::A) - held(PadButton::DpadLeft);
    float v = static_cast<float>(std::clamp(keys, -1, 1));
    if (v == 0) v = state().padAxis;
    return std::clamp(v, -1.0f, 1.0f);
}

bool Input::GetPointerHeld() {
    auto& p = state().pointers;
    return !p.empty();
}

// The map is ordered by id, so the lowest held id wins: the mouse before the fingers. With nothing
// held it is the last place a held pointer was fed at, or (0, 0) after a Reset.
Vec2 Input::pointerPosition() {
    auto& p = state().pointers;
    return p.empty() ? state().lastPointer : p.begin()->second;
}

bool Input::PointerHeld(int id) { return state().pointers.count(id) > 0; }

bool Input::GetKey(Key k) { return held(k) != 0; }
bool Input::GetPadButton(PadButton b) { return held(b) != 0; }

std::vector<Vec2> Input::heldPointers() {
    std::vector<Vec2> out;
    for (auto& [id, at] : state().pointers) out.push_back(at);
    return out;
}

void Input::PointerDown(int id, Vec2 screen) {
    state().pointers[id] = screen;
    state().lastPointer = screen;
    pointerEvent(InputEvent::Type::PointerDown, id, screen);
}

void Input::PointerMove(int id, Vec2 screen) {
    auto it = state().pointers.find(id);
    if (it == state().pointers.end()) return;  // hovering mouse: nobody cares
    it->second = screen;
    state().lastPointer = screen;
    pointerEvent(InputEvent::Type::PointerMove, id, screen);
}

void Input::PointerUp(int id, Vec2 screen) {
    // An id that is not down, for instance one forgotten by a Reset while the finger stayed on,
    // makes no event.
    if (state().pointers.erase(id) == 0) return;
    state().lastPointer = screen;
    pointerEvent(InputEvent::Type::PointerUp, id, screen);
}

void Input::KeyChanged(Key k, bool down) {
    bool& h = state().keys[static_cast<std::size_t>(k)];
    if (h == down) return;  // key repeat
    h = down;
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    state().events.push_back(e);
    tell(e);
}

void Input::PadButtonChanged(PadButton b, bool down) {
    bool& h = state().pads[static_cast<std::size_t>(b)];
    if (h == down) return;
    h = down;
    InputEvent e;
    e.type = down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
    e.pad = b;
    state().events.push_back(e);
    tell(e);
}

// Compared after clamping, so a stick fed 1.2 and then 1.5 is told once, as 1.
void Input::PadAxis(float x) {
    const float v = std::clamp(x, -1.0f, 1.0f);
    if (v == state().padAxis) return;
    state().padAxis = v;
    InputEvent e;
    e.type = InputEvent::Type::PadAxis;
    e.position.x = v;
    tell(e);
}

std::vector<InputEvent> Input::TakeEvents() { return std::exchange(state().events, {}); }

// Makes no up events for what was held; a release fed later finds nothing down and is dropped.
void Input::Reset() {
    state() = State();
    InputEvent e;
    e.type = InputEvent::Type::Reset;
    tell(e);
}

void Input::SetObserver(Observer o) { observer() = std::move(o); }

// The feeders' own filters apply, so a KeyDown for a key already held is dropped, and the observer
// hears a played-back change like any other.
void Input::Feed(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::PointerDown: return PointerDown(e.pointer, e.position);
    case T::PointerMove: return PointerMove(e.pointer, e.position);
    case T::PointerUp: return PointerUp(e.pointer, e.position);
    case T::KeyDown:
    case T::KeyUp: return KeyChanged(e.key, e.type == T::KeyDown);
    case T::PadDown:
    case T::PadUp: return PadButtonChanged(e.pad, e.type == T::PadDown);
    case T::PadAxis: return PadAxis(e.position.x);
    case T::Reset: return Reset();
    case T::Focus: return;  // the engine's, not the input's: the replay player hands it on
    }
}

}  // namespace ef
