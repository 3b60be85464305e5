/*
 * Runs one card of the hero shop, keeping its buttons and marks in step with the stored sold and
 * equip keys. Start builds the key names from the object's name, and buying and equipping write
 * under those names, so it has to run first. After that, ownership is read from
 * `ischaracternamesold`, while the equipped state is read back from whether the mark object is
 * active. Cards affect one another through the marks: equipping here switches off the others'
 * marks, and their next Update brings their equip buttons back.
 */
#include "progression/shopcharacter.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/heroroster.hpp"
#include "progression/shopnotice.hpp"
#include "progression/wallets.hpp"

namespace {
const char* TrueOrFalse(bool b) { return b ? "true" : "false"; }

/// No hero's literal equip key is set: the store has no equipped hero.
bool NoHeroEquipped() {
    for (int i = 0; i < heroroster::kCount; ++i)
        if (ef::Prefs::GetInt(prefkeys::HeroEquipAt(i), 0) != 0) return false;
    return true;
}
}  // namespace

void shopcharacter::Start() {
    Charactername = gameObject().name();
    characternamesold = prefkeys::HeroSold(Charactername);
    characternameequip = prefkeys::HeroEquip(Charactername);
    const bool sold = ownedatstart || ef::Prefs::GetInt(characternamesold, 0) != 0;
    // The starting hero counts as equipped while every roster equip key is 0, as in a new store.
    // Once another hero's key is 1, it needs its own key like the rest.
    const bool equipped =
        ef::Prefs::GetInt(characternameequip, 0) != 0 || (ownedatstart && NoHeroEquipped());
    ischaracternamesold = TrueOrFalse(sold);
    ischaracternameequip = TrueOrFalse(equipped);
    ef::Log::Info(characternamesold + " " + ischaracternamesold);
    ef::Log::Info(characternameequip + " " + ischaracternameequip);
    if (sold) SetActiveIf(buyButton, false);
    if (equipped) {
        SetActiveIf(unequipButton, true);
        hideOtherMarks();
        if (const int hero = heroIndex(); hero >= 0) heroroster::EquipStored(hero);
    }
    // Runs after the mark is set, because Update derives the equip button from the mark.
    Update();
}

void shopcharacter::Update() {
    const bool equipped = unequipButton && unequipButton->activeSelf();
    SetActiveIf(equipButton, sold() && !equipped);
    SetActiveIf(ownedMark, sold());
}

void shopcharacter::buycharacter() {
    // After a gem purchase sold() is true, so the gold line below is skipped and the hero is paid
    // for once: at price 100 with 150 gems and 200 gold, 50 gems and 200 gold remain.
    if (buywithgems && gems() >= CharacterPrice && !sold()) sell(&AddGems);
    if (buywithgold && gold() >= CharacterPrice && !sold()) sell(&AddGold);
    // Still not owned: the wallet it is priced in is short (gems when both are allowed).
    if (!sold() && (buywithgems || buywithgold)) SayNotEnough(notice, buywithgems);
}

void shopcharacter::sell(void (*pay)(int)) {
    const ef::PrefsTogether oneSave;  // the hero's keys and the payment
    ef::Prefs::SetInt(characternameequip, 0);
    SetActiveIf(buyButton, false);
    SetActiveIf(equipButton, true);
    SetActiveIf(unequipButton, false);
    ef::Prefs::SetInt(characternamesold, 1);
    ischaracternamesold = "true";
    // The price is negated because the wallet functions add. They also save, so the hero's keys
    // are written before this call.
    pay(-CharacterPrice);
    Update();
}

void shopcharacter::equipcharacter() {
    ef::Log::Info("equipcharacter");
    SetActiveIf(buyButton, false);
    SetActiveIf(unequipButton, true);
    hideOtherMarks();
    ef::Prefs::SetInt(characternameequip, 1);
    const int hero = heroIndex();
    // With no hero flag set the index is -1, and the roster and the other heroes' keys stay
    // untouched.
    if (hero >= 0) {
        heroroster::Equip(hero);
        // Clearing the other keys leaves one equipped hero for the next Start; otherwise two cards
        // could both read as equipped.
        for (int i = 0; i < heroroster::kCount; ++i)
            if (i != hero) ef::Prefs::SetInt(prefkeys::HeroEquipAt(i), 0);
    }
    // The player's choice is kept at once, like a purchase, not whenever something saves next.
    ef::Prefs::Save();
    Update();
}

int shopcharacter::heroIndex() {
    return heroroster::FirstRaised(
        {&kaelnor, &qorviku, &grothan, &lissen, &miravel, &corvan, &duvarn, &sundral});
}

void shopcharacter::hideOtherMarks() const {
    for (const ef::ObjectRef* mark :
         {&character1equiped, &character2equiped, &character3equiped, &character4equiped,
          &character5equiped, &character6equiped, &character7equiped})
        SetActiveIf(*mark, false);
}

void shopcharacter::Describe(ef::Describer& d) {
    d.field("buyButton", buyButton);
    d.field("equipButton", equipButton);
    d.field("unequipButton", unequipButton);
    d.field("CharacterPrice", CharacterPrice);
    d.field("buywithgold", buywithgold);
    d.field("buywithgems", buywithgems);
    d.field("kaelnor", kaelnor);
    d.field("qorviku", qorviku);
    d.field("grothan", grothan);
    d.field("lissen", lissen);
    d.field("miravel", miravel);
    d.field("corvan", corvan);
    d.field("duvarn", duvarn);
    d.field("sundral", sundral);
    d.field("character1equiped", character1equiped);
    d.field("character2equiped", character2equiped);
    d.field("character3equiped", character3equiped);
    d.field("character4equiped", character4equiped);
    d.field("character5equiped", character5equiped);
    d.field("character6equiped", character6equiped);
    d.field("character7equiped", character7equiped);
    d.field("ownedatstart", ownedatstart);
    d.field("ownedMark", ownedMark);
    d.field("notice", notice);
    d.action("buycharacter", [this] { buycharacter(); });
    d.action("equipcharacter", [this] { equipcharacter(); });
}
