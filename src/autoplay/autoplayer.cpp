#include "autoplay/autoplayer.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "flow/movetonextlevel.hpp"
#include "platform/input/input.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/uirect.hpp"
#include "platform/world.hpp"
#include "player/playerwalk.hpp"
#include "potions/potionprefab.hpp"

namespace {

/// Closer than this (metres, along x) the hero stops and strikes.
constexpr float kStrikeReach = 1.6f;
/// A collecting player leaves the drops to fight a monster this close (metres), and goes for
/// them only in the lull at the end of a wave, with no more monsters about than this: in a
/// crowd, nests and summoners would send out more than it fights.
constexpr float kFightFirst = 4;
constexpr std::size_t kCollectAmong = 3;
/// Seconds of walking to one drop before it counts as out of reach.
constexpr float kGiveUpDrop = 6;
/// Tags of what a player picks up by walking over it.
constexpr const char* kDropTags[] = {"coin", "crystals", "heal", "mana", "item"};
/// Specials may throw the hero up to 18 m forward: used only this far from the middle, so it
/// stays between the walls.
constexpr float kRoomForSpecials = 12;
/// Nor this close to a door to the next level: a throw through it would leave the level unwon.
constexpr float kDoorClearance = 20;

/// The first active door of the world, from a list kept while the world's scripts stay the same.
MoveToNextLevel* door() {
    static ef::ScriptsOf<MoveToNextLevel> doors;
    ef::World* world = ef::World::Current();
    if (!world) return nullptr;
    for (MoveToNextLevel* d : doors.Get(*world))
        if (d->gameObject().activeInHierarchy()) return d;
    return nullptr;
}

bool roomForSpecials(const ef::Vec3& at) {
    if (std::fabs(at.x) >= kRoomForSpecials) return false;
    auto* door = ::door();
    return !door || std::fabs(door->transform().position().x - at.x) >= kDoorClearance;
}

/// The screen centre of an active, interactable button, or false.
bool buttonCenter(const char* name, ef::Vec2& at) {
    auto c = ef::Button::CenterOf(name);
    if (c) at = *c;
    return c.has_value();
}

ef::GameObject* nearestMonster(const ef::Vec3& from, std::size_t& count) {
    ef::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    count = 0;
    if (const ef::World* world = ef::World::Current())
        world->ForEachWithTag("Monster", [&](ef::GameObject* m) {
            ++count;
            float d = ef::PlanarDistance(m->transform().position(), from);
            if (d < bestDistance) bestDistance = d, best = m;
        });
    return best;
}

}  // namespace

ef::GameObject* AutoPlayer::nearestDrop(const ef::Vec3& from, int& count) {
    std::erase_if(outOfReach_, [](const ef::ObjectRef& r) { return !r.get(); });
    ef::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const ef::World* world = ef::World::Current();
    for (const char* tag : kDropTags)
        if (world)
            world->ForEachWithTag(tag, [&](ef::GameObject* d) {
                if (std::find(outOfReach_.begin(), outOfReach_.end(), ef::ObjectRef(d)) !=
                    outOfReach_.end())
                    return;
                ++count;
                float dx = std::fabs(d->transform().position().x - from.x);
                if (dx < bestDistance) bestDistance = dx, best = d;
            });
    return best;
}

bool AutoPlayer::tap(const char* button) {
    ef::Vec2 at;
    return buttonCenter(button, at) && tapAt(at);
}

bool AutoPlayer::tapAt(ef::Vec2 at) {
    if (tapDown_) return false;  // one tap at a time: the finger is still down
    ef::Input::PointerDown(kTap, at);
    tapDown_ = true;
    tapAt_ = at;
    return true;
}

void AutoPlayer::hold(const char* button) {
    if (held_ == button) return;
    releaseHold();
    ef::Vec2 at;
    if (!buttonCenter(button, at)) return;
    ef::Input::PointerDown(kMove, at);
    held_ = button;
}

void AutoPlayer::releaseHold() {
    if (held_.empty()) return;
    ef::Vec2 at;
    if (!buttonCenter(held_.c_str(), at)) at = {};
    ef::Input::PointerUp(kMove, at);
    held_.clear();
}

void AutoPlayer::Forget() {
    held_.clear();
    tapDown_ = false;
    ef::Input::Reset();
}

