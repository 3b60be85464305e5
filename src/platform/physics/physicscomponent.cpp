/*
 * Joins a waking component to the current physics world, takes it out on destruction and screens
 * floats bound for Box2D.
 */
#include "platform/physics/physicscomponent.hpp"

#include <cmath>

#include "platform/log.hpp"
#include "platform/physics/physicsworld.hpp"

namespace ef {

void PhysicsComponent::Awake() {
    woke_ = true;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w && &w->world() == &gameObject().world()) w->Join(*this);
}

bool PhysicsComponent::finiteOrWarn(std::initializer_list<float> values, const char* what) {
    for (float v : values)
        if (!std::isfinite(v)) {
            // One flag covers every kind of value: after a refused position, a bad shape is
            // refused silently.
            if (!warnedNonFinite_)
                Log::Warning(typeName() + " of " + gameObject().path() + ": non-finite " + what +
                             " refused; physics keeps the last finite state");
            warnedNonFinite_ = true;
            return false;
        }
    return true;
}

void PhysicsComponent::OnDestroy() {
    // Null if it never joined or the world was destroyed first.
    if (physics_) physics_->Leave(*this);
}

}  // namespace ef
