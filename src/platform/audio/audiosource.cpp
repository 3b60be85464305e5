/*
 * Plays one own clip, tracked by voice_, and any number of extra voices, tracked in oneShots_,
 * through whichever backend is current. Each extra voice keeps its own scale, so a change of the
 * source's volume can be worked out again for every sound. Update runs each frame to drop finished
 * voices, pass on a volume written directly and restart a loop that fell silent.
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
    // Voices start at the current volume, so Update has no change to pass on until the field is
    // written again.
    appliedVolume_ = volume;
    // A clip already given by SetClip is kept.
    if (!clipPath_.empty() && !clip_) clip_ = AudioClips::Load(clipPath_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    AudioBackend& out = AudioBackend::Current();
    std::erase_if(oneShots_, [&out](const OneShot& s) { return !out.Playing(s.voice); });
    if (volume != appliedVolume_) applyVolume();
    // A loop goes on whatever plays it: the window opens its audio device after the first
    // scene has started its music on the silent backend.
    if (looping_ && !out.Playing(voice_)) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// Shared by PlayOneShot and PlayLooped, so looped voices are listed in oneShots_ as well and Stop
// ends them too. Returns 0, and lists nothing, when the clip is null, the source is inactive or
// the backend starts no voice.
int AudioSource::startVoice(const AudioClip* clip, float volumeScale, AudioBackend::Mode mode) {
    if (!clip) return 0;
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play \"" + clip->name + "\" on the inactive audio source of " +
                     gameObject().path());
        return 0;
    }
    // The scale may exceed 1, only the product is clamped: volume 0.5 with scale 1.6 plays at 0.8,
    // volume 1 with the same scale at 1.
    volumeScale = std::max(volumeScale, 0.0f);
    int voice =
        AudioBackend::Current().Play(*clip, std::clamp(volume * volumeScale, 0.0f, 1.0f), mode);
    if (voice) oneShots_.push_back(OneShot{voice, volumeScale, clip});
    return voice;
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale, float pan) {
    const int voice = startVoice(clip, volumeScale, AudioBackend::Mode::OneShot);
    if (voice && pan != 0) AudioBackend::Current().SetPan(voice, std::clamp(pan, -1.0f, 1.0f));
}

int AudioSource::PlayLooped(const AudioClip* clip, float volumeScale) {
    return startVoice(clip, volumeScale, AudioBackend::Mode::Loop);
}

void AudioSource::SetVoiceScale(int voice, float volumeScale) {
    for (OneShot& s : oneShots_) {
        if (s.voice != voice) continue;
        s.scale = std::max(volumeScale, 0.0f);
        AudioBackend::Current().SetVolume(voice, std::clamp(volume * s.scale, 0.0f, 1.0f));
    }
}

void AudioSource::StopVoice(int voice) {
    const auto gone = std::remove_if(oneShots_.begin(), oneShots_.end(),
                                     [voice](const OneShot& s) { return s.voice == voice; });
    // A voice this source doesn't list, its own clip's included, is left playing.
    if (gone == oneShots_.end()) return;
    oneShots_.erase(gone, oneShots_.end());
    AudioBackend::Current().Stop(voice);
}

int AudioSource::playingCount(const AudioClip* clip) const {
    const AudioBackend& out = AudioBackend::Current();
    // Finished voices stay listed until the next Update, so the backend is asked about each one.
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(),
                      [&](const OneShot& s) { return s.clip == clip && out.Playing(s.voice); }));
}

void AudioSource::SetClipScale(float scale) {
    clipScale_ = std::clamp(scale, 0.0f, 1.0f);
    if (voice_)
        AudioBackend::Current().SetVolume(voice_, std::clamp(volume, 0.0f, 1.0f) * clipScale_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioBackend& out = AudioBackend::Current();
    // The old voice ends first, so the own clip never overlaps itself. Before the first play
    // voice_ is 0, which the backend ignores.
    out.Stop(voice_);
    voice_ = out.Play(*clip_, std::clamp(volume, 0.0f, 1.0f) * clipScale_,
                      loop ? AudioBackend::Mode::Loop : AudioBackend::Mode::Single);
    // Remembers how this play began, since loop may be changed while it sounds. Update restarts
    // only what was started as a loop.
    looping_ = loop;
}

void AudioSource::Stop() {
    AudioBackend& out = AudioBackend::Current();
    out.Stop(voice_);
    voice_ = 0;
    looping_ = false;
    for (const OneShot& s : oneShots_) out.Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ && AudioBackend::Current().Playing(voice_); }

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    applyVolume();
}

// Leaves a sounding voice alone; the new clip is heard from the next Play.
void AudioSource::SetClip(const AudioClip* clip) {
    clip_ = clip;
    clipPath_ = clip ? clip->path : std::string();
}

void AudioSource::applyVolume() {
    // Stores the raw value, not the clamped one: were volume 1.5 stored as 1, Update would see a
    // difference and apply it every frame.
    appliedVolume_ = volume;
    AudioBackend& out = AudioBackend::Current();
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) out.SetVolume(voice_, v * clipScale_);
    for (const OneShot& s : oneShots_) out.SetVolume(s.voice, std::clamp(v * s.scale, 0.0f, 1.0f));
}

}  // namespace ef
