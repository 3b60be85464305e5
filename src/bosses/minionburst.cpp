#include "bosses/minionburst.hpp"

#include "bosses/summonsteps.hpp"
#include "core/levelwalls.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"

void MinionBurst::Describe(ef::Describer& d) {
    d.field("objectsToInstantiate", objectsToInstantiate);
    d.field("spawnLocations", spawnLocations);
    d.field("minCount", minCount);
    d.field("maxCount", maxCount);
    d.field("instantiationDelay", instantiationDelay);
}

void MinionBurst::Check(std::vector<std::string>& problems) const {
    // Texts built from strings: g++ 12 warns falsely at -O2 on a long literal pushed as it is.
    const std::string empty = " is empty", below = " is below 0";
    if (objectsToInstantiate.empty()) problems.push_back("objectsToInstantiate" + empty);
    for (std::size_t i = 0; i < objectsToInstantiate.size(); ++i)
        if (!objectsToInstantiate[i])
            problems.push_back("objectsToInstantiate[" + std::to_string(i) + "] has no template");
    if (spawnLocations.empty()) problems.push_back("spawnLocations" + empty);
    for (std::size_t i = 0; i < spawnLocations.size(); ++i)
        if (!spawnLocations[i])
            problems.push_back("spawnLocations[" + std::to_string(i) + "] has no object");
    if (minCount > maxCount)
        problems.push_back("minCount " + std::to_string(minCount) + " is above maxCount " +
                           std::to_string(maxCount));
    // Written so that a NaN is caught too.
    if (!(instantiationDelay >= 0)) problems.push_back("instantiationDelay" + below);
}

ef::Routine MinionBurst::Run(ef::ObjectRef summoner, const char* who) const {
    std::vector<std::string> problems;
    Check(problems);
    if (SkipSummon(who, problems, "burst")) co_return;
    const int n = ef::Random::Range(minCount, maxCount + 1);
    for (int i = 0; i < n; ++i) {
        const ef::ObjectRef& at = spawnLocations[static_cast<std::size_t>(
            ef::Random::Range(0, static_cast<int>(spawnLocations.size())))];
        const ef::TemplateRef& what = objectsToInstantiate[static_cast<std::size_t>(
            ef::Random::Range(0, static_cast<int>(objectsToInstantiate.size())))];
        // A point removed since the check is skipped, not followed. A minion placed beyond a wall
        // falls out of the level, and its wave never ends.
        if (at) {
            const ef::Vec3 p = at->transform().position();
            ef::GameObject* minion = ef::Spawn(what, p);
            if (minion && summoner) {
                // Walked out from the summoner to the point, with the minion's own box.
                minion->transform().SetPosition({summoner->transform().position().x, p.y, p.z});
                minion->transform().SetPosition({WithinLevelWalls(*minion, p.x), p.y, p.z});
            }
        }
        co_await ef::WaitForSeconds{instantiationDelay};
    }
}
