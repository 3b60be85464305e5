#pragma once
// Fixture of the boss tests: the game fixture with physics, a boss animation controller with
// every clip the patterns play, the player at the origin, and builders for boss objects from
// scene data.
#include <nlohmann/json.hpp>
#include <string>

#include "bosses/bosspattern.hpp"
#include "platform/physics/physicsworld.hpp"
#include "support/game/gamefixture.hpp"

namespace ef {
class Animator;
}

class BossTest : public GameFixture {
  protected:
    BossTest();
    ~BossTest() override;

    /// Defines a template and spawns it; nullptr (and the errors in the log) when refused.
    ef::GameObject* SpawnDefined(const std::string& name, const nlohmann::json& root,
                                 ef::Vec3 at = {});
    /// A boss object: an Animator on the boss controller, then the pattern script of `type`
    /// with `fields`, plus the children given.
    static nlohmann::json BossDefinition(const std::string& type, const nlohmann::json& fields,
                                         const nlohmann::json& children = nlohmann::json::array());
    /// An empty object with a tag, at a position.
    ef::GameObject* Tagged(const std::string& name, const std::string& tag, ef::Vec3 at = {});
    /// Active objects with that tag not marked for removal.
    int CountTagged(const std::string& tag) const;

    ef::PhysicsWorld physics{engine.world()};
    ef::GameObject* player = nullptr;
};
