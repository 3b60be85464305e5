/*
 * Counts what happens in one level and formats it as a line of text. Start wipes the tally, Frame
 * compares the hero and the tagged objects with what the frame before left, and Line joins those
 * counts with figures from its caller, the AutoPlayer, PlayerWalk and the saved preferences.
 */
#include "autoplay/leveltally.hpp"

#include <algorithm>
#include <cstdio>

#include "autoplay/autoplayer.hpp"
#include "core/prefkeys.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "player/playerwalk.hpp"

void LevelTally::Start() { *this = LevelTally(), expAtStart_ = PlayerWalk::expkillingmonsters; }

void LevelTally::Watch::Look(const char* tag) {
    // Dead references go before new ones are added, so the drop in size is exactly the departures:
    // 3 held and 1 gone adds 1 to went.
    const std::size_t before = live.size();
    std::erase_if(live, [](const ef::ObjectRef& r) { return !r; });
    went += static_cast<int>(before - live.size());
    for (ef::GameObject* o : ef::FindAllWithTag(tag)) {
        const ef::ObjectRef r(o);
        if (std::find(live.begin(), live.end(), r) == live.end()) live.push_back(r), ++came;
    }
}

void LevelTally::Frame() {
    if (ef::FindWithTag("Player")) {
        // Only what the hero loses counts: a pickup or a revive raises health, and health below
        // 0 at a death is not lost twice.
        const int now = std::max(PlayerWalk::currentHealth, 0);
        // Health going from 30 to -20 adds 30. The first sight of the hero only sets the baseline.
        if (heroSeen_ && now < health_) lost_ += health_ - now;
        const bool dead = PlayerWalk::currentHealth <= 0;
        // dead_ still holds the state of the frame before, so this test must come before the
        // update below.
        if (heroSeen_ && dead_ && !dead) ++continues_;
        health_ = now, dead_ = dead, heroSeen_ = true;
    }
    crystals_.Look("crystals");
    items_.Look("item");
}

std::string LevelTally::Line(int level, bool passed, double seconds, int coins,
                             const AutoPlayer& player) const {
    // The wallets as the menu will show them: the level's coins wait under "CCoinValue" until a
    // menu's gold counter pays them in.
    const int gold =
        ef::Prefs::GetInt(prefkeys::MoneyAmountt, 0) + ef::Prefs::GetInt(prefkeys::CCoinValue, 0);
    // Values pair with kColumns by position alone; one left out would shift the later ones and
    // leave a 0 at the end.
    const double values[kColumns.size()] = {
        passed ? 1.0 : 0.0,
        seconds,
        lost_,
        static_cast<double>(continues_),
        static_cast<double>(player.potionsDrunk()),
        static_cast<double>(player.specialsUsed()),
        static_cast<double>(coins),
        static_cast<double>(crystals_.went),
        static_cast<double>(PlayerWalk::expkillingmonsters - expAtStart_),
        static_cast<double>(items_.came),
        static_cast<double>(gold),
        static_cast<double>(ef::Prefs::GetInt(prefkeys::GemsAmountt, 0))};
    std::string line = "autoplay: level " + std::to_string(level) + " " + kMark;
    char number[32];
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        std::snprintf(number, sizeof number, i == 1 ? "%.1f" : "%.0f", values[i]);
        line += std::string(i == 0 ? " " : ", ") + kColumns[i] + " " + number;
    }
    return line;
}
