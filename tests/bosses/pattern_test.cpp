// Boss attack patterns: which attack each band chooses and which clip the strike plays, at and
// around every band edge; what is cleared when no band holds; the one-frame delay between
// choosing and striking; cooldowns counted from the choice, the cooldown that bosses of the
// shared kind share, and the choice the last of them takes with it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bosses/boss1.hpp"
#include "bosses/bossattack.hpp"
#include "bosses/drevok.hpp"
#include "bosses/vexlord3.hpp"
#include "bosses/vexlord6.hpp"
#include "bosstest.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemyfollowplayer.hpp"
#include "enemies/monsterattackzone.hpp"
#include "platform/anim/animator.hpp"
#include "platform/templates.hpp"

namespace {

using nlohmann::json;

/// Templates the summoning patterns need to be valid data; the table only looks at choices.
json SummonFields(const std::string& type) {
    if (type == "Boss2") return {{"warning", "tablewarning"}, {"yeddin", "tablehands"}};
    if (type == "vexlord5") return {{"monsterfish", "tablehands"}, {"sp", "Point"}};
    if (type == "vexlord6") return {{"slash", "tablehands"}, {"slashT", "Point"}};
    return json::object();
}

struct Band {
    float d;
    const char* state;  ///< clip the strike plays; nullptr when nothing is chosen
    const char* log;    ///< line written on the choice or the strike; nullptr for none
};

struct Pattern {
    const char* type;
    json fields;
    std::vector<Band> bands;
    bool bonus = false;  ///< vexlord3's bonus mode is on
    bool arms = true;    ///< a strike arms the hit zones
};

}  // namespace

class BossPatterns : public BossTest {
  protected:
    BossPatterns() {
        ef::Templates::Define("tablewarning", {{"name", "Warning"}, {"tag", "warning"}});
        ef::Templates::Define("tablehands", {{"name", "Hands"}});
    }

    /// A fresh boss of the pattern at the origin, started, with the player at distance d above.
    /// The pattern's boss with the summon references it needs and a child "Point".
    static json Definition(const Pattern& p) {
        json fields = p.fields;
        fields.update(SummonFields(p.type));
        return BossDefinition(p.type, fields, json::array({{{"name", "Point"}}}));
    }

    BossPattern* Boss(const Pattern& p, float d) {
        ef::GameObject* o = SpawnDefined(std::string("boss-") + p.type, Definition(p));
        if (!o) return nullptr;
        player->transform().SetPosition({0, d, 5});  // height counts, z does not
        auto* pattern = o->Get<BossPattern>();
        pattern->Start();
        pattern->anime->Play("idle");
        return pattern;
    }
};

