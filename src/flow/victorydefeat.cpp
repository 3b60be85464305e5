/*
 * Keeps the panel's coin text current and, when the player leaves, pays the coins in. Both actions
 * take the amount from CoincounterScript::CoinsToPayIn(); next() also moves on, while
 * savecoinbeforeleaving() only stores it.
 */
#include "flow/victorydefeat.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "flow/coincounterscript.hpp"
#include "flow/flowsteps.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/textlabel.hpp"

void victorydefeat::Start() {
    Coin = GetComponent<ef::TextLabel>();
    // Fills the text at once instead of waiting for the first frame; the label must be fetched
    // before this.
    Update();
}

void victorydefeat::Update() {
    SetTextIf(Coin, "+" + std::to_string(CoincounterScript::CoinValue));
}

void victorydefeat::next() {
    GoToNextLevel(CoincounterScript::CoinsToPayIn(), finish, scenename, nextSceneLoad);
}

void victorydefeat::savecoinbeforeleaving() {
    ef::Prefs::SetInt(prefkeys::CCoinValue, CoincounterScript::CoinsToPayIn());
}

void victorydefeat::Describe(ef::Describer& d) {
    d.field("finish", finish);
    d.field("scenename", scenename);
    d.action("next", [this] { next(); });
    d.action("savecoinbeforeleaving", [this] { savecoinbeforeleaving(); });
}
