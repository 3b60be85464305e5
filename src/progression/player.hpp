#pragma once
/// The player's experience level and the experience gathered towards the next one. A level is
/// gained when the experience reaches baseExp × level ^ exponentialFactor (single precision);
/// the store is written only on a level-up, so experience short of it lives in memory alone.
///
/// The object is kept across scene loads, the first copy only (menus and levels each place one,
/// whichever comes first in a run is the one that stays): it starts, and so reads the store,
/// once per process, and the experience that each level hands over adds up from level to level
/// until the process ends.
#include "platform/script.hpp"

class Player : public ef::Script {
  public:
    // --- scene data (level and currentExp are replaced from the store at start) ---
    int level = 1;
    float currentExp = 0;
    float baseExp = 100;
    float exponentialFactor = 1.2f;

    /// Adds experience; reaching the threshold of the level it had gains one level (at most one
    /// per call), drops the rest and saves.
    void GainExperience(float experience);
    /// baseExp × level ^ exponentialFactor.
    float CalculateMaxLevelExp() const;
    /// One level up, experience back to 0, saved.
    void LevelUp();
    /// Writes "PlayerLevel" then "PlayerCurrentExp" and saves the store.
    void SavePlayerData();
    void LoadPlayerData();
    /// No experience bar is drawn by this script (see PlayerLevelView).
    void UpdateExperienceBar() {}

    void Awake() override;
    void Start() override;
    void Describe(ef::Describer& d) override;
};