TEST_F(BossPatterns, EachBandChoosesItsAttackAndTheNextStrikePlaysItsClip) {
    // The edges of the vexlords, who measure from far to near.
    const json four = {
        {"distance1", 2}, {"distance2", 4}, {"distance3", 6}, {"distance4", 8}, {"attackwait", 1}};
    const std::vector<Pattern> patterns = {
        {"Boss1",
         {{"distance1", 2}, {"distance2", 4}, {"distance3", 6}},
         {{0, "attack3", "d1"},
          {2, "attack3", "d1"},
          {2.01f, "attack1", "d2d1"},
          {4, "attack1", "d2d1"},
          {4.01f, "attack2", "d3d2"},
          {6, "attack2", "d3d2"},
          {6.01f, nullptr, nullptr},
          {60, nullptr, nullptr}}},
        {"Boss2",
         {{"distance1", 5}},
         {{0, "boss2attack1", "attack1"},
          {4.99f, "boss2attack1", "attack1"},
          {5, nullptr, nullptr},
          {5.01f, "boss2attack2", "attack2"},
          {500, "boss2attack2", "attack2"}}},
        {"bossattack",
         {{"distance1", 2.5},
          {"distance2", 4},
          {"distance3", 6},
          {"attackwait", 1},
          {"monsterhave2attacks", true},
          {"monsterhave3attacks", true}},
         {{0, "attack1", "1"},
          {2.49f, "attack1", "1"},
          {2.5f, nullptr, nullptr},
          {2.51f, "attack2", "2"},
          {4, nullptr, nullptr},
          {5.99f, "attack3", "3"},
          {6, nullptr, nullptr},
          {7, nullptr, nullptr}}},
        {"bossattack",
         {{"distance1", 2.5}, {"distance2", 4}, {"distance3", 6}, {"attackwait", 1}},
         {{1, "attack1", "1"}, {3, nullptr, nullptr}, {5, nullptr, nullptr}}},
        {"drevok",
         {{"distance1", 2},
          {"distance2", 4},
          {"distance3", 6},
          {"distance4", 8},
          {"distance5", 10},
          {"attackwait", 1}},
         {{0, "attack1", nullptr},
          {1.99f, "attack1", nullptr},
          {2, nullptr, nullptr},
          {2.01f, "attack2", nullptr},
          {4, nullptr, nullptr},
          {5, "attack3", nullptr},
          {7, "attack4", nullptr},
          {8, nullptr, nullptr},
          {9.99f, "attack5", nullptr},
          {10, nullptr, nullptr},
          {11, nullptr, nullptr}}},
        {"vexlord3",
         four,
         {{1, nullptr, nullptr},
          {2, nullptr, nullptr},
          {2.01f, "attack1", "small range"},
          {4, nullptr, nullptr},
          {5, "attack3", "medium range"},
          {6, nullptr, nullptr},
          {7.99f, "attack2", "big range"},
          {8, nullptr, nullptr},
          {9, nullptr, nullptr}}},
        {"vexlord3",
         four,
         {{1, nullptr, nullptr},
          {3, "attack4", "bonus small range"},
          {5, "attack5", "bonus medium range"},
          {7, "attack6", "bonus big range"},
          {8, nullptr, nullptr}},
         true,
         false},
        // vexlord1 has its own bonus flag, which nothing raises: vexlord3's changes nothing.
        {"vexlord1",
         four,
         {{1, nullptr, nullptr},
          {3, "attack1", "small range"},
          {5, "attack3", "medium range"},
          {7, "attack2", "big range"},
          {8, nullptr, nullptr}},
         true},
        {"vexlord5",
         four,
         {{1, nullptr, nullptr},
          {3, nullptr, nullptr},
          {4, nullptr, nullptr},
          {4.01f, "attack1", nullptr},
          {6, nullptr, nullptr},
          {7.99f, "attack2", nullptr},
          {8, nullptr, nullptr}}},
        {"vexlord6",
         {{"distance2", 4}, {"distance3", 6}, {"distance4", 8}, {"attackwait", 1}, {"bro", true}},
         {{0, "attack1", nullptr},
          {3.99f, "attack1", nullptr},
          {4, nullptr, nullptr},
          {5, "attack2", nullptr},
          {6, nullptr, nullptr},
          {7, "attack3", nullptr},
          {8, nullptr, nullptr}}},
        {"vexlord6",
         {{"distance2", 4},
          {"distance3", 6},
          {"distance4", 8},
          {"attackwait", 1},
          {"bro", true},
          {"sis", true}},
         {{0, "attack4", nullptr},
          {5, "attack5", nullptr},
          {7, "attack3", nullptr},
          {9, nullptr, nullptr}}},
    };
    for (const Pattern& p : patterns) {
        for (const Band& b : p.bands) {
            SCOPED_TRACE(std::string(p.type) + " " + p.fields.dump() + " at d " +
                         std::to_string(b.d));
            ResetGameState();
            vexlord3::bonussuperattack = p.bonus;
            BossPattern* boss = Boss(p, b.d);
            ASSERT_TRUE(boss);
            log.clear();
            Enemy::canattack = true;

            boss->detectdinstance();
            EXPECT_EQ(boss->anime->currentState(), "idle")
                << "nothing is played in the frame of the choice";
            boss->Attack();
            EXPECT_EQ(boss->anime->currentState(), b.state ? b.state : "idle");
            EXPECT_EQ(monsterattackzone::dammageplayer, b.state != nullptr && p.arms);
            EXPECT_EQ(Enemy::canattack, b.state != nullptr)
                << "cleared only when there is nothing to strike";
            if (b.log) {
                EXPECT_EQ(LogLines(b.log), 1);
            }
            // The strike cleared its flag: nothing is played again while the cooldown runs.
            boss->anime->Play("idle");
            boss->Attack();
            boss->detectdinstance();
            boss->Attack();
            EXPECT_EQ(boss->anime->currentState(), "idle");
            ef::DestroyNow(&boss->gameObject());
        }
    }
}

