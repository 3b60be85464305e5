/*
 * Plays a source's own clip and overlapping one-shots through whichever backend is current at each
 * call. voice_ holds the own clip's voice, 0 for none, and oneShots_ keeps each extra voice with
 * its scale so later volume changes can reach it. Since volume is a public field, Update compares
 * it with appliedVolume_ to catch direct writes.
 */
#include "platform/audio/audiosource.hpp"

#include <algorithm>

#include "platform/audio/audiobackend.hpp"
#include "platform/audio/audioclips.hpp"
#include "platform/log.hpp"

namespace ef {

void AudioSource::Describe(Describer& d) {
    d.field("volume", volume);
    d.field("loop", loop);
    d.field("clip", clipPath_);
    d.field("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
    volume = std::clamp(volume, 0.0f, 1.0f);
    appliedVolume_ = volume;
    // A clip already given through SetClip is kept.
    if (!clipPath_.empty() && !clip_) clip_ = AudioClips::Load(clipPath_);
}

void AudioSource::OnEnable() {
    // Needs Awake to have run first for a clip named in scene data, as Play does nothing while
    // clip_ is null.
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    AudioBackend& out = AudioBackend::Current();
    std::erase_if(oneShots_, [&out](const OneShot& s) { return !out.Playing(s.voice); });
    if (volume != appliedVolume_) applyVolume();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play \"" + clip->name + "\" on the inactive audio source of " +
                     gameObject().path());
        return;
    }
    // Only the lower end is clamped here: volume 0.5 with scale 1.5 plays at 0.75, and the stored
    // 1.5 still applies when the volume changes.
    volumeScale = std::max(volumeScale, 0.0f);
    int voice = AudioBackend::Current().Play(*clip, std::clamp(volume * volumeScale, 0.0f, 1.0f),
                                             AudioBackend::Mode::OneShot);
    if (voice) oneShots_.push_back(OneShot{voice, volumeScale});
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioBackend& out = AudioBackend::Current();
    // Ends the previous play so a restart does not overlap itself; voice 0 or a finished voice is
    // ignored.
    out.Stop(voice_);
    voice_ = out.Play(*clip_, std::clamp(volume, 0.0f, 1.0f),
                      loop ? AudioBackend::Mode::Loop : AudioBackend::Mode::Single);
}

void AudioSource::Stop() {
    AudioBackend& out = AudioBackend::Current();
    out.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) out.Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ && AudioBackend::Current().Playing(voice_); }

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::SetClip(const AudioClip* clip) {
    clip_ = clip;
    clipPath_ = clip ? clip->path : std::string();
}

void AudioSource::applyVolume() {
    appliedVolume_ = volume;
    AudioBackend& out = AudioBackend::Current();
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) out.SetVolume(voice_, v);
    for (const OneShot& s : oneShots_) out.SetVolume(s.voice, std::clamp(v * s.scale, 0.0f, 1.0f));
}

}  // namespace ef
