#include "platform/desktop/sdlaudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/log.hpp"

namespace ef {
namespace {
int mixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("cannot open the audio device (") + Mix_GetError() +
                     "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

Mix_Chunk* SdlMixerAudio::chunk(const AudioClip& clip) {
    // Clips live for the process, so their address is a stable key.
    auto [it, fresh] = chunks_.try_emplace(&clip, nullptr);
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
