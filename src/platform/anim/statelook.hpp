#pragma once
/// How an animation state looks: a colour and shape, one picture, or a row of frames.
#include <string>
#include <vector>

#include "platform/fields.hpp"
#include "platform/math.hpp"

namespace ef {

struct StateLook {
    Color color;                      ///< tint; white when not given
    std::string shape = "rect";       ///< "rect" or "ellipse", used when there is no picture
    std::string picture;              ///< PNG path under assets/, shown when there are no frames
    std::vector<std::string> frames;  ///< PNG paths shown in turn, looping
    float fps = 8;                    ///< frames per second of state time, above 0
    Vec2 size;                        ///< metres; (0, 0) keeps the renderer's own size

    /// The picture to show after seconds of state time: a frame when there are frames (looping),
    /// else picture (which may be empty: a plain shape). Animator::currentPicture() also holds
    /// the last frame of a finished state.
    const std::string& PictureAt(float seconds) const;

    void Describe(Describer& d);
};

}  // namespace ef
