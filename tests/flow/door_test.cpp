// The door trigger at a level's end: the 3D physics area that leads straight to the next level.
#include "core/prefkeys.hpp"
#include "flowtest.hpp"
#include "platform/physics/physicsworld.hpp"

using nlohmann::json;

class Door : public FlowTest {
  protected:
    Door() { engine.AddModule(&physics); }
    ~Door() override { engine.RemoveModule(&physics); }

    /// A level at build index `index` with the door at the origin and a visitor at x = -5.
    void OpenLevel(int index, const std::string& visitorTag) {
        const json box = {{"type", "BoxCollider3D"}, {"size", {1, 2, 1}}};
        json door = box;
        door["isTrigger"] = true;
        json visitor = {{"name", "Visitor"},
                        {"tag", visitorTag},
                        {"position", {-5, 0, 0}},
                        {"components", {box}}};
        Open({{"objects", {SceneObject("Door", {door, {{"type", "MoveToNextLevel"}}}), visitor}}},
             index, "level" + std::to_string(index));
    }
    void WalkIn() {
        Obj("Visitor")->transform().SetPosition({0, 0, 0});
        Step(3);
    }

    ef::PhysicsWorld physics{engine.world()};
};

TEST_F(Door, PlayerGoesStraightToTheNextLevelAndUnlocksIt) {
    struct Case {
        int levelAt;  // -1: never written
        int after;
    };
    for (Case c : {Case{-1, 5}, Case{3, 5}, Case{5, 5}, Case{6, 6}}) {
        SCOPED_TRACE(c.levelAt);
        FreshStore();
        if (c.levelAt >= 0) ef::Prefs::SetInt(prefkeys::levelAt, c.levelAt);
        OpenLevel(4, "Player");
        WalkIn();
        EXPECT_EQ(Loads(), std::vector<std::string>{"level5"});  // not through "Loading"
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::levelAt, 0), c.after);
    }
}

TEST_F(Door, OnlyThePlayerOpensIt) {
    OpenLevel(4, "Monster");
    WalkIn();
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::levelAt, 0), 0);
}

TEST_F(Door, InTheLastLevelItOnlyLogs) {
    OpenLevel(7, "Player");
    WalkIn();
    EXPECT_TRUE(Logged("You Completed ALL Levels"));
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::levelAt, 0), 0);
}
