/*
 * Merges the last level's coins into the gold wallet at Start, then keeps label and store in step
 * with it.
 */
#include "progression/menucoincounter.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/text.hpp"
#include "progression/wallets.hpp"

void menucoincounter::Start() {
    moneyAmount = prefkeys::ReadInt(prefkeys::MoneyAmountt, 0);
    gameplaycoinval = prefkeys::ReadInt(prefkeys::CCoinValue, 0);
    coinval = WalletSum(gameplaycoinval, moneyAmount);
    balanceRead = true;
    Coin = GetComponent<ef::Text>();
    if (!Coin) ef::Log::Warning("menucoincounter: no text label on " + gameObject().path());
    // With 100 stored and 30 from the level, coinval starts at 130; without this reset the next
    // start would add the 30 again.
    ef::Prefs::SetInt(prefkeys::CCoinValue, 0);
}

void menucoincounter::Update() {
    moneyAmount = ShowAndReadBack(Coin.get(), coinval);
    ef::Prefs::SetInt(prefkeys::MoneyAmountt, moneyAmount);
}
