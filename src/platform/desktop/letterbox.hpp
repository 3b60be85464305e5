#pragma once
/// How the 1280x720 logical canvas sits in a window of any shape: scaled to fit and centred,
/// with bars on the two sides that are too long.
#include "platform/math.hpp"

namespace ef {

class Letterbox {
public:
    /// Window size in any unit (points or pixels); a zero size gives scale 0.
    Letterbox(float windowWidth, float windowHeight);

    /// Window units per logical pixel.
    float scale() const { return scale_; }
    /// Where the canvas's top left corner is in the window, window units.
    Vec2 offset() const { return offset_; }

private:
    float scale_ = 0;
    Vec2 offset_;
};

}  // namespace ef
