#pragma once
/// A picture, or a rectangle cut from one (a sheet of icons): what images and sprite renderers
/// show. An empty picture shows a plain tinted shape.
#include <string>

#include "platform/fields.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

struct Sprite {
    std::string picture;  ///< PNG path under assets/
    TextureRect rect;     ///< pixels of the picture; all zero: the whole picture

    void Describe(Describer& d) {
        d.field("picture", picture);
        d.field("x", rect.x);
        d.field("y", rect.y);
        d.field("w", rect.w);
        d.field("h", rect.h);
    }
};

}  // namespace ef
