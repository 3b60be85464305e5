// Boss summons: the ground warning and the hands beside it, the minion burst (of a boss's
// medium attack and of a summoned burst object), the fish summons, the slash; their counts,
// places, waits and removal times; and boss data that misses what a summon needs.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss2.hpp"
#include "bosses/bossattack.hpp"
#include "bosses/tovimomwave.hpp"
#include "bosses/vexlord5.hpp"
#include "bosses/vexlord6.hpp"
#include "bosstest.hpp"
#include "platform/anim/animator.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"

using nlohmann::json;

namespace {

// The result has no components, so it does nothing by itself. The tag is what CountTagged and Only
// look for after a spawn.
json Marked(const std::string& name, const std::string& tag) {
    return {{"name", name}, {"tag", tag}};
}

// Builds a child at z 0 that a boss field can name, such as "P" in spawnLocations. Passing active
// = false makes a child that starts switched off, as the fish test needs for Arora.
json Point(const std::string& name, float x, float y, bool active = true) {
    return {{"name", name}, {"position", {x, y, 0}}, {"active", active}};
}

/// The fields of base with those of more put over them.
json With(json base, const json& more) {
    // base is a copy, so the caller's json stays as it was. update replaces whole top-level values
    // and does not join lists: an empty spawnLocations in more wipes the one in base.
    base.update(more);
    return base;
}

}  // namespace

class BossSummons : public BossTest {
  protected:
    // A template's name is its tag with a "t" in front: boss fields ask for "tHand", while the
    // counts look for "Hand". GoogleTest builds a new fixture for each test, so this runs before
    // each one.
    BossSummons() {
        for (const char* t : {"warning", "Hand", "MinionA", "MinionB", "Fish", "Puff", "Slash"})
            ef::Templates::Define(std::string("t") + t, Marked(t, t));
    }

    // A count other than one is recorded as a failure but does not stop the test, because ASSERT
    // macros cannot be used in a function that returns a value. With none found the result is
    // null, so callers assert on it before use.
    ef::GameObject* Only(const std::string& tag) {
        auto all = ef::FindAllWithTag(tag);
        EXPECT_EQ(all.size(), 1u) << tag;
        return all.empty() ? nullptr : all.front();
    }
};

// Each wait is checked from both sides, once shortly before the thing is due and once shortly
// after, so an early arrival fails as well as a late one.
TEST_F(BossSummons, GroundWarningUnderThePlayerThenHandsNineToItsRight) {
    stepDt = 0.1f;
    ef::GameObject* boss = SpawnDefined(
        "boss2",
        BossDefinition("Boss2", {{"distance1", 1}, {"warning", "twarning"}, {"yeddin", "tHand"}}));
    ASSERT_TRUE(boss);
    // A turn other than zero shows that both the warning and the hands take the boss's rotation;
    // an unturned spawn would read 0.
    boss->transform().SetEulerAngles({0, 0, 0.5f});
    // The player stands at 3 for the choice and at 5 for the strike. A place taken at the choice
    // would put the warning at 3 and the hands at 12, not at 5 and 14. The player's y of 2 must
    // not show up in either.
    player->transform().SetPosition({3, 0, 0});
    StepSeconds(0.1f);  // chosen
    player->transform().SetPosition({5, 2, 0});
    StepSeconds(0.1f);  // struck: the warning goes where the player is now, on the ground line
    ef::GameObject* warning = Only("warning");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->transform().position(), (ef::Vec3{5, -4, 0}));
    EXPECT_FLOAT_EQ(warning->transform().eulerAngles().z, 0.5f);
    player->transform().SetPosition({-20, 0, 0});  // the hands do not follow the player

    StepSeconds(2.35f);
    EXPECT_EQ(CountTagged("Hand"), 0);
    StepSeconds(0.1f);  // 2.5 s after the strike
    ef::GameObject* hands = Only("Hand");
    ASSERT_TRUE(hands);
    // The x is the warning's 5 plus 9. Hands placed from the player's present spot would be at -20
    // + 9 = -11.
    EXPECT_EQ(hands->transform().position(), (ef::Vec3{14, -4, 0}));
    EXPECT_FLOAT_EQ(hands->transform().eulerAngles().z, 0.5f);
    StepSeconds(0.3f);
    EXPECT_EQ(CountTagged("warning"), 1);
    StepSeconds(0.2f);  // 0.4 s after the hands
    EXPECT_EQ(CountTagged("warning"), 0);
    StepSeconds(3.6f);
    EXPECT_EQ(CountTagged("Hand"), 1);
    StepSeconds(0.2f);  // 4.2 s after they came
    EXPECT_EQ(CountTagged("Hand"), 0);
}

