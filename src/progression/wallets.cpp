/*
 * Holds the arithmetic and storage behind the gold and gem wallets. The balances and their read
 * flags live in the two counters, and the first access through here loads a balance whose flag is
 * still unset.
 */
#include "progression/wallets.hpp"

#include <algorithm>

#include "core/prefkeys.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"

namespace {

int& Read(int& balance, bool& read, const char* key) {
    if (!read) {
        // "CCoinValue" stays where it is: the gold counter adds it when it starts.
        balance = prefkeys::ReadInt(key, 0);
        read = true;
    }
    return balance;
}

void Add(int& balance, bool& read, const char* key, int amount) {
    // Loading first matters: with 300 stored and nothing read yet, adding 50 must give 350, not
    // 50. `held` refers to `balance` itself, so the SetInt below stores the new sum.
    int& held = Read(balance, read, key);
    held = WalletSum(held, amount);
    ef::Prefs::SetInt(key, balance);
    ef::Prefs::Save();
}

}  // namespace

int WalletSum(int balance, int amount) {
    // Summed in 64 bits so that the clamp sees the true value; 50 - 80 gives -30 and is held to 0.
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, prefkeys::WalletMax));
}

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
