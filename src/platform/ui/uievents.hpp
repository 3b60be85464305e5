#pragma once
/// Turns the frame's input events into UI events, at the start of every frame before any
/// script runs: a pointer going down goes to the target drawn on top under it, whatever its kind
/// (presstarget.hpp). On a button it presses it, going up releases it and, when still over it,
/// clicks it; keys and gamepad buttons named by a button press and click it the same way; a
/// pointer on a slider drags it; a pointer that lands on no UI taps the world objects with a 2D
/// collider under it or within a finger's reach of it (OnMouseDown). A pointer that goes down on
/// a scroll view (also on a button inside it) drags it as it moves; once it has moved further
/// than a tap would, the button it went down on lets go without a click. Each pointer (each
/// finger) holds its own button, so a direction button and jump work together. While an advert
/// shows, input goes to the advert alone, and for a moment after it went presses reach nothing.
#include <map>
#include <vector>

#include "platform/enginemodule.hpp"
#include "platform/input/input.hpp"
#include "platform/objectref.hpp"
#include "platform/world.hpp"

namespace ef {

class Button;
class Script;
class ScrollView;
class Slider;
class World;

class UIEvents : public EngineModule {
  public:
    /// Logical pixels a tap on the world reaches past a collider either way: small things on
    /// the ground (a dropped item) are a finger's breadth to touch.
    static constexpr float kWorldTapReach = 32;

    /// Real seconds after an advert shown to a person (by a presenter) went in which a press is
    /// taken as aimed at it and reaches nothing: a finger or mouse on its way to the close button
    /// as the advert closes by itself.
    static constexpr float kAfterAdvertSeconds = 0.5f;

    explicit UIEvents(World& world) : world_(world) {}
    /// What a pointer going down at `at` (logical pixels) presses or drags: a button or a
    /// slider, or nullptr when it would reach the world (the layout check asks it too).
    Script* TakerAt(Vec2 at) const;
    void BeginFrame() override;
    void SceneChanged() override;

  private:
    void pointerDown(int id, Vec2 at);
    void pointerMove(int id, Vec2 at);
    void pointerUp(int id, Vec2 at);
    void keyChanged(bool down, const InputEvent& e);
    void tapWorld(Vec2 at);
    /// Lets go of buttons whose pointer or key is no longer held (input was reset).
    void dropStale(const std::vector<InputEvent>& events);
    /// What a press at a point goes to: the target drawn on top there (presstarget.hpp), and the
    /// scroll view that drags along with it.
    struct Target {
        Button* button = nullptr;
        Slider* slider = nullptr;
        ScrollView* view = nullptr;
    };
    Target targetAt(Vec2 at) const;

    World& world_;
    // Found again only when the world's script list changes, not on every event.
    mutable ScriptsOf<Button> buttons_;
    mutable ScriptsOf<Slider> sliders_;
    mutable ScriptsOf<ScrollView> scrollViews_;
    std::map<int, ObjectRef> pointerButton_;
    std::map<int, ObjectRef> pointerSlider_;
    struct ScrollDrag {
        ObjectRef view;
        float lastX;
        float travelled = 0;  ///< pixels moved since going down
        float startX = 0;
    };
    std::map<int, ScrollDrag> pointerScroll_;
    bool adShowing_ = false;  ///< an advert was up at the last frame's start
    float sinceAdvert_ = kAfterAdvertSeconds;  ///< real seconds since an advert was last seen going
    /// Buttons held by a key (0..) or pad button (100..).
    std::map<int, std::vector<ObjectRef>> keyButtons_;
};

}  // namespace ef
