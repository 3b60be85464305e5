#include "progression/wallets.hpp"

#include "core/prefkeys.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"

namespace {

void Add(int& balance, bool& read, const char* key, int amount) {
    if (!read) {
        // "CCoinValue" stays where it is: the gold counter adds it when it starts.
        balance = ef::Prefs::GetInt(key, 0);
        read = true;
    }
    balance += amount;
    ef::Prefs::SetInt(key, balance);
    ef::Prefs::Save();
}

}  // namespace

void AddGold(int amount) {
    Add(menucoincounter::coinval, menucoincounter::balanceRead, prefkeys::MoneyAmountt, amount);
}

void AddGems(int amount) {
    Add(gemscounter::gemsval, gemscounter::balanceRead, prefkeys::GemsAmountt, amount);
}