TEST_F(BossPatterns, WhatIsClearedWhenNoBandHolds) {
    struct Case {
        Pattern pattern;
        std::function<std::vector<bool*>(BossPattern*)> flags;
        std::vector<bool> after;  ///< the flags after a detection with the cooldown running
    };
    const Case cases[] = {
        {{"Boss1", {{"distance1", 2}, {"distance2", 4}, {"distance3", 6}}, {}},
         [](BossPattern* b) {
             auto* o = static_cast<Boss1*>(b);
             return std::vector<bool*>{&o->attack1, &o->attack2, &o->attack3};
         },
         {false, false, false}},
        {{"drevok", {{"distance1", 2}, {"distance5", 10}}, {}},
         [](BossPattern* b) {
             auto* o = static_cast<drevok*>(b);
             return std::vector<bool*>{&o->attack1, &o->attack2, &o->attack3, &o->attack4,
                                       &o->attack5};
         },
         {false, true, true, true, true}},
        {{"bossattack", {{"distance1", 2}}, {}},
         [](BossPattern*) {
             return std::vector<bool*>{&bossattack::attack1, &bossattack::attack2,
                                       &bossattack::attack3};
         },
         {false, true, true}},
        {{"vexlord6", {{"distance2", 4}}, {}},
         [](BossPattern* b) {
             auto* o = static_cast<vexlord6*>(b);
             return std::vector<bool*>{&o->attack1, &o->attack2, &o->attack3};
         },
         {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.type);
        ResetGameState();
        BossPattern* boss = Boss(c.pattern, 1);  // inside the first band: only the wait stops it
        ASSERT_TRUE(boss);
        std::vector<bool*> flags = c.flags(boss);
        for (bool* f : flags) *f = true;
        boss->detectdinstance();  // cooldown off: a band holds, the flags stay
        for (bool* f : flags) EXPECT_TRUE(*f);
        boss->detectdinstance();  // the cooldown of that choice now runs
        for (std::size_t i = 0; i < flags.size(); ++i)
            EXPECT_EQ(*flags[i], c.after[i]) << "flag " << i + 1;
        ef::DestroyNow(&boss->gameObject());
    }
}

// Frames of 0.25 s: a cooldown of c seconds started in frame f ends in the routine step of
// frame f + c / 0.25, so the next choice comes one frame later.
TEST_F(BossPatterns, StrikeComesOneFrameAfterTheChoiceAndTheCooldownCountsFromTheChoice) {
    struct Case {
        Pattern pattern;
        float d;
        std::vector<int> chosen;  ///< frames whose detection chooses an attack
    } cases[] = {
        {{"Boss1", {{"distance1", 2}, {"distance2", 4}, {"distance3", 6}}, {}}, 1, {1, 14, 27, 40}},
        {{"Boss2", {{"distance1", 5}}, {}}, 1, {1, 32}},
        {{"drevok", {{"distance1", 2}, {"distance2", 4}, {"attackwait", 2}}, {}},
         3,
         {1, 10, 19, 28, 37}},
        // vexlord6 with neither clip set chooses and cools down the same, but never plays a clip.
        {{"vexlord6", {{"distance2", 4}, {"attackwait", 2}}, {}}, 1, {1, 10, 19, 28, 37}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.type);
        ResetGameState();
        ef::GameObject* o =
            SpawnDefined(std::string("timed-") + c.pattern.type, Definition(c.pattern));
        ASSERT_TRUE(o);
        player->transform().SetPosition({c.d, 0, 0});
        auto* anime = o->Get<ef::Animator>();
        const bool silent = std::string(c.pattern.type) == "vexlord6";
        std::vector<int> struck;
        for (int frame = 1; frame <= 40; ++frame) {
            Enemy::canattack = true;
            StepSeconds(0.25f);
            // The animator runs before the pattern: a clip played this frame is still at time 0.
            if (anime->currentState() != "idle" && anime->stateTime() == 0) struck.push_back(frame);
            if (silent)
                EXPECT_TRUE(Enemy::canattack) << "a silent pattern leaves the shared flag alone";
            else
                EXPECT_EQ(Enemy::canattack, !struck.empty() && struck.back() == frame) << frame;
        }
        std::vector<int> expected;
        if (!silent)
            for (int f : c.chosen)
                if (f + 1 <= 40) expected.push_back(f + 1);
        EXPECT_EQ(struck, expected);
        ef::DestroyNow(o);
    }
}

// Two bosses of the shared kind make one choice per cooldown between them: the first to find
// a band chooses, the other strikes that choice in the same frame, and neither chooses again
// until the one cooldown ends.
TEST_F(BossPatterns, BossesOfTheSharedKindShareOneChoiceAndOneCooldown) {
    const json fields = {{"distance1", 3}, {"attackwait", 1}};
    ef::GameObject* a = SpawnDefined("shared-a", BossDefinition("bossattack", fields));
    ef::GameObject* b = SpawnDefined("shared-b", BossDefinition("bossattack", fields), {1, 0, 0});
    ASSERT_TRUE(a && b);
    player->transform().SetPosition({2, 0, 0});
    int strikes = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        StepSeconds(0.25f);
        for (ef::GameObject* o : {a, b}) {
            auto* anime = o->Get<ef::Animator>();
            if (anime->currentState() == "attack1" && anime->stateTime() == 0) ++strikes;
        }
    }
    // 5 s with a 1 s cooldown: a choice in frames 1, 6, 11, 16, each struck once.
    EXPECT_EQ(strikes, 4);
    EXPECT_FALSE(bossattack::attack1);
}

