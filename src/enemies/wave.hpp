#pragma once
/// One wave of a level, as scene data gives it.
#include <string>
#include <vector>

#include "platform/fields.hpp"
#include "platform/objectref.hpp"
#include "platform/templateref.hpp"

struct Wave {
    std::string name;                      ///< shown in the log when the wave starts
    int count = 0;                         ///< enemies spawned; 0 or less spawns none
    float rate = 0;                        ///< enemies per second, above 0: waits 1 / rate after each
    std::vector<ef::ObjectRef> spawnPoints;  ///< one drawn per enemy; must not be empty
    std::vector<ef::TemplateRef> Monster;    ///< one drawn per enemy; must not be empty

    void Describe(ef::Describer& d) {
        d.field("name", name);
        d.field("count", count);
        d.field("rate", rate);
        d.field("spawnPoints", spawnPoints);
        d.field("Monster", Monster);
    }
};
