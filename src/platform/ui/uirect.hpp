#pragma once
/// Screen placement of a UI element on the 1280x720 logical canvas, anchored to its parent's
/// rectangle (or the whole canvas), so panels keep to their corners on phone-shaped screens.
/// Anchors and pivot are shares of the parent (0, 0 bottom left; 1, 1 top right);
/// anchoredPosition and sizeDelta are logical pixels with y up.
#include <vector>

#include "platform/math.hpp"
#include "platform/script.hpp"

namespace ef {

/// A rectangle in logical pixels, origin top left, y down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    /// Whether p lies inside, with the edges widened by padding pixels.
    bool Contains(Vec2 p, float padding = 0) const {
        return p.x >= x - padding && p.x <= x + w + padding && p.y >= y - padding && p.y <= y + h + padding;
    }
};

/// r widened by padding pixels on every side.
inline ScreenRect Padded(const ScreenRect& r, float padding) {
    return {r.x - padding, r.y - padding, r.w + 2 * padding, r.h + 2 * padding};
}

/// Whether a and b share an area (edges that only touch do not).
inline bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class UIRect : public Script {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    /// Where it lies on the canvas now, through its parents' rectangles.
    ScreenRect screenRect() const { return screenRectIn(ParentRect(gameObject())); }
    /// Where it lies inside parent, the rectangle its parents lay it out in.
    ScreenRect screenRectIn(const ScreenRect& parent) const;
    /// The canvas rectangle an object's UI lays out in: the nearest UIRect up its parents,
    /// else the whole canvas.
    static ScreenRect ParentRect(const GameObject& o);

    void Describe(Describer& d) override;
};

/// Screen rectangles of many elements at one moment, each parent's laid out once: for a look
/// over every button of a HUD, whose buttons share a few panels. The same numbers as
/// screenRect; forget them (Clear) once anything may have moved.
class ScreenRects {
public:
    ScreenRect Of(const UIRect& r) { return r.screenRectIn(ParentOf(r.gameObject())); }
    /// As UIRect::ParentRect.
    ScreenRect ParentOf(const GameObject& o);
    void Clear() { known_.clear(), last_ = 0; }

private:
    struct Known {
        const GameObject* object;
        ScreenRect rect;
    };
    std::vector<Known> known_;
    std::size_t last_ = 0;
};

}  // namespace ef
