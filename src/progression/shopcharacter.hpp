#pragma once
/// One hero of the hero shop. Its object carries the hero's name as the literal hero keys spell
/// it ("Kaelnor", "Sorvane", ...): ownership and the equipped state are stored under that name +
/// "sold" and + "equip". A purchase pays in gems or gold and shows the equip button; equipping
/// shows the entry's mark, hides the seven others' and makes the hero the one a level activates.
/// Equipping does not check ownership: the equip button is what a purchase shows.
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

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

    // --- state, set when the entry starts ---
    std::string Charactername;                              ///< the entry object's name
    std::string characternamesold;                          ///< Charactername + "sold"
    std::string characternameequip;                         ///< Charactername + "equip"
    std::string ischaracternamesold, ischaracternameequip;  ///< "true" or "false"

    // --- actions bound by scene data ---
    void buycharacter();
    void equipcharacter();

    void Start() override;
    void Describe(ef::Describer& d) override;

  private:
    /// Roster index of the hero sold; -1 when no hero flag is set.
    int heroIndex();
    void hideOtherMarks() const;
    /// The purchase with one wallet: keys, buttons, then the wallet (which saves the store).
    void sell(void (*pay)(int));
};
