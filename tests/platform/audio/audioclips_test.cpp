// Clips by resource path: the generated ones the game needs, the assets fallback, bad files.
#include "platform/audio/audioclips.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/assets.hpp"
#include "support/enginefixture.hpp"

namespace {

// Binary mode keeps the bytes as they are on disk, with no line-end translation. A file that
// cannot be opened gives an empty string, which the caller's size check turns into a failure.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads four bytes, lowest first: 22 56 00 00 in hex gives 0x5622, or 22050. There is no bounds
// check, so the caller must make sure that at + 4 lies within the string.
std::uint32_t le32(const std::string& b, std::size_t at) {
    // Going through unsigned char matters where char is signed: a byte of 0x80 or more would
    // otherwise turn negative and fill the upper bits with ones.
    auto u = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}
// The two bytes are combined as int and then narrowed; the same bounds rule applies, with two
// bytes.
std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// Every clip the sound manager loads, and the music.
const char* const kSoundTable[] = {"slice1",
                                   "slice2",
                                   "slice3",
                                   "slice4",
                                   "auto1",
                                   "auto2",
                                   "auto3",
                                   "auto4",
                                   "auto5",
                                   "walking",
                                   "jump2",
                                   "jumpout",
                                   "ghost",
                                   "slice5",
                                   "slideA",
                                   "groth1",
                                   "groth2",
                                   "monster-death",
                                   "kaeln-water1",
                                   "kaeln-water2",
                                   "kaelndrake",
                                   "qorvik-slice1",
                                   "qorvik-special1",
                                   "qorvik-special2",
                                   "boss1spawn",
                                   "ButtonClick",
                                   "dash1",
                                   "drakefire",
                                   "EnemySpawn",
                                   "fire2",
                                   "gold",
                                   "HItEnemy",
                                   "hugemonsterattack",
                                   "grothanspecial4",
                                   "jump",
                                   "monsterdie",
                                   "run",
                                   "SlashB",
                                   "slashD",
                                   "SlashE",
                                   "SlashG",
                                   "victory",
                                   "qorviksattack4",
                                   "qorvikuattack2",
                                   "qorvikuexpolosion",
                                   "whooch1",
                                   "whooch2",
                                   "Sounds/music",
                                   "Sounds/music-meadow",
                                   "Sounds/music-forest",
                                   "Sounds/music-cavern",
                                   "Sounds/music-castle",
                                   "Sounds/music-volcano",
                                   "Sounds/music-boss"};

using AudioClips = EngineFixture;

// Each clip's file is read back and its header compared with the sizes it claims, field by field
// at fixed offsets. That works only for this exact chunk order: "fmt ", "fact", "data", with the
// samples from byte 60.
TEST_F(AudioClips, EverySoundOfTheGameIsAGeneratedDistinctWav) {
    ASSERT_FALSE(ef::AudioClips::GeneratedDir().empty());
    // Holds the sample data of the clips seen so far, to catch two names with the same sound.
    std::set<std::string> sounds;
    for (const char* path : kSoundTable) {
        SCOPED_TRACE(path);
        const ef::AudioClip* clip = ef::AudioClips::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->path, path);
        EXPECT_EQ(clip->file,
                  ef::AudioClips::GeneratedDir() / "resources" / (std::string(path) + ".wav"));
        const std::string b = readAll(clip->file);
        // IMA ADPCM (a quarter of 16-bit PCM, which SDL decodes), its length in a "fact" chunk.
        ASSERT_GE(b.size(), 64u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
        EXPECT_EQ(le32(b, 4), b.size() - 8);
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        // The format chunk has 20 bytes from offset 20, so the "fact" chunk starts at 40.
        EXPECT_EQ(le32(b, 16), 20u);
        EXPECT_EQ(le16(b, 20), 0x11);  // IMA ADPCM
        EXPECT_EQ(le16(b, 22), 1);     // mono
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        const bool music = std::string(path).rfind("Sounds/", 0) == 0;
        const std::uint32_t rate = le32(b, 24);
        EXPECT_EQ(rate, music ? 11025u : 22050u);  // music at half the rate: a smaller download
        const std::uint32_t block = le16(b, 32), perBlock = le16(b, 38);
        EXPECT_EQ(le16(b, 34), 4);  // bits a sample
        // A mono block opens with a 4-byte header that holds one whole sample, and each later byte
        // holds two samples of 4 bits. A block of 256 bytes would give 252 * 2 + 1 = 505 samples.
        EXPECT_EQ(perBlock, (block - 4) * 2 + 1);
        EXPECT_EQ(b.substr(40, 4), "fact");
        const std::uint32_t frames = le32(b, 48);
        EXPECT_EQ(b.substr(52, 4), "data");
        // With blocks of 256 bytes, 600 bytes of data would be 2 whole blocks, 1010 samples, and a
        // rest of 88 bytes with 1 + 84 * 2 = 169, so 1179 frames in all.
        const std::uint32_t data = le32(b, 56);
        EXPECT_EQ(data, b.size() - 60);
        // Whole blocks, then one holding the rest: its header's sample and two a byte.
        EXPECT_EQ(frames,
                  data / block * perBlock + (data % block ? 1 + (data % block - 4) * 2 : 0));
        EXPECT_NEAR(clip->seconds, static_cast<float>(frames) / rate, 1e-4);
        if (music)
            EXPECT_GE(clip->seconds, 4.0f);
        else
            EXPECT_TRUE(clip->seconds >= 0.05f && clip->seconds <= 2.0f) << clip->seconds;
        // Only the bytes after the header are compared; insert reports false in its second part
        // when the same data is already there.
        EXPECT_TRUE(sounds.insert(b.substr(60)).second) << "same sound as an earlier name";
    }
}

TEST_F(AudioClips, AClipIsReadOnceAndMissingOnesAreNull) {
    const ef::AudioClip* gold = ef::AudioClips::Load("gold");
    ASSERT_NE(gold, nullptr);
    // The same pointer must come back, not a second copy of the clip.
    EXPECT_EQ(ef::AudioClips::Load("gold"), gold);
    EXPECT_EQ(gold->name, "gold");
    EXPECT_EQ(ef::AudioClips::Load("Sounds/music")->name, "music");

    // Names must match exactly: the right name in the wrong folder, a different upper or lower
    // case, and an empty path all fail. The generated clip is "slashD", so "SlashD" is missing.
    for (const char* missing : {"Sounds/gold", "Gold", "SlashD", ""}) {
        // Clearing the log first ties the warning to this name and not to an earlier one.
        log.clear();
        EXPECT_EQ(ef::AudioClips::Load(missing), nullptr) << missing;
        EXPECT_TRUE(
            log.contains("no audio clip \"" + std::string(missing) + "\"", ef::LogLevel::Warning))
            << missing;
    }
}

// A made-up assets folder for clips that are not generated.
class AssetClips : public EngineFixture {
  protected:
    AssetClips() {
        // A folder of its own: tests run side by side, and under node every process has pid 42.
        std::string tmpl = (std::filesystem::temp_directory_path() / "efaudio-XXXXXX").string();
        // mkdtemp writes the real folder name over the X's in tmpl, so tmpl is read only after the
        // call. It returns null on failure, and a fixed relative name is used then.
        root = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl)
                                      : std::filesystem::path("efaudio-unmade");
        std::filesystem::create_directories(root / "resources");
        ef::Assets::SetRoot(root);
    }
    // The folder and everything the test wrote go with the fixture, which is built anew for each
    // test.
    ~AssetClips() override { std::filesystem::remove_all(root); }
    // The name comes without its extension and may hold subfolders, which are created first
    // because opening a file for writing does not create them. The stream is a temporary, so the
    // file is closed when the statement ends and a following Load sees all its bytes.
    void write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((root / "resources" / name).parent_path());
        std::ofstream(root / "resources" / (name + ".wav"), std::ios::binary) << bytes;
    }
    // Builds a mono 16-bit file at 8000 samples a second, so 16000 bytes of data last one second.
    // Only the format code and the data length vary. The RIFF size adds 12 for the extra "LIST"
    // chunk to the usual 36 bytes.
    static std::string wav(std::uint16_t format, std::uint32_t dataBytes) {
        // Each char keeps the low 8 bits of its value, so the bytes come out lowest first, as WAV
        // needs.
        auto u32 = [](std::uint32_t v) {
            return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        };
        auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
        // A chunk the reader must skip comes before the data.
        return "RIFF" + u32(36 + 12 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(format) +
               u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16) + "LIST" + u32(4) + "INFO" +
               "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    }
    std::filesystem::path root;
};

