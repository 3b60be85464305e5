// The wave spawner: spawn timings, the one-second search, the end of the list (victory or the
// endless loop), and wave data that would crash or hang it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prefkeys.hpp"
#include "enemies/enemywave.hpp"
#include "enemytest.hpp"
#include "flow/endbuttons.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/ads/rateus.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/templates.hpp"

using nlohmann::json;

namespace {

// The last two arguments are the enemies and how many come per second: a count of 3 at rate 2
// gives one every 0.5 s. P1 and P2 must stand in the scene, and "grunt" must be a defined
// template.
json WaveDef(const std::string& name, int count, float rate) {
    return {{"name", name}, {"count", count}, {"rate", rate}, {"spawnPoints", {"P1", "P2"}}, {"Monster", {"grunt"}}};
}

}  // namespace

class WaveSpawner : public EnemyTest {
protected:
    static constexpr float dt = 0.125f;  // exact in binary: frame counts below are exact

    // Advert counts and the rated flag are static, so both are set back before a test reads them.
    // The "Monster" tag on grunt matters: Monsters() and the spawner's search both go by it.
    WaveSpawner() {
        ef::Advertisement::Reset();
        ef::RateUs::alreadyrate = false;
        ef::Templates::Define("grunt", {{"name", "grunt"}, {"tag", "Monster"}});
        ef::Templates::Define("puff", {{"name", "puff"}, {"tag", "puff"}});
    }
    ~WaveSpawner() override { ef::RateUs::alreadyrate = false; }

