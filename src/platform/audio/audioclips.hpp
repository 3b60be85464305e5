#pragma once
/// Loads sound clips by resource path: first from the clips generated at build time, then from
/// assets/resources/. Each path is read once; a second load gives the same clip.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audioclip.hpp"

namespace ef {

class AudioClips {
public:
    /// The clip at <generated>/resources/PATH.wav or assets/resources/PATH.wav; nullptr (with a
    /// warning) when neither holds a readable PCM or IMA ADPCM WAV file.
    static const AudioClip* Load(const std::string& resourcePath);
    /// The build tree's folder of generated clips (empty when the build gave none).
    static std::filesystem::path GeneratedDir();

private:
    static inline std::map<std::string, std::unique_ptr<AudioClip>> loaded_;
};

}  // namespace ef
