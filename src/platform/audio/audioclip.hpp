#pragma once
/// A sound clip: a WAV file found by resource path. Clips are loaded once and live for the
/// process, so holders may keep the pointer across scene loads.
#include <filesystem>
#include <string>

namespace ef {

struct AudioClip {
    std::string name;            ///< last part of the resource path ("gold", "music")
    std::string path;            ///< the resource path it was loaded by ("Sounds/music")
    std::filesystem::path file;  ///< the WAV file on disk
    float seconds = 0;           ///< length of one play
};

}  // namespace ef