    // Keys in fields replace these defaults. The victory panel starts hidden, so finding it active
    // proves that the spawner showed it. Returns null when the scene has no Spawner object.
    enemywave* LoadSpawner(const json& fields, bool rateMenuActive = false) {
        json spawner = {{"type", "enemywave"}, {"timeBetweenWaves", 1}, {"levelToSet", 3}, {"spawnanim", "puff"},
                        {"end", "End"}, {"victory", "End/Victory"}, {"ratemenu", "RateMenu"}};
        if (fields.is_object()) spawner.update(fields);
        json scene = {{"objects", json::array({
                          {{"name", "P1"}, {"position", {5, 0, 0}}, {"rotation", {0, 0, 0.5}}},
                          {{"name", "P2"}, {"position", {-5, 0, 0}}, {"rotation", {0, 0, -0.25}}},
                          SoundManagerObject(),
                          {{"name", "End"}, {"active", false}, {"children", json::array({{{"name", "Victory"}, {"active", false}}})}},
                          {{"name", "RateMenu"}, {"active", rateMenuActive}},
                          {{"name", "Spawner"}, {"components", json::array({spawner})}},
                      })}};
        LoadScene(scene.dump());
        ef::GameObject* o = Obj("Spawner");
        return o ? o->Get<enemywave>() : nullptr;
    }
    static int Monsters() { return static_cast<int>(ef::FindAllWithTag("Monster").size()); }
    static void KillAll() {
        for (ef::GameObject* m : ef::FindAllWithTag("Monster")) ef::DestroyNow(m);
    }
    // Counts log lines, not matches: a line holding the text twice adds 1. A prefix such as
    // "Spawning Wave: " counts the starts of waves of every name.
    int Lines(const std::string& text) const {
        int n = 0;
        for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(WaveSpawner, EnemiesAppearOneEveryOverRateThenTheWaveWaits) {
    enemywave* w = LoadSpawner({{"waves", json::array({WaveDef("first", 3, 2)})}});
    ASSERT_TRUE(w);
    std::vector<int> counts(40), states(40), puffs(40);
    for (int f = 1; f < 40; ++f) {
        Step(1, dt);
        counts[f] = Monsters();
        states[f] = static_cast<int>(w->State());
        puffs[f] = static_cast<int>(ef::FindAllWithTag("puff").size());
    }
    // The 1 s countdown runs out in frame 8; the wave starts in frame 9.
    const int F = 9;
    EXPECT_EQ(counts[F - 1], 0);
    EXPECT_EQ(states[F - 1], static_cast<int>(SpawnState::COUNTING));
    // The first enemy comes with the start of the wave. At rate 2 the gap is 0.5 s, or 4 frames,
    // which puts the others at F + 4 and F + 8.
    EXPECT_EQ(counts[F], 1);       // 0 s
    EXPECT_EQ(counts[F + 3], 1);
    EXPECT_EQ(counts[F + 4], 2);   // 0.5 s
    EXPECT_EQ(counts[F + 7], 2);
    EXPECT_EQ(counts[F + 8], 3);   // 1.0 s
    // A gap also follows the last enemy: three gaps of 4 frames put WAITING at F + 12, not at F +
    // 8.
    EXPECT_EQ(states[F + 11], static_cast<int>(SpawnState::SPAWNING));
    EXPECT_EQ(states[F + 12], static_cast<int>(SpawnState::WAITING));  // 1.5 s
    EXPECT_TRUE(log.contains("Spawning Wave: first"));
    // Each enemy and its effect stand at the drawn point, turned as it is.
    for (const char* tag : {"Monster", "puff"})
        for (ef::GameObject* m : ef::FindAllWithTag(tag)) {
            const float x = m->transform().position().x;
            EXPECT_TRUE(x == 5 || x == -5) << tag;
            EXPECT_FLOAT_EQ(m->transform().eulerAngles().z, x == 5 ? 0.5f : -0.25f) << tag;
        }
    EXPECT_EQ(Played("EnemySpawn"), 3);
    EXPECT_EQ(puffs[F + 8], 3);
    // 3 s is 24 frames, so the first effect, made in frame F, is still there at F + 23.
    EXPECT_EQ(puffs[F + 23], 3);
    EXPECT_EQ(puffs[F + 24], 2);  // each effect is kept 3 s
}

TEST_F(WaveSpawner, TheWaveEndsAtTheFirstSearchAfterTheLastEnemyGoes) {
    // Rate 8 makes the gap 1/8 s, a single frame, so WAITING follows right after the spawn.
    // Searches then come a second apart, which is 8 frames: 10 + 8 = 18.
    enemywave* w = LoadSpawner({{"waves", json::array({WaveDef("only", 1, 8)})}});
    // Frame 9 spawns, frame 10 goes WAITING; searches are due at frames 18, 26, 34 ...
    Step(10, dt);
    ASSERT_EQ(w->State(), SpawnState::WAITING);
    Step(9, dt);  // frame 19: the search of frame 18 found the enemy
    // Killed just after a search, the enemy is not missed until the next one, so the wave outlasts
    // it by nearly a full second.
    KillAll();
    Step(6, dt);  // up to frame 25: no search yet
    EXPECT_EQ(w->State(), SpawnState::WAITING);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::LevelPassed(3), 0), 0);
    Step(1, dt);  // frame 26
    EXPECT_EQ(w->State(), SpawnState::COUNTING);
    // 1 - 0.125 = 0.875 has an exact binary form, so a plain comparison holds.
    EXPECT_EQ(w->WaveCountdown(), 1 - dt);  // reset, then this frame's countdown step
    EXPECT_TRUE(log.contains("Wave Completed!"));

    // A list of one wave: that was the victory.
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::LevelPassed(3), 0), 1);
    EXPECT_TRUE(log.contains("Level 3 passed"));
    EXPECT_TRUE(Obj("End")->activeSelf());
    EXPECT_TRUE(Obj("End")->FindChild("Victory")->activeSelf());
    EXPECT_TRUE(endbuttons::end);
    EXPECT_EQ(ef::Advertisement::stats().interstitials, 1);
    EXPECT_EQ(Played("victory"), 1);
}

