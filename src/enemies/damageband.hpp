#pragma once
/// Which floating damage number an enemy shows for a hit, by the path the hit came in on.
#include <optional>

/// How a hit reached the enemy; each path tests its own value against its own bands.
enum class HitPath {
    Contact,  ///< basic attack by collision: tests attackDammage
    Special,  ///< one-off special-attack damage: tests attackDammage
    Trigger,  ///< basic attack by trigger: tests finalattackDammage
};

struct DamageBand {
    int textTemplate;   ///< 1, 2 or 3: damagetext1..3 of the enemy
    const char* label;  ///< name of the child text label that gets the number
    float lifetime;     ///< seconds before the number is removed
};

/// The band holding value (bands are inclusive at both ends); nullopt when no number shows.
std::optional<DamageBand> PickDamageBand(HitPath path, int value);
