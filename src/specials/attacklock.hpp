#pragma once
/// The lock of one special attack, shared by every hero's controller: its button, its cooldown
/// overlay (fill 1 = locked, 0 = ready), its cooldown time, its cooling flag and its mana
/// threshold. The lock points at the controller's own named fields, so scene data and tests
/// keep the names the heroes' designs give them.
#include <cstddef>

#include "platform/objectref.hpp"
#include "platform/math.hpp"
#include "platform/routine.hpp"
#include "platform/templateref.hpp"

namespace ef {
class Button;
class Image;
}  // namespace ef

struct AttackLock {
    ef::Ref<ef::Button>* button;  ///< nullptr for locks whose button this step leaves alone
    ef::Ref<ef::Image>* image;
    float* cooldown;
    bool* cooling;
    float threshold;  ///< mana strictly above it is needed; 0 for attacks that check none

    /// Availability: below the threshold the overlay is full and the button locked; above it,
    /// when not cooling, both are freed. At exactly the threshold nothing changes.
    void ShowAvailability(float mana) const;
    /// Takes the attack when it is not cooling and, if `checkMana`, mana is above the threshold:
    /// pays `cost` from the hero's mana, starts cooling and fills the overlay.
    bool TryUse(float cost, bool checkMana) const;
    /// One frame of the countdown; at its end the cooling flag is cleared. With `manageButton`
    /// the button is locked while it counts and freed at the end.
    void CountDown(bool manageButton) const;
};

/// The first cooling lock of a group, in order; nullptr when none cools. Only that one counts
/// down in a frame: a group's cooldowns run one after another, not side by side.
template <std::size_t N>
const AttackLock* FirstCooling(const AttackLock (&group)[N]) {
    for (const AttackLock& l : group)
        if (*l.cooling) return &l;
    return nullptr;
}

/// Spawns an effect at a place and destroys it after some seconds; nullptr without a template.
ef::GameObject* SpawnFor(const ef::TemplateRef& effect, ef::Vec3 at, ef::Vec3 rotation,
                         float seconds);

/// Shows an attack object for some seconds of game time, then hides it. Stopped early (the hero
/// switched off or gone) it leaves the object as it is.
ef::Routine ShowFor(ef::ObjectRef object, float seconds);
