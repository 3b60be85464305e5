#include "platform/desktop/desktop.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/ads/adoverlay.hpp"
#include "platform/desktop/sdlaudio.hpp"
#include "platform/desktop/sdldraw.hpp"
#include "platform/desktop/sdlinput.hpp"
#include "platform/desktop/sdlwindow.hpp"
#include "platform/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/session.hpp"

namespace ef {
namespace {

/// Longest real frame the engine is told about, seconds: after a stall the game slows down
/// instead of jumping.
constexpr float kMaxFrameSeconds = 0.1f;
/// Frame pace when the display does not wait for vsync, seconds.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
/// How long a paused window sleeps between looks at its events, milliseconds.
constexpr int kPausedWaitMs = 100;
/// Frames a screenshot run takes when the options give none.
constexpr long kScreenshotFrames = 60;

/// The game's list, then the advert overlay on top.
void drawFrame(Session& session, const AdOverlay& ads, SdlDraw& draw, const SdlWindow& window) {
    const Camera* camera = Camera::main();
    draw.Clear(camera ? camera->background : Color{0, 0, 0, 1});
    float scale = window.pixelScale();
    draw.Draw(session.renderer().list(), camera, scale);
    draw.Draw(ads.list(), camera, scale);
    draw.EndFrame();
}

int runScreenshot(Session& session) {
    const LaunchOptions& o = session.options();
    SdlWindow window;
    if (!window.OpenOffscreen()) return 1;
    SdlDraw draw(window.renderer());
    AdOverlay ads(session.engine());
    session.renderer().SetEnabled(true);
    long frames = o.frames < 0 ? kScreenshotFrames : o.frames;
    for (long i = 0; i < frames; ++i) session.engine().RunFrame(o.dt);
    drawFrame(session, ads, draw, window);
    session.Flush();
    if (!window.SavePng(o.screenshot)) return 1;
    Log::Info("screenshot written to " + o.screenshot);
    return 0;
}

int runWindow(Session& session) {
    SdlWindow window;
    if (!window.Open()) return 1;
    SdlDraw draw(window.renderer());
    SdlInput input;
    AdOverlay ads(session.engine());
    session.renderer().SetEnabled(true);
    SdlMixerAudio audio;
    bool sound = audio.Open();
    if (sound) AudioBackend::SetCurrent(&audio);

    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool focused = true;
    while (running) {
        Letterbox view = window.letterbox();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (input.Handle(e, view)) {
                case SdlInput::Outcome::Quit:
                    running = false;
                    break;
                case SdlInput::Outcome::Background:
                    session.Flush();
                    break;
                case SdlInput::Outcome::FocusLost:
                    focused = false;
                    session.engine().FocusChanged(false);
                    session.Flush();
                    break;
                case SdlInput::Outcome::FocusGained:
                    focused = true;
                    session.engine().FocusChanged(true);
                    break;
                case SdlInput::Outcome::None:
                    break;
            }
        }
        if (!running) break;
        if (!focused) {
            // Paused: the game does not move on while the player is elsewhere, and the time
            // spent away is not handed to the next frame.
            drawFrame(session, ads, draw, window);
            window.Present();
            SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double seconds = static_cast<double>(now - last) * tick;
        if (!window.vsync() && seconds < kFallbackFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kFallbackFrameSeconds - seconds) * 1000));
            now = SDL_GetPerformanceCounter();
            seconds = static_cast<double>(now - last) * tick;
        }
        last = now;
        session.engine().RunFrame(std::min(static_cast<float>(seconds), kMaxFrameSeconds));
        drawFrame(session, ads, draw, window);
        window.Present();
    }
    session.Flush();
    if (sound) AudioBackend::SetCurrent(nullptr);
    return 0;
}

}  // namespace

int RunDesktop(Session& session) {
    int code = session.options().screenshot.empty() ? runWindow(session) : runScreenshot(session);
    SDL_Quit();
    return code;
}

}  // namespace ef
