#include "platform/anim/statelook.hpp"

#include <cmath>

namespace ef {

const std::string& StateLook::PictureAt(float seconds) const {
    if (frames.empty()) return picture;
    const long n = static_cast<long>(frames.size());
    long i = static_cast<long>(std::floor(seconds * fps)) % n;
    if (i < 0) i += n;
    return frames[static_cast<std::size_t>(i)];
}

void StateLook::Describe(Describer& d) {
    d.field("color", color);
    d.field("shape", shape);
    d.field("picture", picture);
    d.field("frames", frames);
    d.field("fps", fps);
    d.field("size", size);
}

}  // namespace ef
