/*
 * Turns object trees into JSON by walking the children recursively. DumpWorld reads the live roots
 * as they stand. DumpSceneFile builds the file in the world's staging area, dumps the roots it
 * got, then discards them.
 */
#include "platform/scenedump.hpp"

#include "platform/assets.hpp"
#include "platform/fieldcodec.hpp"
#include "platform/sceneloader.hpp"
#include "platform/script.hpp"
#include "platform/world.hpp"

namespace ef {

nlohmann::json DumpObject(const GameObject& o) {
    nlohmann::json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["active"] = o.activeSelf();
    j["position"] = FieldCodec<Vec3>::write(o.transform().localPosition());
    j["rotation"] = FieldCodec<Vec3>::write(o.transform().localEulerAngles());
    j["scale"] = FieldCodec<Vec3>::write(o.transform().localScale());
    auto& comps = j["components"] = nlohmann::json::array();
    for (auto& s : o.scripts()) {
        nlohmann::json c = WriteDescribed([&s](Describer& d) { s->Describe(d); });
        // Set after the described fields, so "type" and "enabled" win over a field of the same
        // name.
        c["type"] = s->typeName();
        c["enabled"] = s->enabled();
        comps.push_back(std::move(c));
    }
    auto& kids = j["children"] = nlohmann::json::array();
    for (GameObject* c : o.children()) kids.push_back(DumpObject(*c));
    return j;
}

nlohmann::json DumpWorld(const World& world) {
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* r : world.roots()) objects.push_back(DumpObject(*r));
    // The inner pair becomes a key and its value, giving {"objects": [...]} rather than a nested
    // list.
    return {{"objects", objects}};
}

nlohmann::json DumpSceneFile(World& world, const std::string& file, std::vector<std::string>& errors) {
    auto text = Assets::ReadText(file);
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || doc.is_discarded()) {
        errors.push_back(file + (text ? ": not JSON" : ": no such file"));
        return nullptr;
    }
    // The dump begins and discards a staging of its own, so it refuses to start inside another.
    if (world.staging()) {
        errors.push_back(file + ": dumped while a scene is being built");
        return nullptr;
    }
    std::vector<GameObject*> roots;
    world.BeginStaging();
    nlohmann::json objects = nlohmann::json::array();
    const bool built = SceneLoader::BuildScene(world, doc, file, errors, &roots);
    // BuildScene fills roots even when it fails, so the result decides whether they are dumped.
    if (built)
        for (GameObject* r : roots) objects.push_back(DumpObject(*r));
    // Runs on failure too, and only after the dump, because roots holds raw pointers to the staged
    // objects.
    world.DiscardStaging();
    return built ? nlohmann::json{{"objects", objects}} : nlohmann::json();
}

}  // namespace ef
