/*
 * Turns the growth of a shared experience counter into a single GainExperience call after a win.
 * Start sets the mark, and PassExperience measures from it.
 */
#include "progression/levelexperience.hpp"

#include "flow/endbuttons.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "player/playerwalk.hpp"
#include "progression/player.hpp"

void LevelExperience::Start() { startexp = PlayerWalk::expkillingmonsters; }

void LevelExperience::PassExperience() {
    if (!endbuttons::end.raisedInThisScene()) return;
    const int gained = PlayerWalk::expkillingmonsters - startexp;
    // The mark moves up as soon as the growth is taken: a counter going from 120 to 200 yields 80,
    // and a repeated call then yields 0.
    startexp = PlayerWalk::expkillingmonsters;
    if (gained <= 0) return;
    Player* player = ef::FindObjectOfType<Player>();
    if (!player) {
        ef::Log::Warning("LevelExperience: no Player to take " + std::to_string(gained) +
                         " experience");
        return;
    }
    player->GainExperience(static_cast<float>(gained));
}

void LevelExperience::Describe(ef::Describer& d) {
    d.action("PassExperience", [this] { PassExperience(); });
}
