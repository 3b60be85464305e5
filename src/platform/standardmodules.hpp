#pragma once
/// The modules every running game has, added to its engine in frame order: UI input first (so
/// taps land before scripts run), then physics, then rendering. Games, tests and tools make one
/// beside their engine; it must go before the engine does.
#include "platform/physics/physicsworld.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/uievents.hpp"

namespace ef {

class Engine;

class StandardModules {
public:
    explicit StandardModules(Engine& engine);
    ~StandardModules();
    StandardModules(const StandardModules&) = delete;
    StandardModules& operator=(const StandardModules&) = delete;

    UIEvents& ui() { return ui_; }
    PhysicsWorld& physics() { return physics_; }
    Renderer& renderer() { return renderer_; }

private:
    Engine& engine_;
    UIEvents ui_;
    PhysicsWorld physics_;
    Renderer renderer_;
};

}  // namespace ef
