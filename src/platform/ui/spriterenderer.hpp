#pragma once
/// A picture (or plain shape) in the world at its object. An Animator on the same object
/// decides the look while its current state has one; a rig look is drawn as the figure's parts
/// posed at the state time, so it moves smoothly at any display rate.
#include <string>

#include "platform/anim/figure.hpp"
#include "platform/script.hpp"
#include "platform/ui/sprite.hpp"

namespace ef {

class SpriteRenderer : public Script {
public:
    Sprite sprite;
    Color color;
    Vec2 size{1, 1};             ///< metres before the object's scale
    std::string shape = "rect";  ///< "rect" or "ellipse" when there is no picture
    int order = 0;

private:
    double flashUntil_ = 0, kickUntil_ = 0;  ///< game time
    float flashLength_ = 0, kickLength_ = 0;
    Vec2 kick_;
    mutable FigurePose figure_;  ///< of the last rig look drawn
    void place(DrawItem& item, bool outline) const;
public:

    /// World bounds, metres: centre and full size after scale.
    Vec2 boundsCenter() const;
    Vec2 boundsSize() const;

    /// A struck figure: drawn brightened for seconds, fading (see DrawItem::flash).
    void Flash(float seconds = 0.12f);
    /// Drawn pushed by offset metres, easing back over seconds, while the body stays where
    /// physics has it: a knock-back that is seen and changes nothing.
    void Kick(Vec2 offset, float seconds = 0.16f);

    void Draw(DrawList& out) const override;
    /// Makes item what Draw adds, in its buffers' room: a caller that looks at the same
    /// sprite every frame (the autoplay's HUD cover) allocates nothing.
    void Place(DrawItem& item) const { place(item, false); }
    /// As Place, with a figure as its outline (Figure::BuildOutline): one quad that holds
    /// every part it could show, or none when no part shows now. Cheaper than posing it, for
    /// a look at whether it could be near something.
    void PlaceOutline(DrawItem& item) const { place(item, true); }
    void Describe(Describer& d) override;
};

}  // namespace ef
