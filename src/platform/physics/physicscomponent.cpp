#include "platform/physics/physicscomponent.hpp"

#include "platform/physics/physicsworld.hpp"

namespace ef {

void PhysicsComponent::Awake() {
    woke_ = true;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w && &w->world() == &gameObject().world()) w->Join(*this);
}

void PhysicsComponent::OnDestroy() {
    if (physics_) physics_->Leave(*this);
}

}  // namespace ef
