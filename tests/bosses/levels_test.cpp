// The levels as data: five levels wider than a screen, closed by walls beyond their ground, each
// with waves of ordinary enemies and a boss wave; every pattern in some level; bosses larger
// than ordinary enemies with a health bar; the ground warning's hands rise from it and fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bosses/bosspattern.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemywave.hpp"
#include "flow/flowsteps.hpp"
#include "platform/assets.hpp"
#include "platform/physics/boxcollider2d.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "support/game/gamefixture.hpp"

namespace {

/// What one spawned wave template holds.
struct Kind {
    std::string name;
    std::vector<std::string> patterns;  ///< the pattern scripts of its bosses
    float area = 0;                     ///< of its largest enemy's box
    bool healthBars = true;             ///< every enemy with a pattern has one
};

void Collect(ef::GameObject& o, Kind& k) {
    if (auto* e = o.Get<Enemy>()) {
        const auto* box = o.Get<ef::BoxCollider2D>();
        const float area = box ? box->size().x * box->size().y : 0;
        if (auto* p = o.Get<BossPattern>()) {
            k.patterns.push_back(p->typeName());
            k.healthBars = k.healthBars && e->healthbar;
        }
        k.area = std::max(k.area, area);
    }
    for (ef::GameObject* c : o.children()) Collect(*c, k);
}

}  // namespace

class LevelData : public GameFixture {
  protected:
    LevelData() { engine.AddModule(&physics); }
    ~LevelData() override { engine.RemoveModule(&physics); }

    /// The shipped level scene of that build index; false when it is missing.
    bool LoadLevel(int index) {
        const std::string name = "level" + std::to_string(index);
        auto text = ef::Assets::ReadText("scenes/" + name + ".json");
        if (!text) return false;
        LoadScene(*text, name);
        return true;
    }

    Kind Inspect(const ef::TemplateRef& t) {
        Kind k;
        k.name = t.name();
        if (ef::GameObject* o = ef::Spawn(t, {500, 50, 0})) {
            Collect(*o, k);
            ef::DestroyNow(o);
        }
        return k;
    }

    ef::PhysicsWorld physics{engine.world()};
};

TEST_F(LevelData, FiveDistinctLevelsEachWithOrdinaryWavesAndABossWave) {
    std::set<std::string> patterns, ordinary;
    std::set<std::set<std::string>> bossesPerLevel;
    float largestOrdinary = 0, smallestBoss = 1e9f;
    float lastWidth = 0;
    for (int index = flowscenes::firstLevel; index <= flowscenes::lastLevel; ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(LoadLevel(index));

        // Wider than a screen (12 m high at 16:9) and wider than the level before.
        const ef::GameObject* ground = Obj("Ground");
        ASSERT_TRUE(ground);
        const float width = ground->Get<ef::BoxCollider2D>()->size().x;
        EXPECT_GT(width, 12 * 16 / 9.0f + 5);
        EXPECT_GT(width, lastWidth);
        lastWidth = width;
        const float left = ground->transform().position().x - width / 2, right = left + width;
        int wallsBeyond = 0;
        for (ef::GameObject* wall : ef::FindAllWithTag("Wall")) {
            const float x = wall->transform().position().x,
                        half = wall->Get<ef::BoxCollider2D>()->size().x / 2;
            wallsBeyond += x - half >= right - 1e-3f || x + half <= left + 1e-3f;
        }
        EXPECT_EQ(wallsBeyond, 2);

        auto* spawner = ef::FindObjectOfType<enemywave>();
        ASSERT_TRUE(spawner);
        EXPECT_FALSE(spawner->endless);
        bool ordinaryWave = false, bossWave = false;
        std::set<std::string> bosses;
        for (const Wave& w : spawner->waves) {
            bool hasBoss = false;
            for (const ef::TemplateRef& t : w.Monster) {
                Kind k = Inspect(t);
                if (k.patterns.empty()) {
                    ordinary.insert(k.name);
                    largestOrdinary = std::max(largestOrdinary, k.area);
                    continue;
                }
                hasBoss = true;
                bosses.insert(k.name);
                patterns.insert(k.patterns.begin(), k.patterns.end());
                smallestBoss = std::min(smallestBoss, k.area);
                EXPECT_TRUE(k.healthBars) << k.name;
            }
            (hasBoss ? bossWave : ordinaryWave) = true;
        }
        EXPECT_TRUE(ordinaryWave);
        EXPECT_TRUE(bossWave);
        EXPECT_TRUE(bossesPerLevel.insert(bosses).second) << "the same bosses as an earlier level";
    }
    EXPECT_EQ(patterns, (std::set<std::string>{"Boss1", "Boss2", "bossattack", "drevok", "vexlord1",
                                               "vexlord3", "vexlord5", "vexlord6"}));
    EXPECT_GE(ordinary.size(), 3u);
    EXPECT_GT(smallestBoss, 2 * largestOrdinary) << "bosses stand out";
}

