#pragma once
/// A UI picture. With a UIRect on its object it fills that rectangle on the screen; without one
/// it stands in the world at its object (health bars over enemies), size metres times scale.
/// fillAmount 0..1 shows that share, cut from the right: the bars. With a rig it shows that
/// character drawn from its rig, playing the animation as game time goes (a portrait). With an
/// Animator on its object the current state's look tints it (and its picture shows, if it has one).
#include <string>

#include "platform/anim/figure.hpp"
#include "platform/script.hpp"
#include "platform/ui/sprite.hpp"

namespace ef {

class Image : public Script {
public:
    Sprite sprite;
    Color color;
    float fillAmount = 1;  ///< 0..1; values outside are drawn clamped
    int order = 0;         ///< drawn from low to high within its space
    Vec2 size{1, 1};       ///< metres, when in the world
    std::string rig;        ///< a character drawn from its rig instead of the picture
    std::string animation;  ///< the rig's animation shown
    /// A bare colour on purpose (a panel's dimming, a bar's ground): the layout check lets a
    /// menu picture without a picture be only where the data says so.
    bool backdrop = false;

    void Draw(DrawList& out) const override;
    void Describe(Describer& d) override;

private:
    mutable FigurePose figure_;
};

/// Where a UI component on o draws: its UIRect on the screen, else the world at its placement
/// with size metres times its scale. Shared by every UI drawing component.
DrawItem PlaceUiItem(const GameObject& o, Vec2 worldSize);

}  // namespace ef