// The burst of a boss's medium attack and the one a summoned object starts when it is created
// draw their count, places and templates the same way.
TEST_F(BossSummons, BurstsSpawnTheirCountHalfASecondApartAtTheirPoints) {
    // The points differ in both x and y, and the source stands at the origin, so a minion's
    // position tells which point it was placed at.
    const json points = json::array({Point("Left", -3, 0), Point("Right", 3, 1)});
    const json burst = {{"objectsToInstantiate", {"tMinionA", "tMinionB"}},
                        {"spawnLocations", {"Left", "Right"}}};
    // The boss needs the player between distance1 and distance2 to pick its medium attack, hence
    // 5. The burst object starts without looking for the player, hence 50. An attackwait of 100
    // keeps a second attack out of the roughly eight seconds watched, which would otherwise add
    // its minions to the count.
    struct Case {
        const char* name;
        json definition;
        float playerX;
    } cases[] = {
        {"medium attack",
         BossDefinition("bossattack",
                        With({{"distance1", 1},
                              {"distance2", 10},
                              {"attackwait", 100},
                              {"monsterhave2attacks", true},
                              {"spawnslaves", true}},
                             burst),
                        points),
         5},
        {"summoned burst",
         {{"name", "Burst"},
          {"components", {With({{"type", "tovimomwave"}}, burst)}},
          {"children", points}},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> counts;
        std::set<std::string> kinds;
        // Fixed seeds make the draws the same in each run. Several are needed because the checks
        // after this loop ask for variety, which a single burst cannot show.
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            ResetGameState();
            ef::Random::Seed(seed);
            player->transform().SetPosition({c.playerX, 0, 0});
            ef::GameObject* source = SpawnDefined(std::string("burst-") + c.name, c.definition);
            ASSERT_TRUE(source);
            int frames = 0;
            // The boss first has to choose and strike, so the first minion's time is found by
            // waiting, not assumed. The limit of 8 steps, 2 seconds in all, ends the loop if
            // nothing comes.
            while (CountTagged("MinionA") + CountTagged("MinionB") == 0 && frames < 8)
                StepSeconds(0.25f), ++frames;
            std::vector<int> seen;  // minions out every 0.5 s from the first
            // Samples fall at 0 to 5.5 s after the first minion. A burst of ten is complete at 4.5
            // s, so the last samples would also catch an eleventh.
            for (int k = 0; k < 12; ++k) {
                seen.push_back(CountTagged("MinionA") + CountTagged("MinionB"));
                StepSeconds(0.5f);
            }
            const int n = seen.back();
            // Neither case sets minCount or maxCount, so this is the range the two components have
            // by default.
            EXPECT_GE(n, 5);
            EXPECT_LE(n, 10);
            // With n = 7 the samples must read 1, 2, 3 and so on to 7, then stay at 7. A pair
            // spawned together or a skipped beat breaks the row.
            for (int k = 0; k < 12; ++k)
                EXPECT_EQ(seen[k], std::min(k + 1, n)) << "at " << k * 0.5 << " s";
            counts.insert(n);
            for (const char* tag : {"MinionA", "MinionB"})
                for (ef::GameObject* m : ef::FindAllWithTag(tag)) {
                    kinds.insert(tag);
                    const ef::Vec3 p = m->transform().position();
                    EXPECT_TRUE(p == (ef::Vec3{-3, 0, 0}) || p == (ef::Vec3{3, 1, 0}))
                        << p.x << "," << p.y;
                    // Minions outlive this pass unless removed, and the next seed's wait for a
                    // first minion relies on a count of zero.
                    ef::DestroyNow(m);
                }
            ef::DestroyNow(source);
        }
        // At least three different counts must turn up over the eight seeds; a fixed count, or one
        // that switches between two values, fails.
        EXPECT_GT(counts.size(), 2u) << "the count is drawn";
        EXPECT_EQ(kinds.size(), 2u) << "the template is drawn";
    }
}

