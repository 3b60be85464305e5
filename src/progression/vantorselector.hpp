#pragma once
/// The hero display of the upgrade screen.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class vantorselector : public ef::Script {
  public:
    /// One flag per hero, in roster order; read and cleared only by this script.
    static inline bool kaeln = false, qorviku = false, grothan = false, lissen = false,
                       miravel = false, corvan = false, duvarn = false, sundral = false;

    static void ListShared(ef::SharedValues& v) {
        v(kaeln, qorviku, grothan, lissen, miravel, corvan, duvarn, sundral);
    }
};
