#include "platform/desktop/desktop.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/ads/adoverlay.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/replay/replayfile.hpp"
#include "platform/replay/replayrecorder.hpp"
#include "platform/replay/savedrunspanel.hpp"
#include "platform/replay/watchcontrols.hpp"
#include "platform/desktop/sdlaudio.hpp"
#include "platform/desktop/sdldraw.hpp"
#include "platform/desktop/sdlinput.hpp"
#include "platform/desktop/sdlwindow.hpp"
#include "platform/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/session.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/input/input.hpp"
#include "platform/standardmodules.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layoutreport.hpp"
#include "platform/ui/panelstep.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {

/// Longest real frame the engine is told about, seconds: after a stall the game slows down
/// instead of jumping.
constexpr float kMaxFrameSeconds = 0.1f;
/// Frames a screenshot run takes when the options give none.
constexpr long kScreenshotFrames = 60;

/// Real seconds the verdict stays over the end panel WATCH came back to.
constexpr float kNoticeSeconds = 6;

/// The game's list, then a replay's controls, then the advert overlay on top.
void drawFrame(Session& session, const AdOverlay& ads, SdlDraw& draw, const SdlWindow& window,
               const DrawList* controls = nullptr) {
    const Camera* camera = Camera::main();
    draw.Clear(camera ? camera->background : Color{0, 0, 0, 1});
    float scale = window.pixelScale();
    draw.Draw(session.renderer().list(), camera, scale);
    if (controls) draw.Draw(*controls, camera, scale);
    draw.Draw(ads.list(), camera, scale);
    draw.EndFrame();
}

/// Takes one --open step as a finger or the game would; where a press went down, or nullopt.
std::optional<Vec2> takeOpenStep(Session& session, const std::string& text) {
    const std::optional<PanelStep> step = PanelStep::Parse(text);
    World& world = session.engine().world();
    if (step && step->kind == PanelStep::Show) {
        if (!ShowPath(world, step->path)) Log::Warning("--open: no object " + step->path);
        return std::nullopt;
    }
    const std::optional<Vec2> at = step ? PressPoint(world, session.modules().ui(), step->path) : std::nullopt;
    if (at) Input::PointerDown(1, *at);
    else Log::Warning("--open: no press reaches " + text);
    return at;
}

int runScreenshot(Session& session) {
    const LaunchOptions& o = session.options();
    SdlWindow window;
    if (!window.OpenOffscreen(o.screenshotWidth, o.screenshotHeight)) return 1;
    SdlDraw draw(window.renderer());
    AdOverlay ads(session.engine());
    session.renderer().SetEnabled(true);
    long frames = o.frames < 0 ? kScreenshotFrames : o.frames;
    // The --open steps, one at each of their frames; a press lets go a frame later.
    std::optional<Vec2> held;
    for (long i = 0; i < frames; ++i) {
        if (i == o.unfocusAt) session.engine().FocusChanged(false);  // how a level's pause panel is shot
        if (held) Input::PointerUp(1, *held), held.reset();
        const long step = i - o.openAt;
        if (step >= 0 && step % LaunchOptions::kOpenSpacing == 0 &&
            step / LaunchOptions::kOpenSpacing < static_cast<long>(o.open.size()))
            held = takeOpenStep(session, o.open[step / LaunchOptions::kOpenSpacing]);
        if (session.beforeFrame) session.beforeFrame();
        session.engine().RunFrame(o.dt);
    }
    drawFrame(session, ads, draw, window);
    session.Flush();
    if (!window.SavePng(o.screenshot)) return 1;
    Log::Info("screenshot written to " + o.screenshot);
    return 0;
}