// A summoner by the level's wall has a point beyond it: a minion placed there would fall out of
// the level and its wave would never end. It stands at the wall on the summoner's side instead.
TEST_F(BossSummons, BurstPointsBeyondAWallPlaceTheMinionAtTheWall) {
    // The summoner is at the origin and the wall, 1 wide and centred on x = 2, covers 1.5 to 2.5.
    // Near at -3 is clear of it and must be used unchanged; Beyond at 3 lies on the far side.
    const json points = json::array({Point("Near", -3, 0), Point("Beyond", 3, 1)});
    // Equal ends fix the count at ten, which leaves just the choice of point to chance, and the
    // zero delay shortens the wait.
    const json burst = {{"objectsToInstantiate", {"tMinionA"}},
                        {"spawnLocations", {"Near", "Beyond"}},
                        {"minCount", 10},
                        {"maxCount", 10},
                        {"instantiationDelay", 0}};
    const json wall = {{"name", "Wall"},
                       {"tag", "Wall"},
                       {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 10}}}}}};
    const json minion = {{"name", "MinionA"},
                         {"tag", "MinionA"},
                         {"components", {{{"type", "BoxCollider2D"}, {"size", {0.4, 1}}}}}};
    struct Case {
        const char* name;
        json definition;
    } cases[] = {
        {"medium attack",
         BossDefinition("bossattack",
                        With({{"distance1", 1}, {"distance2", 10}, {"attackwait", 100},
                              {"monsterhave2attacks", true}, {"spawnslaves", true}},
                             burst),
                        points)},
        {"summoned burst",
         {{"name", "Burst"}, {"components", {With({{"type", "tovimomwave"}}, burst)}}, {"children", points}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        ef::Random::Seed(3);
        // This takes the place of the fixture's tag-only tMinionA. The box is needed because its
        // half width sets how far from the wall the minion has to stand.
        ef::Templates::Define("tMinionA", minion);
        player->transform().SetPosition({5, 0, 0});
        // The wall has to be there before the source, since the burst begins by itself once its
        // object exists.
        ef::GameObject* blocker = SpawnDefined("wall", wall, {2, 0, 0});
        ef::GameObject* source = SpawnDefined(std::string("walled-") + c.name, c.definition);
        ASSERT_TRUE(blocker && source);
        for (int k = 0; k < 40 && CountTagged("MinionA") < 10; ++k) StepSeconds(0.25f);
        ASSERT_EQ(CountTagged("MinionA"), 10);
        // Ten minions fold into the distinct x values they stand at. Two values mean that both
        // points were drawn; without that, the wall check could pass with minions from Near alone.
        std::set<float> xs;
        for (ef::GameObject* m : ef::FindAllWithTag("MinionA")) {
            xs.insert(m->transform().position().x);
            ef::DestroyNow(m);
        }
        // The wall's left face is at 1.5 and the minion's box half a width of 0.2.
        for (float x : xs) EXPECT_TRUE(x == -3 || std::abs(x - 1.3f) < 1e-4f) << x;
        EXPECT_EQ(xs.size(), 2u) << "both points were drawn";
        ef::DestroyNow(source);
        ef::DestroyNow(blocker);
    }
}

// The sets are compared whole: for 1..2 both counts must appear and nothing else may, which shows
// that maxCount itself can be drawn. A range of 0..0 is allowed and spawns nothing. In the first
// case the range is ordinary and spawnslaves alone holds the burst back.
TEST_F(BossSummons, MinionBurstNeedsSpawnslavesAndItsCountTakesBothEnds) {
    struct Case {
        bool spawnslaves;
        int minCount, maxCount;
        std::set<int> spawned;  ///< the counts seen over eight seeds
    } cases[] = {{false, 5, 10, {0}}, {true, 3, 3, {3}}, {true, 0, 0, {0}}, {true, 1, 2, {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minCount) + ".." + std::to_string(c.maxCount));
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            ResetGameState();
            ef::Random::Seed(seed);
            player->transform().SetPosition({5, 0, 0});
            ef::GameObject* boss =
                SpawnDefined("burst-range", BossDefinition("bossattack",
                                                           {{"distance1", 1},
                                                            {"distance2", 10},
                                                            {"attackwait", 100},
                                                            {"monsterhave2attacks", true},
                                                            {"spawnslaves", c.spawnslaves},
                                                            {"minCount", c.minCount},
                                                            {"maxCount", c.maxCount},
                                                            {"objectsToInstantiate", {"tMinionA"}},
                                                            {"spawnLocations", {"P"}}},
                                                           json::array({Point("P", 0, 0)})));
            ASSERT_TRUE(boss);
            // Long enough for the largest range here: ten minions half a second apart need 4.5 s
            // after the first.
            StepSeconds(8);
            seen.insert(CountTagged("MinionA"));
            for (ef::GameObject* m : ef::FindAllWithTag("MinionA")) ef::DestroyNow(m);
            ef::DestroyNow(boss);
        }
        EXPECT_EQ(seen, c.spawned);
    }
}

