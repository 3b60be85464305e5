#pragma once
/// How an animation state looks: a colour and shape, one picture, a row of frames, a sheet (one
/// picture of count equal frames laid left to right in rows of columns), or a character drawn
/// from its rig, posed at the state time (see figure.hpp).
#include <string>
#include <vector>

#include "platform/fields.hpp"
#include "platform/math.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

struct StateLook {
    Color color;                      ///< tint; white when not given
    std::string shape = "rect";       ///< "rect" or "ellipse", used when there is no picture
    std::string picture;              ///< PNG path under assets/, shown when there are no frames
    std::vector<std::string> frames;  ///< PNG paths shown in turn, looping
    std::string rig;                  ///< character drawn from its rig; wins over everything else
    std::string animation;            ///< the rig's animation shown (named after the state)
    std::string sheet;                ///< PNG path of a frame sheet; wins over frames and picture
    int count = 0;                    ///< frames in the sheet
    int columns = 0;                  ///< frames per row of the sheet; 0: all in one row
    float fps = 8;                    ///< frames per second of state time, above 0
    Vec2 size;                        ///< metres; (0, 0) keeps the renderer's own size
    /// The renderer's colour tints it instead of color: one drawn effect serves every object
    /// that shows it, each in its own colour (a hero's attacks in the hero's effect colour).
    bool tinted = false;

    /// The picture to show after seconds of state time: a frame when there are frames (looping),
    /// else picture (which may be empty: a plain shape). Animator::currentPicture() also holds
    /// the last frame of a finished state.
    const std::string& PictureAt(float seconds) const;
    /// The sheet's cell shown after seconds of state time (looping); none without a sheet.
    SheetCell CellAt(float seconds) const;
    /// Frames that play in turn: the sheet's or the list's (0 for a still look).
    int FrameCount() const { return sheet.empty() ? static_cast<int>(frames.size()) : count; }

    void Describe(Describer& d);
};

}  // namespace ef
