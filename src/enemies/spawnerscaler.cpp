/*
 * Compares its own x with the player's each frame and sets the two static flags of
 * enemyfollowplayer to opposite values. At equal x both keep their last values.
 */
#include "enemies/spawnerscaler.hpp"

#include "enemies/enemyfollowplayer.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"

void spawnerscaler::Start() { Targets = ef::FindWithTag("Player"); }

void spawnerscaler::Update() {
    if (!Targets) return;
    const float x = transform().position().x, px = Targets->transform().position().x;
    if (x < px) {
        enemyfollowplayer::spawnturn = true;
        enemyfollowplayer::notspawnturn = false;
        ef::Log::Info("spawnturn");
    } else if (x > px) {
        enemyfollowplayer::spawnturn = false;
        enemyfollowplayer::notspawnturn = true;
        ef::Log::Info("notspawnturn");
    }
}
