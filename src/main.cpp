// The game program: the desktop window (or the browser page), offscreen screenshots, headless
// runs, or autoplay.
#include <cstdio>

#include "autoplay/autoplay.hpp"
#include "gameregistry.hpp"
#ifndef EIGHTFOLD_NO_WINDOW
#include "platform/desktop/desktop.hpp"
#endif
#include "platform/log.hpp"
#include "platform/session.hpp"
#include "progression/heroroster.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto options = ef::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), ef::LaunchOptions::Usage());
        return 2;
    }
    RegisterGameScripts();
    // The hero for this run, over the one the shop equipped (see EquipAtProgramStart); set after
    // registration so the flags' start values stay all false.
    if (!options->hero.empty()) {
        const int index = heroroster::IndexOf(options->hero.c_str());
        if (index < 0) {
            std::fprintf(stderr, "--hero needs one of: kaeln qorviku grothan lissen miravel corvan "
                                 "duvarn sundral\n");
            return 2;
        }
        heroroster::SetHeroFlags(index);
    }
    ef::Session session(*options);
    if (!session.Init()) return 1;
    heroroster::EquipAtProgramStart();  // the launch choice, else the hero equipped in an earlier run
    if (!session.LoadStartScene()) return 1;
    if (!options->screenshot.empty() || !options->headless) {
#ifdef EIGHTFOLD_NO_WINDOW
        std::fprintf(stderr, "this build has no window: pass --headless\n");
        return 2;
#else
        return ef::RunDesktop(session);
#endif
    }
    session.renderer().SetEnabled(false);  // nobody looks
    if (options->autoplay) return RunAutoplay(session);
    return ef::RunHeadless(session);
}
