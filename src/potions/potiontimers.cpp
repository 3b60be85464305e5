#include "potions/potiontimers.hpp"

#include <string>
#include <vector>

#include "platform/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"
#include "platform/ui/uirect.hpp"
#include "potions/potion.hpp"
#include "potions/potioneffect.hpp"

void PotionTimers::LateUpdate() {
    const std::vector<const PotionEffect*>& effects = PotionEffect::running();
    // Slots are made as more effects run at once than ever before, then kept and hidden, so
    // an effect starting or ending only changes what the slots show.
    while (gameObject().childCount() < static_cast<int>(effects.size()))
        if (!ef::SpawnChild(slotPrefab, &gameObject())) return;  // the engine has said why
    const std::vector<ef::GameObject*>& slots = gameObject().children();
    float x = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ef::GameObject* slot = slots[i];
        const bool used = i < effects.size();
        if (slot->activeSelf() != used) slot->SetActive(used);
        if (!used) continue;
        const Potion* potion = FindPotion(effects[i]->potionId());
        if (auto* image = slot->Get<ef::Image>(); image && potion)
            image->sprite = ef::Sprite{potion->icon.picture, {}};
        if (auto* rect = slot->Get<ef::UIRect>()) {
            rect->anchoredPosition.x = x;
            x += rect->sizeDelta.x + spacing;
        }
        if (ef::GameObject* time = slot->FindChild("time"))
            if (auto* label = time->Get<ef::TextLabel>())
                label->SetText(std::to_string(effects[i]->secondsLeft()));
    }
}

void PotionTimers::Describe(ef::Describer& d) {
    d.field("slotPrefab", slotPrefab);
    d.field("spacing", spacing);
}
