#pragma once
// An engine with an object "Hero" that carries an Animator of a controller given in the test,
// an AnimProbe for its events and switched-off children "Hitbox" and "Arm/Hand".
#include <string>

#include "animprobe.hpp"
#include "platform/anim/animator.hpp"
#include "support/enginefixture.hpp"

/// The tests' frame time: exact in binary, so event times land on frame edges exactly.
inline constexpr float kDt = 0.125f;

class AnimFixture : public EngineFixture {
protected:
    AnimFixture();
    ~AnimFixture() override;

    /// Defines controller "test" from JSON text and loads the hero scene with it.
    ef::Animator* MakeHero(const std::string& controllerJson);
    /// Loads the hero scene with an Animator naming the controller.
    ef::Animator* LoadHero(const std::string& controller);
    /// A script event calling Mark with the text.
    static std::string Mark(float time, const std::string& text);

    ef::GameObject* hero = nullptr;
};
