#pragma once
/// A picture, or a rectangle cut from one (a sheet of icons): what images and sprite renderers
/// show. An empty picture shows a plain tinted shape.
#include <string>
#include <utility>

#include "platform/fields.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

/// A border is written [left, top, right, bottom] in picture pixels, or [all] for the same on
/// every side.
template <>
struct FieldCodec<Border> {
    static const char* kind() { return "border"; }
    static bool read(const nlohmann::json& j, Border& v, LoadContext& c) {
        float f[4] = {0, 0, 0, 0};
        if (!ReadFloats(j, f, 1, 4, c)) return false;
        if (j.size() == 1)
            f[1] = f[2] = f[3] = f[0];
        else if (j.size() != 4)
            return c.error("expected [all] or [left, top, right, bottom]"), false;
        for (float x : f)
            if (x < 0) return c.error("a border is never below 0"), false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static nlohmann::json write(Border v) { return {v.left, v.top, v.right, v.bottom}; }
};

struct Sprite {
    Sprite() = default;
    /// A picture (or a rectangle of it) stretched whole.
    explicit Sprite(std::string p, TextureRect r = {}) : picture(std::move(p)), rect(r) {}

    std::string picture;  ///< PNG path under assets/
    TextureRect rect;     ///< pixels of the picture; all zero: the whole picture
    Border border;        ///< edges kept unstretched (picture pixels); none: stretched whole
    float borderScale = 1;  ///< how large a border pixel is drawn: logical pixels per picture pixel

    void Describe(Describer& d) {
        d.field("picture", picture);
        d.field("x", rect.x);
        d.field("y", rect.y);
        d.field("w", rect.w);
        d.field("h", rect.h);
        d.field("border", border);
        d.field("borderScale", borderScale);
    }
};

}  // namespace ef