// With a count of 3 the fish are due 1, 5 and 9 s after the strike, and each puff goes 3 s after
// its fish came: the first is there at 3.75 s and gone at 4.
TEST_F(BossSummons, FishComeFourSecondsApartWhileTheBossGoesOnChoosing) {
    ef::GameObject* boss = SpawnDefined(
        "fishboss",
        BossDefinition("vexlord5",
                       {{"distance2", 2},
                        {"distance3", 4},
                        {"distance4", 8},
                        {"attackwait", 1},
                        {"count", 3},
                        {"spawnanim", "tPuff"},
                        {"monsterfish", "tFish"},
                        {"sp", "FishPoint"},
                        {"spawnfishmonster9arora", "Arora"}},
                       json::array({Point("FishPoint", 2, 1), Point("Arora", 0, 3, false)})));
    ASSERT_TRUE(boss);
    ef::GameObject* arora = boss->FindChild("Arora");
    auto* anime = boss->Get<ef::Animator>();
    // At 6 the player is between distance3 and distance4, which picks the fish summons. The later
    // move to 3, between distance2 and distance3, picks the medium attack, so new attacks run
    // while the summons is still waiting.
    player->transform().SetPosition({6, 0, 0});
    StepSeconds(0.5f);  // chosen at 0.25 s, struck at 0.5 s: the summons begin
    EXPECT_EQ(anime->currentState(), "attack2");
    EXPECT_TRUE(arora->activeSelf());
    player->transform().SetPosition({3, 0, 0});  // the medium attack from now on, every second

    struct At {
        float t;  ///< seconds since the strike
        int fish, puffs;
    } timeline[] = {{0.75f, 0, 0}, {1.0f, 1, 1}, {3.75f, 1, 1}, {4.0f, 1, 0},
                    {5.0f, 2, 1},  {9.0f, 3, 1}, {12.0f, 3, 0}, {18.75f, 3, 0}};
    float now = 0;
    for (const At& a : timeline) {
        // Steps just the difference to the row before, so the times must be in rising order.
        StepSeconds(a.t - now);
        now = a.t;
        SCOPED_TRACE(a.t);
        EXPECT_EQ(CountTagged("Fish"), a.fish);
        EXPECT_EQ(CountTagged("Puff"), a.puffs);
        EXPECT_TRUE(arora->activeSelf());
        EXPECT_FALSE(anime->GetBool("spwnfish"));
    }
    for (ef::GameObject* f : ef::FindAllWithTag("Fish"))
        EXPECT_EQ(f->transform().position(), (ef::Vec3{2, 1, 0}));
    StepSeconds(0.25f);  // 19 s: 1 + 3 x 4 + 6
    EXPECT_FALSE(arora->activeSelf());
    // The animator flag stays false for the whole summons and turns true as Arora is switched off,
    // so both mark the end and not the last fish.
    EXPECT_TRUE(anime->GetBool("spwnfish"));
    EXPECT_EQ(CountTagged("Fish"), 3) << "the medium attacks summoned nothing";
}

