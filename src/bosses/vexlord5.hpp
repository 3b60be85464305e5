#pragma once
/// The fish boss: a medium range attack and a far one that summons a line of fish monsters.
#include "bosses/vexlordpattern.hpp"
#include "platform/templateref.hpp"

class vexlord5 : public VexlordPattern {
  public:
    // Scene data of the fish summons.
    ef::ObjectRef spawnfishmonster9arora;  ///< shown while the fish come
    int count = 0;                         ///< fish per summons, 4 s apart
    ef::TemplateRef spawnanim;             ///< appearance effect with each fish (kept 3 s)
    ef::TemplateRef monsterfish;
    ef::ObjectRef sp;  ///< where the fish appear

    ef::ObjectRef spawnanimobject;  ///< the last appearance effect

    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;

    /// Spawns one fish with its appearance effect at sp.
    void SpawnEnemy();

  protected:
    PatternTable Table() override;
    void StartSummon() override;

  private:
    ef::Routine spwnfishmonsters();
};
