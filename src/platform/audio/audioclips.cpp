/*
 * Finds a clip's WAV file, reads its chunk headers for the playing time and keeps the result in a
 * map shared by the whole process. Sample data is never decoded here: Load needs only the length,
 * and a file whose length can't be worked out is passed over. The clips belong to the map, and
 * callers get plain pointers into it.
 */
#include "platform/audio/audioclips.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/assets.hpp"
#include "platform/log.hpp"

namespace ef {
namespace {

// The top byte is widened to unsigned before its shift, because 128 or more shifted by 24 would
// not fit an int.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

/// Seconds of sound in a WAV file of 16-bit (or 8-bit) PCM or of IMA ADPCM (the generated
/// clips: SDL decodes it), or nullopt when it is neither. ADPCM's length is its "fact" chunk.
std::optional<float> wavSeconds(const std::filesystem::path& file) {
    constexpr std::uint16_t kPcm = 1, kImaAdpcm = 0x11;
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return std::nullopt;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t rate = 0, bytesPerFrame = 0, frames = 0;
    std::uint16_t format = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            format = le16(fmt);
            if (format != kPcm && format != kImaAdpcm) return std::nullopt;
            rate = le32(fmt + 4);
            bytesPerFrame = le16(fmt + 12);
            // A chunk of odd size is followed by a pad byte that its size leaves out. With size 18
            // this skips 2 more bytes, with size 17 it skips 1 and the pad; without it the next
            // header would be read one byte off.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
            unsigned char n[4];
            if (!in.read(reinterpret_cast<char*>(n), 4)) return std::nullopt;
            frames = le32(n);
            in.seekg(size - 4 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The walk ends at the sound data, so "fmt " must come before it, and for ADPCM "fact"
            // too. The zero checks also guard the divisions below.
            if (rate == 0 || bytesPerFrame == 0) return std::nullopt;
            if (format == kImaAdpcm) {
                if (frames == 0) return std::nullopt;
                return static_cast<float>(frames) / static_cast<float>(rate);
            }
            // For 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz are 44100 frames,
            // 1 second.
            return static_cast<float>(size / bytesPerFrame) / static_cast<float>(rate);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path AudioClips::GeneratedDir() { return Assets::GeneratedDir(); }

const AudioClip* AudioClips::Load(const std::string& resourcePath) {
    // Only loaded clips are kept, so a path that failed is searched for, and warned about, again
    // at the next call.
    if (auto it = loaded_.find(resourcePath); it != loaded_.end()) return it->second.get();
    const std::string relative = "resources/" + resourcePath + ".wav";
    std::filesystem::path candidates[] = {
        GeneratedDir().empty() ? std::filesystem::path() : GeneratedDir() / relative,
        Assets::Path(relative)};
    for (const auto& file : candidates) {
        // With an error code the check reports false on a file system error instead of throwing.
        std::error_code ec;
        if (file.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
        auto seconds = wavSeconds(file);
        if (!seconds) {
            Log::Warning("audio clip " + file.string() + " is not a PCM or IMA ADPCM WAV file");
            // An unreadable generated file still lets the one under assets be tried.
            continue;
        }
        auto clip = std::make_unique<AudioClip>();
        clip->name = std::filesystem::path(resourcePath).filename().string();
        clip->path = resourcePath;
        clip->file = file;
        clip->seconds = *seconds;
        return (loaded_[resourcePath] = std::move(clip)).get();
    }
    Log::Warning("no audio clip \"" + resourcePath + "\" (" + relative + ")");
    return nullptr;
}

}  // namespace ef
