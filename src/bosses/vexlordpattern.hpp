#pragma once
/// What the vexlord bosses share: four band edges, a cooldown, up to three attacks, and the
/// big / medium / small range bands of vexlord1 and vexlord3.
#include "bosses/bosspattern.hpp"

class VexlordPattern : public BossPattern {
  public:
    int distance1 = 0, distance2 = 0, distance3 = 0, distance4 = 0;
    float attackwait = 0;
    bool attack1 = false, attack2 = false, attack3 = false;
    bool wait = false;

    void Describe(ef::Describer& d) override;

  protected:
    /// The bands from far to near (nothing nearer than distance1), plain or bonus strikes.
    PatternTable RangeTable(bool bonus);
    /// The table parts every vexlord has: start and none clearing, wait and cooldown.
    PatternTable Common();
    float edge(int distance) const { return static_cast<float>(distance); }
};
