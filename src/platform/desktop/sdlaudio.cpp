#include "platform/desktop/sdlaudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/log.hpp"

namespace ef {
namespace {
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

/// While SDL looks for a device, ALSA and the sound servers' client libraries write lines of
/// their own to the error stream: a machine without a sound card showed about fifteen before
/// the game could say so. They go nowhere for that while; SDL's error text keeps the reason.
class QuietErrorStream {
public:
    QuietErrorStream() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietErrorStream() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietErrorStream(const QuietErrorStream&) = delete;
    QuietErrorStream& operator=(const QuietErrorStream&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // Playback stops before the chunks are freed, as a playing channel reads from chunk memory.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::Open() {
    if (open_) return true;
    bool opened = false;
    std::string why;
    {
        const QuietErrorStream quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            opened = true;
        }
    }
    if (!opened) {
        Log::Warning("no sound device (" + why + "): playing silently");
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

Mix_Chunk* SdlMixerAudio::chunk(const AudioClip& clip) {
    // Clips live for the process, so their address is a stable key.
    auto [it, fresh] = chunks_.try_emplace(&clip, nullptr);
    // A failed load stays in the map as null, so each clip is tried and warned about once.
    if (fresh) {
        it->second = Mix_LoadWAV(clip.file.c_str());
        if (!it->second) Log::Warning("cannot load " + clip.file.string() + ": " + Mix_GetError());
    }
    return it->second;
}

int SdlMixerAudio::Play(const AudioClip& clip, float volume, Mode mode) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    // Pick the channel first so the sound starts at its own volume, not the channel's last one.
    int channel = 0;
    while (channel < kChannels && Mix_Playing(channel)) ++channel;
    if (channel == kChannels) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(channel, mixVolume(volume));
    Mix_SetPanning(channel, 255, 255);  // centred: a pan left by the channel's last voice goes
    if (Mix_PlayChannel(channel, c, mode == Mode::Loop ? -1 : 0) < 0) return 0;
    const int voice = nextVoice_++;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlMixerAudio::channelOf(int voice) const {
    if (!open_ || voice <= 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    if (it == channelVoice_.end()) return -1;
    const int channel = static_cast<int>(it - channelVoice_.begin());
    // A finished voice stays in the table until its channel is reused, so the channel must also be
    // playing.
    return Mix_Playing(channel) ? channel : -1;
}

void SdlMixerAudio::Stop(int voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerAudio::SetVolume(int voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool SdlMixerAudio::Playing(int voice) const { return channelOf(voice) >= 0; }

void SdlMixerAudio::SetPan(int voice, float pan) {
    // The near side keeps full level and the far one falls away, so a centred sound is as loud
    // as before.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    auto level = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    if (int ch = channelOf(voice); ch >= 0) Mix_SetPanning(ch, level(1 - p), level(1 + p));
}

}  // namespace ef
