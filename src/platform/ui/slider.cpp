/*
 * Maps a value in a range to a place along a bar and back. ValueAt turns a pointer's x into a
 * value without storing it; SetValue stores it and tells the bound actions first, then the
 * listeners. Draw reads the stored value, so the knob follows however it was set.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>

#include "platform/render/drawlist.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

void Slider::SetValueWithoutNotify(float v) {
    // The inner max keeps the bounds in order, as std::clamp requires: with maxValue below
    // minValue the result is minValue.
    value_ = std::clamp(v, minValue, std::max(minValue, maxValue));
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing on past an end of the range tells nobody.
    if (value_ == before) return;
    float now = value_;
    // Copies of the value and the listeners let a callback set the slider again or clear the
    // listeners without disturbing this round.
    auto listeners = listeners_;
    for (const ActionBinding& b : onValueChanged) {
        // The value goes into a copy, so the binding keeps its null argument and gets a fresh
        // value next time.
        ActionBinding call = b;
        if (call.arg.is_null()) call.arg = now;
        call.Invoke();
    }
    for (auto& fn : listeners) fn(now);
}

ScreenRect Slider::touchRect() const {
    const UIRect* r = GetComponent<UIRect>();
    return r ? Padded(r->screenRect(), touchPadding) : ScreenRect{};
}

float Slider::ValueAt(float screenX) const {
    const UIRect* r = GetComponent<UIRect>();
    if (!r) return value_;
    ScreenRect s = r->screenRect();
    // The touch area can reach past the bar, so x is clamped to its ends. With a bar at x = 200, w
    // = 400 and a range of 0 to 10, x = 300 gives t = 0.25 and the value 2.5.
    float t = s.w > 0 ? std::clamp((screenX - s.x) / s.w, 0.0f, 1.0f) : 0;
    return minValue + (maxValue - minValue) * t;
}

void Slider::Draw(DrawList& out) const {
    const UIRect* r = GetComponent<UIRect>();
    if (!r) return;
    ScreenRect s = r->screenRect();
    // An empty range puts the knob at the left end instead of dividing by zero.
    float t = maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    DrawItem track;
    track.space = DrawItem::Space::Screen;
    track.center = s.center();
    track.size = {s.w, s.h / 3};
    track.color = {0.3f, 0.3f, 0.35f, 1};
    track.order = order;
    DrawItem knob = track;
    knob.kind = DrawItem::Kind::Ellipse;
    knob.center = {s.x + s.w * t, track.center.y};
    knob.size = {s.h, s.h};
    knob.color = {0.9f, 0.9f, 0.95f, 1};
    knob.order = order + 1;
    out.Add(track);
    out.Add(knob);
}

void Slider::Describe(Describer& d) {
    d.field("minValue", minValue);
    d.field("maxValue", maxValue);
    d.field("value", value_);
    d.field("interactable", interactable);
    d.field("order", order);
    d.field("touchPadding", touchPadding);
    d.field("onValueChanged", onValueChanged);
}

}  // namespace ef
