/*
 * Makes the physics components known to ScriptFactory, each under the name of its class.
 * Collider2D is left out because it is abstract; a new concrete component needs its own line here
 * to be registered with them.
 */
#include "platform/physics/physicscomponents.hpp"

#include "platform/physics/boxcollider2d.hpp"
#include "platform/physics/boxcollider3d.hpp"
#include "platform/physics/circlecollider2d.hpp"
#include "platform/physics/particlesystem.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/scriptfactory.hpp"

namespace ef {

void RegisterPhysicsComponents() {
    ScriptFactory::Register<Rigidbody2D>("Rigidbody2D");
    ScriptFactory::Register<BoxCollider2D>("BoxCollider2D");
    ScriptFactory::Register<CircleCollider2D>("CircleCollider2D");
    ScriptFactory::Register<ParticleSystem>("ParticleSystem");
    ScriptFactory::Register<BoxCollider3D>("BoxCollider3D");
}

}  // namespace ef
