/*
 * Drives a body's vertical velocity from one timed coroutine, holding its horizontal velocity at
 * 0.
 */
#include "bosses/yeddinbosstwofollow.hpp"

#include "platform/log.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/random.hpp"

void yeddinbosstwofollow::Start() {
    // The routine may start before rb and moveSpeed are set because it uses them only after its
    // 0.4 s wait.
    StartRoutine(hbettle3());
    rb = GetComponent<ef::Rigidbody2D>();
    moveSpeed = ef::Random::Range(6.0f, 7.0f);
}

void yeddinbosstwofollow::setvelocity(float y) {
    if (rb) rb->SetVelocity({0, y});
}

ef::Routine yeddinbosstwofollow::hbettle3() {
    co_await ef::WaitForSeconds{0.4f};
    ef::Log::Info("tle3");
    setvelocity(transform().position().y + 2 * moveSpeed);
    co_await ef::WaitForSeconds{0.58f};
    setvelocity(0);
    co_await ef::WaitForSeconds{0.8f};
    setvelocity(transform().position().y - 2 * moveSpeed);
}
