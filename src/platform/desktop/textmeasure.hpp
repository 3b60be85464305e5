#pragma once
/// The size a text takes when drawn, as SdlFont renders it (the same faces, lines broken at
/// '\n' only), without a renderer: for the layout check, which holds texts against their
/// rectangles.
#include <map>
#include <string>
#include <utility>

#include "platform/math.hpp"

typedef struct _TTF_Font TTF_Font;

namespace ef {

class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    /// Width and height in pixels of text in face ("" plain, see SdlFont::PathOf) at pixelSize;
    /// false when the font cannot be opened.
    bool Size(const std::string& face, const std::string& text, int pixelSize, Vec2& out);

private:
    bool started_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace ef
