#pragma once
/// Activates the equipped hero's objects in a level: its hero object, panel and icon, by roster
/// index, and deactivates the other heroes'. With no hero flag raised it changes nothing, so the
/// level's own active hero stays.
#include <vector>

#include "platform/objectref.hpp"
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

    /// Indexed by the roster index.
    std::vector<ef::ObjectRef> characterObjects, characterCanvases, characterIcons;

    /// Activates element index of each array and deactivates the others.
    void ActivateCharacter(int index);

    void Start() override;
    void Describe(ef::Describer& d) override;
};
