#pragma once
/// What the front end's own overlays over the game (the replay controls, the saved runs) draw
/// with and press by: white screen items above the game's own, the menus' skin pictures in nine
/// slices, and boxes given by centre and size.
#include <string>

#include "platform/render/drawlist.hpp"
#include "platform/ui/uirect.hpp"

namespace ef::overlay {

/// A white item of kind in screen space at this draw order.
inline DrawItem Item(DrawItem::Kind kind, Vec2 center, Vec2 size, int order) {
    DrawItem d = DrawItem::onScreen(kind, center, size);
    d.color = {1, 1, 1, 1};
    d.order = order;
    return d;
}

/// A skin picture stretched over the box in nine slices: corners of `corner` picture pixels,
/// each drawn at `scale` logical pixels.
inline DrawItem Framed(std::string picture, Vec2 center, Vec2 size, int order, float corner,
                       float scale) {
    DrawItem d = Item(DrawItem::Kind::Picture, center, size, order);
    d.picture = std::move(picture);
    d.border = {corner, corner, corner, corner};
    d.borderScale = scale;
    return d;
}

/// Whether p lies in the box of this centre and size, edges included.
inline bool Within(Vec2 p, Vec2 center, Vec2 size) {
    return ScreenRect{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}.Contains(p);
}

}  // namespace ef::overlay
