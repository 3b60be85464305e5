#pragma once
// Fixture of the player tests: the game fixture, physics, and a
// hero scene without ground or gravity, so the controller is driven only by what a test does.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/physics/physicsworld.hpp"
#include "player/playerwalk.hpp"
#include "support/game/gamefixture.hpp"

class PlayerTest : public GameFixture {
  protected:
    PlayerTest();
    ~PlayerTest() override;

    /// Loads the hero scene with extra PlayerWalk fields and runs its first frame (the start).
    void LoadHero(const nlohmann::json& fields = nlohmann::json::object());
    /// An object with a tag, for contact hooks.
    ef::GameObject* Tagged(const std::string& tag);
    bool Active(const char* path) { return Obj(path)->activeSelf(); }

    ef::Vec2 velocity() const;
    ef::Animator& anim() const { return *hero->anim.get(); }

    ef::PhysicsWorld physics{engine.world()};
    PlayerWalk* hero = nullptr;
};
