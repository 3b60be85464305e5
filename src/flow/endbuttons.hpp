#pragma once
/// The level-end panel: shows the coins and experience earned as they stand while it is up (it
/// comes up again for a defeat after a continue), keeps the wave spawner off after
/// a victory in this level, and its buttons go home, replay the level or buy a continue with a
/// rewarded advert. It belongs on the end panel, which stays inactive during play.
#include "flow/victoryflag.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class TextLabel;
}

class endbuttons : public ef::Script {
  public:
    /// Raised once the last wave of a level is beaten; never cleared in play.
    static inline VictoryFlag end;

    static void ListShared(ef::SharedValues& v) { v(end); }

    // --- scene data ---
    int numscene = 0;           ///< build index of this level's own scene
    ef::ObjectRef wavespawner;  ///< kept off while the panel is up after this level's victory
    ef::Ref<ef::TextLabel> goldearned, expearned;
    ef::ObjectRef adsu;  ///< kept for the scene data; nothing reads it

    // --- actions bound by scene data ---
    /// Hides the banner and goes to build index 0 through the loading scene.
    void home();
    /// Reloads this level directly, then shows an interstitial.
    void replay();
    /// Shows a rewarded advert; a watched one raises PlayerWalk::desactiverendbar.
    void continuee();

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    void showResults();
};
