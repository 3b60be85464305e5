/*
 * Stands in for a mixer by bookkeeping alone: each voice gets a start and an end in game time, and
 * whether it plays is worked out from the clock when asked. No callback ends a voice, so every
 * other call checks Playing first.
 */
#include "platform/audio/nullaudio.hpp"

#include <limits>

#include "platform/time.hpp"

namespace ef {

NullAudio NullAudio::default_{false};

int NullAudio::Play(const AudioClip& clip, float volume, Mode mode) {
    // Drop finished voices so long headless runs do not pile them up.
    std::erase_if(voices_, [this](const auto& v) { return !Playing(v.first); });
    // Ids count up from 1 and are not reset by Clear, so 0 stays free to mean no voice.
    const int id = nextVoice_++;
    const double now = Time::time();
    const double end =
        mode == Mode::Loop ? std::numeric_limits<double>::infinity() : now + clip.seconds;
    voices_[id] = Voice{clip.name, volume, now, end, 0};
    if (record_) plays_.push_back(AudioPlay{clip.name, volume, mode, id});
    return id;
}

void NullAudio::Stop(int voice) {
    // A voice that ran out by itself is not recorded as stopped.
    if (!Playing(voice)) return;
    if (record_) stops_.push_back(AudioStop{voices_[voice].clip, voice});
    voices_.erase(voice);
}

void NullAudio::SetVolume(int voice, float volume) {
    if (Playing(voice)) voices_[voice].volume = volume;
}

bool NullAudio::Playing(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // A new engine starts game time again from 0: voices of the old one are over.
    const double now = Time::time();
    // A 2 second clip started at 10 plays from 10 until just before 12.
    return now >= it->second.start && now < it->second.end;
}

void NullAudio::SetPan(int voice, float pan) {
    if (Playing(voice)) voices_[voice].pan = pan;
}

float NullAudio::panOf(int voice) const { return Playing(voice) ? voices_.at(voice).pan : 0; }

float NullAudio::volumeOf(int voice) const {
    return Playing(voice) ? voices_.at(voice).volume : -1;
}

void NullAudio::Clear() {
    plays_.clear();
    stops_.clear();
    voices_.clear();
}

}  // namespace ef
