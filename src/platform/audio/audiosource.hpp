#pragma once
/// A sound source on a scene object. Scene fields: "volume" (0..1, default 1), "loop" (false),
/// "clip" (resource path of its own clip, may be empty), "playOnAwake" (false: when true the
/// clip starts whenever the source is enabled). Disabling or destroying the source stops
/// everything it plays.
#include <string>
#include <vector>

#include "platform/audio/audiobackend.hpp"
#include "platform/audio/audioclip.hpp"
#include "platform/script.hpp"

namespace ef {

class AudioSource : public Script {
  public:
    /// 0..1. Written directly, it reaches the playing sounds at the source's next frame;
    /// SetVolume applies it at once.
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Describe(Describer& d) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Plays clip once at the source's volume times volumeScale, over whatever already plays,
    /// panned from -1 (left) to 1 (right). nullptr is ignored.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1, float pan = 0);
    /// Plays clip over and over beside the source's own clip, at the source's volume times
    /// volumeScale, until StopVoice or Stop; returns its voice, 0 when it did not start.
    int PlayLooped(const AudioClip* clip, float volumeScale);
    /// Changes the scale of a voice PlayOneShot or PlayLooped started (0..1 times the volume).
    void SetVoiceScale(int voice, float volumeScale);
    void StopVoice(int voice);
    /// How many one-shots of that clip still play (a crowd need not stack the same sound).
    int playingCount(const AudioClip* clip) const;
    /// The source's own clip plays at its volume times this (a crossfade, a duck): 0..1.
    void SetClipScale(float scale);
    /// (Re)starts the source's own clip, once or looped; nothing when it has none.
    void Play();
    /// Stops the own clip and every one-shot still playing.
    void Stop();
    /// Whether the source's own clip is playing.
    bool isPlaying() const;
    /// Clamped to 0..1; applies to the sounds already playing too.
    void SetVolume(float v);

    const AudioClip* clip() const { return clip_; }
    void SetClip(const AudioClip* clip);

  private:
    struct OneShot {
        int voice;
        float scale;
        const AudioClip* clip;
    };
    void applyVolume();
    int startVoice(const AudioClip* clip, float volumeScale, AudioBackend::Mode mode);

    std::string clipPath_;
    const AudioClip* clip_ = nullptr;
    int voice_ = 0;
    bool looping_ = false;  ///< the own clip was started as a loop and not stopped since
    std::vector<OneShot> oneShots_;
    float appliedVolume_ = 1;
    float clipScale_ = 1;
};

}  // namespace ef
