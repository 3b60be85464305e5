// The spawner's facing flags: which side of the player the spawner is on, every frame.
#include "enemies/spawnerscaler.hpp"

#include <gtest/gtest.h>

#include "enemies/enemyfollowplayer.hpp"
#include "enemytest.hpp"

class SpawnerScaler : public EnemyTest {};

TEST_F(SpawnerScaler, FlagsFollowTheSideOfThePlayerAndEqualXKeepsThem) {
    ef::GameObject* player = Tagged("Hero", "Player");
    auto* scaler = Tagged("Spawner", "Untagged", {-3, 0, 0})->AddComponent<spawnerscaler>();
    struct Case {
        float playerx;
        bool spawnturn, notspawnturn;
        const char* line;  // logged in that frame; nullptr: neither
    } cases[] = {
        {0, true, false, "spawnturn"},      // spawner to the left
        {-6, false, true, "notspawnturn"},  // spawner to the right
        {-3, false, true, nullptr},         // equal x: unchanged
        {9, true, false, "spawnturn"},     {-3, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerx);
        log.clear();
        player->transform().SetPosition({c.playerx, 4, 0});
        Step();
        EXPECT_EQ(enemyfollowplayer::spawnturn, c.spawnturn);
        EXPECT_EQ(enemyfollowplayer::notspawnturn, c.notspawnturn);
        const bool turn = c.line && std::string(c.line) == "spawnturn";
        const bool notturn = c.line && std::string(c.line) == "notspawnturn";
        EXPECT_EQ(LogLines("spawnturn"), turn ? 1 : 0);
        EXPECT_EQ(LogLines("notspawnturn"), notturn ? 1 : 0);
    }
    EXPECT_TRUE(scaler->Targets);
}