// Going home after a victory must still find the next level open on the map.
TEST_F(WaveSpawner, VictoryOpensTheNextLevelButNeverLowersLevelAt) {
    // Passing level 3 opens level 4: a levelAt of 0 or 3 rises to 4, while 4 and 6 stay. The
    // endless case leaves levelAt alone, though it still records the level as passed.
    struct Case {
        int levelAt;
        bool endless;
        int after;
    } cases[] = {{0, false, 4}, {3, false, 4}, {4, false, 4}, {6, false, 6}, {0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelAt) + (c.endless ? " endless" : ""));
        // LevelPassed(3) ends at 1 in every case, so a value left over from the case before would
        // satisfy the check by itself.
        ResetGameState();
        ef::Prefs::SetInt(prefkeys::levelAt, c.levelAt);
        LoadSpawner({{"endless", c.endless}, {"waves", json::array({WaveDef("only", 0, 8)})}});
        // A wave of 0 enemies needs no kills: it starts in frame 9 and the next search, at most 8
        // frames later, ends it within these 20.
        Step(20, dt);
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::LevelPassed(3), 0), 1);
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::levelAt, 0), c.after);
    }
}

TEST_F(WaveSpawner, EndlessLoopGrowsOnlyTheLastWave) {
    enemywave* w = LoadSpawner({{"endless", true}, {"timeBetweenWaves", 0.25},
                                {"waves", json::array({WaveDef("a", 1, 4), WaveDef("b", 2, 4)})}});
    std::vector<std::pair<std::string, int>> played;  // wave name, enemies spawned
    int spawningLines = 0;
    // The cap of 2000 frames, 250 s of game time, turns a spawner that hangs into a failed size
    // check.
    for (int f = 0; f < 2000 && played.size() < 6; ++f) {
        Step(1, dt);
        const int now = Lines("Spawning Wave: ");
        // A wave's first enemy appears in the frame of its log line, so the new entry is opened
        // before the enemies are counted. Killing them after the count keeps any from being
        // counted twice.
        if (now > spawningLines) {
            spawningLines = now;
            played.push_back({w->waves[static_cast<std::size_t>(w->NextWave())].name, 0});
        }
        if (!played.empty()) played.back().second += Monsters();
        KillAll();
    }
    ASSERT_EQ(played.size(), 6u);
    played.pop_back();  // the sixth may still be spawning
    // The last wave gains one enemy whenever the list loops: b plays 2, then 3, while a stays at
    // 1.
    const std::vector<std::pair<std::string, int>> want = {{"a", 1}, {"b", 2}, {"a", 1}, {"b", 3}, {"a", 1}};
    EXPECT_EQ(played, want);
    EXPECT_EQ(w->waves[0].count, 1);
    EXPECT_FLOAT_EQ(w->waves[0].rate, 4);
    // The sixth wave, dropped above, began after the second loop, so b stands at 2 + 1 + 1 = 4.
    // Its rate went from 4 to 4.02 over the same two loops.
    EXPECT_EQ(w->waves[1].count, 4);
    EXPECT_FLOAT_EQ(w->waves[1].rate, 4.02f);
    EXPECT_EQ(Lines("ALL WAVES COMPLETE! Looping..."), 2);
    // An endless level is recorded as passed without a victory: the panel, the `end` flag, the
    // advert and the sound all stay out.
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::LevelPassed(3), 0), 1);
    EXPECT_FALSE(endbuttons::end);
    EXPECT_FALSE(Obj("End")->activeSelf());
    EXPECT_EQ(ef::Advertisement::stats().interstitials, 0);
    EXPECT_EQ(Played("victory"), 0);
}

TEST_F(WaveSpawner, AnyObjectTaggedMonsterKeepsTheWaveGoing) {
    enemywave* w = LoadSpawner({{"waves", json::array({WaveDef("empty", 0, 1)})}});
    ef::GameObject* stray = Tagged("Stray", "Monster");
    Step(9, dt);
    ASSERT_EQ(w->State(), SpawnState::WAITING);  // a wave of no enemies is out at once
    Step(40, dt);                                // five searches found the stray
    EXPECT_EQ(w->State(), SpawnState::WAITING);
    ef::DestroyNow(stray);
    // Searches are 8 frames apart, so any 8 frames hold one, whichever frame the stray went in.
    Step(8, dt);  // the next search, at most a second later
    EXPECT_EQ(w->State(), SpawnState::COUNTING);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::LevelPassed(3), 0), 1);
}

