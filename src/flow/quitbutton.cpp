#include "flow/quitbutton.hpp"

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"

void QuitButton::Start() {
    const ef::Engine* engine = ef::Engine::Current();
    if (engine && !engine->canQuit()) gameObject().SetActive(false);
}

void QuitButton::Quit() {
    // The store saves half a second after a write anyway; a quit must not lose that half second.
    if (!ef::Prefs::Save()) ef::Log::Warning("quit: the preferences could not be saved");
    if (ef::Engine* engine = ef::Engine::Current()) engine->Quit();
}

void QuitButton::Describe(ef::Describer& d) {
    d.action("Quit", [this] { Quit(); });
}
