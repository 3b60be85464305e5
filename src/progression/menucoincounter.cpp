/*
 * Merges two stored amounts into one gold balance at start, then keeps label and store in line
 * with it each frame.
 */
#include "progression/menucoincounter.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/text.hpp"

void menucoincounter::Start() {
    moneyAmount = ef::Prefs::GetInt(prefkeys::MoneyAmountt, 0);
    gameplaycoinval = ef::Prefs::GetInt(prefkeys::CCoinValue, 0);
    // 300 stored and 45 from the level give 345.
    coinval = gameplaycoinval + moneyAmount;
    balanceRead = true;
    Coin = GetComponent<ef::Text>();
    if (!Coin) ef::Log::Warning("menucoincounter: no text label on " + gameObject().path());
    // Zeroed so that the next start does not add the same coins again; the sum itself is stored by
    // Update.
    ef::Prefs::SetInt(prefkeys::CCoinValue, 0);
}

void menucoincounter::Update() {
    moneyAmount = ShowAndReadBack(Coin.get(), coinval);
    ef::Prefs::SetInt(prefkeys::MoneyAmountt, moneyAmount);
}
