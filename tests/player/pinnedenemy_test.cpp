// Basic-attack hits on an enemy that never leaves the hitbox: each strike must land, also when
// something cuts the strike's animation short before it switches the hitbox off.
#include <gtest/gtest.h>

#include "enemies/enemy.hpp"
#include "playertest.hpp"

class PinnedEnemy : public PlayerTest {
  protected:
    PinnedEnemy() {
        stepDt = 0.02f;
        nlohmann::json scene = {
            {"objects",
             {{{"name", "Sounds"}, {"components", {{{"type", "AudioSource"}}, {{"type", "soundmanager"}}}}},
              {{"name", "Hero"},
               {"tag", "Player"},
               {"components",
                {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"freezeRotation", true}},
                 {{"type", "BoxCollider2D"}, {"size", {1, 2}}},
                 {{"type", "Animator"}, {"controller", "hero"}},
                 {{"type", "PlayerWalk"}}}},
               {"children",
                {{{"name", "AutoAttack"},
                  {"tag", "autoattack"},
                  {"active", false},
                  {"position", {0.9, 0, 0}},
                  {"components", {{{"type", "BoxCollider2D"}, {"size", {2.2, 2}}, {"isTrigger", true}}}}}}}},
              // Against the wall: it cannot be pushed out of reach.
              {{"name", "Pinned"},
               {"tag", "Monster"},
               {"position", {1.3, 0, 0}},
               {"components",
                {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                 {{"type", "BoxCollider2D"}, {"size", {1, 1.6}}},
                 {{"type", "Enemy"}, {"maxHealth", 100000}, {"xlocalScale", 1}, {"ylocalScale", 1}}}}}}}};
        LoadScene(scene.dump(), "pinned");
        Step();
        hero = Obj("Hero")->Get<PlayerWalk>();
        enemy = Obj("Pinned")->Get<Enemy>();
    }
    /// Health the enemy lost over n strikes, one every 1.2 s (each a first combo step).
    float LostOver(int n, bool cutShort) {
        const float before = enemy->currentHealth;
        for (int i = 0; i < n; ++i) {
            hero->timeLeft = -1;  // the next press is a first step
            Step();
            hero->autoAttack();
            StepSeconds(0.1f);  // the hitbox is on
            if (cutShort) hero->anim->Play("breathing");  // a landing cuts the strike short
            StepSeconds(1.1f);
        }
        return before - enemy->currentHealth;
    }
    Enemy* enemy = nullptr;
};

TEST_F(PinnedEnemy, EveryStrikeLandsOnAnEnemyThatStaysInside) {
    for (bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short" : "whole strikes");
        const float lost = LostOver(6, cutShort);
        EXPECT_GE(lost, 6 * 20.0f) << "each hit does at least 20";
        EXPECT_LE(lost, 6 * 35.0f);
    }
}
