/*
 * Turns the player's distance into strikes, passed on through static flags that other enemy
 * scripts share. A detection sets attack for one frame and starts the pause coroutine, which
 * blocks further detections until it ends.
 */
#include "enemies/monsterattack.hpp"

#include "enemies/enemy.hpp"
#include "enemies/monsterattackzone.hpp"
#include "platform/scene.hpp"

void monsterattack::Describe(ef::Describer& d) { d.field("distance", distance); }

void monsterattack::Start() {
    Targets = ef::FindWithTag("Player");
    attack = false;
    wait = false;
}

void monsterattack::Update() {
    // Strike before detection, so a strike detected in one frame is played in the next.
    if (attack) {
        Enemy::canattack = true;
        monsterattackzone::dammageplayer = true;
    } else {
        Enemy::canattack = false;
    }
    const bool inRange = Targets && ef::PlanarDistance(transform().position(), Targets->transform().position()) <=
                                        static_cast<float>(distance);
    if (inRange && !wait) {
        attack = true;
        wait = true;
        StartRoutine(waitfornextattack());
    } else {
        // Ends the strike: frame 1 detects, frame 2 raises canattack and gets here because wait is
        // set, frame 3 lowers canattack.
        attack = false;
    }
}

ef::Routine monsterattack::waitfornextattack() {
    co_await ef::WaitForSeconds{3.0f};
    wait = false;
}
