#pragma once
/// The HUD's row of running potion effects: for each, its potion's icon with the whole seconds
/// left, side by side in the order they started; an effect's slot goes when it ends. It only
/// reads the effects, so play does not depend on it.
#include "platform/script.hpp"
#include "platform/templateref.hpp"

class PotionTimers : public ef::Script {
  public:
    // --- scene data ---
    /// One slot: a UIRect with an Image for the icon and a child "time" with a label.
    ef::TemplateRef slotPrefab;
    float spacing = 8;  ///< logical pixels between slots

    void LateUpdate() override;
    void Describe(ef::Describer& d) override;
};
