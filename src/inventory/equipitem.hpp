#pragma once
/// The selected hero's statistics panel and the slot swaps of the equipment screen: the head
/// and sword entries equipped before come back, with their health or attack taken off.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class iteminfo;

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

    // --- scene data: the eight hero panels ---
    ef::ObjectRef kaelnstats, qorvikstats, grothsstats, lissenstats, firetorvelstats,
        watertorvelstats, soundtorvelstats, insecttorvelstats;

    // --- state ---
    ef::ObjectRef oldheadequiped, newheadequiped, oldswordequiped, newswordequiped;
    int HPint = 0, ADint = 0;  ///< the totals this script wrote last

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    /// One put-back of the head or sword: the entry equipped before comes back and its
    /// statistic comes off the total and its label.
    void putBack(ef::ObjectRef& old, ef::ObjectRef& now, const ef::ObjectRef& equipped, int& total,
                 int& copy, const char* label, int iteminfo::*stat);
};
