// The escape window of a boss hit too hard, and the movers of summoned objects: the homing
// projectile, the hand that follows the ground warning, and the rising and falling hand.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bosses/horob.hpp"
#include "bosses/saroukhfollowwarning.hpp"
#include "bosses/yeddinbosstwofollow.hpp"
#include "bosstest.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/scene.hpp"

using nlohmann::json;

class BossEscape : public BossTest {};

// Frames of 0.25 s; a window of 5 s is 20 frames. Hits are dealt just before their frame.
TEST_F(BossEscape, TooMuchDamageWithinOneWindowSwitchesTheEscapeOnForAFullWindow) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> hits;  ///< frame, damage
        std::vector<int> changes;               ///< frames in which "horob" flips
        int windowsEnded;                       ///< in the 11 s
    } cases[] = {
        {"four hits of 30, one a second", {{4, 30}, {8, 30}, {12, 30}, {16, 30}}, {16, 36}, 1},
        {"exactly the threshold", {{4, 50}, {8, 50}}, {}, 2},
        {"one above it", {{4, 50}, {8, 51}}, {8, 28}, 1},
        {"spread over two windows", {{10, 60}, {22, 60}}, {}, 2},
        // Passed again while escaping: the window starts over, so the escape lasts longer.
        {"passed again", {{4, 101}, {10, 101}}, {4, 30}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        ef::GameObject* boss = SpawnDefined(
            "escaper", {{"name", "Escaper"},
                        {"components",
                         {{{"type", "Animator"}, {"controller", "boss"}},
                          {{"type", "horob"}, {"maxdmgdealt", 100}, {"maxtimeleft", 5}}}}});
        ASSERT_TRUE(boss);
        auto* anime = boss->Get<ef::Animator>();
        std::vector<int> changes;
        bool on = false;
        for (int frame = 1; frame <= 44; ++frame) {
            for (auto [at, damage] : c.hits)
                if (at == frame) horob::dammagedealt += damage;
            StepSeconds(0.25f);
            if (anime->GetBool("horob") != on) on = !on, changes.push_back(frame);
        }
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(LogLines("timeLeft <= 0"), c.windowsEnded);
        log.clear();
        ef::DestroyNow(boss);
    }
}

