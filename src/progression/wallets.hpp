#pragma once
/// Changes to the gold and gem wallets made outside their counters: shops, rewards, purchases.
/// A counter rebuilds its wallet from the store when it starts, so a change that only touched the
/// shared balance would be lost whenever no counter of that wallet ran a frame in between (a
/// purchase on a screen without that counter, an advert that closes after its menu has gone).
/// Each change here is therefore written under the wallet's key at once and the store saved.
/// Before any counter of the process has read the wallet, the change starts from the stored
/// balance, not from the shared value's start value of 0.

/// The balances the shops compare prices with: the shared values, read from the store first when
/// no counter has read them yet in this process.
int gold();
int gems();
/// balance + amount held to 0..prefkeys::WalletMax: a wallet saturates instead of wrapping.
int WalletSum(int balance, int amount);
/// Adds amount (negative to spend) to `coinval` of menucoincounter and stores it.
void AddGold(int amount);
/// Adds amount (negative to spend) to `gemsval` of gemscounter and stores it.
void AddGems(int amount);
