#pragma once
/// Shows the player's experience level and the progress towards the next on a menu: "Level n",
/// "gathered / needed" in whole points, and a bar filled by the share gathered. It reads the
/// kept Player every frame; with none it shows nothing new.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class Image;
class TextLabel;
}  // namespace ef

class PlayerLevelView : public ef::Script {
  public:
    // --- scene data, each may be missing ---
    ef::Ref<ef::TextLabel> levelLabel, expLabel;
    ef::Ref<ef::Image> expBar;

    void Update() override;
    void Describe(ef::Describer& d) override;
};
