#pragma once
/// The level's potion bar: when it starts, one button per potion kind held, made from a template
/// under the bar's content object, with the kind's id, count and picture.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/templateref.hpp"

class InventoryManager;

class GameplayScript : public ef::Script {
  public:
    // --- scene data ---
    ef::Ref<InventoryManager> inventoryManager;  ///< the manager to ask
    /// A potion button: a potionprefab, an Image or a SpriteRenderer, a child "count" with a label.
    ef::TemplateRef potionIconPrefab;
    ef::ObjectRef scrollViewContent;  ///< where the buttons go

    void Start() override;
    void Describe(ef::Describer& d) override;
};
