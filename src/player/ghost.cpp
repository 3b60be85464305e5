/*
 * Counts down frame time while the shared switch is on, then spawns a copy and rearms.
 */
#include "player/ghost.hpp"

#include "platform/scene.hpp"
#include "platform/time.hpp"

void Ghost::Update() {
    if (!makeGhost) return;  // the countdown keeps its value meanwhile
    if (ghostDelaySeconds > 0) {
        // The frame that reaches zero still returns; the copy comes on the next one.
        ghostDelaySeconds -= ef::Time::deltaTime();
        return;
    }
    if (ghost)
        if (ef::GameObject* copy = ef::Spawn(ghost, transform().position(), transform().eulerAngles()))
            ef::Destroy(copy, 1);
    ghostDelaySeconds = ghostDelay;
}

void Ghost::Describe(ef::Describer& d) {
    d.field("ghost", ghost);
    d.field("ghostDelay", ghostDelay);
}
