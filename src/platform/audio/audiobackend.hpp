#pragma once
/// What plays sound: the desktop's mixer, or NullAudio (the default) in tests and headless runs.
/// One backend is current for the whole process; audio sources play through it.
#include "platform/audio/audioclip.hpp"

namespace ef {

class AudioBackend {
  public:
    enum class Mode {
        OneShot,  ///< PlayOneShot: overlaps with anything else the source plays
        Single,   ///< Play of a source's own clip, once
        Loop,     ///< Play of a source's own clip, repeated until stopped
    };

    virtual ~AudioBackend();

    /// Starts a clip at volume 0..1; returns a voice id above 0, or 0 when it could not start.
    virtual int Play(const AudioClip& clip, float volume, Mode mode) = 0;
    /// Ends a voice; unknown or finished voices are ignored.
    virtual void Stop(int voice) = 0;
    /// Volume 0..1 of a playing voice; unknown or finished voices are ignored.
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool Playing(int voice) const = 0;
    /// Places a playing voice from -1 (left) through 0 (both sides, as it starts) to 1 (right).
    virtual void SetPan(int voice, float pan) = 0;

    /// The backend in use: the one set, else NullAudio::Default().
    static AudioBackend& Current();
    /// nullptr goes back to the default. A backend that is destroyed unsets itself.
    static void SetCurrent(AudioBackend* backend);

  private:
    static inline AudioBackend* current_ = nullptr;
};

}  // namespace ef
