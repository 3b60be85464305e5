#pragma once
/// The victory and defeat panel: its coin text shows "+" and the level's coins, following them
/// while the panel is up (coins still picked up are paid, so they are shown), and `next` pays
/// them in and goes to the next level.
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class TextLabel;
}

class victorydefeat : public ef::Script {
  public:
    /// Build index of the level after the current one.
    static inline int nextSceneLoad = 0;

    static void ListShared(ef::SharedValues& v) { v(nextSceneLoad); }

    // --- scene data ---
    bool finish = false;    ///< the last level: `next` writes the coins and goes nowhere
    std::string scenename;  ///< preference key set to 1 when the level is left by `next`

    /// The text label of this object, taken when the script starts.
    ef::Ref<ef::TextLabel> Coin;

    // --- actions bound by scene data ---
    void next();
    /// Writes CoincounterScript::CoinValue (with the coins carried from earlier levels) under
    /// "CCoinValue".
    void savecoinbeforeleaving();

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;
};
