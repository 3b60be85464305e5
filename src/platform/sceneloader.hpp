#pragma once
/// Turns scene and template JSON into objects. An object definition:
///
///     { "name": "Hero", "tag": "Player", "active": true,
///       "position": [0, 0, 0], "rotation": [0, 0, 0] (radians), "scale": [1, 1, 1],
///       "components": [ { "type": "PlayerWalk", "enabled": true, "speed": 2 } ],
///       "children": [ ... ] }
///
/// or an instance of a template (assets/templates/NAME.json holds one object definition),
/// whose keys above override the template's own:
///
///     { "template": "hud", "name": "Canvas", "position": [4, 0],
///       "set": { "Pausemenu": { "PausePanel": "Canvas/PausePanel" },
///                "./Title": { "Text": { "text": "Level 2" } },
///                "End/ReplayButton": { "active": false, "Button": { "key": "R" } } } }
///
/// A "set" key without a "/" is a component type of the instance's root; a key with one is a
/// path to a descendant ("./Title" for a child, "." for the root itself), whose value holds
/// component types and any of "name", "tag", "active", "position", "rotation", "scale".
/// Overrides apply in the order written, after the template is built.
///
/// References are paths of names. In a scene they start at the scene's roots (a leading "/"
/// changes nothing). In a template
/// they start at the template's root ("." is the root itself), and a path that starts with "/"
/// ("/Hero", "/Canvas/HealthBar") starts at the roots of the scene the template is placed in:
/// resolved once the whole scene is built, or among the live objects when the template is
/// spawned while the game runs. References written in a "set" resolve in the file that holds
/// the "set". Templates may place templates, up to 16 deep; one that includes itself is an
/// error. A scene file is { "objects": [ ... ] }.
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
    /// roots, when given, receives the scene's root objects in order.
    static bool BuildScene(World& world, const nlohmann::json& doc, const std::string& file,
                           std::vector<std::string>& errors, std::vector<GameObject*>* roots = nullptr);
    /// Spawns a template at a world position and rotation (or under a parent, then local).
    /// Logs the errors and returns nullptr when the template does not build.
    static GameObject* Spawn(World& world, const TemplateRef& tmpl, Vec3 position, Vec3 rotation,
                             GameObject* parent = nullptr);
    /// Builds a template on its own and throws it away: the errors it has wherever it is placed.
    /// Its scene paths are left out, for only a scene that places it can tell.
    static std::vector<std::string> CheckTemplate(World& world, const TemplateRef& tmpl);
};

}  // namespace ef
