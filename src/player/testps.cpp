/*
 * Particle hits on the player lower PlayerWalk's shared health, which its Update checks for death.
 */
#include "player/testps.hpp"

#include "platform/physics/particlesystem.hpp"
#include "player/playerwalk.hpp"

void testps::Start() { part = GetComponent<ef::ParticleSystem>(); }

void testps::OnParticleCollision(ef::GameObject& other) {
    if (other.CompareTag("Player")) PlayerWalk::currentHealth -= 1;
}
