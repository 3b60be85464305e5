#include "platform/desktop/sdlwindow.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "platform/desktop/letterbox.hpp"
#include "platform/log.hpp"
#include "platform/render/camera.hpp"

namespace ef {
namespace {

constexpr int kWidth = static_cast<int>(Camera::kScreenWidth);
constexpr int kHeight = static_cast<int>(Camera::kScreenHeight);
/// Offscreen pixels per canvas pixel before the screenshot is saved.
constexpr int kOffscreenScale = 2;

void sdlError(const std::string& what) { Log::Error(what + ": " + SDL_GetError()); }

}  // namespace

// The renderer draws into the window or surface, so it goes before them, and SDL's video stops
// last. The checks let this run after an open that failed halfway; offscreen use never starts
// video, so nothing is stopped for it.
SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlWindow::Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        sdlError("cannot start SDL video");
        return false;
    }
    videoStarted_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
#ifdef __EMSCRIPTEN__
    // SDL's 2D drawing never tests depth; without a depth buffer the browser clears and keeps
    // one buffer less for each frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    window_ = SDL_CreateWindow("Eightfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        sdlError("cannot open the window");
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);  // no GPU: take what there is
    if (!renderer_) {
        sdlError("cannot make a renderer for the window");
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // Which one matters: in a browser "software" means no WebGL, and a slow page.
        Log::Info(std::string("renderer: ") + info.name + ((info.flags & SDL_RENDERER_ACCELERATED) ? "" : " (not accelerated)"));
    }
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlWindow::OpenOffscreen(int width, int height) {
    // Drawn at twice the size and halved when saved: the software renderer samples turned
    // pictures (a figure's parts) at the nearest pixel, which leaves their edges ragged.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width * kOffscreenScale, height * kOffscreenScale, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        sdlError("cannot make the offscreen surface");
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        sdlError("cannot make the offscreen renderer");
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlWindow::Present() {
    if (window_) SDL_RenderPresent(renderer_);
}

// An output of 2560x1440 gives 2 for the 1280x720 canvas. The floor keeps the result above zero
// when the output is tiny.
float SdlWindow::pixelScale() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return 1;
    return std::max(Letterbox(static_cast<float>(w), static_cast<float>(h)).scale(), 0.1f);
}

bool SdlWindow::SavePng(const std::string& path) const {
    if (!surface_) {
        Log::Error("no offscreen surface to save to " + path);
        return false;
    }
    SDL_RenderFlush(renderer_);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, surface_->w / kOffscreenScale, surface_->h / kOffscreenScale,
                                                      32, SDL_PIXELFORMAT_ARGB8888);
    const bool halved = out && SDL_SoftStretchLinear(surface_, nullptr, out, nullptr) == 0;
    const int saved = halved ? IMG_SavePNG(out, path.c_str()) : -1;
    if (out) SDL_FreeSurface(out);
    if (saved != 0) {
        Log::Error("cannot write the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace ef
