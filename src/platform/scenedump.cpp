#include "platform/scenedump.hpp"

#include "platform/fieldcodec.hpp"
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
    return {{"objects", objects}};
}

}  // namespace ef
