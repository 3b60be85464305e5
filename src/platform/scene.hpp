#pragma once
/// What scripts call to reach the objects of the running scene.
#include <string_view>
#include <vector>

#include "platform/engine.hpp"
#include "platform/gameobject.hpp"
#include "platform/routine.hpp"
#include "platform/templateref.hpp"

namespace ef {

/// An active object by name or root path; nullptr when none.
GameObject* Find(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindAllWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType() {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>() : nullptr;
}

/// Spawns a template at a world position and rotation (radians); nullptr when it fails.
GameObject* Spawn(const TemplateRef& tmpl, Vec3 position, Vec3 rotation = {});
/// Spawns a template as a child of parent, at the template's own local placement.
GameObject* SpawnChild(const TemplateRef& tmpl, GameObject* parent);

/// Removes the object at the end of this frame, or after delaySeconds of game time.
void Destroy(GameObject* obj, float delaySeconds = 0);
void DestroyNow(GameObject* obj);
void DontDestroyOnLoad(GameObject* obj);

/// A routine that belongs to the scene, not to an object: it runs until the scene unloads.
RoutineHandle StartSceneRoutine(Routine routine);

}  // namespace ef
