#include "autoplay/autoplayer.hpp"

#include <cmath>
#include <limits>

#include "platform/input/input.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "player/playerwalk.hpp"

namespace {

/// Closer than this (metres, along x) the hero stops and strikes.
constexpr float kStrikeReach = 1.6f;

/// The screen centre of an active, interactable button, or false.
bool buttonCenter(const char* name, ef::Vec2& at) {
    auto c = ef::Button::CenterOf(name);
    if (c) at = *c;
    return c.has_value();
}

ef::GameObject* nearestMonster(const ef::Vec3& from) {
    ef::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (ef::GameObject* m : ef::FindAllWithTag("Monster")) {
        float d = ef::PlanarDistance(m->transform().position(), from);
        if (d < bestDistance) bestDistance = d, best = m;
    }
    return best;
}

}  // namespace

bool AutoPlayer::tap(const char* button) {
    if (tapDown_) return false;  // one tap at a time: the finger is still down
    ef::Vec2 at;
    if (!buttonCenter(button, at)) return false;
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
        if (gameTime >= nextMenuTap_ && (tap(kPlay) || tap(kLevelEntry))) nextMenuTap_ = gameTime + 0.5f;
        return;
    }
    fight(*hero, gameTime);
}

void AutoPlayer::fight(ef::GameObject& hero, float gameTime) {
    if (PlayerWalk::currentHealth <= 0) return releaseHold();
    ef::Vec3 me = hero.transform().position();
    ef::GameObject* target = nearestMonster(me);
    if (!target) return releaseHold();
    float dx = target->transform().position().x - me.x;
    bool right = dx > 0;
    if (std::fabs(dx) > kStrikeReach) {
        hold(right ? kRight : kLeft);
        // Stuck against something while walking: jump over it.
        if (std::fabs(me.x - lastX_) > 0.01f) stuckSince_ = gameTime;
        if (gameTime - stuckSince_ > 0.6f && gameTime >= nextJump_ && tap(kJump)) nextJump_ = gameTime + 1.5f;
        // Far away: a dash closes the gap.
        if (std::fabs(dx) > 5 && gameTime >= nextDash_ && tap(right ? kDashRight : kDashLeft)) nextDash_ = gameTime + 6;
    } else {
        // Turn towards it for a frame, then strike standing.
        bool facingRight = hero.transform().localEulerAngles().y == 0;
        if (facingRight != right) {
            hold(right ? kRight : kLeft);
        } else {
            releaseHold();
            if (gameTime >= nextAttack_ && tap(kAttack)) nextAttack_ = gameTime + 0.2f;
        }
    }
    lastX_ = me.x;
}
