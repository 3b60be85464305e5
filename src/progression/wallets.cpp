/*
 * Loads each wallet from the store on first use, then works directly on the counters' shared
 * balances, so shops and counters see the same number.
 */
#include "progression/wallets.hpp"

#include "core/prefkeys.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"

namespace {

// Returns a reference so that Add can change the balance in place. Once the flag is set, the store
// is not read again.
int& Read(int& balance, bool& read, const char* key) {
    if (!read) {
        // "CCoinValue" stays where it is: the gold counter adds it when it starts.
        balance = ef::Prefs::GetInt(key, 0);
        read = true;
    }
    return balance;
}

void Add(int& balance, bool& read, const char* key, int amount) {
    // Read must come first: with 100 stored and nothing read yet, adding -30 gives 70, not -30.
    Read(balance, read, key) += amount;
    ef::Prefs::SetInt(key, balance);
    ef::Prefs::Save();
}

}  // namespace

int gold() {
    return Read(menucoincounter::coinval, menucoincounter::balanceRead, prefkeys::MoneyAmountt);
}

int gems() { return Read(gemscounter::gemsval, gemscounter::balanceRead, prefkeys::GemsAmountt); }

void AddGold(int amount) {
    Add(menucoincounter::coinval, menucoincounter::balanceRead, prefkeys::MoneyAmountt, amount);
}

void AddGems(int amount) {
    Add(gemscounter::gemsval, gemscounter::balanceRead, prefkeys::GemsAmountt, amount);
}
