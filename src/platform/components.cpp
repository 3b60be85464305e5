/*
 * Registers the engine's component types: Camera directly, the others through each subsystem's own
 * function.
 */
#include "platform/components.hpp"

#include "platform/ads/adscomponents.hpp"
#include "platform/anim/animcomponents.hpp"
#include "platform/audio/audiocomponents.hpp"
#include "platform/physics/physicscomponents.hpp"
#include "platform/render/camera.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/ui/uicomponents.hpp"

namespace ef {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    // Set before registering, so any later call returns at once and each type is registered from
    // here a single time.
    done = true;
    ScriptFactory::Register<Camera>("Camera");
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    RegisterAdsComponents();
}

}  // namespace ef
