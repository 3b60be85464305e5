/*
 * Trades gems for gold through the shared wallet functions, checking the price before anything is
 * changed.
 */
#include "progression/goldshop.hpp"

#include "platform/storage/prefstore.hpp"
#include "progression/shopnotice.hpp"
#include "progression/wallets.hpp"

void goldshop::buygold() {
    // Holding exactly gemprice is enough.
    if (gems() < gemprice) {
        SayNotEnough(notice, true);
        return;
    }
    // Declared before both changes, as it covers them until the function returns.
    const ef::PrefsTogether oneSave;  // the gems paid and the gold bought
    AddGems(-gemprice);
    AddGold(goldearned);
}

void goldshop::Describe(ef::Describer& d) {
    d.field("gemprice", gemprice);
    d.field("goldearned", goldearned);
    d.field("notice", notice);
    d.action("buygold", [this] { buygold(); });
}
