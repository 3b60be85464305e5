#pragma once
/// Where the desktop draws: a resizable window with a vsync renderer, or an offscreen surface of
/// any size for screenshots (no display needed). Either way the renderer's logical size is the
/// 1280x720 canvas, letterboxed in whatever shape the target has.
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace ef {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the "Eightfold" window, width x height points to begin with; false, with an error
    /// line, when it cannot.
    bool Open(int width = 1280, int height = 720);
    /// Makes the offscreen surface for a width x height picture and its software renderer; false,
    /// with an error line.
    bool OpenOffscreen(int width = 1280, int height = 720);

    SDL_Renderer* renderer() const { return renderer_; }
    /// Shows what was drawn (the window's back buffer; nothing offscreen).
    void Present();
    /// Whether presenting waits for the display; if not the caller paces frames itself.
    bool vsync() const { return vsync_; }
    /// Output pixels per logical pixel, so text can be rasterised sharp.
    float pixelScale() const;
    /// Writes the offscreen surface as PNG; false, with an error line, when it cannot.
    bool SavePng(const std::string& path) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool videoStarted_ = false;
};

}  // namespace ef
