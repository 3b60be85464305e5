#pragma once
/// The line a shop screen shows for a moment when a purchase cannot be paid ("Not enough gold"),
/// so a tap on a price the player cannot afford is never met with nothing. The window it shows
/// takes no taps: the shop stays usable while it is up. The shops' scripts reach it through a
/// `notice` reference of the scene data; without one they stay silent, as before.
#include <string>

#include "platform/objectref.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

namespace ef {
class TextLabel;
}

class shopnotice : public ef::Script {
  public:
    static inline const char* const kNotEnoughGold = "Not enough gold";
    static inline const char* const kNotEnoughGems = "Not enough gems";

    // --- scene data ---
    ef::ObjectRef window;         ///< shown while the notice is up
    ef::Ref<ef::TextLabel> line;  ///< the text it shows
    float seconds = 2;            ///< how long it stays, in game time

    /// Shows text for `seconds`; a second call while it is up shows the new text for as long.
    void Show(const std::string& text);
    /// The wallet that is short: "Not enough gems" when gems, else "Not enough gold".
    void NotEnough(bool gems) { Show(gems ? kNotEnoughGems : kNotEnoughGold); }

    void Describe(ef::Describer& d) override;

  private:
    ef::Routine hideLater();
    ef::RoutineHandle hiding;
};

/// Tells the player through notice, when the scene gave one, which wallet is short.
void SayNotEnough(const ef::Ref<shopnotice>& notice, bool gems);
