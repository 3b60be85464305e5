// Chasing: the move-towards walk, the stop distance, facing, and the teleport kinds of bosses.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/bossattack.hpp"
#include "enemies/enemyfollowplayer.hpp"
#include "enemytest.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"

using nlohmann::json;

class EnemyChase : public EnemyTest {
  protected:
    EnemyChase() { player = Tagged("Hero", "Player"); }

    enemyfollowplayer* MakeFollower(const json& fields, ef::Vec3 at,
                                    const std::string& name = "Follower") {
        json f = {{"type", "enemyfollowplayer"}, {"reversescalex", -1.5}, {"normalscalex", 1.5}};
        if (fields.is_object()) f.update(fields);
        json def = {
            {"name", name},
            {"scale", {2, 3, 4}},
            {"components", json::array({{{"type", "Animator"}, {"controller", "enemy"}}, f})}};
        ef::GameObject* o = SpawnDefined("follower_" + name, def, at);
        return o ? o->Get<enemyfollowplayer>() : nullptr;
    }
    static bool Walking(enemyfollowplayer* f) {
        return f->GetComponent<ef::Animator>()->GetBool("walking");
    }
    static std::string State(enemyfollowplayer* f) {
        return f->GetComponent<ef::Animator>()->currentState();
    }

    ef::GameObject* player = nullptr;
};

TEST_F(EnemyChase, WalkingNeverOvershootsThePlayer) {
    player->transform().SetPosition({3, 1, 5});
    auto* fast = MakeFollower(
        {{"normalmonster", true}, {"minspeed", 1000}, {"maxspeed", 1000}, {"distance", 0.5}},
        {0, 0, 2});
    Step(1, 0.5f);
    EXPECT_EQ(fast->transform().position(), (ef::Vec3{3, 1, 0}));
    EXPECT_TRUE(Walking(fast));
    Step(1, 0.5f);  // now inside the stop distance
    EXPECT_EQ(fast->transform().position(), (ef::Vec3{3, 1, 0}));
    EXPECT_FALSE(Walking(fast));

    // An ordinary step moves speed x frame time straight at the player.
    player->transform().SetPosition({10, 0, 0});
    auto* slow =
        MakeFollower({{"normalmonster", true}, {"minspeed", 2}, {"maxspeed", 4}, {"distance", 0.5}},
                     {0, 0, 0}, "Slow");
    Step(1, 0.25f);
    const ef::Vec3 p = slow->transform().position();
    EXPECT_GE(p.x, 0.5f - 1e-5f);
    EXPECT_LE(p.x, 1.0f + 1e-5f);
    EXPECT_EQ(p.y, 0);
}

TEST_F(EnemyChase, AtExactlyTheStopDistanceNothingChanges) {
    player->transform().SetPosition({5, 0, 0});
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        auto* f = MakeFollower(
            {{"normalmonster", true}, {"minspeed", 3}, {"maxspeed", 3}, {"distance", 5}}, {0, 0, 1},
            before ? "On" : "Off");
        f->GetComponent<ef::Animator>()->SetBool("walking", before);
        Step(3);
        EXPECT_EQ(f->transform().position(), (ef::Vec3{0, 0, 1}));
        EXPECT_EQ(Walking(f), before);
    }
}

TEST_F(EnemyChase, StandsStillWhileAnyBossAttackFlagIsUp) {
    player->transform().SetPosition({10, 0, 0});
    bool* flags[] = {&bossattack::attack1, &bossattack::attack2, &bossattack::attack3};
    for (bool* flag : flags) {
        ResetGameState();
        *flag = true;
        auto* f = MakeFollower(
            {{"normalmonster", true}, {"minspeed", 3}, {"maxspeed", 3}, {"distance", 1}}, {});
        Step(3);
        EXPECT_EQ(f->transform().position(), (ef::Vec3{0, 0, 0}));
        EXPECT_FALSE(Walking(f));
        f->gameObject().SetActive(false);
    }
}

TEST_F(EnemyChase, FacesThePlayerKeepingYAndZScale) {
    auto* f = MakeFollower({}, {0, 0, 0});
    player->transform().SetPosition({4, 0, 0});
    Step();
    EXPECT_EQ(f->transform().localScale(), (ef::Vec3{-1.5f, 3, 4}));
    EXPECT_TRUE(log.contains("reverse"));
    player->transform().SetPosition({-4, 0, 0});
    Step();
    EXPECT_EQ(f->transform().localScale(), (ef::Vec3{1.5f, 3, 4}));
    player->transform().SetPosition({0, 7, 0});  // equal x keeps the scale
    Step();
    EXPECT_EQ(f->transform().localScale(), (ef::Vec3{1.5f, 3, 4}));
}

TEST_F(EnemyChase, StartLogsOnWhichSideThePlayerIsOnce) {
    struct Case {
        float x;
        const char* line;  // nullptr: neither line
        float scalex;
    } cases[] = {{-5, "reverse", -1.5f}, {5, "normal", 1.5f}, {0, nullptr, 2}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        log.clear();
        auto* f = MakeFollower({}, {c.x, 3, 0}, "Side" + std::to_string(i++));
        Step(5);
        EXPECT_EQ(LogLines("reverse"), c.line && std::string(c.line) == "reverse" ? 1 : 0);
        EXPECT_EQ(LogLines("normal"), c.line && std::string(c.line) == "normal" ? 1 : 0);
        EXPECT_EQ(f->transform().localScale(), (ef::Vec3{c.scalex, 3, 4}));
        f->gameObject().SetActive(false);
    }
}

