#include "audio/placemusic.hpp"

#include <algorithm>
#include <cmath>

#include "audio/soundmanager.hpp"
#include "enemies/enemy.hpp"
#include "platform/audio/audioclips.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"

namespace {
// A duck comes down at once (under the hit) and goes back up gently.
constexpr float kDuckDownSeconds = 0.05f, kDuckUpSeconds = 0.5f;

bool anyLivingBoss() {
    bool any = false;
    Enemy::ForEachLivingBoss([&](const Enemy&) { return !(any = true); });
    return any;
}
}  // namespace

void placemusic::Duck(float depth, float seconds) {
    duckdepth = std::max(duckleft > 0 ? duckdepth : 0.0f, std::clamp(depth, 0.0f, 1.0f));
    duckleft = std::max(duckleft, seconds);
}

void placemusic::ListShared(ef::SharedValues& v) { v(duckdepth, duckleft); }

void placemusic::Start() {
    source_ = GetComponent<ef::AudioSource>();
    if (!bossclip.empty()) boss_ = ef::AudioClips::Load(bossclip);
}

void placemusic::Update() {
    if (!source_) return;
    // Real time: the music fades on while the game is paused.
    const float dt = ef::Time::unscaledDeltaTime();
    const bool boss = boss_ && anyLivingBoss();
    if (boss && !bossSeen_) soundmanager::PlaySound("boss1spawn");  // a boss arrives: a rumble
    bossSeen_ = boss;
    const float towards = boss ? 1.0f : 0.0f;
    const float step = fadeseconds > 0 ? dt / fadeseconds : 1.0f;
    bossShare_ = towards > bossShare_ ? std::min(towards, bossShare_ + step)
                                      : std::max(towards, bossShare_ - step);

    duckleft = std::max(0.0f, duckleft - dt);
    const float duckTo = duckleft > 0 ? 1 - duckdepth : 1.0f;
    duck_ = duckTo < duck_ ? std::max(duckTo, duck_ - dt / kDuckDownSeconds)
                           : std::min(duckTo, duck_ + dt / kDuckUpSeconds);
    apply();
}

void placemusic::apply() {
    if (bossVoice_ && source_->playingCount(boss_) == 0)
        bossVoice_ = 0;  // the device changed under it
    if (bossShare_ > 0 && !bossVoice_) bossVoice_ = source_->PlayLooped(boss_, 0);
    if (bossShare_ <= 0 && bossVoice_) {
        source_->StopVoice(bossVoice_);
        bossVoice_ = 0;
    }
    // Equal power: the sum stays as loud through the crossfade.
    const float quarter = 1.5707963f * bossShare_;
    source_->SetClipScale(std::cos(quarter) * duck_);
    if (bossVoice_) source_->SetVoiceScale(bossVoice_, std::sin(quarter) * duck_);
}

void placemusic::Describe(ef::Describer& d) {
    d.field("bossclip", bossclip);
    d.field("fadeseconds", fadeseconds);
}
