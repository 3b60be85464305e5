#pragma once
/// Delivery of contact, trigger and particle hooks to the scripts of an object, with the other
/// object as the argument. Handlers may destroy either object; delivery stops when one is gone.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {

class PhysicsMessage {
public:
    using Hook = void (Script::*)(GameObject&);

    /// Both objects alive and neither marked for removal (nor a parent of either): only such
    /// pairs get new messages.
    static bool Deliverable(const ObjectRef& a, const ObjectRef& b);
    /// Calls hook on the scripts of `to` that it had when called, passing `other`, while `to`
    /// is active (disabled scripts hear contacts too). False when a handler removed either object (nothing more may be sent then).
    static bool Send(const ObjectRef& to, const ObjectRef& other, Hook hook);
};

}  // namespace ef
