/*
 * Renders strings to white textures with SDL_ttf and caches them by text, size, alignment and
 * outline. Get looks a text up and, on a miss, has font open the face at that size and render draw
 * the letters. Every use marks its entry; EndFrame frees what went unmarked and clears the marks
 * for the next frame.
 */
#include "platform/desktop/sdlfont.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/log.hpp"

namespace ef {
namespace {

/// Frees the entries not used since the last sweep and marks the rest unused.
template <class Map, class Free>
void sweep(Map& entries, Free free) {
    // An entry last used in frame 1 loses its mark at the end of frame 1 and is freed at the end
    // of frame 2. erase hands back the next iterator, as the erased one is no longer valid.
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        free(it->second);
        it = entries.erase(it);
    }
}

void freeText(SdlFont::Text& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.outline) SDL_DestroyTexture(t.outline);
}

/// White letters (tinted when drawn), or nullptr.
SDL_Texture* render(SDL_Renderer* r, TTF_Font* f, const std::string& text, int& w, int& h) {
    SDL_Texture* t = nullptr;
    // Wrap length 0: lines break only at '\n'.
    if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0)) {
        t = SDL_CreateTextureFromSurface(r, s);
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

SdlFont::SdlFont(SDL_Renderer* renderer, std::string path) : renderer_(renderer), path_(std::move(path)) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) Log::Warning(std::string("cannot start text rendering: ") + TTF_GetError());
}

const char* SdlFont::PathOf(const std::string& face) {
    if (face == "title") return "/usr/share/fonts/truetype/klaudia-berenika/Berenika-Bold.ttf";
    if (face == "text") return "/usr/share/fonts/truetype/averia-gwf/AveriaSerifGWF-Bold.ttf";
    if (face == "numbers") return "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    return kDefaultPath;
}

SdlFont::~SdlFont() {
    // Fonts must be closed before TTF_Quit, which runs only if this object's own TTF_Init
    // succeeded, as SDL_ttf counts the two against each other.
    for (auto& [key, e] : texts_) freeText(e.text);
    for (auto& [size, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlFont::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        it->second.used = true;
        return it->second.font;
    }
    TTF_Font* f = ttfStarted_ ? TTF_OpenFont(path_.c_str(), pixelSize) : nullptr;
    if (!f && !warned_) {
        Log::Warning("cannot open the font " + path_ + ": " + TTF_GetError());
        warned_ = true;
    }
    // A failed open is stored as null so it is not repeated for every text. Once swept it may be
    // tried again, and warned_ keeps that quiet.
    fonts_[pixelSize] = Face{f, true};
    return f;
}

const SdlFont::Text* SdlFont::Get(const std::string& text, int pixelSize, int align, int outlinePixels) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    outlinePixels = std::max(0, outlinePixels);
    // Alignment and outline are part of the key because both are baked into the textures.
    Key key{text, {pixelSize, align, outlinePixels}};
    // A hit does not touch the font, so a font may be swept while its texts live on. Their
    // textures do not depend on it, and font reopens it for the next new text.
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Entry e;
        if (TTF_Font* f = font(pixelSize)) {
            TTF_SetFontWrappedAlign(f, align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                       : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
            e.text.texture = render(renderer_, f, text, e.text.width, e.text.height);
            if (outlinePixels > 0) {
                TTF_SetFontOutline(f, outlinePixels);
                e.text.outline = render(renderer_, f, text, e.text.outlineWidth, e.text.outlineHeight);
                // The outline is a setting of the shared font; left on, it would thicken the next
                // plain text of this size.
                TTF_SetFontOutline(f, 0);
            }
        }
        // Failures are stored too, so a text that cannot be rendered is not tried again while it
        // is asked for each frame.
        it = texts_.emplace(std::move(key), e).first;
    }
    it->second.used = true;
    // The pointer leads into the map and holds until the EndFrame that sweeps the entry.
    return it->second.text.texture ? &it->second.text : nullptr;
}

void SdlFont::EndFrame() {
    sweep(texts_, [](Entry& e) { freeText(e.text); });
    sweep(fonts_, [](Face& f) {
        if (f.font) TTF_CloseFont(f.font);
    });
}

}  // namespace ef
