#pragma once
/// The pictures the game shows, loaded from PNG files under assets/ the first time each is
/// drawn and kept as textures until the cache goes away.
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace ef {

class SdlPictures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  ///< pixels
    };

    explicit SdlPictures(SDL_Renderer* renderer);
    ~SdlPictures();
    SdlPictures(const SdlPictures&) = delete;
    SdlPictures& operator=(const SdlPictures&) = delete;

    /// The picture at a path relative to assets/, or nullptr when it cannot be loaded (one
    /// warning per path, then silence).
    const Picture* Get(const std::string& path);

private:
    SDL_Renderer* renderer_;
    bool imageStarted_ = false;
    std::unordered_map<std::string, Picture> pictures_;  ///< a null texture marks a failed path
};

}  // namespace ef
