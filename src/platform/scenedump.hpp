#pragma once
/// A JSON picture of the live objects (names, tags, activity, placement, every described field),
/// for debugging and for comparing two runs.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ef {

class GameObject;
class World;

nlohmann::json DumpObject(const GameObject& obj);
nlohmann::json DumpWorld(const World& world);
/// What a scene file under assets/ builds (templates placed, overrides applied), in the same
/// form, built aside and thrown away so that no script wakes. Null, with errors, when it does
/// not build.
nlohmann::json DumpSceneFile(World& world, const std::string& file, std::vector<std::string>& errors);

}  // namespace ef
