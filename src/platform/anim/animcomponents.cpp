#include "platform/anim/animcomponents.hpp"

namespace ef {

void RegisterAnimationComponents() {}

}  // namespace ef
