#pragma once
/// The boss with five attacks, one per distance band from the nearest out.
#include "bosses/bosspattern.hpp"

class drevok : public BossPattern {
  public:
    int distance1 = 0, distance2 = 0, distance3 = 0, distance4 = 0, distance5 = 0;
    float attackwait = 0;
    bool attack1 = false, attack2 = false, attack3 = false, attack4 = false, attack5 = false;
    bool wait = false;

    void Describe(ef::Describer& d) override;

  protected:
    PatternTable Table() override;
};
