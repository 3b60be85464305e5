/*
 * Makes a handle from an object's slot and that slot's current generation; null gives the empty
 * handle.
 */
#include "platform/objectref.hpp"

#include "platform/gameobject.hpp"
#include "platform/world.hpp"

namespace ef {

ObjectRef::ObjectRef(const GameObject* obj) {
    if (!obj) return;
    index_ = obj->slot_;
    gen_ = obj->world().slots_[index_].gen;
}

}  // namespace ef
