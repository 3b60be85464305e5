#pragma once
/// One hero of the hero shop. Its object carries the hero's name as the literal hero keys spell
/// it ("Kaelnor", "Sorvane", ...): ownership and the equipped state are stored under that name +
/// "sold" and + "equip". A purchase pays in gems or gold and shows the equip button; equipping
/// shows the entry's mark, hides the seven others' and makes the hero the one a level activates.
/// Equipping does not check ownership: the equip button shows only on a card that is owned.
///
/// The card shows one of three states: the buy button (not owned), the owned mark with the equip
/// button (owned), or the equipped mark (equipped). The starting hero (`ownedatstart`) is owned
/// without a purchase and equipped while the store names no equipped hero. A purchase the player
/// cannot pay says so through `notice`.
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

class shopnotice;

class shopcharacter : public ef::Script {
  public:
    // --- scene data ---
    ef::ObjectRef buyButton, equipButton;
    ef::ObjectRef unequipButton;  ///< the mark shown while this hero is equipped
    int CharacterPrice = 0;
    bool buywithgold = false, buywithgems = false;  ///< with both, gems pay when there are enough
    /// The hero sold; the first one set in roster order counts.
    bool kaelnor = false, qorviku = false, grothan = false, lissen = false, miravel = false,
         corvan = false, duvarn = false, sundral = false;
    /// The equipped marks of the seven other entries.
    ef::ObjectRef character1equiped, character2equiped, character3equiped, character4equiped,
        character5equiped, character6equiped, character7equiped;
    bool ownedatstart = false;   ///< the hero the player starts with
    ef::ObjectRef ownedMark;     ///< shown while the hero is owned
    ef::Ref<shopnotice> notice;  ///< tells of a purchase that cannot be paid

    // --- state, set when the entry starts ---
    std::string Charactername;                              ///< the entry object's name
    std::string characternamesold;                          ///< Charactername + "sold"
    std::string characternameequip;                         ///< Charactername + "equip"
    std::string ischaracternamesold, ischaracternameequip;  ///< "true" or "false"

    // --- actions bound by scene data ---
    void buycharacter();
    void equipcharacter();

    void Start() override;
    /// The equip button and the owned mark follow the state, also when another entry's
    /// equipping takes this one's mark away.
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    /// Roster index of the hero sold; -1 when no hero flag is set.
    int heroIndex();
    void hideOtherMarks() const;
    bool sold() const { return ischaracternamesold == "true"; }
    /// The purchase with one wallet: keys, buttons, then the wallet (which saves the store).
    void sell(void (*pay)(int));
};
