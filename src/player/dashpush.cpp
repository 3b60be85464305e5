/*
 * Timed routines raise and lower the caller's flag, which decides whether force is applied in a
 * frame.
 */
#include "player/dashpush.hpp"

#include "platform/physics/rigidbody2d.hpp"
#include "platform/time.hpp"

// Holds the flag by reference across both waits, so it must outlive the routine.
ef::Routine PushAfter(float delay, float duration, bool& pushing) {
    co_await ef::WaitForSeconds{delay};
    pushing = true;
    co_await StopPushAfter(duration, pushing);
}

ef::Routine StopPushAfter(float duration, bool& pushing) {
    co_await ef::WaitForSeconds{duration};
    pushing = false;
}

void ApplyPush(ef::Rigidbody2D* rb, bool right, float force) {
    if (rb) rb->AddForce({(right ? 1.0f : -1.0f) * force * ef::Time::deltaTime(), 0});
}
