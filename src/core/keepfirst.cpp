/*
 * Looks among the world's root objects for a kept match not already being destroyed, so a dying
 * copy never displaces obj.
 */
#include "core/keepfirst.hpp"

#include "platform/scene.hpp"
#include "platform/world.hpp"

bool KeepFirstAcrossLoads(ef::GameObject& obj, bool (*same)(const ef::GameObject& kept)) {
    for (ef::GameObject* o : obj.world().roots())
        if (o != &obj && o->keptAcrossLoads() && !o->pendingDestroy() && same(*o)) {
            ef::Destroy(&obj);
            return false;
        }
    ef::DontDestroyOnLoad(&obj);
    return true;
}
