#pragma once
/// The first boss: three attacks by distance, the upper edge of each band included, a fixed
/// 3-second cooldown, and every flag cleared when no band holds.
#include "bosses/bosspattern.hpp"

class Boss1 : public BossPattern {
  public:
    int distance1 = 0, distance2 = 0, distance3 = 0;
    bool attack1 = false, attack2 = false, attack3 = false;
    bool wait = false;

    void Describe(ef::Describer& d) override;

  protected:
    PatternTable Table() override;
};
