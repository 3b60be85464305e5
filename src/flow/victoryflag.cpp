/*
 * Stamps a raised flag with the scene load count, so a later load makes it stale.
 */
#include "flow/victoryflag.hpp"

#include "platform/engine.hpp"

namespace {
int SceneLoads() {
    ef::Engine* engine = ef::Engine::Current();
    return engine ? engine->scenes().loadCount() : -1;
}
}  // namespace

VictoryFlag& VictoryFlag::operator=(bool on) {
    on_ = on;
    raisedAtLoad_ = on ? SceneLoads() : -1;
    return *this;
}

// Without the >= 0 test, -1 would equal -1 when no engine exists.
bool VictoryFlag::raisedInThisScene() const { return on_ && raisedAtLoad_ >= 0 && raisedAtLoad_ == SceneLoads(); }
