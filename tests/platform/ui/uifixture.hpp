#pragma once
// An engine with the UI and physics modules, a scene of buttons and a slider, and a script
// that writes down what the bindings call.
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/ui/uievents.hpp"
#include "support/enginefixture.hpp"

class Calls : public ef::Script {
public:
    static std::vector<std::string>& log();
    void OnMouseDown() override { log().push_back(gameObject().name() + ".tapped"); }
    void Describe(ef::Describer& d) override;
};

class UiTest : public EngineFixture {
protected:
    UiTest();
    ~UiTest() override;

    /// Loads the test scene: buttons "Left" and "Jump" (bottom corners), "Greyed", a slider,
    /// a camera and a tappable box; a frame runs so everything has started.
    void LoadUi();
    /// A finger down or up at a screen point, then one frame.
    void Down(int finger, ef::Vec2 at);
    void Up(int finger, ef::Vec2 at);
    /// The screen centre of a UI object.
    ef::Vec2 Center(const char* path);

    ef::UIEvents ui{engine.world()};
    ef::PhysicsWorld physics{engine.world()};
};