// The real boss and summon templates: the warning lies on the ground under the hero, the hand
// comes up out of it past the hero's height and goes back down, and the seeker flies at the
// hero's height towards it.
TEST_F(LevelData, HandsRiseFromTheWarningAndFallWhileTheSeekerHomesIn) {
    ef::GameObject* ground = engine.world().CreateObject("Ground");
    ground->transform().SetPosition({0, -2.5f, 0});
    ground->AddComponent<ef::BoxCollider2D>()->SetSize({80, 1});
    ef::GameObject* hero = engine.world().CreateObject("Hero");
    hero->SetTag("Player");
    hero->transform().SetPosition({-3, -1, 0});
    std::string error;
    ef::TemplateRef boss = ef::Templates::Get("yeddin", error);
    ASSERT_TRUE(boss) << error;
    ASSERT_TRUE(ef::Spawn(boss, {7, 0, 0}));

    const float dt = 1.0f / 60;
    float handTop = -100, handLast = 0, seekerStart = 0, seekerLast = 0, seekerY = 0;
    bool warned = false, handSeen = false;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        Step(1, dt);
        if (ef::GameObject* w = ef::FindWithTag("warning")) {
            warned = true;
            const ef::Vec3 glow = w->FindChild("Glow")->transform().position();
            EXPECT_FLOAT_EQ(glow.x, -3);
            EXPECT_NEAR(glow.y, -2, 0.5f) << "about the ground's top";
        }
        if (ef::GameObject* hands = ef::Find("yeddinhands")) {
            const ef::Vec3 hand = hands->FindChild("Hand")->transform().position();
            const ef::Vec3 seeker = hands->FindChild("Seeker")->transform().position();
            if (!handSeen) {
                EXPECT_NEAR(hand.x, -3, 1e-3) << "out of the warning";
                seekerStart = seeker.x;
            }
            handSeen = true;
            handTop = std::max(handTop, hand.y);
            handLast = hand.y;
            seekerLast = seeker.x;
            seekerY = seeker.y;
        }
    }
    EXPECT_TRUE(warned);
    ASSERT_TRUE(handSeen);
    EXPECT_GT(handTop, -1) << "up past the hero's middle";
    EXPECT_LT(handLast, -3) << "and back under the ground";
    EXPECT_LT(seekerLast, seekerStart - 5) << "towards the hero";
    EXPECT_NEAR(seekerY, -1, 0.05f) << "at the hero's height";
    EXPECT_FALSE(ef::Find("yeddinhands")) << "gone with the group";
}

// Nothing comes after the last level: its victory panel says the game is complete and leaves
// only home; the levels before it offer next.
TEST_F(LevelData, OnlyTheLastLevelsVictoryPanelSaysTheGameIsComplete) {
    for (int index = flowscenes::firstLevel; index <= flowscenes::lastLevel; ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(LoadLevel(index));
        const bool last = index == flowscenes::lastLevel;
        EXPECT_EQ(Obj("Canvas/End/Victory/NextButton")->activeSelf(), !last);
        EXPECT_EQ(Obj("Canvas/End/Victory/Heading")->Get<ef::Text>()->text() == "GAME COMPLETE",
                  last);
        const auto* home = Obj("Canvas/End/HomeButton")->Get<ef::Button>();
        ASSERT_TRUE(home);
        // The experience of the level is handed over first; going home is what the button does.
        ASSERT_FALSE(home->onClick.empty());
        EXPECT_EQ(home->onClick.back().action, "home");
    }
}