/// The window and everything that plays in it. Frame() is the whole of one frame; the desktop
/// loop calls it until the window closes, the browser calls it from its own frame callback.
/// The window outlives the sessions it shows: a replay (the end panel's WATCH, or one the page
/// was given) is a session of its own, started in its place, and so is the way back.
class WindowGame {
public:
    explicit WindowGame(Session& session) : session_(&session), gameOptions_(session.options()) {
        gameOptions_.scene.clear();  // back from a replay the game starts at its title
        gameOptions_.replay.clear();
        gameOptions_.record.clear();
        gameOptions_.afterReplay = LaunchOptions::AfterReplay::Close;
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;
    ~WindowGame() {
        session_->Flush();
        if (sound_) AudioBackend::SetCurrent(nullptr);
    }

    bool Open() {
        if (!window_.Open()) return false;
        draw_.emplace(window_.renderer());
        ads_.emplace(session_->engine());
        session_->renderer().SetEnabled(true);
        sound_ = audio_.Open();
        if (sound_) AudioBackend::SetCurrent(&audio_);
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    /// Events, then the game's step (none while the window is out of focus), then the picture.
    /// False once the window has been closed or the game has quit.
    bool Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The saved runs' list takes every press while it shows, and Escape closes it.
            if (runs_.open() && e.type != SDL_QUIT) {
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) runs_.Close();
                if (auto at = SdlInput::PressAt(e)) pendingReplay_ = runs_.Press(*at);
                continue;
            }
            // A replay brings its own input: the player's keys and presses only reach its
            // controls (pause, speed, back); nothing else but the close reaches the game.
            if (session_->replaying() && e.type != SDL_QUIT) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) watchKey(e.key.keysym.sym);
                if (auto at = SdlInput::PressAt(e)) controls_.Press(*at);
                continue;
            }
            switch (input_.Handle(e)) {
            case SdlInput::Outcome::Quit: return false;
            case SdlInput::Outcome::Background: session_->Flush(); break;
            case SdlInput::Outcome::FocusLost:
                focused_ = false;
                session_->FocusChanged(false);
                session_->Flush();
                break;
            case SdlInput::Outcome::FocusGained:
                focused_ = true;
                session_->FocusChanged(true);
                break;
            case SdlInput::Outcome::None: break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        // Paused, the game does not move on while the player is elsewhere, and the time spent
        // away is not handed to the next frame.
        if (session_->replaying()) {
            if (!stepReplay()) return false;
        } else if (focused_) {
            session_->engine().RunFrame(std::min(static_cast<float>(seconds), kMaxFrameSeconds));
        }
        noticeLeft_ -= static_cast<float>(seconds);
        if (!session_->replaying() && noticeLeft_ <= 0) controls_.SetNotice("");
        if (!pendingReplay_.empty()) playReplay(std::exchange(pendingReplay_, std::string()), LaunchOptions::AfterReplay::Game);
        if (watchAsked()) {
            const std::string run = session_->TakeWatch();
            if (!run.empty()) playReplay(run, LaunchOptions::AfterReplay::HandOver);
        }
        if (ReplayRecorder::TakeSavedRunsRequest() && !session_->replaying()) {
            std::vector<std::string> runs = ReplayRecorder::SavedRuns();
            std::reverse(runs.begin(), runs.end());
            const SceneManager& scenes = session_->engine().scenes();
            runs_.Open(runs, [&scenes](int index) { return scenes.TitleOf(index); });
        }
        const bool showControls = session_->replaying() || !controls_.notice().empty();
        const DrawList* over = runs_.open() ? &runs_.Render()
                               : showControls ? &controls_.Render(session_->replaying()) : nullptr;
        drawFrame(*session_, *ads_, *draw_, window_, over);
        window_.Present();
        ++frames_;
        return !closing_ && !session_->engine().quitRequested();  // the game's own quit ends it like a close
    }

    /// Saves what the game has not saved yet (the page is being hidden or closed).
    void Flush() { session_->Flush(); }
    /// The game hears it lost the player's attention: a level pauses with its pause panel.
    void Pause() { session_->FocusChanged(false); }
    /// The page was hidden or closed: it pauses and saves, as a window losing its focus does.
    void Leave() {
        Pause();
        session_->Flush();
    }
    bool paused() const { return !focused_; }
    /// The end panel's WATCH was pressed; in a replay it stays as it was recorded, and does nothing.
    bool watchAsked() const { return !session_->replaying() && ReplayRecorder::watchRequested(); }
    /// Plays this replay file at the next frame, then goes back to the game at its title (the
    /// page's saved runs and a dropped file).
    void AskReplay(std::string file) { pendingReplay_ = std::move(file); }
    /// Frames shown so far.
    long frames() const { return frames_; }
    bool vsync() const { return window_.vsync(); }
    /// The replay controls as they stand (the page's tests read them).
    const WatchControls& controls() const { return controls_; }
    const SavedRunsPanel& savedRuns() const { return runs_; }
    bool replaying() { return session_->replaying() != nullptr; }

