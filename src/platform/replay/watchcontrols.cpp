/*
 * Keeps the pause, speed and back state of a replay being watched, and draws the button bar and
 * the notice from it. A press goes from Press through At, which finds the button, to Take, which
 * changes the state. At and Render share one table of places, so a button is hit where it is
 * drawn. Nothing here runs the replay: the state is read through the accessors, and Render
 * rebuilds its list on each call.
 */
#include "platform/replay/watchcontrols.hpp"

#include <utility>

#include "platform/replay/overlaydraw.hpp"

namespace ef {
namespace {

constexpr float kButton = 110, kGap = 20, kTop = 78;
// Five buttons with a gap on both sides of each: 5 * 110 + 6 * 20 = 670 wide and 150 high, so the
// bar spans y 3 to 153.
constexpr Vec2 kBarCenter{640, kTop}, kBarSize{5 * kButton + 6 * kGap, kButton + 2 * kGap};

std::string iconOf(WatchControls::Control c, bool paused) {
    switch (c) {
        case WatchControls::Control::Back:
            return "art/icons/home.png";
        case WatchControls::Control::Pause:
            // The icon shows what a press will do, not the present state.
            return paused ? "art/icons/play.png" : "art/icons/pause.png";
        default:
            return "";
    }
}

}  // namespace

const std::vector<WatchControls::Place>& WatchControls::places() {
    static const std::vector<Place> all = [] {
        std::vector<Place> out;
        const Control order[] = {Control::Back, Control::Pause, Control::Speed1, Control::Speed2,
                                 Control::Speed4};
        // Center of the first button: 640 - 335 + 20 + 55 = 380. The others follow 130 apart, up
        // to 900.
        float x = kBarCenter.x - kBarSize.x / 2 + kGap + kButton / 2;
        for (Control c : order)
            out.push_back({c, {x, kTop}, {kButton, kButton}}), x += kButton + kGap;
        return out;
    }();
    return all;
}

std::optional<WatchControls::Control> WatchControls::At(Vec2 p) {
    for (const Place& place : places())
        if (overlay::Within(p, place.center, place.size)) return place.control;
    return std::nullopt;
}

bool WatchControls::Press(Vec2 screen) {
    const auto c = At(screen);
    if (c) Take(*c);
    return c.has_value();
}

void WatchControls::Take(Control c) {
    switch (c) {
        case Control::Back:
            // Stays set until TakeBack reads it, so the request is not lost between frames.
            back_ = true;
            break;
        case Control::Pause:
            paused_ = !paused_;
            break;
        case Control::Speed1:
            // Choosing a speed leaves the pause alone: while paused, framesPerShown stays 0 and
            // the new speed counts once the replay goes on.
            speed_ = 1;
            break;
        case Control::Speed2:
            speed_ = 2;
            break;
        case Control::Speed4:
            speed_ = 4;
            break;
    }
}

const DrawList& WatchControls::Render(bool showBar) {
    list_.Clear();
    auto item = [](DrawItem::Kind kind, Vec2 center, Vec2 size, int order) {
        return overlay::Item(kind, center, size, kOrder + order);
    };
    auto panel = [&](Vec2 center, Vec2 size) {
        list_.Add(overlay::Framed("art/ui/panel.png", center, size, kOrder, 52, 0.5f));
    };
    if (showBar) {
        panel(kBarCenter, kBarSize);
        for (const Place& p : places()) {
            // Back and Pause also come out as 4 here, so isSpeed must be tested as well, or both
            // would look pressed in at 4x.
            const int speed = p.control == Control::Speed1   ? 1
                              : p.control == Control::Speed2 ? 2
                                                             : 4;
            const bool isSpeed = p.control != Control::Back && p.control != Control::Pause;
            const bool on = isSpeed && speed == speed_;  // the speed playing shows pressed in
            DrawItem b = item(DrawItem::Kind::Picture, p.center, p.size, 1);
            b.picture = on                           ? "art/ui/roundbutton_pressed.png"
                        : p.control == Control::Back ? "art/ui/roundbutton_red.png"
                                                     : "art/ui/roundbutton.png";
            list_.Add(b);
            if (isSpeed) {
                DrawItem t = item(DrawItem::Kind::Text, p.center, p.size * 0.8f, 2);
                t.text = std::to_string(speed) + "x";
                t.font = "numbers";
                t.fontSize = 48;
                t.outline = 3;
                t.color = on ? Color{1, 0.85f, 0.45f, 1} : Color{1, 1, 1, 1};
                list_.Add(t);
            } else {
                DrawItem icon = item(DrawItem::Kind::Picture, p.center, p.size * 0.55f, 2);
                icon.picture = iconOf(p.control, paused_);
                list_.Add(icon);
            }
        }
    }
    if (!notice_.empty()) {
        // With the bar, the center is 78 + 75 + 46 = 199, so the 76 px panel starts at 161, 8 px
        // under the bar. Without it, the notice moves up to 60.
        const Vec2 at{640, showBar ? kTop + kBarSize.y / 2 + 46 : 60.0f};
        panel(at, {980, 76});
        DrawItem t = item(DrawItem::Kind::Text, at, {940, 60}, 1);
        t.text = notice_;
        t.font = "text";
        t.fontSize = 30;
        t.outline = 2;
        list_.Add(t);
    }
    return list_;
}

}  // namespace ef
