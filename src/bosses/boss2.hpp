#pragma once
/// The second boss: a near attack, and a far one that places a ground warning under the player
/// and raises hands beside it 2.5 s later. Fixed 7.5-second cooldown.
#include "bosses/bosspattern.hpp"
#include "platform/templateref.hpp"

class Boss2 : public BossPattern {
  public:
    int distance1 = 0;
    bool attack1 = false, attack2 = false;
    bool wait = false;

    // Scene data of the ground warning and hands.
    ef::TemplateRef warning;  ///< placed under the player; holds the object tagged "warning"
    ef::TemplateRef yeddin;   ///< the hands, kept 4.2 s

    // Working values.
    ef::ObjectRef warningspawner;        ///< the warning placed
    ef::ObjectRef warningtarget;         ///< the object tagged "warning" (its position)
    ef::ObjectRef saroukhspawnerobject;  ///< the hands placed

    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;

  protected:
    PatternTable Table() override;
    void StartSummon() override;

  private:
    /// The ground warning, then the hands.
    ef::Routine attackfollow();
};
