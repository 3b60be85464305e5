#pragma once
/// A one-time reward of the level map: after a watched rewarded advert it pays 5 to 49 coins into
/// the menu wallet, unlocks its bonus entries and marks itself done under its own key. Once the
/// key is set the entry shows done (bonus entries unlocked) whenever the map starts, and every
/// later completion is ignored without a log.
#include <string>
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class Animator;
}

class rewardlevelselect : public ef::Script {
public:
    // --- scene data ---
    /// Bonus entries the reward unlocks, each with an Animator using the flag "unlock".
    std::vector<ef::ObjectRef> bonusnexttolevelaftercreward;
    std::string videoadnumiswached;    ///< preference key: non-zero once this reward was paid
    ef::ObjectRef levelDo, levelDone;  ///< the marks for not yet done and done

    // --- state ---
    ef::Ref<ef::Animator> animatorchainedaftercreward;  ///< the bonus entry being unlocked

    /// Bound to the reward's button: asks for a rewarded video.
    void therewardlevelselect();

    void Start() override;
    void Describe(ef::Describer& d) override;

private:
    /// Unlocks the bonus entries (logging "yes" for each) and swaps the marks to done.
    void showDone();
};
