/*
 * Runs the level's waves as a state machine driven by the per-frame update and one spawning
 * routine. COUNTING runs the countdown down, SPAWNING lasts while the routine puts enemies out,
 * and WAITING polls for survivors until the completion step resets the countdown. The index kept
 * is that of the wave before the one in play, so it starts at -1 and code here adds 1 to reach the
 * current wave. Wave data goes through the same check at load and again just before each wave
 * starts.
 */
#include "enemies/enemywave.hpp"

#include "audio/soundmanager.hpp"
#include "core/prefkeys.hpp"
#include "flow/endbuttons.hpp"
#include "flow/flowsteps.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/ads/rateus.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"

void enemywave::Describe(ef::Describer& d) {
    d.field("waves", waves);
    d.field("endless", endless);
    d.field("timeBetweenWaves", timeBetweenWaves);
    d.field("levelToSet", levelToSet);
    d.field("spawnanim", spawnanim);
    d.field("end", end);
    d.field("victory", victory);
    d.field("boss2", boss2);
    d.field("ratemenu", ratemenu);
}

// Collects every problem of the wave instead of stopping at the first, so one failed load reports
// them all. The spawner relies on an empty result: it draws from both lists and divides by the
// rate without checking those again.
std::vector<std::string> enemywave::CheckWave(const Wave& wave, int i, int levelToSet) {
    std::vector<std::string> out;
    const std::string where = "enemywave of level " + std::to_string(levelToSet) + ": waves[" +
                              std::to_string(i) + "] \"" + wave.name + "\" ";
    if (wave.spawnPoints.empty()) out.push_back(where + "has no spawnPoints");
    for (std::size_t k = 0; k < wave.spawnPoints.size(); ++k)
        if (!wave.spawnPoints[k])
            out.push_back(where + "has no object at spawnPoints[" + std::to_string(k) + "]");
    if (wave.Monster.empty()) out.push_back(where + "has no Monster");
    for (std::size_t k = 0; k < wave.Monster.size(); ++k)
        if (!wave.Monster[k])
            out.push_back(where + "has no template at Monster[" + std::to_string(k) + "]");
    // Written so that a NaN rate is caught too: it would never end its wait.
    if (!(wave.rate > 0)) out.push_back(where + "has a rate at or below 0");
    return out;
}

