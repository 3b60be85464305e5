#pragma once
/// The silent backend: plays nothing. A backend made by a test records every play and stop, so
/// the test can see what the game asked for; the process-wide default that headless runs use
/// records nothing, so an hours-long run does not grow. A one-shot or single play counts as
/// playing for its clip's length of game time; a loop until it is stopped.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audiobackend.hpp"

namespace ef {

struct AudioPlay {
    std::string clip;  ///< the clip's name
    float volume;      ///< 0..1 at the start
    AudioBackend::Mode mode;
    int voice;
    bool oneShot() const { return mode == AudioBackend::Mode::OneShot; }
    bool loop() const { return mode == AudioBackend::Mode::Loop; }
};

struct AudioStop {
    std::string clip;
    int voice;
};

class NullAudio : public AudioBackend {
  public:
    explicit NullAudio(bool record = true) : record_(record) {}

    int Play(const AudioClip& clip, float volume, Mode mode) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool Playing(int voice) const override;
    void SetPan(int voice, float pan) override;

    const std::vector<AudioPlay>& plays() const { return plays_; }
    /// Voices stopped while still playing.
    const std::vector<AudioStop>& stops() const { return stops_; }
    /// Current volume of a playing voice, or -1 when it is not playing.
    float volumeOf(int voice) const;
    /// Pan of a playing voice (0 unless set).
    float panOf(int voice) const;
    /// Forgets the records and every playing voice.
    void Clear();

    /// The process-wide instance that is current while no other backend is set.
    static NullAudio& Default() { return default_; }

  private:
    struct Voice {
        std::string clip;
        float volume;
        double start, end;
        float pan = 0;  ///< game seconds; end is infinite for loops
    };
    std::vector<AudioPlay> plays_;
    std::vector<AudioStop> stops_;
    std::unordered_map<int, Voice> voices_;
    int nextVoice_ = 1;
    bool record_;

    static NullAudio default_;
};

}  // namespace ef
