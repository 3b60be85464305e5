/*
 * Runs one potion button from tap to effect. Start takes the count from the label, onclick locks
 * the button and lowers the count, and SaveCount stores it and hands over to ApplyPotionEffect.
 * Update drains the overlay and unlocks the button when the cooldown ends. The effect routines are
 * static and change only process-wide values, so they need nothing from the button once started.
 */
#include "potions/potionprefab.hpp"

#include <optional>
#include <string>

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "enemies/monsterattackzone.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"
#include "player/playerwalk.hpp"
#include "potions/potioneffect.hpp"
#include "potions/resetonend.hpp"

namespace {
/// Heal steps are skipped while health is at or above this.
constexpr int kHealBelow = 100;
}  // namespace

void potionprefab::Start() {
    if (auto* own = GetComponent<ef::Image>(); own && countdownimage)
        countdownimage->sprite = own->sprite;
    ef::GameObject* child = gameObject().FindChild("count");
    // Without a label the count is 0, and a tap then starts no effect.
    countText = child ? child->Get<ef::TextLabel>() : nullptr;
    count = countText ? ParseIntOr0(countText->text()) : 0;
    SetFillIf(countdownimage, 0);
}

void potionprefab::Update() {
    if (!isCooldown) return;
    if (button) button->interactable = false;
    if (DrainCooldown(countdownimage, cooldown)) {
        isCooldown = false;
        if (button) button->interactable = true;
    }
}

// isCooldown is set before anything else, so further taps are ignored until Update clears it. The
// count is stored before the button is destroyed at 0.
void potionprefab::onclick() {
    if (isCooldown) return;
    isCooldown = true;
    SetFillIf(countdownimage, 1);
    if (count < 1) return;
    --count;
    SetTextIf(countText, std::to_string(count));
    SaveCount();
    if (count == 0) ef::Destroy(&gameObject());
}

void potionprefab::SaveCount() {
    ef::Prefs::SetInt(prefkeys::AddedPotionCount(instanceID), count);
    ef::Prefs::Save();
    ApplyPotionEffect();
}

// Each case passes its own id last, so that the running effect is listed under the kind that was
// drunk.
void potionprefab::ApplyPotionEffect() {
    switch (instanceID) {
        case 1:
            ef::StartSceneRoutine(RestoreHealthOverTime(3, 10, 1));
            break;
        case 2:
            ef::StartSceneRoutine(RestoreHealthOverTime(5, 12, 2));
            break;
        case 3:
            ef::StartSceneRoutine(RestoreHealthOverTime(10, 15, 3));
            break;
        case 4:
            ef::StartSceneRoutine(StrengthOverTime(7, 15, 4));
            break;
        case 5:
            ef::StartSceneRoutine(StrengthOverTime(14, 30, 5));
            break;
        case 6:
            ef::StartSceneRoutine(ArmorOverTime(30, 20, 6));
            break;
        case 7:
            ef::StartSceneRoutine(ArmorOverTime(50, 30, 7));
            break;
        case 8:
            ef::StartSceneRoutine(Elexir(7, 7, 30, 30, 8));
            break;
        default:
            break;
    }
}

// The wait comes first, so the first heal lands after one second; kind 1 gives at most 3 x 10 = 30
// health. The limit is tested before adding: at 95, a step of 10 gives 105, and later steps do
// nothing until health falls below 100 again.
ef::Routine potionprefab::RestoreHealthOverTime(int healingPerSecond, int duration, int potionId) {
    std::optional<PotionEffect> shown;
    if (potionId != 0) shown.emplace(potionId, static_cast<float>(duration));
    for (int elapsed = 0; elapsed < duration; ++elapsed) {
        co_await ef::WaitForSeconds{1};
        if (PlayerWalk::currentHealth < kHealBelow) PlayerWalk::currentHealth += healingPerSecond;
    }
}

ef::Routine potionprefab::StrengthOverTime(int newcritic, float duration, int potionId) {
    PotionEffect shown(potionId, duration);
    PlayerWalk::criticalstrike = newcritic;
    // The pointer stays valid for the whole routine because criticalstrike is static.
    ResetOnEnd reset(&PlayerWalk::criticalstrike);
    co_await ef::WaitForSeconds{duration};
}

ef::Routine potionprefab::ArmorOverTime(int armorpourcentage, float duration, int potionId) {
    PotionEffect shown(potionId, duration);
    monsterattackzone::armor = armorpourcentage;
    ResetOnEnd reset(&monsterattackzone::armor);
    co_await ef::WaitForSeconds{duration};
}

ef::Routine potionprefab::Elexir(int healingPerSecond, int newcritic, int armorpourcentage,
                                 int duration, int potionId) {
    PotionEffect shown(potionId, static_cast<float>(duration));
    PlayerWalk::criticalstrike = newcritic;
    monsterattackzone::armor = armorpourcentage;
    ResetOnEnd reset(&PlayerWalk::criticalstrike, &monsterattackzone::armor);
    // Awaiting the heal keeps both bonuses up through its 30 one-second steps. Id 0 stops the
    // inner routine from listing the same elixir a second time.
    co_await RestoreHealthOverTime(healingPerSecond, duration, 0);
}

void potionprefab::Describe(ef::Describer& d) {
    d.field("countdownimage", countdownimage);
    d.field("cooldown", cooldown);
    d.field("button", button);
    d.field("instanceID", instanceID);
    // Of these actions, only onclick checks the cooldown and takes a potion off the count.
    d.action("onclick", [this] { onclick(); });
    d.action("SaveCount", [this] { SaveCount(); });
    d.action("ApplyPotionEffect", [this] { ApplyPotionEffect(); });
    d.action("Initialize", [this](int id) { Initialize(id); });
}
