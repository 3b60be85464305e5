/*
 * Trades gems for gold through the shared wallet functions.
 */
#include "progression/goldshop.hpp"

#include "progression/wallets.hpp"

void goldshop::buygold() {
    // A balance equal to the price is enough: 50 gems buy a 50-gem offer.
    if (gems() < gemprice) return;
    AddGems(-gemprice);
    AddGold(goldearned);
}

void goldshop::Describe(ef::Describer& d) {
    d.field("gemprice", gemprice);
    d.field("goldearned", goldearned);
    d.action("buygold", [this] { buygold(); });
}