TEST_F(BossSummons, SlashComesAtItsPointAfterAThirdOfASecondForTwoAndAHalf) {
    ef::GameObject* boss = SpawnDefined(
        "slashboss",
        BossDefinition("vexlord6",
                       {{"distance2", 1}, {"slash", "tSlash"}, {"slashT", "SlashPoint"}},
                       json::array({Point("SlashPoint", 4, 2)})));
    ASSERT_TRUE(boss);
    boss->transform().SetEulerAngles({0, 0, 0.25f});
    player->transform().SetPosition({50, 0, 0});
    StepSeconds(0.25f);
    // The slash is started by calling the action by name, so its times count from here and not
    // from a choice the boss makes.
    ASSERT_TRUE(boss->Get<vexlord6>()->CallAction("zarvikslash"));
    EXPECT_EQ(LogLines("slaash"), 1);
    StepSeconds(0.25f);
    // A third of a second falls between two quarter-second checks: nothing at 0.25 s, the slash at
    // 0.5 s. Its 2.5 s then end at 3 s, so it is still there at 2.75.
    EXPECT_EQ(CountTagged("Slash"), 0);
    StepSeconds(0.25f);
    ef::GameObject* slash = Only("Slash");
    ASSERT_TRUE(slash);
    // The point is a child of a turned boss, so its place in the world is not simply 4, 2 and is
    // read from the child.
    EXPECT_EQ(slash->transform().position(), boss->FindChild("SlashPoint")->transform().position());
    EXPECT_FLOAT_EQ(slash->transform().eulerAngles().z, 0.25f);
    StepSeconds(2.25f);
    EXPECT_EQ(CountTagged("Slash"), 1);
    StepSeconds(0.25f);
    EXPECT_EQ(CountTagged("Slash"), 0);
}

TEST_F(BossSummons, SummonsStopWithTheBoss) {
    player->transform().SetPosition({5, 0, 0});
    ef::GameObject* boss =
        SpawnDefined("stopped", BossDefinition("bossattack",
                                               {{"distance1", 1},
                                                {"distance2", 10},
                                                {"attackwait", 100},
                                                {"monsterhave2attacks", true},
                                                {"spawnslaves", true},
                                                {"minCount", 8},
                                                {"maxCount", 8},
                                                {"objectsToInstantiate", {"tMinionA"}},
                                                {"spawnLocations", {"P"}}},
                                               json::array({Point("P", 0, 0)})));
    ASSERT_TRUE(boss);
    // Eight minions at half-second steps need 3.5 s, so after one second the burst is under way
    // but unfinished. The five seconds after the boss is destroyed would be enough for the rest to
    // come. Those already out must stay.
    StepSeconds(1.0f);
    const int before = CountTagged("MinionA");
    EXPECT_GT(before, 0);
    ef::Destroy(boss);
    StepSeconds(5);
    EXPECT_EQ(CountTagged("MinionA"), before);
}