void AutoPlayer::Decide(float gameTime) {
    if (tapDown_) {
        ef::Input::PointerUp(kTap, tapAt_);
        tapDown_ = false;
        return;
    }
    // Panels first: they cover the controls.
    if (!continueUsed_ && tap(kContinue)) {
        continueUsed_ = true;
        releaseHold();
        return;
    }
    if (tap(kNext)) {
        releaseHold();
        return;
    }
    ef::GameObject* hero = ef::FindWithTag("Player");
    if (!hero) {
        // Menus: a person looks a moment before tapping.
        if (gameTime >= nextMenuTap_ && (tap(kPlay) || tap(kLevelEntry)))
            nextMenuTap_ = gameTime + 0.5f;
        return;
    }
    fight(*hero, gameTime);
}

bool AutoPlayer::drinkHealing() {
    static ef::ScriptsOf<potionprefab> potions;
    ef::World* world = ef::World::Current();
    potionprefab* found = nullptr;
    if (world)
        for (potionprefab* p : potions.Get(*world))
            // Kinds 1 to 3 heal; a button cooling down or on its way out takes no tap.
            if (p->instanceID >= 1 && p->instanceID <= 3 && !p->isCooldown && p->count > 0 &&
                p->isActiveAndEnabled() && !p->gameObject().pendingDestroy()) {
                found = p;
                break;
            }
    auto* rect = found ? found->GetComponent<ef::UIRect>() : nullptr;
    return rect && tapAt(rect->screenRect().center());
}

bool AutoPlayer::tapSpecial() {
    constexpr int n = static_cast<int>(std::size(kSpecials));
    for (int i = 0; i < n; ++i) {
        const int k = (specialTurn_ + i) % n;
        if (tap(kSpecials[k])) {
            specialTurn_ = (k + 1) % n;
            ++specials_;
            return true;
        }
    }
    return false;
}

void AutoPlayer::fight(ef::GameObject& hero, float gameTime) {
    if (PlayerWalk::currentHealth <= 0) return releaseHold();
    if (PlayerWalk::currentHealth < kDrinkBelow && drinkHealing()) {
        ++potions_;
        return;
    }
    if (dashAgain_) {
        dashAgain_ = false;
        if (tap(kHeroDash)) return;
    }
    ef::Vec3 me = hero.transform().position();
    std::size_t monsters = 0;
    ef::GameObject* target = nearestMonster(me, monsters);
    int drops = 0;
    if (collecting_ &&
        (!target || (monsters <= kCollectAmong &&
                     ef::PlanarDistance(target->transform().position(), me) > kFightFirst)))
        if (ef::GameObject* drop = nearestDrop(me, drops)) {
            // A new round of collecting, or one picked up: the clock starts again.
            if (!collectingSince_ || drops < dropsLeft_) collectingSince_ = gameTime;
            dropsLeft_ = drops;
            // Nothing picked up in a while: the nearest lies where walking and jumping do not get.
            if (gameTime - *collectingSince_ > kGiveUpDrop) {
                outOfReach_.push_back(drop);
                collectingSince_ = gameTime;
            }
            return walk(drop->transform().position().x - me.x, me, gameTime);
        }
    collectingSince_.reset();
    if (!target) return releaseHold();
    float dx = target->transform().position().x - me.x;
    bool right = dx > 0;
    if (std::fabs(dx) > kStrikeReach) {
        walk(dx, me, gameTime);
        // Far away: a dash closes the gap.
        if (std::fabs(dx) > 5 && gameTime >= nextDash_) {
            bool facing = (hero.transform().localEulerAngles().y == 0) == right;
            if (facing && tap(kHeroDash)) {
                dashAgain_ = true;  // the second tap within the double-tap window
                nextDash_ = gameTime + 6;
                ++dashes_;
            } else if (tap(right ? kDashRight : kDashLeft)) {
                nextDash_ = gameTime + 6;
                ++dashes_;
            }
        }
    } else {
        // Turn towards it for a frame, then strike standing.
        bool facingRight = hero.transform().localEulerAngles().y == 0;
        if (facingRight != right) {
            hold(right ? kRight : kLeft);
        } else {
            releaseHold();
            if (gameTime >= nextSpecial_ && roomForSpecials(me) && tapSpecial()) {
                nextSpecial_ = gameTime + 1.5f;
            } else if (gameTime >= nextAttack_ && tap(kAttack)) {
                nextAttack_ = gameTime + 0.2f;
            }
        }
        lastX_ = me.x;
    }
}

void AutoPlayer::walk(float dx, const ef::Vec3& me, float gameTime) {
    hold(dx > 0 ? kRight : kLeft);
    // Stuck against something while walking: jump over it.
    if (std::fabs(me.x - lastX_) > 0.01f) stuckSince_ = gameTime;
    if (gameTime - stuckSince_ > 0.6f && gameTime >= nextJump_ && tap(kJump))
        nextJump_ = gameTime + 1.5f;
    lastX_ = me.x;
}
