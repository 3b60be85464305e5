#pragma once
/// The desktop's audio backend on SDL2_mixer: every play takes a free mixing channel, so
/// one-shots overlap; a voice's volume is set on its channel.
///
///     SdlMixerAudio audio;
///     if (audio.Open()) AudioBackend::SetCurrent(&audio);   // else NullAudio stays current
#include <unordered_map>
#include <vector>

#include "platform/audio/audiobackend.hpp"

struct Mix_Chunk;

namespace ef {

class SdlMixerAudio : public AudioBackend {
  public:
    SdlMixerAudio() = default;
    /// Stops every sound and closes the device.
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    /// Opens the audio device; false, with a warning, when there is none to open.
    bool Open();

    int Play(const AudioClip& clip, float volume, Mode mode) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool Playing(int voice) const override;
    void SetPan(int voice, float pan) override;

    /// Channels mixed at once; plays beyond that are dropped.
    static constexpr int kChannels = 32;

  private:
    /// The channel a voice plays on, or -1 when it has finished or was replaced.
    int channelOf(int voice) const;
    Mix_Chunk* chunk(const AudioClip& clip);

    bool open_ = false;
    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
    std::vector<int> channelVoice_ =
        std::vector<int>(kChannels, 0);  ///< voice last started on each channel
    int nextVoice_ = 1;
};

}  // namespace ef
