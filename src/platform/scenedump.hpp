#pragma once
/// A JSON picture of the live objects (names, tags, activity, placement, every described field),
/// for debugging and for comparing two runs.
#include <nlohmann/json.hpp>

namespace ef {

class GameObject;
class World;

nlohmann::json DumpObject(const GameObject& obj);
nlohmann::json DumpWorld(const World& world);

}  // namespace ef
