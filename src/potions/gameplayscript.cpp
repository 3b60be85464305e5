/*
 * Builds the potion bar once, in Start. It asks the inventory manager for a fresh load from the
 * store, so the bar does not depend on the manager having started first, then turns each usable
 * record into a child button. The spawned object receives the id, count and picture here, and its
 * own script works from them afterwards.
 */
#include "potions/gameplayscript.hpp"

#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/ui/textlabel.hpp"
#include "potions/inventorymanager.hpp"
#include "potions/potion.hpp"
#include "potions/potionprefab.hpp"

void GameplayScript::Start() {
    if (!inventoryManager) {
        ef::Log::Error("loadedPotions is null");
        return;
    }
    // A copy: making buttons must not depend on the manager's list staying as it is.
    const std::vector<Potion*> loaded = inventoryManager->LoadPotions();
    for (const Potion* potion : loaded) {
        if (!potion || potion->icon.picture.empty()) {
            ef::Log::Error("loadedPotion or loadedPotion.icon is null");
            continue;
        }
        ef::Log::Info("Potion ID: " + std::to_string(potion->id) + ", Potion Name: " +
                      potion->potionName + ", Count: " + std::to_string(potion->count));
        ef::GameObject* icon = ef::SpawnChild(potionIconPrefab, scrollViewContent.get());
        if (!icon) continue;  // the engine has said why
        ef::Log::Info("Potion Icon Instantiated");
        // The id decides both which effect a tap starts and which store key receives the new
        // count.
        if (auto* button = icon->Get<potionprefab>()) {
            button->instanceID = potion->id;
            ef::Log::Info("Potion Icon Initialized");
        }
        // The button reads its starting count back from this text in potionprefab::Start, so the
        // label must hold a plain number.
        if (ef::GameObject* count = icon->FindChild("count"))
            if (auto* label = count->Get<ef::TextLabel>())
                label->SetText(std::to_string(potion->count));
        // A SpriteRenderer takes precedence and gets the icon as recorded, including the part it
        // names; with both components present, the Image is left alone.
        if (auto* sprite = icon->Get<ef::SpriteRenderer>()) {
            sprite->sprite = potion->icon;
        } else if (auto* image = icon->Get<ef::Image>()) {
            // The whole picture, whatever part of it the record names.
            image->sprite = ef::Sprite{potion->icon.picture, {}};
        } else {
            ef::Log::Error("Missing SpriteRenderer or Image component on potionIconPrefab");
        }
    }
}

void GameplayScript::Describe(ef::Describer& d) {
    d.field("inventoryManager", inventoryManager);
    d.field("potionIconPrefab", potionIconPrefab);
    d.field("scrollViewContent", scrollViewContent);
}
