/*
 * Runs a special attack's lock from use to release. TryUse raises the cooling flag and fills the
 * overlay, and CountDown drains it over later frames and clears the flag. State is written through
 * the controller's pointers, so a lock can be rebuilt for each call.
 */
#include "specials/attacklock.hpp"

#include "core/uisteps.hpp"
#include "platform/gameobject.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "player/playerwalk.hpp"

namespace {
void SetInteractableIf(const ef::Ref<ef::Button>* button, bool on) {
    if (button && *button) (*button)->interactable = on;
}
}  // namespace

void AttackLock::ShowAvailability(float mana) const {
    if (mana < threshold) {
        // Also applies while cooling, so a partly drained overlay goes back to full.
        SetFillIf(*image, 1);
        SetInteractableIf(button, false);
    } else if (mana > threshold && !*cooling) {
        SetFillIf(*image, 0);
        SetInteractableIf(button, true);
    }
}

// Both refusals come before the first change, so false means that no mana was spent.
bool AttackLock::TryUse(float cost, bool checkMana) const {
    if (*cooling) return false;
    if (checkMana && !(PlayerWalk::currentMana > threshold)) return false;
    PlayerWalk::currentMana -= cost;
    *cooling = true;
    SetFillIf(*image, 1);
    return true;
}

void AttackLock::CountDown(bool manageButton) const {
    if (manageButton) SetInteractableIf(button, false);
    if (!DrainCooldown(*image, *cooldown)) return;
    *cooling = false;
    if (manageButton) SetInteractableIf(button, true);
}

ef::Routine ShowFor(ef::ObjectRef object, float seconds) {
    // The object is taken by value because the routine outlives the call that made it.
    SetActiveIf(object, true);
    co_await ef::WaitForSeconds{seconds};
    SetActiveIf(object, false);
}

ef::GameObject* SpawnFor(const ef::TemplateRef& effect, ef::Vec3 at, ef::Vec3 rotation,
                         float seconds) {
    if (!effect) return nullptr;
    ef::GameObject* o = ef::Spawn(effect, at, rotation);
    // Destruction is scheduled at once, so callers must not keep the returned pointer beyond
    // `seconds`.
    if (o) ef::Destroy(o, seconds);
    return o;
}
