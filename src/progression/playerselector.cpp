/*
 * Picks one hero out of three parallel arrays when a level starts. The index comes from the shared
 * hero flags by way of heroroster, and ActivateCharacter applies it to all three arrays alike.
 */
#include "progression/playerselector.hpp"

#include <string>

#include "platform/gameobject.hpp"
#include "platform/log.hpp"
#include "progression/heroroster.hpp"

namespace {
// Unset entries are skipped but still count, so the elements after them keep their roster index.
// An index beyond the end deactivates every object in the array.
void ActivateOnly(const std::vector<ef::ObjectRef>& objects, int index) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->SetActive(static_cast<int>(i) == index);
}
}  // namespace

void playerselector::Start() {
    const int index = heroroster::EquippedIndex();
    if (index < 0) {
        ef::Log::Info("playerselector: no hero flag set, the scene's hero stays");
        return;
    }
    ActivateCharacter(index);
}

void playerselector::ActivateCharacter(int index) {
    // The index has to be a roster index, 0 to 7, because it also picks the name from kNames.
    ef::Log::Info("playerselector: activating " + std::string(heroroster::kNames[index]) +
                  " (index " + std::to_string(index) + ")");
    ActivateOnly(characterObjects, index);
    ActivateOnly(characterCanvases, index);
    ActivateOnly(characterIcons, index);
}

void playerselector::Describe(ef::Describer& d) {
    d.field("characterObjects", characterObjects);
    d.field("characterCanvases", characterCanvases);
    d.field("characterIcons", characterIcons);
    d.action("ActivateCharacter", [this](int index) { ActivateCharacter(index); });
}
