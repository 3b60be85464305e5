#pragma once
// The game's sound, made from text: effect clips (assets/sounds/NAME.sfx) and music loops
// (assets/sounds/music/NAME.tune), both built from the same voices of oscillators, envelopes,
// slides, arpeggios, vibrato and filters. docs/sound.md describes both forms. Everything is
// computed in plain arithmetic of our own (no libm), so a source gives the same samples on
// every machine.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

/// Effects play at the game's rate; music at half of it, to keep the browser's download small.
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 11025;

/// A fault in a source, with its place: what the build prints as "FILE:LINE: what".
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// How loud each kind of sound is made, and how close the result must come.
struct Kind {
    const char* name;
    double loudness;  ///< dBFS RMS of the loudest 100 ms (whole loop for music)
    const char* what;
};
/// The table of kinds (docs/sound.md repeats it).
const std::vector<Kind>& Kinds();
const Kind* FindKind(const std::string& name);
/// Allowed distance of a clip's loudness from its kind's target, dB.
constexpr double kLoudnessTolerance = 3.0;
/// No clip's peak above this, dBFS.
constexpr double kPeakCeiling = -1.0;

/// One rendered sound: mono samples in -1..1.
struct Sound {
    std::string name;  ///< resource path without ".wav" ("gold", "Sounds/music-meadow")
    std::string kind;
    int rate = kEffectRate;
    bool loop = false;  ///< music: the last sample runs on into the first
    std::vector<float> samples;
};

/// Reads and renders one source (.sfx or .tune); name is the resource path it is made for.
/// Throws SourceError naming the file and line of a fault.
Sound RenderEffect(const std::string& text, const std::string& file, const std::string& name);
Sound RenderTune(const std::string& text, const std::string& file, const std::string& name);
/// Every source under a folder: NAME.sfx as "NAME", music/NAME.tune as "Sounds/NAME", sorted
/// by name. Throws SourceError on the first faulty one.
std::vector<Sound> RenderFolder(const std::filesystem::path& dir);

/// The mono IMA ADPCM WAV bytes of a sound (what the game loads: a quarter of 16-bit PCM,
/// which SDL decodes).
std::string WavBytes(const Sound& s);
/// The samples of such a file as the game's decoder gets them back.
std::vector<float> Decoded(const std::string& wav);
/// The samples of a sound as the game hears them: Decoded(WavBytes(s)).
std::vector<float> Quantised(const Sound& s);
/// The nearest length in whole ADPCM blocks (505 samples), at least one.
std::size_t WholeBlocks(double samples);

// Measures the tests and the generator share.
double PeakDb(const std::vector<float>& x);
/// RMS of the loudest 100 ms window, dBFS (the whole clip when shorter).
double LoudestDb(const std::vector<float>& x, int rate);
double RmsDb(const std::vector<float>& x);
double Mean(const std::vector<float>& x);

}  // namespace soundgen
