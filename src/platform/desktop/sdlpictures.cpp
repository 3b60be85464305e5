/*
 * Loads pictures through SDL_image on first request and keeps them as textures, by path, until the
 * object is destroyed. Get returns the cached entry, or null when the picture could not be loaded.
 * The destructor destroys the textures, so the renderer has to outlive this object.
 */
#include "platform/desktop/sdlpictures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/assets.hpp"
#include "platform/log.hpp"

namespace ef {

SdlPictures::SdlPictures(SDL_Renderer* renderer) : renderer_(renderer) {
    // IMG_Init returns the formats it has ready as bits, so the PNG bit is tested rather than an
    // error code.
    imageStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!imageStarted_) Log::Warning(std::string("cannot start PNG loading: ") + IMG_GetError());
}

SdlPictures::~SdlPictures() {
    for (auto& [path, p] : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    if (imageStarted_) IMG_Quit();
}

const SdlPictures::Picture* SdlPictures::Get(const std::string& path) {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        Picture p;
        std::string file = Assets::Find(path).string();
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            p.texture = SDL_CreateTextureFromSurface(renderer_, s);
            p.width = s->w;
            p.height = s->h;
            SDL_FreeSurface(s);
        }
        if (p.texture) {
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            // Pictures are drawn at many sizes (sheets, backgrounds): filtered, not blocky.
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        }
        else
            Log::Warning("cannot load the picture " + path + ": " + IMG_GetError());
        // Failures are stored as well, so a missing file costs one load attempt and one warning,
        // not one per frame.
        it = pictures_.emplace(path, p).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

}  // namespace ef
