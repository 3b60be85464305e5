#pragma once
/// On a particle emitter that hurts the hero: each particle that hits the "Player" costs it one
/// health point.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class ParticleSystem;
}

class testps : public ef::Script {
public:
    ef::Ref<ef::ParticleSystem> part;  ///< the emitter's own particle system, found at start

    void Start() override;
    void OnParticleCollision(ef::GameObject& other) override;
};