TEST_F(BossEscape, HomingVelocityTakesOneComponentFromThePosition) {
    struct Case {
        const char* name;
        bool yedin;
        ef::Vec3 self, target;
        ef::Vec2 direction;  ///< expected unit direction (x, y) toward the target
    } cases[] = {
        {"projectile to the right", false, {0, 2, 0}, {8, 8, 0}, {0.8f, 0.6f}},
        {"projectile to the left", false, {3, -1, 0}, {0, -1, 0}, {-1, 0}},
        {"projectile on its target", false, {4, 1, 0}, {4, 1, 0}, {0, 0}},
        {"hand down to the warning", true, {2, 5, 0}, {2, -4, 0}, {0, -1}},
        // The target's depth counts in the direction, so it is shorter in the plane.
        {"target in depth", false, {0, 0, 0}, {3, 0, 4}, {0.6f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        ef::GameObject* target = Tagged("Target", c.yedin ? "warning" : "Player", c.target);
        player->SetTag(c.yedin ? "Player" : "Untagged");
        ef::GameObject* o =
            SpawnDefined("mover",
                         {{"name", "Mover"},
                          {"components",
                           {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                            {{"type", "CircleCollider2D"}, {"radius", 0.2}},
                            {{"type", "saroukhfollowwarning"}, {"yedin", c.yedin}}}}},
                         c.self);
        ASSERT_TRUE(o);
        auto* mover = o->Get<saroukhfollowwarning>();
        Step(1, 0.0f);  // started and given a body, without moving
        const float speed = mover->moveSpeed;
        EXPECT_GE(speed, 5.0f);
        EXPECT_LE(speed, 6.0f);
        mover->Update();
        const ef::Vec2 v = o->Get<ef::Rigidbody2D>()->velocity();
        const ef::Vec3 at = o->transform().position();
        if (c.yedin) {
            EXPECT_NEAR(v.x, at.x, 1e-4);
            EXPECT_NEAR(v.y, c.direction.y * speed, 1e-4);
        } else {
            EXPECT_NEAR(v.x, c.direction.x * speed, 1e-4);
            EXPECT_NEAR(v.y, at.y, 1e-4);
        }
        EXPECT_EQ(LogLines("found the warning"), c.yedin ? 1 : 0);
        log.clear();
        ef::DestroyNow(o);
        ef::DestroyNow(target);
        player->SetTag("Player");
    }
}

// With the constraint on the component that takes a position, the projectile crosses at its
// height; once its target is gone it stops, and falls when floatt has passed.
TEST_F(BossEscape, ProjectileHomesAcrossThenStopsAndIsReleasedWhenItsTargetGoes) {
    stepDt = 0.02f;
    player->transform().SetPosition({10, 2, 0});
    ef::GameObject* o =
        SpawnDefined("projectile",
                     {{"name", "Projectile"},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"freezeY", true}, {"freezeRotation", true}},
                        {{"type", "CircleCollider2D"}, {"radius", 0.2}},
                        {{"type", "saroukhfollowwarning"}, {"floatt", 3}}}}},
                     {0, 2, 0});
    ASSERT_TRUE(o);
    StepSeconds(1);
    const ef::Vec3 p = o->transform().position();
    EXPECT_GT(p.x, 4.5f);
    EXPECT_LT(p.x, 6.1f);
    EXPECT_FLOAT_EQ(p.y, 2);

    ef::DestroyNow(player);
    StepSeconds(1);  // 2 s: stopped, still held at its height
    const ef::Vec3 held = o->transform().position();
    EXPECT_NEAR(held.x, p.x, 0.15f);
    EXPECT_FLOAT_EQ(held.y, 2);
    // Past floatt it is free; its velocity is still set to 0 every frame, so gravity only
    // moves it by what one step adds.
    StepSeconds(2);
    EXPECT_LT(o->transform().position().y, 1.9f);
    EXPECT_NEAR(o->transform().position().x, held.x, 0.01f);
}

TEST_F(BossEscape, HandRisesPausesAndFallsOnce) {
    stepDt = 0.02f;
    ef::GameObject* o =
        SpawnDefined("hand",
                     {{"name", "Hand"},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"freezeX", true}},
                        {{"type", "BoxCollider2D"}, {"size", {1, 2}}},
                        {{"type", "yeddinbosstwofollow"}}}}},
                     {0, -4, 0});
    ASSERT_TRUE(o);
    auto* hand = o->Get<yeddinbosstwofollow>();
    auto* body = o->Get<ef::Rigidbody2D>();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(body->velocity().y, 0);
    EXPECT_EQ(LogLines("tle3"), 0);
    const float speed = hand->moveSpeed;
    EXPECT_GE(speed, 6.0f);
    EXPECT_LE(speed, 7.0f);
    StepSeconds(0.2f);  // 0.5 s: rising at its height plus twice its speed
    EXPECT_EQ(LogLines("tle3"), 1);
    EXPECT_NEAR(body->velocity().y, -4 + 2 * speed, 1e-3);
    StepSeconds(0.6f);  // 1.1 s: held
    EXPECT_FLOAT_EQ(body->velocity().y, 0);
    const float top = o->transform().position().y;
    EXPECT_NEAR(top, -4 + 0.58f * (-4 + 2 * speed), 0.2f);
    StepSeconds(0.8f);  // 1.9 s: falling at its height minus twice its speed, set once
    EXPECT_NEAR(body->velocity().y, top - 2 * speed, 1e-3);
    StepSeconds(1);
    EXPECT_NEAR(body->velocity().y, top - 2 * speed, 1e-3);
}
