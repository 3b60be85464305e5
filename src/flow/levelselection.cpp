/*
 * Hides the buttons of levels not reached yet, once, when the script starts. With "levelAt" at 5,
 * element 2 (index 5) stays and element 3 (index 6) is hidden.
 */
#include "flow/levelselection.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "flow/flowsteps.hpp"
#include "platform/storage/prefstore.hpp"

void LevelSelection::Start() {
    const int levelAt = prefkeys::ReadInt(prefkeys::levelAt, prefkeys::levelAtButtonsDefault);
    for (std::size_t j = 0; j < lvlButtons.size(); ++j)
        if (static_cast<int>(j) + flowscenes::firstLevel > levelAt)
            SetActiveIf(lvlButtons[j], false);
}

void LevelSelection::Describe(ef::Describer& d) { d.field("lvlButtons", lvlButtons); }
