/*
 * Pays a claim through the shared wallet functions, then swaps the two objects; Claim tests no
 * condition itself, so it pays each time it is called.
 */
#include "progression/dailyreward.hpp"

#include "core/uisteps.hpp"
#include "progression/wallets.hpp"

void dailyreward::Claim() {
    AddGems(gemclaimed);
    AddGold(goldclaimed);
    SetActiveIf(nexttimer, true);
    SetActiveIf(thisclaimbouton, false);
}

void dailyreward::Describe(ef::Describer& d) {
    d.field("goldclaimed", goldclaimed);
    d.field("gemclaimed", gemclaimed);
    d.field("nexttimer", nexttimer);
    d.field("thisclaimbouton", thisclaimbouton);
    d.action("Claim", [this] { Claim(); });
}
