#pragma once
/// Spawns a burst of objects at random spawn points when its object is created.
#include "bosses/minionburst.hpp"
#include "platform/script.hpp"

class tovimomwave : public ef::Script {
  public:
    MinionBurst burst;  ///< its fields are this script's own in scene data

    void Start() override;
    void Describe(ef::Describer& d) override { burst.Describe(d); }
    void CheckData(std::vector<std::string>& problems) const override { burst.Check(problems); }
};
