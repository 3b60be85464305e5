// The debug outlines of colliders (--show-colliders): off in normal play, where a hit zone shows
// only the art drawn for it; when on, each collider's box is outlined where physics has it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/boxcollider2d.hpp"
#include "platform/physics/physicsfixture.hpp"
#include "platform/render/drawlist.hpp"

namespace {

class ColliderOutline : public PhysicsFixture {
protected:
    ColliderOutline() {
        LoadScene(R"({ "objects": [
          { "name": "Zone", "position": [2, 1, 0], "components": [ { "type": "BoxCollider2D", "size": [3, 2], "isTrigger": true } ] },
          { "name": "Wall", "position": [-4, 0, 0], "components": [ { "type": "BoxCollider2D", "size": [1, 4] } ] } ] })");
        Steps(1);  // the shapes exist once physics has stepped
    }
    ~ColliderOutline() override { ef::Collider2D::showOutlines = false; }

    std::vector<ef::DrawItem> Drawn(const char* object) {
        ef::DrawList list;
        Obj(object)->Get<ef::BoxCollider2D>()->Draw(list);
        return list.items();
    }
};

}  // namespace

TEST_F(ColliderOutline, NothingInNormalPlay) {
    EXPECT_TRUE(Drawn("Zone").empty());
    EXPECT_TRUE(Drawn("Wall").empty());
}

TEST_F(ColliderOutline, FourEdgesAroundTheBoxTriggersGreenSolidsRed) {
    ef::Collider2D::showOutlines = true;
    const auto zone = Drawn("Zone");
    ASSERT_EQ(zone.size(), 4u);
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const ef::DrawItem& edge : zone) {
        EXPECT_EQ(edge.space, ef::DrawItem::Space::World);
        EXPECT_GT(edge.color.g, edge.color.r);  // a trigger
        left = std::min(left, edge.center.x);
        right = std::max(right, edge.center.x);
        bottom = std::min(bottom, edge.center.y);
        top = std::max(top, edge.center.y);
    }
    EXPECT_NEAR(left, 0.5f, 1e-3);
    EXPECT_NEAR(right, 3.5f, 1e-3);
    EXPECT_NEAR(bottom, 0.0f, 1e-3);
    EXPECT_NEAR(top, 2.0f, 1e-3);
    const auto wall = Drawn("Wall");
    ASSERT_EQ(wall.size(), 4u);
    EXPECT_GT(wall[0].color.r, wall[0].color.g);  // a solid shape
}
