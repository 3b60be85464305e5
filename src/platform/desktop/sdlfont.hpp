#pragma once
/// Text as textures in one face (see PathOf): the font opened once per pixel size, each (text, size) rendered white
/// once and tinted when drawn. Texts and sizes not used in a frame are dropped at its end, so
/// the cache holds only what is on screen (resizing the window changes every size).
#include <array>
#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace ef {

class SdlFont {
public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  ///< pixels
        SDL_Texture* outline = nullptr;  ///< the letters grown by the outline, drawn first
        int outlineWidth = 0, outlineHeight = 0;
    };

    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// The file of a face by name: "title" (display), "text" (reading), "numbers"; anything
    /// else the default.
    static const char* PathOf(const std::string& face);

    explicit SdlFont(SDL_Renderer* renderer, std::string path = kDefaultPath);
    ~SdlFont();
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    /// The text rendered at pixelSize (lines broken at '\n', aligned -1/0/1), or nullptr for an
    /// empty text or a missing font (one warning).
    /// outlinePixels above 0 also renders the outline texture.
    const Text* Get(const std::string& text, int pixelSize, int align, int outlinePixels = 0);
    /// Drops the texts and sizes not asked for since the last call; call once per frame.
    void EndFrame();

private:
    TTF_Font* font(int pixelSize);

    struct Entry {
        Text text;
        bool used = true;
    };
    struct Face {
        TTF_Font* font = nullptr;
        bool used = true;
    };
    using Key = std::pair<std::string, std::array<int, 3>>;  ///< text; size, align, outline

    SDL_Renderer* renderer_;
    std::string path_;
    bool ttfStarted_ = false;
    bool warned_ = false;
    std::map<int, Face> fonts_;  ///< by pixel size; a null font marks a failed open
    std::map<Key, Entry> texts_;
};

}  // namespace ef
