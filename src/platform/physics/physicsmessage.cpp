#include "platform/physics/physicsmessage.hpp"

#include "platform/gameobject.hpp"

namespace ef {

namespace {
/// Marked for removal itself or with a parent.
bool doomed(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->pendingDestroy()) return true;
    return false;
}
}  // namespace

bool PhysicsMessage::Deliverable(const ObjectRef& a, const ObjectRef& b) {
    GameObject* x = a.get();
    GameObject* y = b.get();
    return x && y && !doomed(x) && !doomed(y);
}

bool PhysicsMessage::Send(const ObjectRef& to, const ObjectRef& other, Hook hook) {
    GameObject* t = to.get();
    if (!t || !other) return false;
    // Scripts added by a handler wait for the next contact.
    const std::size_t n = t->scripts().size();
    for (std::size_t i = 0; i < n; ++i) {
        t = to.get();
        GameObject* o = other.get();
        if (!t || !o) return false;
        if (i >= t->scripts().size()) break;
        Script& s = *t->scripts()[i];
        if (t->activeInHierarchy()) (s.*hook)(*o);
    }
    return to && other;
}

}  // namespace ef
