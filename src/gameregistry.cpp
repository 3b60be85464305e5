#include "gameregistry.hpp"

#include "platform/components.hpp"

void RegisterGameScripts() {
    static bool done = false;
    if (done) return;
    done = true;
    ef::RegisterEngineComponents();
}
