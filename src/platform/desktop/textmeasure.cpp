/*
 * Measures text by opening each face and pixel size once through SDL_ttf, caching the font until
 * destruction, and combining the widest line with the stacked line heights.
 */
#include "platform/desktop/textmeasure.hpp"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/desktop/sdlfont.hpp"

namespace ef {

TextMeasure::TextMeasure() : started_(TTF_Init() == 0) {}

TextMeasure::~TextMeasure() {
    // Fonts must close before TTF_Quit shuts their library down.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

bool TextMeasure::Size(const std::string& face, const std::string& text, int pixelSize, Vec2& out) {
    if (!started_) return false;
    // A failed open leaves a null entry, so the next call tries again.
    TTF_Font*& f = fonts_[{face, pixelSize}];
    if (!f) f = TTF_OpenFont(SdlFont::PathOf(face), pixelSize);
    if (!f) return false;
    // As TTF_RenderUTF8_Blended_Wrapped with a wrap length of 0: a line per '\n', the lines a
    // line skip apart.
    int widest = 0, lines = 0;
    for (std::size_t start = 0;; ++lines) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // lines counts breaks, not lines: "a\nb" gives 1, one height plus one skip; empty text still
    // gets one height.
    out = {static_cast<float>(widest), static_cast<float>(TTF_FontHeight(f) + lines * TTF_FontLineSkip(f))};
    return true;
}

}  // namespace ef