TEST_F(AssetClips, ClipsNotGeneratedComeFromTheAssetsFolder) {
    write("extra/hum", wav(1, 16000));
    const ef::AudioClip* hum = ef::AudioClips::Load("extra/hum");
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum->file, root / "resources" / "extra/hum.wav");
    // One second is right only if the reader passed over the "LIST" chunk and took the length from
    // "data".
    EXPECT_FLOAT_EQ(hum->seconds, 1.0f);
}

TEST_F(AssetClips, FilesThatAreNotPcmOrAdpcmWavAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The truncated file ends at byte 30, inside the format chunk that runs from 20 to 36. The
    // others fail on their opening tag, on the format code, or on having no "fact" chunk.
    const Case cases[] = {
        {"bad/text", "hello, not a sound"},          {"bad/empty", ""}, {"bad/float", wav(3, 16)},
        {"bad/adpcm-of-no-length", wav(0x11, 16)},  // ADPCM tells its length only in "fact"
        {"bad/truncated", wav(1, 16).substr(0, 30)},
    };
    for (const Case& c : cases) {
        write(c.name, c.bytes);
        log.clear();
        EXPECT_EQ(ef::AudioClips::Load(c.name), nullptr) << c.name;
        // The file exists in each case, so the warning must be about its format and not about a
        // missing clip.
        EXPECT_TRUE(log.contains("is not a PCM or IMA ADPCM WAV file", ef::LogLevel::Warning))
            << c.name;
    }
}

}  // namespace