// A boss or burst that misses what its summon needs is a scene-data error naming the file, the
// object and the field, for templates as for scenes.
TEST_F(BossSummons, MissingSummonReferencesAreSceneDataErrors) {
    // A complete set of burst fields; the cases below spoil one part of it at a time, so the
    // message can come from that part alone.
    const json slaves = {
        {"spawnslaves", true}, {"objectsToInstantiate", {"tMinionA"}}, {"spawnLocations", {"P"}}};
    struct Case {
        const char* type;
        json fields;
        const char* message;
    } cases[] = {
        {"Boss2", {{"yeddin", "tHand"}}, "Boss2: warning: needs a template"},
        {"Boss2", {{"warning", "twarning"}}, "Boss2: yeddin: needs a template"},
        {"bossattack", With(slaves, {{"objectsToInstantiate", json::array()}}),
         "bossattack: objectsToInstantiate is empty"},
        {"bossattack", With(slaves, {{"spawnLocations", json::array()}}),
         "bossattack: spawnLocations is empty"},
        {"bossattack", With(slaves, {{"minCount", 4}, {"maxCount", 3}}),
         "bossattack: minCount 4 is above maxCount 3"},
        {"tovimomwave", json::object(), "tovimomwave: objectsToInstantiate is empty"},
        {"vexlord5", {{"monsterfish", "tFish"}}, "vexlord5: sp: needs a spawn point"},
        {"vexlord5", {{"sp", "P"}}, "vexlord5: monsterfish: needs a template"},
        {"vexlord6", {{"slash", "tSlash"}}, "vexlord6: slashT: needs a point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without this an error left by an earlier case could satisfy the check.
        log.clear();
        // The point P exists in each case, so a boss with sp set to "P" gets past that field and
        // is refused for its missing monsterfish.
        EXPECT_FALSE(
            SpawnDefined("bad", BossDefinition(c.type, c.fields, json::array({Point("P", 0, 0)}))));
        EXPECT_TRUE(log.contains(std::string("templates/bad.json: Boss: ") + c.message,
                                 ef::LogLevel::Error));
    }
    // Without its burst the boss needs no burst data.
    EXPECT_TRUE(SpawnDefined("fine", BossDefinition("bossattack", {{"spawnslaves", false}})));

    // The same check guards scene loading: Boss2 without yeddin makes the whole load fail, not
    // just that object.
    const json scene = {{"objects", {BossDefinition("Boss2", {{"warning", "twarning"}})}}};
    EXPECT_FALSE(TryLoadScene(scene.dump(), "bossscene"));
}

// Objects made in code skip the data check: their summons then report and do nothing.
TEST_F(BossSummons, SummonWithoutItsReferencesLogsAnErrorAndSpawnsNothing) {
    // At 5 the player is beyond the first boss's distance1, between 1 and 10 for the second and
    // between 4 and 8 for the third, so each one reaches its summons and has to report.
    player->transform().SetPosition({5, 0, 0});
    auto* hands = engine.world().CreateObject("Boss2")->AddComponent<Boss2>();
    hands->distance1 = 1;
    auto* slaves = engine.world().CreateObject("Slaves")->AddComponent<bossattack>();
    slaves->distance1 = 1, slaves->distance2 = 10, slaves->monsterhave2attacks = true,
    slaves->spawnslaves = true;
    slaves->attackwait = 100;
    auto* fish = engine.world().CreateObject("Fish")->AddComponent<vexlord5>();
    fish->distance3 = 4, fish->distance4 = 8, fish->count = 2, fish->attackwait = 100;
    engine.world().CreateObject("Burst")->AddComponent<tovimomwave>();
    StepSeconds(2);
    // One line each is expected, so the report must not repeat every frame. With both lists empty
    // the burst names spawnLocations here, while the data check above names objectsToInstantiate.
    for (const char* line : {"Boss2: warning: needs a template; ground warning skipped",
                             "bossattack: objectsToInstantiate is empty; burst skipped",
                             "vexlord5: sp: needs a spawn point; fish summons skipped",
                             "tovimomwave: spawnLocations is empty; burst skipped"})
        EXPECT_EQ(LogLines(line), 1) << line;
    // The failed summons leaves its boss in the world.
    EXPECT_TRUE(engine.world().Find("Boss2"));
}
