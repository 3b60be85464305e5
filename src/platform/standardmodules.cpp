/*
 * Ties the UI, physics and render modules to one engine, adding them on construction and removing
 * them in reverse.
 */
#include "platform/standardmodules.hpp"

#include "platform/engine.hpp"

namespace ef {

StandardModules::StandardModules(Engine& engine)
    : engine_(engine), ui_(engine.world()), physics_(engine.world()), renderer_(engine.world()) {
    engine_.AddModule(&ui_);
    engine_.AddModule(&physics_);
    engine_.AddModule(&renderer_);
}

StandardModules::~StandardModules() {
    // Runs before the members are destroyed, so each module still exists when removed.
    engine_.RemoveModule(&renderer_);
    engine_.RemoveModule(&physics_);
    engine_.RemoveModule(&ui_);
}

}  // namespace ef
