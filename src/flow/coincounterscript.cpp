#include "flow/coincounterscript.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "flow/flowsteps.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/textlabel.hpp"

// Not kept across scene loads on purpose: a counter alive in the menus would keep writing its
// coins under "CCoinValue" after the menu wallet had taken them, paying them twice.

void CoincounterScript::Start() {
    Coin = GetComponent<ef::TextLabel>();
    if (!Coin) ef::Log::Warning("CoincounterScript: no text label on " + gameObject().path());
    // Writing only this level's coins would wipe those of a level left without a menu between.
    carriedCoins = prefkeys::ReadInt(prefkeys::CCoinValue, 0);
    CoinValue = 0;
}

void CoincounterScript::Update() {
    gameplaycoinval = ShowAndReadBack(Coin.get(), CoinValue);
    ef::Prefs::SetInt(prefkeys::CCoinValue, carriedCoins + gameplaycoinval);
}

// Gone with its level: the store holds what it carried, for the next counter to take.
void CoincounterScript::OnDestroy() { carriedCoins = 0; }

void CoincounterScript::next() {
    GoToNextLevel(carriedCoins + gameplaycoinval, finish, scenename, nextSceneLoad);
}

void CoincounterScript::Describe(ef::Describer& d) {
    d.field("finish", finish);
    d.field("scenename", scenename);
    d.action("next", [this] { next(); });
}