std::vector<std::string> enemywave::CheckWaves(const std::vector<Wave>& waves, int levelToSet) {
    if (waves.empty())
        return {"enemywave of level " + std::to_string(levelToSet) + ": waves is empty"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        auto more = CheckWave(waves[i], static_cast<int>(i), levelToSet);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

void enemywave::CheckData(std::vector<std::string>& problems) const {
    auto more = Validate();
    problems.insert(problems.end(), more.begin(), more.end());
}

void enemywave::Start() {
    waveCountdown = timeBetweenWaves;
    // Taking the first entry is valid here because an empty list yields exactly one problem.
    if (waves.empty()) ef::Log::Error(CheckWaves(waves, levelToSet).front());
}

void enemywave::Update() {
    if (waves.empty()) return;
    if (state == SpawnState::WAITING) {
        // Returning here keeps the old countdown, at or below 0, from starting another wave while
        // enemies remain.
        if (EnemyIsAlive()) return;
        WaveCompleted(waves[static_cast<std::size_t>(nextWave + 1)]);
    }
    if (waveCountdown <= 0) {
        // The countdown stays at or below 0 while the routine spawns, so without this test each
        // frame would start the same wave again.
        if (state == SpawnState::SPAWNING) return;
        const int i = nextWave + 1;
        std::vector<std::string> problems =
            CheckWave(waves[static_cast<std::size_t>(i)], i, levelToSet);
        if (problems.empty()) {
            StartRoutine(SpawnWave(i));
            return;
        }
        // Played as a wave without enemies, so the level goes on instead of crashing or hanging.
        for (const std::string& p : problems) ef::Log::Error(p + "; wave skipped");
        state = SpawnState::WAITING;
    } else {
        waveCountdown -= ef::Time::deltaTime();
    }
}

// The pause also follows the last enemy: with count 3 and rate 0.5, enemies come at about 0, 2 and
// 4 s, and WAITING begins at about 6 s. A count of 0 goes straight to WAITING.
ef::Routine enemywave::SpawnWave(int i) {
    ef::Log::Info("Spawning Wave: " + waves[static_cast<std::size_t>(i)].name);
    state = SpawnState::SPAWNING;
    const int count = waves[static_cast<std::size_t>(i)].count;
    for (int k = 0; k < count; ++k) {
        SpawnEnemy(waves[static_cast<std::size_t>(i)]);
        co_await ef::WaitForSeconds{1.0f / waves[static_cast<std::size_t>(i)].rate};
    }
    state = SpawnState::WAITING;
}

void enemywave::SpawnEnemy(const Wave& wave) {
    const ef::ObjectRef& point = wave.spawnPoints[static_cast<std::size_t>(
        ef::Random::Range(0, static_cast<int>(wave.spawnPoints.size())))];
    // The wave was checked only before its first enemy, so a point may have been destroyed since.
    // That enemy is left out, yet still uses up one of the count.
    if (!point)
        return ef::Log::Error("enemywave: a spawn point of wave \"" + wave.name + "\" is gone");
    const ef::Vec3 at = point->transform().position(), rot = point->transform().eulerAngles();
    spawnanimobject = spawnanim ? ef::Spawn(spawnanim, at, rot) : nullptr;
    soundmanager::PlaySound("EnemySpawn", at);
    const ef::TemplateRef& monster = wave.Monster[static_cast<std::size_t>(
        ef::Random::Range(0, static_cast<int>(wave.Monster.size())))];
    ef::Spawn(monster, at, rot);
    if (spawnanimobject) ef::Destroy(spawnanimobject.get(), 3.0f);
}

// Answers true between searches without looking, so a cleared field is noticed up to about a
// second late. The timer advances only while this is called, that is, in WAITING.
bool enemywave::EnemyIsAlive() {
    searchCountdown -= ef::Time::deltaTime();
    if (searchCountdown > 0) return true;
    searchCountdown = 1;
    return ef::FindWithTag("Monster") != nullptr;
}

void enemywave::WaveCompleted(Wave& wave) {
    ef::Log::Info("Wave Completed!");
    state = SpawnState::COUNTING;
    waveCountdown = timeBetweenWaves;
    // With three waves, an index of -1 or 0 moves on, while 1 means the third wave was just beaten
    // and falls through to the ending.
    if (nextWave + 2 <= static_cast<int>(waves.size()) - 1) {
        ++nextWave;
        return;
    }
    ef::Log::Info("ALL WAVES COMPLETE! Looping...");
    // Runs for endless levels too, on each completed loop.
    ef::Prefs::SetInt(prefkeys::LevelPassed(levelToSet), 1);
    ef::Log::Info("Level " + std::to_string(levelToSet) + " passed");
    // A won level's successor opens on the map also when the player goes home instead of next.
    if (!endless) RaiseLevelAt(levelToSet + 1);
    ef::Prefs::Save();
    if (endless) {
        // The next wave in play is index 0 again.
        nextWave = -1;
        // A skipped wave stays as it is: growing its rate would turn a rate of 0 into a wave
        // that waits 100 s after each enemy.
        if (CheckWave(wave, 0, levelToSet).empty()) {
            // Changes the stored wave itself, so growth adds up over loops: count 5 at rate 0.5
            // becomes 6 at 0.51, then 7 at 0.52.
            wave.count += 1;
            wave.rate += 0.01f;
        }
        return;
    }
    ef::Advertisement::ShowInterstitial();
    if (end) end->SetActive(true);
    if (victory) victory->SetActive(true);
    soundmanager::PlaySound("victory");
    // The state is COUNTING again by now, so the last wave would replay after the countdown; the
    // end panel reads this flag and switches its wavespawner object off.
    endbuttons::end = true;
    if (boss2 && ratemenu) ratemenu->SetActive(!ef::RateUs::alreadyrate);
}
