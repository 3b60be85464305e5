#pragma once
/// A boss with up to three attacks by distance whose medium attack can summon a burst of
/// minions. Its flags and cooldown are process-wide: every boss of this kind shares one set of
/// choices and one cooldown, and ordinary enemies stand still while any flag is raised.
#include "bosses/bosspattern.hpp"
#include "bosses/minionburst.hpp"
#include "platform/sharedvalues.hpp"

class bossattack : public BossPattern {
  public:
    /// Attack picked by the distance test: short, medium, long range.
    static inline bool attack1 = false;
    static inline bool attack2 = false;
    static inline bool attack3 = false;
    /// Blocks picking a new attack until the cooldown is over.
    static inline bool wait = false;

    static void ListShared(ef::SharedValues& v) { v(attack1, attack2, attack3, wait); }

    // Scene data.
    float distance1 = 0;
    int distance2 = 0, distance3 = 0;
    float attackwait = 0;
    bool monsterhave2attacks = false, monsterhave3attacks = false;
    bool spawnslaves = false;  ///< the medium attack summons the burst
    MinionBurst slaves;        ///< its fields are this script's own in scene data

    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;
    /// The last boss of this kind to go takes its pending choice with it: a flag it raised and
    /// never played would hold every ordinary enemy still for the rest of the run.
    void OnDestroy() override;

  protected:
    PatternTable Table() override;
    void StartSummon() override;

  private:
    /// The minion burst of the medium attack.
    ef::Routine InstantiateObjectsWithDelay();
};
