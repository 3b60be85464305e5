#pragma once
/// A part of the engine that the frame loop drives besides the scripts: physics, rendering,
/// input, audio. Each hook is called at its fixed place in the frame (see frameloop.cpp).
namespace ef {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Before anything else in a frame: input events, posted callbacks.
    virtual void BeginFrame() {}
    /// One physics step of dt game seconds, after every script's FixedUpdate; contacts found by
    /// the step are dispatched before it returns.
    virtual void PhysicsStep(float /*dt*/) {}
    /// After scripts and removal: draw the frame.
    virtual void Render() {}
    /// After a scene was replaced.
    virtual void SceneChanged() {}
};

}  // namespace ef
