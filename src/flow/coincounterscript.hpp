#pragma once
/// The in-level coin counter, on the level's coin text: shows CoinValue and writes it under
/// "CCoinValue" every frame, so the coins reach the store however the level ends. It lives in
/// its level alone: once the menu coin counter has paid "CCoinValue" in and zeroed it, no
/// counter left over from the level may write it again. Coins still waiting there when a level
/// starts (the level before was left by `next`, `replay` or the door, with no menu between) are
/// carried and written back together with this level's.
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class TextLabel;
}

class CoincounterScript : public ef::Script {
  public:
    /// Coins collected in the current level.
    static inline int CoinValue = 0;
    /// Build index of the level after the current one.
    static inline int nextSceneLoad = 0;
    /// What "CCoinValue" held when this level's counter started: coins of earlier levels that no
    /// menu has paid in yet. 0 while no counter is alive.
    static inline int carriedCoins = 0;

    static void ListShared(ef::SharedValues& v) { v(CoinValue, nextSceneLoad, carriedCoins); }
    /// Everything waiting to be paid in: the carried coins and this level's CoinValue.
    static int CoinsToPayIn() { return carriedCoins + CoinValue; }

    // --- scene data ---
    bool finish = false;    ///< the last level: `next` writes the coins and goes nowhere
    std::string scenename;  ///< preference key set to 1 when the level is left by `next`

    // --- state ---
    ef::Ref<ef::TextLabel> Coin;  ///< the text label of this object
    int gameplaycoinval = 0;      ///< the coin count read back from Coin

    /// Action: pays in gameplaycoinval (with the carried coins) and goes to the next level.
    void next();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(ef::Describer& d) override;
};
