#pragma once
/// How the 1280x720 logical canvas sits in a window of any shape: scaled to fit and centred,
/// with bars on the two sides that are too long.
#include "platform/math.hpp"

namespace ef {

class Letterbox {
public:
    /// Window size in any unit (points or pixels); a zero size maps everything to the origin.
    Letterbox(float windowWidth, float windowHeight);

    /// A position given as 0..1 over the whole window (touch fingers) to logical pixels. Points
    /// on the bars land outside 0..1280 x 0..720.
    Vec2 FromNormalised(Vec2 n) const;
    /// Window units per logical pixel.
    float scale() const { return scale_; }
    /// Where the canvas's top left corner is in the window, window units.
    Vec2 offset() const { return offset_; }

private:
    Vec2 window_;
    float scale_ = 0;
    Vec2 offset_;
};

}  // namespace ef
