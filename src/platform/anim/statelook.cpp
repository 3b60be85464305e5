/*
 * Turns seconds of state time into what a look shows, a picture path or a sheet cell, both through
 * one wrapping frame index.
 */
#include "platform/anim/statelook.hpp"

#include <cmath>

namespace ef {

namespace {
// C++'s % keeps the dividend's sign, so a negative time needs n added: frame -1 of 4 becomes 3. n
// must be above 0, which both callers check first.
long frameIndex(float seconds, float fps, long n) {
    long i = static_cast<long>(std::floor(seconds * fps)) % n;
    return i < 0 ? i + n : i;
}
}  // namespace

const std::string& StateLook::PictureAt(float seconds) const {
    if (!sheet.empty()) return sheet;
    if (frames.empty()) return picture;
    return frames[static_cast<std::size_t>(frameIndex(seconds, fps, static_cast<long>(frames.size())))];
}

SheetCell StateLook::CellAt(float seconds) const {
    if (sheet.empty() || count <= 0) return {};
    const int cols = columns > 0 ? columns : count;
    // Rows round up, so 10 frames in rows of 4 give 3 rows.
    return {static_cast<int>(frameIndex(seconds, fps, count)), cols, (count + cols - 1) / cols};
}

void StateLook::Describe(Describer& d) {
    d.field("color", color);
    d.field("shape", shape);
    d.field("picture", picture);
    d.field("frames", frames);
    d.field("rig", rig);
    d.field("animation", animation);
    d.field("sheet", sheet);
    d.field("count", count);
    d.field("columns", columns);
    d.field("fps", fps);
    d.field("size", size);
    d.field("tinted", tinted);
}

}  // namespace ef
