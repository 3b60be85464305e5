#pragma once
/// A picture (or plain shape) in the world at its object. An Animator on the same object
/// decides the look while its current state has one.
#include <string>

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

    /// World bounds, metres: centre and full size after scale.
    Vec2 boundsCenter() const;
    Vec2 boundsSize() const;

    void Draw(DrawList& out) const override;
    void Describe(Describer& d) override;
};

}  // namespace ef
