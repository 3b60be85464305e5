// Taps: which objects' 2D colliders hold a world point.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physicsfixture.hpp"

namespace {

using json = nlohmann::json;

class OverlapPointTest : public PhysicsFixture {
  protected:
    // Names of the objects at p, sorted so that the checks do not depend on the order of the
    // query's result. Expected lists must be alphabetical too.
    std::vector<std::string> At(ef::Vec2 p) {
        std::vector<std::string> names;
        for (ef::GameObject* o : physics.OverlapPoint(p)) names.push_back(o->name());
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
    // Item's unit box spans x from 1.5 to 2.5. Off sits in the same place but is inactive, so it
    // must not show up.
    EXPECT_EQ(At({1.6f, 0.4f}), std::vector<std::string>{"Item"});
    // The point is about 0.57 m from the ball's centre at (2.5, 0), and 0.4 m past Item's right
    // edge.
    EXPECT_EQ(At({2.9f, 0.4f}), std::vector<std::string>{});  // inside the ball's box, not the ball
    // Hand's place is relative to its parent: -5 + 1 = -4.
    EXPECT_EQ(At({-4, 0}), std::vector<std::string>{"Hand"});
    EXPECT_TRUE(At({0, 0}).empty());

    // No step runs between the move and the query, so the query itself has to take up the new
    // position; the same goes for SetActive below.
    Obj("Item")->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(At({0, 0}), std::vector<std::string>{"Item"});
    Obj("Item")->SetActive(false);
    EXPECT_TRUE(At({0, 0}).empty());
}

}  // namespace