private:
    void watchKey(SDL_Keycode key) {
        if (key == SDLK_ESCAPE) controls_.Take(WatchControls::Control::Back);
        if (key == SDLK_SPACE || key == SDLK_p) controls_.Take(WatchControls::Control::Pause);
        if (key == SDLK_1) controls_.Take(WatchControls::Control::Speed1);
        if (key == SDLK_2) controls_.Take(WatchControls::Control::Speed2);
        if (key == SDLK_4) controls_.Take(WatchControls::Control::Speed4);
    }

    /// The replay's frames for this shown frame, and where it goes at its end or on back. False:
    /// the window ends (a replay the program was started with).
    bool stepReplay() {
        // The last frame stays up once the replay has run; at 2x or 4x a shown frame is two or
        // four of the run's.
        for (int i = 0; i < controls_.framesPerShown() && !replayEnded_; ++i) replayEnded_ = !session_->ReplayFrame();
        if (replayEnded_) controls_.SetNotice(session_->replayVerdict());
        const bool back = controls_.TakeBack();
        switch (session_->options().afterReplay) {
        case LaunchOptions::AfterReplay::HandOver:
            if (back || replayEnded_) handOver();
            return true;
        case LaunchOptions::AfterReplay::Game:
            if (back) return start(gameOptions_);
            return true;
        case LaunchOptions::AfterReplay::Close: return !back;
        }
        return true;
    }

    /// WATCH's replay comes back to the end panel it was asked from, with the verdict over it.
    void handOver() {
        session_->HandOver();
        Advertisement::SetPresenter(&*ads_);  // a person watches the adverts again
        controls_ = WatchControls{};
        controls_.SetNotice(session_->replayVerdict());
        noticeLeft_ = kNoticeSeconds;
        replayEnded_ = false;
    }

    /// A replay file in the window's place, unless it cannot be played (then it says why).
    void playReplay(const std::string& file, LaunchOptions::AfterReplay after) {
        std::string error;
        if (!ReadReplay(file, error)) {
            Log::Warning("replay " + file + " not played: " + error);
            controls_.SetNotice("This replay cannot be played: " + error);
            noticeLeft_ = kNoticeSeconds;
            return;
        }
        LaunchOptions o;
        o.replay = file;
        o.assetsDir = gameOptions_.assetsDir;
        o.dataDir = gameOptions_.dataDir;
        o.afterReplay = after;
        if (!start(o)) closing_ = true;
    }

    /// Closes the session shown and starts another in its place; false when none could start.
    bool start(const LaunchOptions& options) {
        auto startAnother = session_->startAnother;
        if (!startAnother) return false;
        ads_.reset();
        session_->Close();
        std::unique_ptr<Session> next = startAnother(options);
        if (!next && !options.replay.empty()) next = startAnother(gameOptions_);  // the game, then
        owned_ = std::move(next);
        if (!owned_) return false;
        session_ = owned_.get();
        ads_.emplace(session_->engine());
        session_->renderer().SetEnabled(true);
        const std::string notice = controls_.notice();
        controls_ = WatchControls{};
        controls_.SetNotice(noticeLeft_ > 0 ? notice : "");
        replayEnded_ = false;
        return true;
    }

    Session* session_;
    std::unique_ptr<Session> owned_;  ///< a session the window started (session_ then points at it)
    LaunchOptions gameOptions_;       ///< the game's, for the way back from a replay
    WatchControls controls_;
    SavedRunsPanel runs_;
    std::string pendingReplay_;
    bool replayEnded_ = false, closing_ = false;
    float noticeLeft_ = 0;
    SdlWindow window_;
    std::optional<SdlDraw> draw_;
    SdlInput input_;
    std::optional<AdOverlay> ads_;
    SdlMixerAudio audio_;
    bool sound_ = false;
    bool focused_ = true;
    Uint64 last_ = 0;
    long frames_ = 0;
};

