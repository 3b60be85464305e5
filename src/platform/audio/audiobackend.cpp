/*
 * Holds the process-wide backend as a non-owning pointer; only the current backend's destructor
 * resets it.
 */
#include "platform/audio/audiobackend.hpp"

#include "platform/audio/nullaudio.hpp"

namespace ef {

AudioBackend::~AudioBackend() {
    if (current_ == this) current_ = nullptr;
}

AudioBackend& AudioBackend::Current() { return current_ ? *current_ : NullAudio::Default(); }

void AudioBackend::SetCurrent(AudioBackend* backend) { current_ = backend; }

}  // namespace ef
