#pragma once
/// The hero display of the upgrade screen: shows the figure and the panel of one hero and hides
/// the fifteen others. It follows the equipped hero: when it starts it takes the flags of
/// playerselector as its own, then shows the first hero flagged (with none, it changes nothing).
#include "platform/objectref.hpp"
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

    // --- scene data: a figure and a panel per hero ---
    ef::ObjectRef kaeln1, qorviku1, grothan1, lissen1, miravel1, corvan1, duvarn1, sundral1;
    ef::ObjectRef kaelncanva, qorvikucanva, grothancanva, lissencanva, miravelcanva, corvancanva,
        duvarncanva, sundralcanva;

    void Start() override;
    void Describe(ef::Describer& d) override;
};
