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

    /// A boss object: an Animator on the boss controller, then the pattern script of `type`
    /// with `fields`, plus the children given.
    static nlohmann::json BossDefinition(const std::string& type, const nlohmann::json& fields,
                                         const nlohmann::json& children = nlohmann::json::array());
    /// Active objects with that tag not marked for removal.
    int CountTagged(const std::string& tag) const;

    ef::PhysicsWorld physics{engine.world()};
    ef::GameObject* player = nullptr;
};
