/*
 * Forwards the scripts' free functions to a world. Lookups, spawns and scene routines go to
 * World::Current() and return null or empty when there is none. The destroy calls and
 * DontDestroyOnLoad use the object's own world instead, and ignore null.
 */
#include "platform/scene.hpp"

#include "platform/fieldcodec.hpp"
#include "platform/sceneloader.hpp"

namespace ef {

GameObject* Find(std::string_view n) {
    World* w = World::Current();
    return w ? w->Find(n) : nullptr;
}

GameObject* FindWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> FindAllWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

GameObject* Spawn(const TemplateRef& tmpl, Vec3 position, Vec3 rotation) {
    World* w = World::Current();
    return w ? SceneLoader::Spawn(*w, tmpl, position, rotation) : nullptr;
}

GameObject* SpawnChild(const TemplateRef& tmpl, GameObject* parent) {
    World* w = World::Current();
    if (!w) return nullptr;
    // SceneLoader::Spawn overwrites the root's placement, so the template's own must be read first
    // and passed on. With "position" [1, 2, 3] and no "rotation", it passes (1, 2, 3) and zeros.
    Vec3 pos{}, rot{};
    if (tmpl) {
        // Only well-formed values are taken here; the build reports the bad ones by name.
        const auto& root = tmpl.def()->root;
        LoadContext unreported;
        auto readVec = [&](const char* key, Vec3& out) {
            auto it = root.find(key);
            if (it != root.end()) FieldCodec<Vec3>::read(*it, out, unreported);
        };
        readVec("position", pos);
        readVec("rotation", rot);
    }
    return SceneLoader::Spawn(*w, tmpl, pos, rot, parent);
}

void Destroy(GameObject* obj, float delaySeconds) {
    if (obj) obj->world().Destroy(obj, delaySeconds);
}

void DestroyNow(GameObject* obj) {
    if (obj) obj->world().DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (obj) obj->world().DontDestroyOnLoad(obj);
}

RoutineHandle StartSceneRoutine(Routine routine) {
    World* w = World::Current();
    // With no world the routine never runs: it starts suspended, and its destructor frees the
    // frame.
    return w ? w->sceneRoutines().StartRoutine(std::move(routine)) : RoutineHandle{};
}

}  // namespace ef
