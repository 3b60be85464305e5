/*
 * Steers a body by setting its velocity every frame, at a speed drawn once in Start. The target is
 * also looked up once, so an object tagged "warning" must already exist when a hand starts.
 */
#include "bosses/saroukhfollowwarning.hpp"

#include "platform/log.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"

void saroukhfollowwarning::Describe(ef::Describer& d) {
    d.field("yedin", yedin);
    d.field("floatt", floatt);
}

void saroukhfollowwarning::Start() {
    if (yedin) {
        target = ef::FindWithTag("warning");
        ef::Log::Info("found the warning");
    } else {
        target = ef::FindWithTag("Player");
    }
    rb = GetComponent<ef::Rigidbody2D>();
    moveSpeed = ef::Random::Range(5.0f, 6.0f);
}

void saroukhfollowwarning::Update() {
    timer += ef::Time::deltaTime();
    const ef::Vec3 at = transform().position();
    ef::Vec2 velocity;
    if (target) {
        const ef::Vec3 to = target->transform().position() - at;
        // A near-zero length gives no direction, which avoids dividing by zero. An offset of (3,
        // 4) has length 5 and gives (0.6, 0.8).
        const float length = to.length();
        directionToTarget = length > 0.00001f ? to * (1 / length) : ef::Vec3{};
        velocity = {directionToTarget.x * moveSpeed, at.y};
    } else {
        velocity = {0, 0};
        if (timer >= floatt && rb) rb->SetFreeze(false, false, false);
    }
    // This replaces the zero velocity of a lost target too, so a hand keeps its last direction.
    if (yedin) velocity = {at.x, directionToTarget.y * moveSpeed};
    if (rb) rb->SetVelocity(velocity);
}