namespace {

struct TeleportCase {
    const char* name;
    json fields;        // the flag and its distances
    const char* flag;   // field that is cleared while the teleport runs
    const char* state;  // played when it fires
    float moveAfter;    // seconds from firing to the move
    float dx, dy;       // landing point beside the player (moved after firing)
    bool keepOwnY;
    float rearmAfter;  // seconds from firing until the flag is set again
};

bool& FlagOf(enemyfollowplayer* f, const std::string& flag) {
    if (flag == "boss1") return f->boss1;
    if (flag == "boss3") return f->boss3;
    if (flag == "boss3selvi") return f->boss3selvi;
    if (flag == "bossfinal") return f->bossfinal;
    return f->vexlord5;
}

}  // namespace

TEST_F(EnemyChase, TeleportKindsMoveBesideThePlayerAndCoolDown) {
    const TeleportCase cases[] = {
        {"boss1", {{"boss1", true}, {"distance", 5}}, "boss1", "jump", 1, 3, 1, false, 11},
        {"boss3", {{"boss3", true}, {"distance4", 10}}, "boss3", "tbe3", 2.3f, 0, -3, false, 14.3f},
        {"boss3selvi",
         {{"boss3selvi", true}, {"distance4", 10}},
         "boss3selvi",
         "dash",
         1,
         1,
         0,
         false,
         13},
        {"bossfinal",
         {{"bossfinal", true}, {"distance4", 10}},
         "bossfinal",
         "dash",
         1,
         6,
         0,
         true,
         13},
        {"vexlord5 far",
         {{"vexlord5", true}, {"distance4", 10}},
         "vexlord5",
         "despawn",
         5,
         1,
         0,
         false,
         17},
        {"vexlord5 near",
         {{"vexlord5", true}, {"distance4", 50}, {"distancebachnhreb", 30}},
         "vexlord5",
         "despawn",
         5,
         5,
         0,
         false,
         22},
    };
    const float dt = 0.1f;
    auto frames = [dt](float s) { return static_cast<int>(std::lround(s / dt)); };
    for (const TeleportCase& c : cases) {
        SCOPED_TRACE(c.name);
        player->transform().SetPosition({0, 0, 0});
        auto* f = MakeFollower(c.fields, {-20, 4, 3}, c.name);
        Step(1, dt);  // fires in its first frame
        EXPECT_EQ(State(f), c.state);
        EXPECT_FALSE(FlagOf(f, c.flag));
        player->transform().SetPosition({2, 1, 0});  // the landing point is read at the move

        Step(frames(c.moveAfter) - 1, dt);
        EXPECT_EQ(f->transform().position(), (ef::Vec3{-20, 4, 3}));
        Step(1, dt);
        EXPECT_EQ(f->transform().position(), (ef::Vec3{2 + c.dx, c.keepOwnY ? 4 : 1 + c.dy, 3}));

        Step(frames(c.rearmAfter - c.moveAfter) - 1, dt);
        EXPECT_FALSE(FlagOf(f, c.flag));
        // Park the player close so the re-armed flag is not used again at once.
        player->transform().SetPosition(f->transform().position());
        Step(1, dt);
        EXPECT_TRUE(FlagOf(f, c.flag));
        f->gameObject().SetActive(false);
    }
    EXPECT_EQ(LogLines("bossfinal"), 1);
    EXPECT_EQ(LogLines("bossfinal1"), 1);
    EXPECT_EQ(LogLines("bossfinal2"), 1);
}

TEST_F(EnemyChase, OnlyTheFirstSetFlagOfTheFirstThreeIsLookedAt) {
    // boss1 is set but the player is within its distance: boss3 is not tried.
    auto* f = MakeFollower({{"boss1", true}, {"boss3", true}, {"distance", 30}, {"distance4", 10}},
                           {-20, 0, 0});
    Step();
    EXPECT_TRUE(f->boss1);
    EXPECT_TRUE(f->boss3);
    EXPECT_EQ(State(f), "idle");
}

TEST_F(EnemyChase, Vexlord5CanStartBothEscapesInOneFrame) {
    auto* f = MakeFollower({{"vexlord5", true}, {"distance4", 10}, {"distancebachnhreb", 30}},
                           {-20, 0, 0});
    Step(1, 0.5f);
    EXPECT_FALSE(f->vexlord5);
    EXPECT_EQ(f->routineCount(), 2);
    StepSeconds(5, 0.5f);
    EXPECT_EQ(f->transform().position().x, 5);  // the near escape moves last
}

// A flying enemy moves by its walk, not by its body; its body's speed must die away, or a kick
// faster than it flies (a crowd squeezing it, a hit) carries it off for good, and the wave it
// belongs to can never end.
TEST_F(EnemyChase, ABatKnockedAwayFasterThanItFliesComesBack) {
    ef::PhysicsWorld physics{engine.world()};
    engine.AddModule(&physics);
    std::string error;
    ef::GameObject* bat = ef::Spawn(ef::Templates::Get("bat", error), {0, 0, 0});
    ASSERT_NE(bat, nullptr) << error;
    Step(2);
    bat->Get<ef::Rigidbody2D>()->SetVelocity({3, 12});
    StepSeconds(8);
    const ef::Vec3 hero = player->transform().position();
    EXPECT_LT(ef::PlanarDistance(bat->transform().position(), hero), 2.0f);
    engine.RemoveModule(&physics);
}
