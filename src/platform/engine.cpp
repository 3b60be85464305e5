#include "platform/engine.hpp"

#include <algorithm>

#include "platform/gameobject.hpp"
#include "platform/script.hpp"
#include "platform/time.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() : previous_(currentEngine) {
    currentEngine = this;
    Time::Reset();
}

Engine::~Engine() {
    if (currentEngine == this) currentEngine = previous_;
}

Engine* Engine::Current() { return currentEngine; }

void Engine::RemoveModule(EngineModule* m) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), m), modules_.end());
}

void Engine::FocusChanged(bool hasFocus) {
    // By reference: a handler may remove objects of later scripts.
    std::vector<Ref<Script>> alive;
    world().ForEachScript([&](Script& s) {
        if (s.isActiveAndEnabled()) alive.emplace_back(&s);
    });
    for (const Ref<Script>& s : alive)
        if (s && s->isActiveAndEnabled()) s->OnApplicationFocus(hasFocus);
}

void Engine::runPosted() {
    // Callbacks may post more; those wait for the next frame.
    std::vector<std::function<void()>> now;
    now.swap(posted_);
    for (auto& fn : now) fn();
}

}  // namespace ef
