#include "flow/adsmanager.hpp"

#include "platform/scene.hpp"
#include "platform/world.hpp"

void adsmanager::Awake() {
    // The opening scene brings a new one on every visit; the first one kept is the one that stays.
    for (ef::GameObject* o : gameObject().world().roots())
        if (o != &gameObject() && o->keptAcrossLoads() && !o->pendingDestroy() && o->Get<adsmanager>()) {
            ef::Destroy(&gameObject());
            return;
        }
    ef::DontDestroyOnLoad(&gameObject());
}

void adsmanager::Describe(ef::Describer& d) { d.action("showinterst", [this] { showinterst(); }); }
