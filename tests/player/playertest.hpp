#pragma once
// Fixture of the player tests: shared state reset, physics, the recording audio backend, and a
// hero scene without ground or gravity, so the controller is driven only by what a test does.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/sharedstate.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/nullaudio.hpp"
#include "platform/physics/physicsworld.hpp"
#include "player/playerwalk.hpp"
#include "support/enginefixture.hpp"

class PlayerTest : public EngineFixture {
protected:
    PlayerTest();
    ~PlayerTest() override;

    /// Loads the hero scene with extra PlayerWalk fields and runs its first frame (the start).
    void LoadHero(const nlohmann::json& fields = nlohmann::json::object());
    /// Frames of dt until at least seconds of game time have passed.
    void StepSeconds(float seconds, float dt = 0.05f);
    /// Names of the clips played since the last ClearSounds.
    std::vector<std::string> Sounds() const;
    void ClearSounds() { audio.Clear(); }
    /// An object with a tag, for contact hooks.
    ef::GameObject* Tagged(const std::string& tag);
    bool Active(const char* path) { return Obj(path)->activeSelf(); }

    ef::Vec2 velocity() const;
    ef::Animator& anim() const { return *hero->anim.get(); }

    ef::NullAudio audio;  // unsets itself before the engine goes
    ef::PhysicsWorld physics{engine.world()};
    PlayerWalk* hero = nullptr;
};
