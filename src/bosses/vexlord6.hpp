#pragma once
/// The twin boss: `bro` and `sis` choose one of two clip sets (`sis` wins); with neither it
/// chooses and cools down but never strikes. Its slash is started by its animation data.
#include "bosses/vexlordpattern.hpp"
#include "platform/templateref.hpp"

class vexlord6 : public VexlordPattern {
  public:
    bool bro = false, sis = false;
    ef::TemplateRef slash;  ///< kept 2.5 s
    ef::ObjectRef slashT;   ///< where the slash appears

    ef::ObjectRef slashspawner;  ///< the last slash

    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;

    ef::Routine zarvikslash();

  protected:
    PatternTable Table() override;
};
