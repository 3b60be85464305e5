#pragma once
/// Plays a level's waves in order: counts down, spawns a wave's enemies one by one at random
/// spawn points, waits until no object tagged "Monster" is left, then the next wave. After the
/// last wave it records the level as passed and shows the victory, or loops when endless.
/// Waves that break the spawner's limits are reported (CheckWaves) and skipped at run time.
#include <string>
#include <vector>

#include "enemies/spawnstate.hpp"
#include "enemies/wave.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/templateref.hpp"

class enemywave : public ef::Script {
public:
    // Scene data.
    std::vector<Wave> waves;        ///< played from the first; must not be empty
    bool endless = false;           ///< loop the waves, growing the last one, instead of ending
    float timeBetweenWaves = 20;    ///< seconds before the first wave and between waves
    int levelToSet = 0;             ///< level number of "Level" + n + "Passed" (its build index)
    ef::TemplateRef spawnanim;      ///< appearance effect with each enemy (kept 3 s)
    ef::ObjectRef end, victory;     ///< the end panel and its victory part
    bool boss2 = false;             ///< offer the rate-us popup after the victory
    ef::ObjectRef ratemenu;

    /// Index of the wave in play.
    int NextWave() const { return nextWave + 1; }
    /// Seconds left before the next wave starts.
    float WaveCountdown() const { return waveCountdown; }
    SpawnState State() const { return state; }

    /// Problems that would crash or hang a spawner with these waves, one line each naming the
    /// level and the wave; empty when the data is fine.
    static std::vector<std::string> CheckWaves(const std::vector<Wave>& waves, int levelToSet);
    /// The problems of this spawner's waves.
    std::vector<std::string> Validate() const { return CheckWaves(waves, levelToSet); }
    /// Bad waves make the scene's load fail with a scene-data error (the loader and scenecheck).
    void CheckData(std::vector<std::string>& problems) const override;

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

    /// Spawns one enemy of the wave at a random spawn point, with its appearance effect.
    void SpawnEnemy(const Wave& wave);
    /// Counts down to the next search (1 s apart); false only when a search finds no enemy.
    bool EnemyIsAlive();
    /// The wave in play was beaten: the next wave, or the end-of-list actions.
    void WaveCompleted(Wave& wave);

private:
    /// Spawns the wave at index i, one enemy every 1 / rate seconds, then waits for it to go.
    ef::Routine SpawnWave(int i);
    /// The problems of one wave (index i of waves).
    static std::vector<std::string> CheckWave(const Wave& wave, int i, int levelToSet);

    int nextWave = -1;
    float waveCountdown = 0;
    float searchCountdown = 1;
    SpawnState state = SpawnState::COUNTING;
    ef::ObjectRef spawnanimobject;
};