#ifdef __EMSCRIPTEN__
WindowGame* pageGame = nullptr;

/// The browser owns the loop: one frame per display refresh, never a blocking wait. The data
/// folder lives in memory; the page copies it to the browser's storage after each change.
int runWindow(Session& session) {
    session.engine().SetCanQuit(false);  // a page stays until the player closes it: no QUIT
    pageGame = new WindowGame(session);  // lives as long as the page
    if (!pageGame->Open()) return 1;
    DataFolder::SetChangedHook([] { EM_ASM({ if (Module.eightfoldDataChanged) Module.eightfoldDataChanged(); }); });
    emscripten_set_main_loop_arg(
        [](void* game) {
            if (!static_cast<WindowGame*>(game)->Frame()) emscripten_cancel_main_loop();
        },
        pageGame, 0, true);
    return 0;  // not reached: the call above does not return
}
#else
/// Frame pace when the display does not wait for vsync, seconds.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
/// How long a paused window sleeps between looks at its events, milliseconds.
constexpr int kPausedWaitMs = 100;

int runWindow(Session& session) {
    WindowGame game(session);
    if (!game.Open()) return 1;
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (!game.Frame()) break;
        if (game.paused()) {
            SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
        } else if (!game.vsync()) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * tick;
            if (spent < kFallbackFrameSeconds) SDL_Delay(static_cast<Uint32>((kFallbackFrameSeconds - spent) * 1000));
        }
    }
    return 0;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
/// The page calls this when it is hidden or closed, when no frame may come any more.
extern "C" EMSCRIPTEN_KEEPALIVE void eightfold_flush() {
    if (pageGame) pageGame->Leave();
}

/// The page is held upright and covers the game with its "turn your phone" panel: a level
/// pauses as when the page is hidden, and waits for the player's resume.
extern "C" EMSCRIPTEN_KEEPALIVE void eightfold_pause() {
    if (pageGame) pageGame->Pause();
}

/// Plays the replay file (in the page's file system: a dropped one, or a saved run) from the
/// next frame on, then back to the game at its title; one that cannot be played is not, and
/// the replay notice says why.
extern "C" EMSCRIPTEN_KEEPALIVE void eightfold_play_replay(const char* file) {
    if (pageGame && file) pageGame->AskReplay(file);
}

/// "PAUSED SPEED" (0 or 1, then 1, 2 or 4): the replay controls as they stand, "" when no replay
/// plays (the browser test).
extern "C" EMSCRIPTEN_KEEPALIVE const char* eightfold_replay_state() {
    static std::string text;
    text = pageGame && pageGame->replaying()
               ? std::to_string(pageGame->controls().paused() ? 1 : 0) + " " + std::to_string(pageGame->controls().speed())
               : "";
    return text.c_str();
}

/// The line the replay controls show ("" none): the verdict, or why a replay was not played.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eightfold_replay_notice() {
    static std::string text;
    text = pageGame ? pageGame->controls().notice() : "";
    return text.c_str();
}

/// Frames shown so far: the page has a picture once this is above 0.
extern "C" EMSCRIPTEN_KEEPALIVE int eightfold_frame_count() { return pageGame ? static_cast<int>(pageGame->frames()) : 0; }

/// "x y", the centre on the 1280x720 canvas of the active, interactable button of that name,
/// or "" when there is none: how a script on the page (the browser test) finds what to touch.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eightfold_button_center(const char* name) {
    static std::string text;
    auto c = Button::CenterOf(name);
    text = c ? std::to_string(static_cast<int>(c->x)) + " " + std::to_string(static_cast<int>(c->y)) : "";
    return text.c_str();
}

/// The current frame's texts and touch targets as JSON (LayoutReport), for the page to hold
/// against a phone's minimums.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eightfold_layout() {
    static std::string text;
    const World* world = World::Current();
    text = world ? LayoutReport::Of(*world).ToJson().dump() : "{}";
    return text.c_str();
}
#endif

int RunDesktop(Session& session) {
    int code = session.options().screenshot.empty() ? runWindow(session) : runScreenshot(session);
    SDL_Quit();
    return code;
}

}  // namespace ef