// A boss of the shared kind that goes while its choice waits (a long-range attack it never got
// to play) must not leave every ordinary enemy standing still: the last of them clears it,
// and until then the choice stays for the others to strike.
TEST_F(BossPatterns, TheLastBossOfTheSharedKindTakesItsPendingChoiceWithIt) {
    const json fields = {{"distance1", 3}, {"attackwait", 1}};
    ef::GameObject* a = SpawnDefined("pending-a", BossDefinition("bossattack", fields), {40, 0, 0});
    ef::GameObject* b = SpawnDefined("pending-b", BossDefinition("bossattack", fields), {41, 0, 0});
    ef::GameObject* chaser = SpawnDefined(
        "pending-chaser",
        {{"name", "chaser"},
         {"components",
          json::array({{{"type", "enemyfollowplayer"},
                        {"normalmonster", true},
                        {"minspeed", 1},
                        {"maxspeed", 1},
                        {"distance", 0.5}}})}},
        {5, 0, 0});
    ASSERT_TRUE(a && b && chaser);
    StepSeconds(0.1f);
    const float before = chaser->transform().position().x;
    bossattack::attack3 = true;  // chosen, and the bosses go before the strike
    ef::DestroyNow(a);
    EXPECT_TRUE(bossattack::attack3) << "another boss of the kind may still strike it";
    ef::DestroyNow(b);
    EXPECT_FALSE(bossattack::attack1 || bossattack::attack2 || bossattack::attack3);
    StepSeconds(0.5f);
    EXPECT_LT(chaser->transform().position().x, before) << "the chaser walks again";
}
