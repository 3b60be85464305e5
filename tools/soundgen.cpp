// Writes the game's sound clips as small WAV files (16-bit mono 22050 Hz), so the repository
// keeps no audio. Each effect's sound is chosen from a hash of its name: the same name always
// gives the same file, and different names sound different.
//
//     soundgen OUTDIR     writes OUTDIR/<name>.wav for every clip, then OUTDIR/sounds.stamp
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// The effect clips the sound manager loads, by resource path.
constexpr std::string_view kEffects[] = {
    "slice1", "slice2", "slice3", "slice4", "auto1", "auto2", "auto3", "auto4", "auto5", "walking",
    "jump2", "jumpout", "ghost", "slice5", "slideA", "groth1", "groth2", "monster-death",
    "kaeln-water1", "kaeln-water2", "kaelndrake", "qorvik-slice1", "qorvik-special1",
    "qorvik-special2", "boss1spawn", "ButtonClick", "dash1", "drakefire", "EnemySpawn", "fire2",
    "gold", "HItEnemy", "hugemonsterattack", "grothanspecial4", "jump", "monsterdie", "run",
    "SlashB", "slashD", "SlashE", "SlashG", "victory", "qorviksattack4", "qorvikuattack2",
    "qorvikuexpolosion", "whooch1", "whooch2"};
constexpr std::string_view kMusic = "Sounds/music";

/// FNV-1a, then mixed, so names that differ in one letter ("auto1", "auto2") still differ in
/// every parameter taken from the hash.
std::uint64_t nameHash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

// A small generator so noise is the same on every machine.
struct XorShift {
    std::uint64_t s;
    double next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<double>(s >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }
};

/// Rises in 5 ms, then falls off to silence at the end, so clips neither click nor cut.
double envelope(double t, double length) {
    double attack = std::min(1.0, t / 0.005);
    double decay = 1.0 - t / length;
    return attack * decay * decay;
}

std::vector<float> effect(std::string_view name) {
    std::uint64_t h = nameHash(name);
    XorShift rnd{h | 1};
    const int kind = static_cast<int>(h % 3);                                  // tone, noise, sweep
    const double length = 0.1 + static_cast<double>((h >> 8) % 501) / 1000.0;  // 0.1..0.6 s
    const double f0 = 180.0 + static_cast<double>((h >> 20) % 1200);           // Hz
    const double f1 = 80.0 + static_cast<double>((h >> 32) % 1600);
    std::vector<float> out(static_cast<std::size_t>(length * kRate));
    double phase = 0, low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        if (kind == 0) {
            v = std::sin(2 * kPi * f0 * t) * 0.7 + std::sin(4 * kPi * f0 * t) * 0.3;
        } else if (kind == 1) {
            low += (rnd.next() - low) * (f0 / 2000.0);  // filtered noise: lower names sound darker
            v = low * 1.5;
        } else {
            phase += 2 * kPi * (f0 + (f1 - f0) * t / length) / kRate;
            v = std::sin(phase);
        }
        out[i] = static_cast<float>(v * envelope(t, length) * 0.8);
    }
    return out;
}

/// Four seconds of a quiet arpeggio over a bass note; every note fades out before the next, so
/// the clip loops without a seam.
std::vector<float> music() {
    constexpr double kNotes[] = {220.0, 261.63, 329.63, 392.0, 440.0, 392.0, 329.63, 261.63};
    constexpr double kNote = 0.5;
    std::vector<float> out(static_cast<std::size_t>(kNote * 8 * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int n = static_cast<int>(t / kNote);
        const double tn = t - n * kNote;
        const double bass = n < 4 ? 110.0 : 98.0;
        double v = std::sin(2 * kPi * kNotes[n] * t) * 0.35 * envelope(tn, kNote) +
                   std::sin(2 * kPi * bass * t) * 0.25 * envelope(std::fmod(t, 2.0), 2.0);
        out[i] = static_cast<float>(v);
    }
    return out;
}

void put16(std::ofstream& f, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xffff));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    bool ok = true;
    for (std::string_view name : kEffects) ok &= writeWav(dir / (std::string(name) + ".wav"), effect(name));
    ok &= writeWav(dir / (std::string(kMusic) + ".wav"), music());
    if (!ok) {
        std::fprintf(stderr, "soundgen: cannot write into %s\n", dir.c_str());
        return 1;
    }
    std::ofstream(dir / "sounds.stamp") << "generated\n";
    return 0;
}
