// The headless test level played to its victory: enemies chase and strike the hero, the hero's
// combo kills them, they drop pickups, and the last wave records the level as passed on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "core/prefkeys.hpp"
#include "enemies/enemywave.hpp"
#include "enemytest.hpp"
#include "flow/endbuttons.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/assets.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "player/playerwalk.hpp"

namespace {

std::filesystem::path FreshFolder() {
    auto dir = std::filesystem::temp_directory_path() /
               ("eightfold-testlevel-" + std::to_string(::getpid()));  // runs side by side keep apart
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

class TestLevel : public EnemyTest {
protected:
    TestLevel() {
        engine.AddModule(&physics);
        ef::Advertisement::Reset();
    }
    ~TestLevel() override {
        engine.RemoveModule(&physics);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder = FreshFolder();
    ef::PhysicsWorld physics{engine.world()};
};

TEST_F(TestLevel, PlaysToTheVictoryAndSavesTheLevelAsPassed) {
    ef::PrefStore store(folder);
    ef::Prefs::Bind(&store);
    auto text = ef::Assets::ReadText("scenes/testlevel.json");
    ASSERT_TRUE(text);
    LoadScene(*text, "testlevel");
    ef::GameObject* hero = Obj("Hero");
    auto* walk = hero->Get<PlayerWalk>();

    const float dt = 1.0f / 60.0f;
    float closest = 1e9f;
    int lowestHealth = 1 << 30;
    std::set<std::string> dropsSeen;
    int frame = 0;
    for (; frame < 60 * 120 && ef::Prefs::GetInt(prefkeys::LevelPassed(3), 0) != 1; ++frame) {
        if (frame % 27 == 0) walk->autoAttack();  // the attack button, about twice a second
        Step(1, dt);
        for (ef::GameObject* m : ef::FindAllWithTag("Monster"))
            closest = std::min(closest, ef::PlanarDistance(m->transform().position(), hero->transform().position()));
        for (const char* tag : {"coin", "crystals", "heal", "mana"})
            if (ef::FindWithTag(tag)) dropsSeen.insert(tag);
        lowestHealth = std::min(lowestHealth, PlayerWalk::currentHealth);
    }
    ASSERT_EQ(ef::Prefs::GetInt(prefkeys::LevelPassed(3), 0), 1) << "no victory after " << frame << " frames";

    EXPECT_LT(closest, 2.0f);            // they came to the hero
    EXPECT_LT(lowestHealth, 400);        // and struck it
    EXPECT_GT(PlayerWalk::currentHealth, 0);
    EXPECT_FALSE(dropsSeen.empty());
    EXPECT_GE(PlayerWalk::expkillingmonsters, 5 * 10);
    EXPECT_TRUE(log.contains("Spawning Wave: first"));
    EXPECT_TRUE(log.contains("Spawning Wave: second"));
    EXPECT_TRUE(Obj("Canvas/End")->activeSelf());
    EXPECT_TRUE(Obj("Canvas/End")->FindChild("Victory")->activeSelf());
    EXPECT_TRUE(endbuttons::end);
    EXPECT_EQ(ef::Advertisement::stats().interstitials, 1);

    // Saved: a store opened afresh on the same folder reads it.
    ef::PrefStore reread(folder);
    EXPECT_EQ(reread.GetInt(prefkeys::LevelPassed(3), 0), 1);
    ef::Prefs::Bind(&prefs);
}
