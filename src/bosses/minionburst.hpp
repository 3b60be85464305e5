#pragma once
/// A burst of summoned objects: n drawn from minCount to maxCount (both included), each a
/// template drawn from objectsToInstantiate spawned unrotated at a point drawn from
/// spawnLocations, with instantiationDelay seconds after each one (the last included). The
/// scripts that summon such a burst hold one and describe its fields as their own.
#include <string>
#include <vector>

#include "platform/fields.hpp"
#include "platform/objectref.hpp"
#include "platform/routine.hpp"
#include "platform/templateref.hpp"

struct MinionBurst {
    std::vector<ef::TemplateRef> objectsToInstantiate;
    std::vector<ef::ObjectRef> spawnLocations;
    int minCount = 5;
    int maxCount = 10;
    float instantiationDelay = 0.5f;

    void Describe(ef::Describer& d);
    /// What would keep the burst from running, one line each naming the field.
    void Check(std::vector<std::string>& problems) const;
    /// The burst; with bad data it logs the problems as errors and spawns nothing. `who` names
    /// the summoning script in those lines. A point beyond a level wall (the summoner stands by
    /// the wall) places the minion at the wall on the summoner's side instead.
    ef::Routine Run(ef::ObjectRef summoner, const char* who) const;
};
