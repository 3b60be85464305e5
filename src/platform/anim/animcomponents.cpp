/*
 * Makes Animator known to the script factory under its type name.
 */
#include "platform/anim/animcomponents.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scriptfactory.hpp"

namespace ef {

void RegisterAnimationComponents() { ScriptFactory::Register<Animator>("Animator"); }

}  // namespace ef
