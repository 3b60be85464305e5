#pragma once
/// One offer of the gold shop: gems exchanged for gold; short of gems, it says so.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class shopnotice;

class goldshop : public ef::Script {
  public:
    // --- scene data ---
    int gemprice = 0;            ///< gems paid
    int goldearned = 0;          ///< gold received
    ef::Ref<shopnotice> notice;  ///< tells of gems that are short

    /// Bound to the offer's button: pays gemprice for goldearned when the gems are there.
    void buygold();

    void Describe(ef::Describer& d) override;
};
