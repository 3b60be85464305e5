#include "progression/playerlevelview.hpp"

#include <cmath>

#include "core/uisteps.hpp"
#include "platform/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"
#include "progression/player.hpp"

void PlayerLevelView::Update() {
    const Player* player = ef::FindObjectOfType<Player>();
    if (!player) return;
    const float needed = player->CalculateMaxLevelExp();
    SetTextIf(levelLabel, "Level " + std::to_string(player->level));
    // Whole points: what is gathered rounds down, what is needed up, so "100 / 100" never shows
    // before the level is really gained.
    SetTextIf(expLabel, std::to_string(static_cast<long>(std::floor(player->currentExp))) + " / " +
                            std::to_string(static_cast<long>(std::ceil(needed))));
    SetFillIf(expBar, needed > 0 ? player->currentExp / needed : 0);
}

void PlayerLevelView::Describe(ef::Describer& d) {
    d.field("levelLabel", levelLabel);
    d.field("expLabel", expLabel);
    d.field("expBar", expBar);
}
