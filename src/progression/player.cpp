/*
 * Gathers experience until it meets a threshold that grows with the level, then levels up and
 * saves. Awake settles which copy of the object stays, and Start loads the stored progress over
 * the scene's values.
 */
#include "progression/player.hpp"

#include <cmath>

#include "core/keepfirst.hpp"
#include "core/prefkeys.hpp"
#include "platform/portablemath.hpp"
#include "platform/storage/prefstore.hpp"

void Player::Awake() {
    // A copy is recognised by its Player component, not by the object's name.
    KeepFirstAcrossLoads(gameObject(),
                         [](const ef::GameObject& o) { return o.Get<Player>() != nullptr; });
}

void Player::Start() { LoadPlayerData(); }

float Player::CalculateMaxLevelExp() const {
    // With the default fields, level 1 needs 100 and level 2 about 230 (100 × 2^1.2).
    return baseExp * ef::Pow(static_cast<float>(level), exponentialFactor);
}

void Player::GainExperience(float experience) {
    const float threshold = CalculateMaxLevelExp();
    currentExp += experience;
    // At level 1 with 70 gathered, a gain of 250 makes 320: the level becomes 2 and the 220 above
    // the threshold is dropped.
    if (currentExp >= threshold) LevelUp();
}

void Player::LevelUp() {
    ++level;
    // Reset before saving, so the new level is stored with 0 experience.
    currentExp = 0;
    SavePlayerData();
}

void Player::SavePlayerData() {
    ef::Prefs::SetInt(prefkeys::PlayerLevel, level);
    ef::Prefs::SetFloat(prefkeys::PlayerCurrentExp, currentExp);
    ef::Prefs::Save();
}

void Player::LoadPlayerData() {
    level = prefkeys::ReadInt(prefkeys::PlayerLevel, prefkeys::PlayerLevelDefault);
    currentExp = prefkeys::ReadFloat(prefkeys::PlayerCurrentExp, 0);
}

void Player::Describe(ef::Describer& d) {
    d.field("level", level);
    d.field("currentExp", currentExp);
    d.field("baseExp", baseExp);
    d.field("exponentialFactor", exponentialFactor);
    d.action("GainExperience", [this](float experience) { GainExperience(experience); });
    d.action("LevelUp", [this] { LevelUp(); });
    d.action("UpdateExperienceBar", [this] { UpdateExperienceBar(); });
}
