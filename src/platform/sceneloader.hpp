#pragma once
/// Turns scene and template JSON into objects. An object definition:
///
///     { "name": "Hero", "tag": "Player", "active": true,
///       "position": [0, 0, 0], "rotation": [0, 0, 0] (radians), "scale": [1, 1, 1],
///       "components": [ { "type": "PlayerWalk", "enabled": true, "speed": 2 } ],
///       "children": [ ... ] }
///
/// or an instance of a template, whose keys above override the template's own:
///
///     { "template": "enemy", "name": "Enemy1", "position": [4, 0],
///       "set": { "Enemy": { "health": 50 } } }
///
/// References are paths of names: from the scene's roots in a scene, from the template's root
/// in a template ("." is the root itself). A scene file is { "objects": [ ... ] }.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.hpp"
#include "platform/templateref.hpp"

namespace ef {

class GameObject;
class World;

class SceneLoader {
public:
    /// Builds every object of a scene document into the world's staging area. On false the
    /// errors say what is wrong (file, object, field) and the caller discards the staging.
    static bool BuildScene(World& world, const nlohmann::json& doc, const std::string& file,
                           std::vector<std::string>& errors);
    /// Spawns a template at a world position and rotation (or under a parent, then local).
    /// Logs the errors and returns nullptr when the template does not build.
    static GameObject* Spawn(World& world, const TemplateRef& tmpl, Vec3 position, Vec3 rotation,
                             GameObject* parent = nullptr);
};

}  // namespace ef
