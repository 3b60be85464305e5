#include "platform/engine.hpp"

#include <algorithm>

#include "platform/time.hpp"

namespace ef {
namespace {
Engine* current = nullptr;
}

Engine::Engine() : previous_(current) {
    current = this;
    Time::Reset();
}

Engine::~Engine() {
    if (current == this) current = previous_;
}

Engine* Engine::Current() { return current; }

void Engine::RemoveModule(EngineModule* m) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), m), modules_.end());
}

void Engine::runPosted() {
    // Callbacks may post more; those wait for the next frame.
    std::vector<std::function<void()>> now;
    now.swap(posted_);
    for (auto& fn : now) fn();
}

}  // namespace ef
