#pragma once
/// One offer of the gold shop: gems exchanged for gold.
#include "platform/script.hpp"

class goldshop : public ef::Script {
  public:
    // --- scene data ---
    int gemprice = 0;    ///< gems paid
    int goldearned = 0;  ///< gold received

    /// Bound to the offer's button: pays gemprice for goldearned when the gems are there.
    void buygold();

    void Describe(ef::Describer& d) override;
};
