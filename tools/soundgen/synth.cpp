/*
 * Turns text descriptions of sounds into samples and packs them as IMA ADPCM WAV bytes.
 * RenderFolder gathers and sorts the sources and hands each to RenderEffect or RenderTune. Both
 * cut the text into lines with a Reader, fill Voice records from them, add the voices into a
 * buffer of doubles with renderVoice, and scale the result to the loudness of its kind. WavBytes
 * then encodes a finished Sound, and Decoded undoes that with the same decoder step, so levels can
 * be measured on what a player will hear. A fault in a source leaves as a SourceError naming the
 * file and, where there is one, the line.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace soundgen {
namespace {

// ---- Arithmetic of our own: libm's last bits differ between machines (glibc, the browser's
// musl); these are plain IEEE sums and products, the same everywhere.

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLog2Of10 = 3.32192809488736234787;

// The cast cuts toward zero, so a negative fraction needs one less: -1.5 becomes -1, which is
// above x, and -2 is returned. x must fit a long long.
double floorOf(double x) {
    const double t = static_cast<double>(static_cast<long long>(x));
    return t > x ? t - 1 : t;
}

/// sin(2 pi turns).
double sinTurns(double turns) {
    // Whole turns are dropped first, so a long-running phase loses nothing in the series: 0.75
    // turns become -0.25, that is -pi/2.
    double a = 2 * kPi * (turns - floorOf(turns + 0.5));  // -pi..pi
    // sin(pi - a) equals sin(a), so both ends fold into -pi/2..pi/2. There the nine terms below
    // leave an error of about 4e-14; nearer pi they would leave more.
    if (a > kPi / 2) a = kPi - a;
    if (a < -kPi / 2) a = -kPi - a;
    const double a2 = a * a;
    double term = a, sum = a;
    for (int n = 1; n <= 8; ++n) {
        term *= -a2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
// The cosine runs a quarter turn ahead of the sine.
double cosTurns(double turns) { return sinTurns(turns + 0.25); }

double exp2Of(double x) {
    // The limit bounds the doubling loop below and keeps scale finite, since a double reaches just
    // under 2^1024.
    x = std::clamp(x, -1000.0, 1000.0);
    const double n = floorOf(x);
    // Splits x into a whole power of two and a rest in 0..1, whose power comes from the series of
    // e^f. For x = -1.5, n is -2 and the rest 0.5, so the result is 1.414 / 4 = 0.354.
    const double f = (x - n) * kLn2;
    double term = 1, sum = 1;
    for (int k = 1; k <= 16; ++k) {
        term *= f / k;
        sum += term;
    }
    double scale = 1;
    for (int i = 0; i < static_cast<int>(n < 0 ? -n : n); ++i) scale *= 2;  // exact
    return n < 0 ? sum / scale : sum * scale;
}

double log2Of(double x) {
    // Zero and below have no logarithm; -1000 stands in for it and matches the lower limit of
    // exp2Of.
    if (x <= 0) return -1000;
    int e = 0;
    while (x >= 2) x /= 2, ++e;  // exact halvings and doublings
    while (x < 1) x *= 2, --e;
    // x is now in 1..2, so z is at most 1/3 and the odd powers in ln x = 2(z + z^3/3 + z^5/5 ...)
    // shrink at least ninefold a term.
    const double z = (x - 1) / (x + 1), z2 = z * z;
    double term = z, sum = 0;
    for (int k = 1; k <= 41; k += 2) {
        sum += term / k;
        term *= z2;
    }
    return e + 2 * sum / kLn2;
}

// Goes through a power of two: -20 dB is 10^-1, or 2^-3.32, which gives 0.1.
double dbToGain(double db) { return exp2Of(db / 20 * kLog2Of10); }
// Silence reads as -200 dB instead of minus infinity, so callers can go on calculating with it.
double gainToDb(double g) { return g <= 0 ? -200 : 20 * log2Of(g) / kLog2Of10; }
// Uses tanh x = (e^2x - 1) / (e^2x + 1), with e^2x written as a power of two. Beyond 20 the result
// is already 1 in a double, so the clamp costs nothing.
double tanhOf(double x) {
    x = std::clamp(x, -20.0, 20.0);
    const double e = exp2Of(2 * x / kLn2);
    return (e - 1) / (e + 1);
}

// Gives the noise its seed from the sound's name, so a clip renders the same on each run. Any
// change here changes the clips that use noise.
std::uint64_t hashOf(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 27);
}

// An xorshift generator. A state of zero would stay zero for good, so it must be seeded with
// something else; renderVoice sets the lowest bit for that.
struct Noise {
    std::uint64_t s;
    double next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // The top 53 bits fit a double exactly. Divided by 2^52 they span 0 to just under 2, and
        // the subtraction centres them on zero.
        return static_cast<double>(s >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }
};

// ---- Sources.

enum class Wave { Sine, Square, Saw, Triangle, Noise };
// None means an unfiltered voice, and in voiceLine it also marks a filter word that was not
// recognised.
enum class FilterType { None, Lowpass, Highpass, Bandpass };

// The settings of one oscillator with its envelope and filter, used for a voice of an effect and
// for an instrument of a tune. The defaults stand for whatever the source leaves out. Only effects
// use at and hold; only tunes use gate, and there pitch is what the step "x" plays.
struct Voice {
    Wave wave = Wave::Sine;
    double at = 0;            ///< start, seconds into the clip
    double pitch = 440;       ///< Hz
    double slideSemis = 0;    ///< pitch moves by this many semitones ...
    double slideTime = 0;     ///< ... over these seconds (exponentially), then stays
    std::vector<double> arp;  ///< semitone steps cycled through
    double arpStep = 0;
    double vibRate = 0, vibDepth = 0;  ///< Hz, semitones
    double attack = 0.005, decay = 0.05, sustain = 1, release = 0.05;
    double hold = -1;  ///< seconds from the start to the release; to the clip's end when < 0
    double gain = 0;   ///< dB
    double duty = 0.5;
    double gate = 0.9;  ///< music: share of a note's length it is held
    FilterType filter = FilterType::None;
    // A cutoffTo below zero means the cutoff stays put; sweepTime is read only when there is a
    // sweep.
    double cutoff = 1000, cutoffTo = -1, sweepTime = 0, q = 0.707;
};

/// One line cut into words, with where it came from.
struct Line {
    // Counted from 1 with blank and comment lines included, so it matches what an editor shows.
    int number;
    std::vector<std::string> words;
};

// Holds a whole source, cut up once in the constructor and unchanged afterwards. RenderTune keeps
// pointers to its lines, so the Reader must outlive them.
class Reader {
  public:
    Reader(const std::string& text, std::string file) : file_(std::move(file)) {
        std::istringstream in(text);
        std::string raw;
        int n = 0;
        while (std::getline(in, raw)) {
            ++n;
            // A comment is a word that starts with '#' (F#4 is a note).
            for (std::size_t i = 0; i < raw.size(); ++i)
                if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                    // Only a '#' at the start of a word ends the line: "pitch F#4 # high" keeps
                    // "pitch F#4".
                    raw.erase(i);
                    break;
                }
            std::istringstream words(raw);
            Line line{n, {}};
            for (std::string w; words >> w;) line.words.push_back(w);
            // Lines without words are dropped, so words[0] exists in every stored line, and the
            // subtraction in Count cannot wrap below zero.
            if (!line.words.empty()) lines_.push_back(std::move(line));
        }
    }
    const std::vector<Line>& lines() const { return lines_; }

    // Being noreturn, it lets waveOf and others end on a failure without returning a value.
    [[noreturn]] void Fail(const Line& l, const std::string& what) const {
        throw SourceError(file_ + ":" + std::to_string(l.number) + ": " + what);
    }
    // For faults that belong to no single line, such as a missing "kind".
    [[noreturn]] void FailFile(const std::string& what) const {
        throw SourceError(file_ + ": " + what);
    }

    // Reads word i, where word 0 is the keyword. A missing word fails, then one that is not a
    // number to its last character ("12x"), then one outside lo..hi; both limits are themselves
    // allowed.
    double Number(const Line& l, std::size_t i, double lo, double hi) const {
        if (i >= l.words.size()) Fail(l, "\"" + l.words[0] + "\" needs more values");
        const std::string& w = l.words[i];
        char* end = nullptr;
        const double v = std::strtod(w.c_str(), &end);
        if (end == w.c_str() || *end != '\0') Fail(l, "\"" + w + "\" is not a number");
        if (v < lo || v > hi)
            Fail(l, "\"" + w + "\" is out of range (" + Text(lo) + " to " + Text(hi) + ")");
        return v;
    }
    /// The one value of a line that takes one.
    double One(const Line& l, double lo, double hi) const {
        Count(l, 1, 1);
        return Number(l, 1, lo, hi);
    }
    void Count(const Line& l, std::size_t lo, std::size_t hi) const {
        // The keyword is not counted, so lo and hi speak of the values after it.
        const std::size_t n = l.words.size() - 1;
        if (n < lo || n > hi)
            Fail(l, "\"" + l.words[0] + "\" takes " + std::to_string(lo) +
                        (hi != lo ? " to " + std::to_string(hi) : "") + " values");
    }
    static std::string Text(double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }

  private:
    std::string file_;
    std::vector<Line> lines_;
};

/// A note name (C4, F#3, Bb2; A4 is 440 Hz) or a frequency in Hz; -1 when it is neither.
double noteOrHz(const std::string& w) {
    // Semitones above C within one octave, in letter order from A. Octave numbers change at C,
    // which is why A and B have the largest values.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (!w.empty() && w[0] >= 'A' && w[0] <= 'G') {
        int semis = kSteps[w[0] - 'A'];
        std::size_t i = 1;
        if (i < w.size() && (w[i] == '#' || w[i] == 'b')) semis += w[i++] == '#' ? 1 : -1;
        // Exactly one octave digit from 0 to 8 must be left. The length is tested first, so w[i]
        // is read only where a character exists.
        if (i + 1 != w.size() || w[i] < '0' || w[i] > '8') return -1;
        // Numbers the semitones so that A4 is 69: (4 + 1) * 12 + 9. Bb2 gives 3 * 12 + 11 - 1 =
        // 46, which is 23 semitones below A4, or 116.5 Hz.
        const int midi = (w[i] - '0' + 1) * 12 + semis;
        return 440 * exp2Of((midi - 69) / 12.0);
    }
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // Zero and negative numbers also give -1, so a result that is not -1 is a positive frequency.
    return end != w.c_str() && *end == '\0' && v > 0 ? v : -1;
}

// Reads a pitch and fails on the line if it is unusable. The upper limit stays a little under half
// the sample rate, above which a tone would fold back to a lower one.
double pitchOf(const Reader& r, const Line& l, std::size_t i, int rate) {
    if (i >= l.words.size()) r.Fail(l, "\"" + l.words[0] + "\" needs more values");
    const double f = noteOrHz(l.words[i]);
    if (f < 0) r.Fail(l, "\"" + l.words[i] + "\" is neither a note (C4, F#3) nor a frequency");
    if (f < 10 || f >= rate * 0.45)
        r.Fail(l, "\"" + l.words[i] + "\" is out of range at " + std::to_string(rate) + " Hz");
    return f;
}

/// A voice's own line; false when the word is none of them.
bool voiceLine(const Reader& r, const Line& l, Voice& v, int rate) {
    // Each keyword writes straight into v, so a repeated line overrides the earlier one. "slide"
    // and the long form of "pitch" set the same two fields, and the later of them wins.
    const std::string& k = l.words[0];
    if (k == "at") {
        v.at = r.One(l, 0, 10);
    } else if (k == "pitch") {  // pitch F [-> F2 SECONDS]
        if (l.words.size() != 2 && l.words.size() != 5)
            r.Fail(l, "\"pitch\" is F or F -> F2 SECONDS");
        v.pitch = pitchOf(r, l, 1, rate);
        if (l.words.size() == 5) {
            if (l.words[2] != "->") r.Fail(l, "\"pitch\" is F or F -> F2 SECONDS");
            // The target is kept as a distance in semitones, since renderVoice adds up slide,
            // arpeggio and vibrato in that unit: 440 -> 880 is 12. pitchOf returns at least 10, so
            // the ratio has a logarithm.
            v.slideSemis = 12 * log2Of(pitchOf(r, l, 3, rate) / v.pitch);
            v.slideTime = r.Number(l, 4, 0.001, 10);
        }
    } else if (k == "slide") {  // slide SEMITONES SECONDS
        r.Count(l, 2, 2);
        v.slideSemis = r.Number(l, 1, -72, 72);
        v.slideTime = r.Number(l, 2, 0.001, 10);
    } else if (k == "arp") {  // arp STEP... SECONDS
        r.Count(l, 2, 16);
        v.arp.clear();
        // The last word is the time, not a step: "arp 0 4 7 0.05" stores 0, 4 and 7 and sets
        // arpStep to 0.05.
        for (std::size_t i = 1; i + 1 < l.words.size(); ++i)
            v.arp.push_back(r.Number(l, i, -48, 48));
        v.arpStep = r.Number(l, l.words.size() - 1, 0.005, 5);
    } else if (k == "vibrato") {
        r.Count(l, 2, 2);
        v.vibRate = r.Number(l, 1, 0, 40);
        v.vibDepth = r.Number(l, 2, 0, 12);
    } else if (k == "env") {  // env ATTACK DECAY SUSTAIN RELEASE
        r.Count(l, 4, 4);
        // The lower limits above zero matter, because envelope divides by attack, decay and
        // release.
        v.attack = r.Number(l, 1, 0.0005, 10);
        v.decay = r.Number(l, 2, 0.0005, 10);
        v.sustain = r.Number(l, 3, 0, 1);
        v.release = r.Number(l, 4, 0.002, 10);
    } else if (k == "hold") {
        v.hold = r.One(l, 0, 10);
    } else if (k == "gain") {
        v.gain = r.One(l, -60, 12);
    } else if (k == "duty") {
        v.duty = r.One(l, 0.05, 0.95);
    } else if (k == "gate") {
        v.gate = r.One(l, 0.05, 4);
    } else if (k == "filter") {  // filter TYPE CUTOFF [-> CUTOFF2 SECONDS] [q Q]
        if (l.words.size() < 3) r.Fail(l, "\"filter\" is TYPE CUTOFF [-> CUTOFF2 SECONDS] [q Q]");
        const std::string& t = l.words[1];
        v.filter = t == "lowpass"    ? FilterType::Lowpass
                   : t == "highpass" ? FilterType::Highpass
                   : t == "bandpass" ? FilterType::Bandpass
                                     : FilterType::None;
        if (v.filter == FilterType::None)
            r.Fail(l, "unknown filter \"" + t + "\" (lowpass, highpass, bandpass)");
        v.cutoff = r.Number(l, 2, 20, rate * 0.45);
        // i steps past the optional parts. In "filter lowpass 4000 -> 500 0.2 q 2" the arrow is
        // word 3, so the sweep takes words 4 and 5, i becomes 6, and "q" with its value must end
        // the line.
        std::size_t i = 3;
        if (i < l.words.size() && l.words[i] == "->") {
            v.cutoffTo = r.Number(l, i + 1, 20, rate * 0.45);
            v.sweepTime = r.Number(l, i + 2, 0.001, 10);
            i += 3;
        }
        if (i < l.words.size()) {
            if (l.words[i] != "q" || i + 2 != l.words.size())
                r.Fail(l, "\"filter\" is TYPE CUTOFF [-> CUTOFF2 SECONDS] [q Q]");
            v.q = r.Number(l, i + 1, 0.3, 30);
        }
    } else {
        // Not an error here: RenderTune goes on to try its own words, and RenderEffect reports the
        // line.
        return false;
    }
    return true;
}

Wave waveOf(const Reader& r, const Line& l) {
    if (l.words.size() < 2) r.Fail(l, "\"" + l.words[0] + "\" needs a wave");
    // Taking the last word lets one function serve both "voice WAVE" and "instrument NAME WAVE".
    const std::string& w = l.words.back();
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    r.Fail(l, "unknown wave \"" + w + "\" (sine, square, saw, triangle, noise)");
}

/// echo SECONDS FEEDBACK WET: repeats of the whole sound, each feedback times the last.
struct Echo {
    // A time of 0 means no echo; one read from a source is at least 0.005.
    double time = 0, feedback = 0, wet = 0;
};
Echo echoOf(const Reader& r, const Line& l) {
    r.Count(l, 3, 3);
    // Feedback stays at 0.9 or less so that the repeats die away; the echo loop in RenderTune ends
    // only because of this. Values in braces are evaluated left to right, so the first faulty one
    // is reported.
    return Echo{r.Number(l, 1, 0.005, 2), r.Number(l, 2, 0, 0.9), r.Number(l, 3, 0, 1)};
}

// ---- Rendering.

/// Corrects a jump of a wave at phase 0 so saw and square alias little (polyBLEP).
double blep(double p, double dt) {
    // p is the phase in 0..1 and dt its advance per sample. Just after the wrap the correction
    // runs from -1 to 0, just before it from 0 to 1, and elsewhere it is 0. Subtracted from a saw
    // that falls from 1 to -1, it brings both sides of the jump to 0.
    if (p < dt) {
        p /= dt;
        return p + p - p * p - 1;
    }
    if (p > 1 - dt) {
        p = (p - 1) / dt;
        return p * p + p + p + 1;
    }
    return 0;
}

// Loudness from 0 to 1 at t seconds into a note: a straight attack, a curved fall to the sustain
// level, then a curved release to 0.
double envelope(const Voice& v, double t, double hold) {
    auto level = [&](double u) {  // before the release
        if (u < v.attack) return u / v.attack;
        const double d = std::min(1.0, (u - v.attack) / v.decay);
        return v.sustain + (1 - v.sustain) * (1 - d) * (1 - d);
    };
    if (t < hold) return level(t);
    const double u = std::min(1.0, (t - hold) / v.release);
    // The release starts from the level reached at hold, not from sustain, so a short note does
    // not jump. With an attack of 0.1 and a hold of 0.05 it falls from 0.5.
    return level(hold) * (1 - u) * (1 - u);
}

/// Adds one voice, held for hold seconds and then released, at base pitch f0, into out from
/// sample start on (wrapping round when circular).
void renderVoice(const Voice& v, double f0, double hold, int rate, std::uint64_t seed,
                 std::vector<double>& out, long start, bool circular) {
    // The release comes on top of hold, so a voice lasts longer than the time it is held.
    const long n = static_cast<long>((hold + v.release) * rate);
    const long size = static_cast<long>(out.size());
    const double gain = dbToGain(v.gain);
    Noise noise{seed | 1};
    // Phase and filter memory start at zero for each call, so notes do not affect one another.
    double phase = 0, ic1 = 0, ic2 = 0;
    const double k = 1 / v.q;
    for (long i = 0; i < n; ++i) {
        // In a loop, a note near the end rings on into the beginning; in an effect, whatever
        // passes the end is cut off.
        long at = start + i;
        if (circular)
            at %= size;
        else if (at >= size)
            break;
        const double t = static_cast<double>(i) / rate;
        // Moves evenly in semitones, so the frequency changes by equal ratios: a slide of -12 over
        // 0.2 s stands at -6 after 0.1 s, and stays at -12 once done.
        double semis = v.slideTime > 0 ? v.slideSemis * std::min(1.0, t / v.slideTime) : 0;
        // With steps 0, 4, 7 of 0.05 s each, t = 0.12 falls in the third step and adds 7; after
        // the last step the pattern starts again.
        if (!v.arp.empty()) semis += v.arp[static_cast<std::size_t>(t / v.arpStep) % v.arp.size()];
        if (v.vibDepth > 0) semis += v.vibDepth * sinTurns(v.vibRate * t);
        // The part of a cycle covered by one sample. pitchOf checked only the base pitch, and
        // slide, arpeggio or vibrato can push it higher, hence the cap. It also keeps the two
        // correction ranges in blep from overlapping.
        const double dt = std::min(0.45, f0 * exp2Of(semis / 12) / rate);
        double s = 0;
        switch (v.wave) {
            case Wave::Sine:
                s = sinTurns(phase);
                break;
            case Wave::Triangle:
                s = 4 * (phase < 0.5 ? phase : 1 - phase) - 1;
                break;
            case Wave::Saw:
                s = 2 * phase - 1 - blep(phase, dt);
                break;
            case Wave::Square: {
                // A square has a second jump, where the phase passes duty. This shifts the phase
                // so that the jump lands on 0, where blep expects it: with duty 0.25, phase 0.25
                // gives 1, whose fraction is 0.
                const double q = phase + 1 - v.duty;
                s = (phase < v.duty ? 1 : -1) + blep(phase, dt) - blep(q - floorOf(q), dt);
                break;
            }
            case Wave::Noise:
                s = noise.next();
                break;
        }
        // The phase is added up rather than worked out from t, so a change of pitch bends the wave
        // without a jump in it.
        phase += dt;
        // The wave shapes above and blep need a phase in 0..1.
        phase -= floorOf(phase);
        if (v.filter != FilterType::None) {
            // A sweep moves by equal ratios, like a pitch slide: from 4000 to 1000 Hz it passes
            // 2000 halfway.
            double fc = v.cutoff;
            if (v.cutoffTo > 0)
                fc *= exp2Of(log2Of(v.cutoffTo / v.cutoff) * std::min(1.0, t / v.sweepTime));
            // Halved because sinTurns multiplies by 2 pi where pi is wanted. The cap keeps turns
            // at 0.225 or less, short of the quarter turn where the cosine is 0 and the division
            // fails.
            const double turns = std::min(fc / rate, 0.45) / 2;  // tan(pi fc / rate)
            const double g = sinTurns(turns) / cosTurns(turns);
            // One step of a state-variable filter, whose memory is ic1 and ic2. v1 is the band
            // around the cutoff, v2 the part below it, and the highpass is what remains of the
            // input. A larger q means a smaller k, less damping and a sharper peak.
            const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
            const double v3 = s - ic2, v1 = a1 * ic1 + a2 * v3, v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2 * v1 - ic1;
            ic2 = 2 * v2 - ic2;
            s = v.filter == FilterType::Lowpass    ? v2
                : v.filter == FilterType::Highpass ? s - k * v1 - v2
                                                   : k * v1;
        }
        // Added, not assigned, as voices share the buffer. The envelope comes after the filter, so
        // the filter's ringing fades with the note too.
        out[static_cast<std::size_t>(at)] += s * gain * envelope(v, t, hold);
    }
}

/// Scales to the kind's loudness, or lower where the peak would pass the ceiling.
void normalise(std::vector<double>& x, double loudnessDb, double measuredDb, const Reader& r) {
    double peak = 0;
    for (double s : x) peak = std::max(peak, s < 0 ? -s : s);
    // Stops a silent clip before the division by peak below.
    if (peak < 1e-9) r.FailFile("is silent");
    // A clip measured at -10 dB with a target of -14 gets a gain of -4 dB, unless the peak limit
    // below asks for less.
    double scale = dbToGain(loudnessDb - measuredDb);
    scale = std::min(scale, dbToGain(kPeakCeiling - 1.0) / peak);  // room for the ADPCM's error
    for (double& s : x) s *= scale;
}

std::vector<float> toFloats(const std::vector<double>& x) {
    std::vector<float> out(x.size());
    std::transform(x.begin(), x.end(), out.begin(), [](double s) { return static_cast<float>(s); });
    return out;
}

std::vector<float> asFloats(const std::vector<double>& x) { return toFloats(x); }

// Reads words[1] unchecked, so the caller must have counted the values first. The reference points
// into the table in Kinds and can be kept.
const Kind& kindOf(const Reader& r, const Line& l) {
    const Kind* k = FindKind(l.words[1]);
    if (!k) r.Fail(l, "unknown kind \"" + l.words[1] + "\" (see docs/sound.md)");
    return *k;
}

}  // namespace

const std::vector<Kind>& Kinds() {
    // Built on the first call and kept until the program ends, so pointers from FindKind stay
    // valid. The number is a target level in dB: music is measured over the whole loop, the others
    // over their loudest tenth of a second.
    static const std::vector<Kind> kinds = {
        {"ui", -22, "button clicks"},
        {"step", -24, "footsteps, landings"},
        {"move", -20, "jumps, dashes, ghost steps"},
        {"swing", -17, "blade swishes, whooshes"},
        {"hit", -14, "thuds of blows"},
        {"heavy", -12, "the biggest blows and slams: heavier, so louder"},
        {"magic", -15, "fire, water, explosions, spells"},
        {"pickup", -18, "coins and crystals"},
        {"event", -16, "spawns, deaths, a boss's arrival, victory"},
        {"music", -21, "music loops (whole loop)"},
    };
    return kinds;
}

// Returns null for an unknown name; kindOf turns that into an error with its line.
const Kind* FindKind(const std::string& name) {
    for (const Kind& k : Kinds())
        if (name == k.name) return &k;
    return nullptr;
}

// Reads the whole source, then works in a fixed order: voices, echo, drive, removal of DC, fade,
// loudness. The loudness must come last, because each step before it changes the level.
Sound RenderEffect(const std::string& text, const std::string& file, const std::string& name) {
    Reader r(text, file);
    const int rate = kEffectRate;
    std::vector<Voice> voices;
    const Kind* kind = nullptr;
    double length = 0, drive = 0;
    Echo echo;
    for (const Line& l : r.lines()) {
        // Words about the whole clip are tried first and may stand between voices; other lines
        // belong to the latest "voice".
        const std::string& k = l.words[0];
        if (k == "voice") {
            r.Count(l, 1, 1);
            voices.push_back(Voice{});
            voices.back().wave = waveOf(r, l);
        } else if (k == "kind") {
            r.Count(l, 1, 1);
            kind = &kindOf(r, l);
        } else if (k == "length") {
            length = r.One(l, 0.02, 3);
        } else if (k == "echo") {
            echo = echoOf(r, l);
        } else if (k == "drive") {
            drive = r.One(l, 0.1, 20);
        } else if (voices.empty() || !voiceLine(r, l, voices.back(), rate)) {
            r.Fail(l, voices.empty()
                          ? "\"" + k + "\" is unknown, or comes before the first \"voice\""
                          : "unknown word \"" + k + "\"");
        }
    }
    // Checked only after the last line, so the source may give these in any order. A length that
    // was read is at least 0.02, so 0 means there was none.
    if (!kind) r.FailFile("has no \"kind\"");
    if (length <= 0) r.FailFile("has no \"length\"");
    if (voices.empty()) r.FailFile("has no \"voice\"");

    std::vector<double> mix(static_cast<std::size_t>(length * rate), 0.0);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const Voice& v = voices[i];
        // Without a "hold", the release is timed to finish with the clip: length 0.5, at 0.1 and
        // release 0.05 give 0.35. When that leaves no room, the release begins at once.
        const double hold = v.hold >= 0 ? v.hold : std::max(0.0, length - v.at - v.release);
        renderVoice(v, v.pitch, hold, rate, hashOf(name) + i, mix, static_cast<long>(v.at * rate),
                    false);
    }
    if (echo.time > 0) {
        // wet takes the dry sound d samples back plus its own earlier repeats. With feedback 0.5,
        // a click returns at 1, 0.5 and 0.25 times its size. mix is changed only afterwards, so
        // the feedback works on the dry sound.
        const std::size_t d = static_cast<std::size_t>(echo.time * rate);
        std::vector<double> wet(mix.size(), 0.0);
        for (std::size_t i = d; i < mix.size(); ++i)
            wet[i] = mix[i - d] + echo.feedback * wet[i - d];
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += echo.wet * wet[i];
    }
    if (drive > 0) {
        // Dividing by the peak makes drive independent of the voices' gains: at drive 2 the
        // loudest sample becomes tanh(2) = 0.96, and one half as loud 0.76, so quiet parts come
        // forward.
        double peak = 0;
        for (double s : mix) peak = std::max(peak, s < 0 ? -s : s);
        if (peak > 0)
            for (double& s : mix) s = tanhOf(drive * s / peak);
    }
    // No DC: a gentle high-pass at 20 Hz; then the last 10 ms fade so a cut tail cannot click.
    const double pole = 1 - 2 * kPi * 20 / rate;
    double prevIn = 0, prevOut = 0;
    for (double& s : mix) {
        // A steady input has no difference from one sample to the next, so its share of the output
        // dies away by the factor pole.
        const double y = s - prevIn + pole * prevOut;
        prevIn = s;
        prevOut = y;
        s = y;
    }
    // i counts back from the end: the last sample is multiplied by 0. WavBytes repeats that sample
    // as padding, so it should stay silent.
    const std::size_t fade = std::min(mix.size(), static_cast<std::size_t>(0.01 * rate));
    for (std::size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
    normalise(mix, kind->loudness, LoudestDb(asFloats(mix), rate), r);
    return Sound{name, kind->name, rate, false, toFloats(mix)};
}

// Reads the whole source first and places notes afterwards, since the length of a step depends on
// tempo and beats, which may stand anywhere in the text.
Sound RenderTune(const std::string& text, const std::string& file, const std::string& name) {
    Reader r(text, file);
    const int rate = kMusicRate;
    // A map keeps its elements in place when others are added, so current stays valid.
    std::map<std::string, Voice> instruments;
    // The instrument whose settings are being read, or null. A line that voiceLine does not know
    // ends the description, and later settings are then unknown words.
    Voice* current = nullptr;
    struct Part {
        const Line* line;
        std::string instrument;
        double stepsPerBeat;
        std::vector<std::string> steps;
    };
    std::vector<Part> parts;
    double tempo = 0, beats = 0;
    Echo echo;
    for (const Line& l : r.lines()) {
        const std::string& k = l.words[0];
        // The bar sign only helps the eye: alone it is skipped, and in front of a step it is
        // removed, so "|C4" becomes "C4". Bars straight after an instrument's settings are refused
        // even if an earlier part exists.
        if (k == "|" || k[0] == '|') {  // a part's next bars
            if (parts.empty() || current) r.Fail(l, "bars with no \"part\" before them");
            for (const std::string& w : l.words)
                if (w != "|") parts.back().steps.push_back(w[0] == '|' ? w.substr(1) : w);
            continue;
        }
        if (k != "instrument" && current && voiceLine(r, l, *current, rate)) continue;
        current = nullptr;
        if (k == "tempo") {
            tempo = r.One(l, 30, 300);
        } else if (k == "beats") {
            beats = r.One(l, 1, 256);
        } else if (k == "echo") {
            echo = echoOf(r, l);
        } else if (k == "instrument") {  // instrument NAME WAVE
            r.Count(l, 2, 2);
            if (instruments.count(l.words[1])) r.Fail(l, "instrument \"" + l.words[1] + "\" again");
            current = &instruments[l.words[1]];
            current->wave = waveOf(r, l);
            // Set before the instrument's own lines are read, so an "env" still overrides it.
            current->release = 0.08;
        } else if (k == "part") {  // part INSTRUMENT STEPS_PER_BEAT [steps...]
            if (l.words.size() < 3)
                r.Fail(l, "\"part\" is INSTRUMENT STEPS_PER_BEAT, then its bars");
            if (!instruments.count(l.words[1]))
                r.Fail(l, "no instrument \"" + l.words[1] + "\" above");
            parts.push_back(Part{&l, l.words[1], r.Number(l, 2, 1, 16), {}});
            for (std::size_t i = 3; i < l.words.size(); ++i)
                if (l.words[i] != "|") parts.back().steps.push_back(l.words[i]);
        } else {
            r.Fail(l, "unknown word \"" + k + "\"");
        }
    }
    if (tempo <= 0) r.FailFile("has no \"tempo\"");
    if (beats <= 0) r.FailFile("has no \"beats\"");
    if (parts.empty()) r.FailFile("has no \"part\"");

    // The loop fills whole ADPCM blocks, which no decoder pads or cuts: the tempo gives way by
    // a hair (under half a block, 23 ms, over the loop) so that the beats stay even.
    std::vector<double> mix(WholeBlocks(beats * 60 / tempo * rate), 0.0);
    // Taken from the real buffer length, not from tempo, so the beats fill the rounded loop
    // exactly.
    const double beat = static_cast<double>(mix.size()) / rate / beats;
    std::uint64_t seed = hashOf(name);
    for (const Part& p : parts) {
        const Line& l = *p.line;
        if (p.steps.empty()) r.Fail(l, "part \"" + p.instrument + "\" has no steps");
        // 16 beats at 4 steps a beat make 64 steps: a part of 32 plays twice, while 24 would need
        // 2.67 rounds and fails. A part longer than the loop fails as well, its repeats being a
        // fraction below 1.
        const double loopSteps = beats * p.stepsPerBeat;
        const auto count = static_cast<double>(p.steps.size());
        const double repeats = loopSteps / count;
        if (repeats != floorOf(repeats))
            r.Fail(l, "part \"" + p.instrument + "\" has " + Reader::Text(count) +
                          " steps, which do not fill " + Reader::Text(loopSteps) +
                          " steps of the loop evenly");
        const Voice& v = instruments.at(p.instrument);
        const double step = beat / p.stepsPerBeat;
        for (int rep = 0; rep < static_cast<int>(repeats); ++rep) {
            for (std::size_t i = 0; i < p.steps.size(); ++i) {
                const std::string& w = p.steps[i];
                // "." is a rest. "-" has already been counted into the note before it; after a
                // rest, or at the start of a part, it is silent.
                if (w == "-" || w == ".") continue;
                // "C4 - - ." gives a length of 3 steps. A note is not carried over from the end of
                // a part into its next round.
                std::size_t len = 1;
                while (i + len < p.steps.size() && p.steps[i + len] == "-") ++len;
                std::vector<double> pitches;
                std::istringstream notes(w);
                for (std::string n; std::getline(notes, n, '+');) {
                    // "C4+E4+G4" is a chord of three voices. A word that is no note gives -1 and
                    // is caught by the lower limit below.
                    const double f = n == "x" ? v.pitch : noteOrHz(n);
                    if (f < 10 || f >= rate * 0.45)
                        r.Fail(l, "\"" + w + "\" in part \"" + p.instrument +
                                      "\" is not a note (C4, x, -, .)");
                    pitches.push_back(f);
                }
                // Worked out from the step number each time, so rounding to samples does not add
                // up along the loop.
                const double at = (rep * count + static_cast<double>(i)) * step;
                for (double f : pitches)
                    renderVoice(v, f, len * step * v.gate, rate, ++seed, mix,
                                static_cast<long>(at * rate + 0.5), true);
            }
        }
    }
    if (echo.time > 0) {  // round the loop: what echoes past the end sounds at the start
        // An echo longer than the loop comes round again, so only the remainder counts.
        const std::size_t n = mix.size(), d = static_cast<std::size_t>(echo.time * rate) % n;
        // The repeats are added from a copy; reading mix while it changes would echo the echoes.
        std::vector<double> dry = mix;
        // Each round is weaker by feedback: wet 0.4 and feedback 0.5 give 0.4, 0.2, 0.1 and so on,
        // until 1e-4, which is 80 dB down.
        double g = echo.wet;
        for (std::size_t shift = d; g > 1e-4; shift = (shift + d) % n, g *= echo.feedback) {
            for (std::size_t i = 0; i < n; ++i) mix[(i + shift) % n] += g * dry[i];
            if (echo.feedback <= 0) break;
        }
    }
    // The high-pass used for effects would start from rest at the first sample and so mark the
    // seam.
    double mean = 0;
    for (double s : mix) mean += s;
    mean /= static_cast<double>(mix.size());
    for (double& s : mix) s -= mean;  // a constant moves the whole loop: still seamless
    normalise(mix, FindKind("music")->loudness, RmsDb(asFloats(mix)), r);
    return Sound{name, "music", rate, true, toFloats(mix)};
}

std::vector<Sound> RenderFolder(const std::filesystem::path& dir) {
    std::vector<std::pair<std::string, std::filesystem::path>> sources;
    // With an error code, a folder that cannot be opened simply yields no entries, so the music
    // folder may be absent. The prefix becomes part of the sound's name and so of its output path.
    auto gather = [&](const std::filesystem::path& d, const char* ext, const std::string& prefix) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(d, ec))
            if (e.path().extension() == ext)
                sources.emplace_back(prefix + e.path().stem().string(), e.path());
    };
    gather(dir, ".sfx", "");
    gather(dir / "music", ".tune", "Sounds/");
    if (sources.empty()) throw SourceError(dir.string() + ": no .sfx or music/*.tune sources");
    // Directories are listed in no fixed order; sorting fixes the order of the result and which
    // faulty source is reported first.
    std::sort(sources.begin(), sources.end());
    std::vector<Sound> out;
    for (const auto& [name, path] : sources) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        out.push_back(path.extension() == ".sfx" ? RenderEffect(text.str(), path.string(), name)
                                                 : RenderTune(text.str(), path.string(), name));
    }
    return out;
}

namespace {
// Lowest byte first, as WAV files require: 0x11 in two bytes is written 11 00.
void put(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
std::int16_t sample16(float s) {
    const double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
    // Halves round away from zero on both sides, so rounding adds no offset.
    return static_cast<std::int16_t>(v < 0 ? -floorOf(-v + 0.5) : floorOf(v + 0.5));
}

// IMA ADPCM, 4 bits a sample: a quarter of 16-bit PCM, which SDL decodes itself. Each block
// starts with one sample in full; a last, shorter block holds an odd number of samples.
constexpr int kBlockBytes = 256;
// The four header bytes already hold one sample, and each of the other 252 bytes holds two.
constexpr int kBlockSamples = (kBlockBytes - 4) * 2 + 1;  // 505

const int kImaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Bit 8 of a nibble is only the sign, so both halves are alike: small changes lower the step index
// by one, large ones raise it by up to 8.
const int kImaIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

/// The decoder's step: the next sample from a nibble, as SDL computes it.
void imaStep(int nibble, int& predictor, int& index) {
    const int step = kImaSteps[index];
    // Shifts and sums in integers must stay exactly as they are, or the encoder drifts from the
    // player. With step 16, nibble 5 gives 2 + 16 + 4 = 22.
    int diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    predictor = std::clamp(nibble & 8 ? predictor - diff : predictor + diff, -32768, 32767);
    index = std::clamp(index + kImaIndex[nibble], 0, 88);
}

/// The nibble that brings the decoder nearest to this sample and, looking one ahead, to the
/// next: so it opens its step before a steep edge instead of lagging behind it (which would
/// leave an offset).
int imaNibble(int sample, int next, int predictor, int index) {
    int best = 0;
    // Below zero means no candidate yet. Differences reach 65535, whose square overflows a 32-bit
    // int, hence long long.
    long long bestError = -1;
    for (int n = 0; n < 16; ++n) {
        int p = predictor, i = index;
        imaStep(n, p, i);
        const long long e = static_cast<long long>(p - sample) * (p - sample);
        long long ahead = -1;
        for (int m = 0; m < 16; ++m) {
            int q = p, j = i;
            imaStep(m, q, j);
            const long long f = static_cast<long long>(q - next) * (q - next);
            if (ahead < 0 || f < ahead) ahead = f;
        }
        if (bestError < 0 || e + ahead < bestError) bestError = e + ahead, best = n;
    }
    return best;
}
}  // namespace

std::size_t WholeBlocks(double samples) {
    // Rounds to the nearest count, but never to none: 600 samples make one block of 505, and 800
    // make two.
    const double blocks = floorOf(samples / kBlockSamples + 0.5);
    return static_cast<std::size_t>(std::max(1.0, blocks)) * kBlockSamples;
}

std::string WavBytes(const Sound& s) {
    // The amount added before WholeBlocks turns its rounding into rounding up: 505 samples stay
    // one block, 506 become two. Padding repeats the last sample, and a tune, already in whole
    // blocks, gets none.
    std::vector<int> pcm(s.samples.size());
    std::transform(s.samples.begin(), s.samples.end(), pcm.begin(),
                   [](float x) { return int{sample16(x)}; });
    // Whole blocks only, which every decoder reads alike: an effect's end runs on in silence.
    pcm.resize(WholeBlocks(static_cast<double>(pcm.size()) + kBlockSamples / 2.0 - 0.5),
               pcm.empty() ? 0 : pcm.back());
    std::string data;
    int index = 0;  // the step size runs on from block to block, so none starts coarse
    for (std::size_t start = 0; start < pcm.size(); start += kBlockSamples) {
        const std::size_t end = std::min(pcm.size(), start + kBlockSamples);
        // Each block starts from the exact sample, so coding errors do not pass from one block to
        // the next.
        int predictor = pcm[start];
        put(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(predictor)), 2);
        data.push_back(static_cast<char>(index));
        data.push_back(0);
        int byte = -1;
        for (std::size_t i = start + 1; i < end; ++i) {
            const int n = imaNibble(pcm[i], pcm[std::min(i + 1, pcm.size() - 1)], predictor, index);
            // Runs the decoder's step on the chosen nibble, so the next choice starts from what
            // the player really has and makes up for its error.
            imaStep(n, predictor, index);
            // The earlier sample goes into the low half of the byte. A whole block has 504
            // nibbles, an even number, so none is left waiting at its end.
            if (byte < 0) {
                byte = n;
            } else {
                data.push_back(static_cast<char>(byte | n << 4));
                byte = -1;
            }
        }
    }
    const auto frames = static_cast<std::uint32_t>(pcm.size());
    std::string b = "RIFF";
    // Counts all that follows this field: "WAVE", the fmt chunk with its 8-byte head, the fact
    // chunk, the head of data, and the data.
    put(b, static_cast<std::uint32_t>(4 + 28 + 12 + 8 + data.size()), 4);
    b += "WAVEfmt ";
    put(b, 20, 4);
    put(b, 0x11, 2);  // IMA ADPCM
    put(b, 1, 2);     // mono
    put(b, static_cast<std::uint32_t>(s.rate), 4);
    // Bytes a second, rounded down. Multiplying first keeps the precision: 22050 * 256 / 505 is
    // 11177.
    put(b, static_cast<std::uint32_t>(s.rate * kBlockBytes / kBlockSamples), 4);
    put(b, kBlockBytes, 2);
    put(b, 4, 2);  // bits a sample
    put(b, 2, 2);  // extra bytes:
    put(b, kBlockSamples, 2);
    b += "fact";
    put(b, 4, 4);
    put(b, frames, 4);
    b += "data";
    put(b, static_cast<std::uint32_t>(data.size()), 4);
    return b + data;
}

// Reads the layout that WavBytes writes and gives an empty result when there is no data chunk.
// Samples are scaled by 32767, the same factor as in sample16.
std::vector<float> Decoded(const std::string& wav) {
    std::vector<float> out;
    const std::size_t at = wav.find("data");
    if (at == std::string::npos || wav.size() < at + 8) return out;
    const auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(wav[i]); };
    for (std::size_t block = at + 8; block + 4 <= wav.size(); block += kBlockBytes) {
        // The cast to 16 bits restores the sign. The index is limited to 88 so that a bad byte
        // cannot read past the step table.
        int predictor = static_cast<std::int16_t>(u8(block) | u8(block + 1) << 8),
            index = std::min<int>(u8(block + 2), 88);
        out.push_back(static_cast<float>(predictor) / 32767.0f);
        for (std::size_t i = block + 4; i < std::min(wav.size(), block + kBlockBytes); ++i) {
            for (int n : {u8(i) & 15, u8(i) >> 4}) {
                imaStep(n, predictor, index);
                out.push_back(static_cast<float>(predictor) / 32767.0f);
            }
        }
    }
    return out;
}

// The sound as it comes out of the coding, errors included.
std::vector<float> Quantised(const Sound& s) { return Decoded(WavBytes(s)); }

double PeakDb(const std::vector<float>& x) {
    double peak = 0;
    for (float s : x) peak = std::max(peak, static_cast<double>(s < 0 ? -s : s));
    return gainToDb(peak);
}

double RmsDb(const std::vector<float>& x) {
    double sum = 0;
    for (float s : x) sum += static_cast<double>(s) * s;
    // An empty clip counts as silence, which also avoids dividing by zero. A full-scale sine
    // measures about -3 dB.
    return x.empty() ? -200 : gainToDb(std::sqrt(sum / static_cast<double>(x.size())));
}

// Finds the loudest tenth of a second, so a short blow is not judged quieter for the silence after
// it. A shorter clip is measured whole.
double LoudestDb(const std::vector<float>& x, int rate) {
    const std::size_t w = std::min(x.size(), static_cast<std::size_t>(rate / 10));
    if (w == 0) return -200;
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * x[i];
        // The window slides: the new square is added and the one leaving is taken off, so each
        // sample is handled once. Sums count only when the window is full, at 22050 Hz from i =
        // 2204 on.
        if (i >= w) sum -= static_cast<double>(x[i - w]) * x[i - w];
        if (i + 1 >= w) best = std::max(best, sum);
    }
    return gainToDb(std::sqrt(std::max(best, 0.0) / static_cast<double>(w)));
}

// The constant offset of a clip, near 0 when it is centred; 0 for an empty one.
double Mean(const std::vector<float>& x) {
    double sum = 0;
    for (float s : x) sum += s;
    return x.empty() ? 0 : sum / static_cast<double>(x.size());
}

}  // namespace soundgen
