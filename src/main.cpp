// The game program: headless runs, autoplay, offscreen screenshots, or the desktop window.
#include <cstdio>

#include "gameregistry.hpp"
#include "platform/log.hpp"
#include "platform/session.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto options = ef::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), ef::LaunchOptions::Usage());
        return 2;
    }
    RegisterGameScripts();
    ef::Session session(*options);
    if (!session.Init() || !session.LoadStartScene()) return 1;
    return ef::RunHeadless(session);
}
