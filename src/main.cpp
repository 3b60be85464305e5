// The game program: the desktop window (or the browser page), offscreen screenshots, headless
// runs, or autoplay.
#include <cstdio>
#include <memory>
#include <string>

#include "autoplay/autoplay.hpp"
#include "autoplay/balancereport.hpp"
#include "gameregistry.hpp"
#if defined(EIGHTFOLD_DESKTOP_MODULE)
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#elif !defined(EIGHTFOLD_NO_WINDOW)
#include "platform/desktop/desktop.hpp"
#endif
#include "platform/log.hpp"
#include "platform/session.hpp"
#include "flow/flowsteps.hpp"
#include "platform/replay/replayplayer.hpp"
#include "core/sharedstate.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/input/input.hpp"
#include "progression/heroroster.hpp"

#if defined(EIGHTFOLD_DESKTOP_MODULE)
namespace {
/// The window or screenshot, from the desktop part beside the program: SDL and the libraries
/// it pulls in are loaded only here, so headless runs never pay for them.
int runDesktop(ef::Session& session) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
    path = path.substr(0, path.rfind('/') + 1) + EIGHTFOLD_DESKTOP_MODULE;
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* run = lib ? reinterpret_cast<int (*)(ef::Session*)>(dlsym(lib, "eightfold_run_desktop")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "cannot load the desktop front end: %s\n", dlerror());
        return 1;
    }
    return run(&session);
}
}  // namespace
#endif

namespace {

/// Between two sessions of one program, every process-wide value as at its start.
void FreshProcessState() {
    ResetSharedState();
    ef::Advertisement::Reset();
    ef::Input::Reset();
}

/// A session set up and in its first scene, or nullptr with the exit code in code.
std::unique_ptr<ef::Session> startSession(const ef::LaunchOptions& options, int& code) {
    code = 1;
    // The hero for this run, over the one the shop equipped (see EquipAtProgramStart); set after
    // registration so the flags' start values stay all false.
    if (!options.hero.empty()) {
        const int index = heroroster::IndexOf(options.hero.c_str());
        if (index < 0) {
            std::fprintf(stderr, "--hero needs one of: kaeln qorviku grothan lissen miravel corvan "
                                 "duvarn sundral (or all, with --autoplay)\n");
            code = 2;
            return nullptr;
        }
        heroroster::SetHeroFlags(index);
    }
    auto session = std::make_unique<ef::Session>(options);
    session->isLevel = [](int index) {
        return (index >= flowscenes::firstLevel && index <= flowscenes::lastLevel) || index == flowscenes::bonusLevel;
    };
    session->heroName = [] {
        // No hero raised yet (a player who never chose one): the level plays the first.
        const int index = heroroster::EquippedIndex();
        return std::string(heroroster::kNames[index >= 0 ? index : 0]);
    };
    // The window's replays and its way back to the game: each a session of its own, from a fresh
    // process state (the window closes the one before first).
    session->startAnother = [](const ef::LaunchOptions& next) {
        FreshProcessState();
        int ignored = 0;
        return startSession(next, ignored);
    };
    if (!session->Init()) return nullptr;
    // A replay names the hero its run was launched with; its start state does the rest.
    if (session->replaying() && !session->options().hero.empty()) {
        const int index = heroroster::IndexOf(session->options().hero.c_str());
        if (index < 0) {
            std::fprintf(stderr, "the replay names no hero of this build: %s\n", session->options().hero.c_str());
            return nullptr;
        }
        heroroster::SetHeroFlags(index);
    }
    heroroster::EquipAtProgramStart();  // the launch choice, else the hero equipped in an earlier run
    if (!session->LoadStartScene()) return nullptr;
    code = 0;
    return session;
}

/// One session from the options to its end.
int runSession(const ef::LaunchOptions& options) {
    int code = 0;
    std::unique_ptr<ef::Session> owned = startSession(options, code);
    if (!owned) return code;
#ifdef __EMSCRIPTEN__
    // The page's frames run after this call has gone (the browser unwinds it when the main loop
    // starts and reuses its stack), so the session may not live there; it lives as long as the
    // page.
    ef::Session& session = *owned.release();
#else
    ef::Session& session = *owned;
#endif
    if (!options.screenshot.empty() && options.autoplay) PlayScreenshotFrames(session);
    if (!options.screenshot.empty() || !options.headless) {
#ifdef EIGHTFOLD_NO_WINDOW
        std::fprintf(stderr, "this build has no window: pass --headless\n");
        return 2;
#elif defined(EIGHTFOLD_DESKTOP_MODULE)
        return runDesktop(session);
#else
        return ef::RunDesktop(session);
#endif
    }
    session.renderer().SetEnabled(false);  // nobody looks
    if (options.autoplay) return RunAutoplay(session);
    return ef::RunHeadless(session);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ef::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), ef::LaunchOptions::Usage());
        return 2;
    }
    RegisterGameScripts();
    if (!options->report.empty()) return balancereport::Run(*options, balancereport::OwnProgram(argv[0]));
    if (options->autoplay && options->hero == "all") return RunAutoplayEveryHero(*options);
    return runSession(*options);
}
