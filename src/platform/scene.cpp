#include "platform/scene.hpp"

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
    if (!w || !tmpl) return w ? SceneLoader::Spawn(*w, tmpl, {}, {}, parent) : nullptr;
    Vec3 pos{}, rot{};
    const auto& root = tmpl.def()->root;
    auto readVec = [&](const char* key, Vec3& out) {
        if (auto it = root.find(key); it != root.end() && it->is_array() && it->size() >= 2)
            out = {it->at(0).get<float>(), it->at(1).get<float>(),
                   it->size() > 2 ? it->at(2).get<float>() : 0.0f};
    };
    readVec("position", pos);
    readVec("rotation", rot);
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
    return w ? w->sceneRoutines().StartRoutine(std::move(routine)) : RoutineHandle{};
}

}  // namespace ef
