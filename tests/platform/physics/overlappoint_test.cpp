// Taps: which objects' 2D colliders hold a world point.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physicsfixture.hpp"

namespace {

using json = nlohmann::json;

class OverlapPointTest : public PhysicsFixture {
  protected:
    std::vector<std::string> At(ef::Vec2 p, float reach = 0) {
        std::vector<std::string> names;
        for (ef::GameObject* o : physics.OverlapPoint(p, reach)) names.push_back(o->name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(OverlapPointTest, FindsSolidsAndTriggersHoldingThePoint) {
    Scene({{{"name", "Item"},
            {"position", {2, 0}},
            {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}}}}},
           {{"name", "Ball"},
            {"position", {2.5, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"gravityScale", 0}}, {{"type", "CircleCollider2D"}}}}},
           {{"name", "Off"},
            {"position", {2, 0}},
            {"active", false},
            {"components", {{{"type", "BoxCollider2D"}}}}},
           {{"name", "Hero"},
            {"position", {-5, 0}},
            {"children",
             {{{"name", "Hand"},
               {"position", {1, 0}},
               {"components", {{{"type", "BoxCollider2D"}}}}}}}}});
    // Asked before any physics step: the colliders are made on demand.
    EXPECT_EQ(At({2.2f, 0}), (std::vector<std::string>{"Ball", "Item"}));
    EXPECT_EQ(At({1.6f, 0.4f}), std::vector<std::string>{"Item"});
    EXPECT_EQ(At({2.9f, 0.4f}), std::vector<std::string>{});  // inside the ball's box, not the ball
    EXPECT_EQ(At({-4, 0}), std::vector<std::string>{"Hand"});
    EXPECT_TRUE(At({0, 0}).empty());
    // A finger's reach: the unit box from 1.5 m and the ball from 2 m on, either way, but not
    // beside the ball's box corner, where the ball itself is further.
    EXPECT_EQ(At({1.3f, 0}, 0.25f), std::vector<std::string>{"Item"});
    EXPECT_TRUE(At({1.3f, 0}, 0.15f).empty());
    EXPECT_EQ(At({1.8f, 0.7f}, 0.25f), std::vector<std::string>{"Item"});
    EXPECT_TRUE(At({3.05f, 0.55f}, 0.1f).empty());
    EXPECT_EQ(At({3.05f, 0}, 0.1f), std::vector<std::string>{"Ball"});

    Obj("Item")->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(At({0, 0}), std::vector<std::string>{"Item"});
    Obj("Item")->SetActive(false);
    EXPECT_TRUE(At({0, 0}).empty());
}

}  // namespace
