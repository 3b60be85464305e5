// The 3D trigger box of the door: entered once per visit by an object carrying a 3D box.
#include "platform/physics/boxcollider3d.hpp"

#include <gtest/gtest.h>

#include "platform/physics/physicsfixture.hpp"

namespace {

using json = nlohmann::json;

// Loads a door with a 3D trigger box and one visitor, places the visitor through its transform,
// steps the engine and reads what the door's ContactRecorder wrote. The tests cover one report per
// visit, placements that must give none, and a box shifted by its centre and scale. A move counts
// only once steps have run after it.
class BoxCollider3DTest : public PhysicsFixture {
  protected:
    // The door spans x 9 to 11, y -2 to 2 and z -1 to 1. The visitor comes last in the scene.
    void Door(const json& visitor) {
        Scene({{{"name", "Door"},
                {"position", {10, 0, 0}},
                {"components",
                 {{{"type", "BoxCollider3D"}, {"size", {2, 4, 2}}, {"isTrigger", true}},
                  {{"type", "ContactRecorder"}}}}},
               visitor});
    }
    void MoveTo(float x, float z = 0) { Obj("Hero")->transform().SetPosition({x, 0, z}); }
};

TEST_F(BoxCollider3DTest, EnteringTheDoorIsReportedOncePerVisit) {
    Door({{"name", "Hero"},
          {"tag", "Player"},
          {"components", {{{"type", "BoxCollider3D"}}, {{"type", "ContactRecorder"}}}}});
    Steps(3);
    EXPECT_TRUE(Rec("Door").entries.empty());
    MoveTo(9.4f);  // faces 0.1 m into the door
    Steps(5);
    // Still inside the door, so this move must not count as a second visit.
    MoveTo(10);
    Steps(5);
    EXPECT_EQ(Rec("Door").lines(), std::vector<std::string>{"TriggerEnter Hero"});
    EXPECT_EQ(Rec("Door").entries.front().tag, "Player");
    EXPECT_TRUE(Rec("Hero").entries.empty());  // only the trigger's own scripts hear it
    MoveTo(0);
    // The door has to see a step without the visitor before a return counts as a new visit.
    Steps(2);
    MoveTo(10);
    Steps(2);
    EXPECT_EQ(Rec("Door").count("TriggerEnter", "Hero"), 2);
}

TEST_F(BoxCollider3DTest, WhatDoesNotEnter) {
    struct Case {
        const char* what;
        json visitor;
        ef::Vec3 at;
    };
    const json box3d = {{"type", "BoxCollider3D"}};
    // A box of size 1 at x 8.5 ends exactly at the door's face at 9, and touching is not entering.
    // At z -2 it ends at -1.5, short of the door's -1.
    const Case cases[] = {
        {"only a 2D collider",
         {{"name", "Hero"}, {"components", {{{"type", "BoxCollider2D"}}}}},
         {10, 0, 0}},
        {"faces touching", {{"name", "Hero"}, {"components", {box3d}}}, {8.5f, 0, 0}},
        {"in front in depth", {{"name", "Hero"}, {"components", {box3d}}}, {10, 0, -2}},
        {"switched off",
         {{"name", "Hero"}, {"active", false}, {"components", {box3d}}},
         {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Door(c.visitor);
        // Door puts the visitor last, so it is the last root, in the switched-off case too.
        engine.world().roots().back()->transform().SetPosition(c.at);
        Steps(3);
        EXPECT_TRUE(Rec("Door").entries.empty());
    }
}

TEST_F(BoxCollider3DTest, CenterAndScaleMoveTheBox) {
    Door({{"name", "Hero"},
          {"position", {0, 0, 0}},
          {"scale", {4, 1, 1}},
          {"components", {{{"type", "BoxCollider3D"}, {"center", {1.5, 0, 0}}}}}});
    // Centre 6 m to the right once scaled, half width 2: from 4 to 8, short of the door at 9.
    Steps(2);
    EXPECT_TRUE(Rec("Door").entries.empty());
    // The scaled box now spans 5.5 to 9.5 and reaches 0.5 into the door.
    Obj("Hero")->transform().SetPosition({1.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(Rec("Door").count("TriggerEnter", "Hero"), 1);
}

}  // namespace
