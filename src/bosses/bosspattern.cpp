/*
 * Runs the choose, strike and cool down cycle from the flags a script's table points to. The table
 * is rebuilt on each call, but its pointers lead to lasting flags, so state carries over between
 * frames. Start has to come first, since it lowers the cooldown flag and finds the player and
 * animator.
 */
#include "bosses/bosspattern.hpp"

#include "enemies/enemy.hpp"
#include "enemies/monsterattackzone.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"

void BossPattern::Start() {
    Targets = ef::FindWithTag("Player");
    const PatternTable t = Table();
    *t.wait = false;
    for (bool* f : t.clearedAtStart) *f = false;
    anime = GetComponent<ef::Animator>();
}

void BossPattern::Update() {
    Attack();
    detectdinstance();
}

float BossPattern::DistanceToPlayer() const {
    // Infinity fails the strict test d < below even when below is infinity too, so an open band
    // does not hold either.
    if (!Targets) return kNoEdge;
    return ef::PlanarDistance(transform().position(), Targets->transform().position());
}

void BossPattern::Attack() {
    const PatternTable t = Table();
    if (!t.strikesAtAll) return;
    for (const PatternStrike& s : t.strikes) {
        // Row order is priority: one strike plays per frame, and a second raised flag waits its
        // turn.
        if (!*s.flag) continue;
        if (anime) anime->Play(s.state);
        if (s.log) ef::Log::Info(s.log);
        if (s.armsZones) monsterattackzone::dammageplayer = true;
        if (s.summons) StartSummon();
        *s.flag = false;
        return;
    }
    Enemy::canattack = false;
}

void BossPattern::detectdinstance() {
    const PatternTable t = Table();
    if (!*t.wait) {
        const float d = DistanceToPlayer();
        for (const PatternBand& b : t.bands) {
            const bool inside = b.above < d && (b.belowIncluded ? d <= b.below : d < b.below);
            // With above 3 and below 6, a distance of 3 is outside, 5 is inside, and 6 is inside
            // only with belowIncluded.
            if (!inside || !b.allowed) continue;
            *t.wait = true;
            *b.flag = true;
            if (b.log) ef::Log::Info(b.log);
            // The routine gets the flag's address because the table is local and gone when the
            // wait ends.
            StartRoutine(waitfornextattack(t.wait, t.cooldown));
            return;
        }
    }
    // Also reached while the cooldown runs; the strike step has already had its turn this frame.
    for (bool* f : t.clearedWhenNone) *f = false;
}

ef::Routine BossPattern::waitfornextattack(bool* wait, float seconds) {
    co_await ef::WaitForSeconds{seconds};
    *wait = false;
}
