/*
 * Saves contact reports as fixture keys rather than pointers, so an event can outlive the fixtures
 * it names.
 */
#include "platform/physics/contactqueue.hpp"

namespace ef {

void ContactQueue::record(b2Contact* contact, bool begin) {
    if (!recording_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    events_.push_back({begin, a->IsSensor() || b->IsSensor(), a->GetUserData().pointer,
                       b->GetUserData().pointer});
}

}  // namespace ef
