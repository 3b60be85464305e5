#pragma once
/// Activates the equipped hero's objects in a level.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class playerselector : public ef::Script {
  public:
    /// One flag per hero, in roster order; the hero shop keeps exactly one raised.
    static inline bool kaeln = false, qorviku = false, grothan = false, lissen = false,
                       miravel = false, corvan = false, duvarn = false, sundral = false;

    static void ListShared(ef::SharedValues& v) {
        v(kaeln, qorviku, grothan, lissen, miravel, corvan, duvarn, sundral);
    }
};
