#pragma once
/// The in-level coin counter, on the level's coin text: shows CoinValue and writes it under
/// "CCoinValue" every frame, so the coins reach the store however the level ends. It lives in
/// its level alone: once the menu coin counter has paid "CCoinValue" in and zeroed it, no
/// counter left over from the level may write it again.
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class TextLabel;
}

class CoincounterScript : public ef::Script {
public:
    /// Coins collected in the current level.
    static inline int CoinValue = 0;
    /// Build index of the level after the current one.
    static inline int nextSceneLoad = 0;

    static void ResetShared() { CoinValue = nextSceneLoad = 0; }

    // --- scene data ---
    bool finish = false;    ///< the last level: `next` writes the coins and goes nowhere
    std::string scenename;  ///< preference key set to 1 when the level is left by `next`

    // --- state ---
    ef::Ref<ef::TextLabel> Coin;  ///< the text label of this object
    int gameplaycoinval = 0;      ///< the coin count read back from Coin

    /// Action: pays in gameplaycoinval and goes to the next level.
    void next();

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;
};
