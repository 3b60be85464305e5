// Melee: strike detection and its one-frame announcement, the 3-second pause, and hit zones
// with armour.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy.hpp"
#include "enemies/monsterattack.hpp"
#include "enemies/monsterattackzone.hpp"
#include "enemytest.hpp"
#include "player/playerwalk.hpp"

class EnemyMelee : public EnemyTest {
  protected:
    // At x 1 the player stands within the strike distance of 2 used below, and tests that need
    // another distance move it.
    EnemyMelee() { player = Tagged("Hero", "Player", {1, 0, 0}); }
    ef::GameObject* player = nullptr;
};

TEST_F(EnemyMelee, StrikeIsAnnouncedOneFrameAfterDetectionOnceEvery3Seconds) {
    auto* attacker = engine.world().CreateObject("Attacker")->AddComponent<monsterattack>();
    attacker->distance = 2;
    std::vector<int> detected, announced;
    // Frames of 0.1 s make the 3-second pause 30 frames long. With the extra frame the detections
    // lie 31 apart: 1, 32, 63, 94.
    for (int frame = 1; frame <= 100; ++frame) {
        Step(1, 0.1f);
        if (attacker->attack) detected.push_back(frame);
        if (Enemy::canattack) announced.push_back(frame);
        if (frame == 1) {
            EXPECT_FALSE(monsterattackzone::dammageplayer);
        }
        // The zones are armed together with the first announcement, not with the detection in
        // frame 1.
        if (frame == 2) {
            EXPECT_TRUE(monsterattackzone::dammageplayer);
        }
    }
    // The pause ends after the frame's steps, so each detection comes one frame past the 3 s.
    EXPECT_EQ(detected, (std::vector<int>{1, 32, 63, 94}));
    EXPECT_EQ(announced, (std::vector<int>{2, 33, 64, 95}));

    // Out of range: nothing, and the zones stay armed.
    player->transform().SetPosition({2.5f, 0, 0});
    // Forty frames are 4 s, longer than the pause, so the silence comes from the distance alone.
    // The attacker is also ready to strike at once when the player returns.
    Step(40, 0.1f);
    EXPECT_FALSE(attacker->attack);
    EXPECT_FALSE(Enemy::canattack);
    EXPECT_TRUE(monsterattackzone::dammageplayer);

    // The range edge counts (distance 2 exactly).
    player->transform().SetPosition({2, 0, 0});
    Step(1, 0.1f);
    EXPECT_TRUE(attacker->attack);
    EXPECT_FALSE(Enemy::canattack);
    Step(1, 0.1f);
    EXPECT_TRUE(Enemy::canattack);
}

TEST_F(EnemyMelee, ArmourReducesEveryHitAndTheZoneKeepsItsDamage) {
    struct Case {
        // The share taken off is cut to a whole number. With armour 33, 7 loses 2 of a computed
        // 2.31 and leaves 5. With armour 20, 4 loses nothing of 0.8 and stays 4.
        int armor, Mdammage, each;
    } cases[] = {{20, 50, 40}, {0, 50, 50}, {100, 50, 0}, {33, 7, 5}, {20, 4, 4}};
    monsterattackzone::dammageplayer = true;
    auto* zone = engine.world().CreateObject("Zone")->AddComponent<monsterattackzone>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armor);
        monsterattackzone::armor = c.armor;
        zone->Mdammage = c.Mdammage;
        // Repeated hits show that the reduction is not stored in the zone. If it were, 50 with
        // armour 20 would fall to 40 and then to 32. Health is refilled each time so the hits do
        // not add up.
        for (int hit = 1; hit <= 3; ++hit) {
            PlayerWalk::currentHealth = 100;
            zone->OnTriggerEnter2D(*player);
            EXPECT_EQ(PlayerWalk::currentHealth, 100 - c.each) << "hit " << hit;
            EXPECT_EQ(zone->Mdammage, c.Mdammage);
        }
    }
}

TEST_F(EnemyMelee, ZoneHurtsOnlyThePlayerAndOnlyOnceArmed) {
    auto* zone = engine.world().CreateObject("Zone")->AddComponent<monsterattackzone>();
    zone->Mdammage = 10;
    ef::GameObject* other = Tagged("Crate", "Untagged");
    PlayerWalk::currentHealth = 100;

    // The shared flag is still down here, so even the player is not hurt. Raising it below leaves
    // the tag as the deciding condition.
    zone->OnTriggerEnter2D(*player);
    EXPECT_EQ(PlayerWalk::currentHealth, 100);

    monsterattackzone::dammageplayer = true;
    zone->OnTriggerEnter2D(*other);
    EXPECT_EQ(PlayerWalk::currentHealth, 100);
    zone->OnTriggerEnter2D(*player);
    zone->OnTriggerEnter2D(*player);
    EXPECT_EQ(PlayerWalk::currentHealth, 80);  // every entry hurts: no pause of its own
}