TEST_F(WaveSpawner, VictoryOffersTheRateMenuOnlyToBoss2LevelsNotYetRated) {
    struct Case {
        // The menu starts active in each case, so false means that the victory hid it. That
        // happens for a boss2 level already rated; without boss2 the menu stays as the scene had
        // it, even when rated.
        bool boss2, alreadyrate, menuShown;
    } cases[] = {{true, false, true}, {true, true, false}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boss2) + std::to_string(c.alreadyrate));
        ef::RateUs::alreadyrate = c.alreadyrate;
        enemywave* w = LoadSpawner({{"boss2", c.boss2}, {"timeBetweenWaves", 0},
                                    {"waves", json::array({WaveDef("empty", 0, 1)})}},
                                   true);
        Step(12, dt);
        ASSERT_TRUE(endbuttons::end);
        EXPECT_EQ(Obj("RateMenu")->activeSelf(), c.menuShown);
        // `end` is static: left set, it would let the next case pass the ASSERT without a victory.
        endbuttons::end = false;
        (void)w;
    }
}

TEST_F(WaveSpawner, CheckWavesNamesTheLevelAndTheBadWave) {
    ef::GameObject* point = Tagged("Point", "Untagged");
    std::string error;
    ef::TemplateRef grunt = ef::Templates::Get("grunt", error);
    const Wave good{"good", 2, 1, {point}, {grunt}};
    // want holds the exact messages, with indices from 0: a fault in the second wave is reported
    // as waves[1]. The whole lists are compared, so a surplus message fails too.
    struct Case {
        const char* what;
        std::vector<Wave> waves;
        std::vector<std::string> want;
    } cases[] = {
        {"fine", {good, good}, {}},
        {"empty list", {}, {"enemywave of level 3: waves is empty"}},
        {"no points", {good, Wave{"w", 2, 1, {}, {grunt}}}, {"enemywave of level 3: waves[1] \"w\" has no spawnPoints"}},
        {"no monster", {Wave{"w", 2, 1, {point}, {}}}, {"enemywave of level 3: waves[0] \"w\" has no Monster"}},
        {"rate 0", {Wave{"w", 2, 0, {point}, {grunt}}}, {"enemywave of level 3: waves[0] \"w\" has a rate at or below 0"}},
        {"rate -1", {Wave{"w", 2, -1, {point}, {grunt}}}, {"enemywave of level 3: waves[0] \"w\" has a rate at or below 0"}},
        {"missing point", {Wave{"w", 2, 1, {ef::ObjectRef{}}, {grunt}}},
         {"enemywave of level 3: waves[0] \"w\" has no object at spawnPoints[0]"}},
        {"missing template", {Wave{"w", 2, 1, {point}, {ef::TemplateRef{}}}},
         {"enemywave of level 3: waves[0] \"w\" has no template at Monster[0]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(enemywave::CheckWaves(c.waves, 3), c.want);
    }
}

// The loader refuses such data; a spawner given it another way (a template, code) skips it.
struct BadWave {
    const char* name;
    json def;
    // Makes the same fault as def, but in a wave that has already loaded. A plain function pointer
    // is enough because the lambdas capture nothing.
    void (*breakIt)(Wave&);
};
const BadWave kBadWaves[] = {
    {"nopoints", {{"name", "nopoints"}, {"count", 2}, {"rate", 1}, {"spawnPoints", json::array()}, {"Monster", {"grunt"}}},
     [](Wave& w) { w.spawnPoints.clear(); }},
    {"nomonster", {{"name", "nomonster"}, {"count", 2}, {"rate", 1}, {"spawnPoints", {"P1"}}, {"Monster", json::array()}},
     [](Wave& w) { w.Monster.clear(); }},
    {"stuck", {{"name", "stuck"}, {"count", 2}, {"rate", 0}, {"spawnPoints", {"P1"}}, {"Monster", {"grunt"}}},
     [](Wave& w) { w.rate = 0; }},
};

TEST_F(WaveSpawner, ABadWaveIsASceneDataErrorNamingLevelAndWave) {
    for (const BadWave& b : kBadWaves) {
        SCOPED_TRACE(b.name);
        // The cases share the text "scene data error", so a line left from the case before would
        // hide a missing one.
        log.clear();
        json spawner = {{"type", "enemywave"}, {"levelToSet", 3}, {"waves", json::array({b.def})}};
        json scene = {{"objects", json::array({{{"name", "P1"}},
                                               {{"name", "Spawner"}, {"components", json::array({spawner})}}})}};
        EXPECT_FALSE(TryLoadScene(scene.dump()));
        EXPECT_TRUE(log.contains("scene data error", ef::LogLevel::Error));
        EXPECT_TRUE(log.contains("enemywave of level 3: waves[0] \"" + std::string(b.name) + "\"", ef::LogLevel::Error));
    }
}

TEST_F(WaveSpawner, ABadWaveIsLoggedAndSkippedAndTheNextOnePlays) {
    for (const BadWave& b : kBadWaves) {
        SCOPED_TRACE(b.name);
        log.clear();
        // The first wave is loaded intact under the bad wave's name, because the loader would
        // refuse the broken form, and is then broken in memory before its countdown ends.
        enemywave* w = LoadSpawner({{"timeBetweenWaves", 0.5},
                                    {"waves", json::array({WaveDef(b.name, 2, 1), WaveDef("next", 1, 1)})}});
        ASSERT_NE(w, nullptr);
        b.breakIt(w->waves[0]);
        // 5 s cover the 0.5 s countdown, the skip and the next wave. Its one enemy is not killed,
        // so that wave stays unfinished and NextWave() still gives 1.
        Step(40, dt);
        EXPECT_TRUE(log.contains("enemywave of level 3: waves[0] \"" + std::string(b.name) + "\"", ef::LogLevel::Error));
        EXPECT_TRUE(log.contains("wave skipped", ef::LogLevel::Error));
        EXPECT_TRUE(log.contains("Spawning Wave: next"));
        EXPECT_EQ(Monsters(), 1);
        EXPECT_EQ(w->NextWave(), 1);
    }
}

TEST_F(WaveSpawner, AnEmptyListIsReportedOnceAndSpawnsNothing) {
    // The loader refuses an empty list; a spawner that gets one anyway must not crash or hang.
    enemywave* w = LoadSpawner({{"timeBetweenWaves", 0}, {"waves", json::array({WaveDef("only", 1, 1)})}});
    ASSERT_NE(w, nullptr);
    w->waves.clear();
    Step(50, dt);
    // With no countdown, a wave is due in each of the 50 frames, yet the error may be logged just
    // once.
    EXPECT_EQ(log.count(ef::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("enemywave of level 3: waves is empty", ef::LogLevel::Error));
    EXPECT_EQ(w->State(), SpawnState::COUNTING);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::LevelPassed(3), 0), 0);
}

TEST_F(WaveSpawner, AnEndlessLevelKeepsSkippingABadLastWaveWithoutGrowingIt) {
    enemywave* w = LoadSpawner({{"endless", true}, {"timeBetweenWaves", 0.25},
                                {"waves", json::array({WaveDef("a", 1, 4), WaveDef("stuck", 1, 4)})}});
    ASSERT_NE(w, nullptr);
    w->waves[1].rate = 0;
    // Killing the enemies lets wave a end at its next search, so the list keeps looping through
    // these 50 s.
    for (int f = 0; f < 400; ++f) {
        Step(1, dt);
        KillAll();
    }
    EXPECT_GE(Lines("ALL WAVES COMPLETE! Looping..."), 3);
    EXPECT_GE(Lines("wave skipped"), 3);
    EXPECT_EQ(Lines("Spawning Wave: stuck"), 0);
    // Growth at each loop would have raised this count, as it does in the endless test with a good
    // last wave.
    EXPECT_EQ(w->waves[1].count, 1);
    EXPECT_EQ(w->waves[1].rate, 0);
    EXPECT_EQ(w->waves[0].count, 1);  // only the last wave ever grows
}
