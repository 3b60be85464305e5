#pragma once
/// One entry of the level map: shows whether its level is passed (chains, marks), starts the
/// level through the loading scene, goes back to the main menu, opens its window and the rate-us
/// popup, and offers a bonus rewarded advert with a cooldown overlay.
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class Animator;
class Image;
}  // namespace ef

class loadloading : public ef::Script {
public:
    // --- scene data ---
    /// The entry's level: the n of "Level" + n + "Passed" and the build index it loads.
    int levelToCheck = 0;
    ef::ObjectRef loadingimage, bar;  ///< shown while going back to the main menu
    ef::ObjectRef window;             ///< opened and closed by openwindow / closewindow
    ef::ObjectRef ratemenu;           ///< the rate-us popup
    ef::ObjectRef thisunchainedgameobject;  ///< hidden once the level is passed
    /// Chain objects next to this entry, each with an Animator using the flag "unlock".
    std::vector<ef::ObjectRef> bonusnexttolevel;
    ef::ObjectRef levelDo, levelDone;  ///< marks shown once the level is passed
    bool firstlevel = false;           ///< this entry is the first level
    ef::ObjectRef fistlevelchained;    ///< the first level's chain, with an Animator
    bool isbonus = false;              ///< this entry has a bonus button
    ef::Ref<ef::Image> bonusImage;     ///< cooldown overlay of the bonus button
    float bonuscooldown = 150;         ///< seconds of game time the bonus stays cooling

    // --- state ---
    int numscene = 0;  ///< build index loadingscene loads; levelToCheck from the start
    bool isbonusCooldown = false;
    ef::Ref<ef::Animator> animatorchained, animatorfirstlevelchained;

    // --- actions bound by scene data ---
    void loadingscene();
    void tomainmenu();
    void openwindow();
    void closewindow();
    void setactive();
    void bonusreward();
    void loading() {}

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

private:
    /// Logs "2", waits 2 seconds of game time, loads "mainmenu".
    ef::Routine startloadingmainmenu();
    /// The Animator of obj, with a warning naming the field when there is none.
    ef::Animator* animatorOf(const ef::ObjectRef& obj, const char* field) const;
};
