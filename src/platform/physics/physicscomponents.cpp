#include "platform/physics/physicscomponents.hpp"

namespace ef {

void RegisterPhysicsComponents() {}

}  // namespace ef
