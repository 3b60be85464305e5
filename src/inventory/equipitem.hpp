#pragma once
/// The selected hero's statistics panel and the slot swaps of the equipment screen.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class equipitem : public ef::Script {
  public:
    /// One flag per hero, in roster order, set by the hero shop with those of playerselector.
    static inline bool kaeln = false, qorviku = false, grothan = false, lissen = false,
                       miravel = false, corvan = false, duvarn = false, sundral = false;
    /// Per slot: the inventory entry most recently equipped into it.
    static inline ef::ObjectRef onehead, onearmor, onebell, oneshort, oneyed, onering, onerjel,
        onesword;
    /// Per slot: raised when an item goes into it, so the previous entry is put back.
    static inline bool equiphead = false, equiparmor = false, equipbell = false, equipshort = false,
                       equipyed = false, equipring = false, equiprjel = false, equipsword = false;

    static void ListShared(ef::SharedValues& v) {
        v(kaeln, qorviku, grothan, lissen, miravel, corvan, duvarn, sundral);
        v(onehead, onearmor, onebell, oneshort, oneyed, onering, onerjel, onesword);
        v(equiphead, equiparmor, equipbell, equipshort, equipyed, equipring, equiprjel, equipsword);
    }
};
