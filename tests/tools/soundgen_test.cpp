// The sound generator's output held to what a player's ears need: no clip clipped or off its
// kind's loudness, no DC, music that loops without a click, the same bytes on every run; and
// its sources' faults named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/assets.hpp"
#include "soundgen/synth.hpp"

namespace fs = std::filesystem;

namespace {

// Renders the game's sound sources through the soundgen library and holds the results to
// measurable limits. The SoundOutput tests share one cached render of the assets folder: one
// measures each clip, one compares the bytes with a second render and with the built WAV files,
// and one checks that sounds named in scenes and templates were rendered. The SoundSources tests
// use no asset files. They pass short source texts straight to the effect and tune renderers, then
// check either the error raised or the pitch and length of the samples.
const fs::path kSources = fs::path(EIGHTFOLD_SOURCE_DIR) / "assets" / "sounds";

// The folder is rendered on the first call and kept, so the tests can run alone or in any order
// without paying for it again. If rendering throws, the static stays unset and the next caller
// tries again.
const std::vector<soundgen::Sound>& Rendered() {
    static const std::vector<soundgen::Sound> sounds = soundgen::RenderFolder(kSources);
    return sounds;
}

// Binary mode keeps the bytes as they are on disk, which the comparison with WavBytes needs. A
// file that cannot be opened reads as an empty string, so a missing WAV shows up as a mismatch.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SoundOutput, EveryClipKeepsItsLevelsAndStartsAndEndsQuiet) {
    // Without this, an empty render would pass, since the loop below would check nothing.
    ASSERT_FALSE(Rendered().empty());
    for (const soundgen::Sound& s : Rendered()) {
        SCOPED_TRACE(s.name);
        const std::vector<float> x = soundgen::Quantised(s);
        // Also guards the indexing below, which reads x[1] and x[n - 2].
        ASSERT_GT(x.size(), 100u);
        EXPECT_LE(soundgen::PeakDb(x), soundgen::kPeakCeiling);
        const soundgen::Kind* kind = soundgen::FindKind(s.kind);
        ASSERT_NE(kind, nullptr);
        // A loop is measured over its whole length; an effect by its loudest part, so that its
        // quiet start and tail do not pull the figure down.
        const double loud = s.loop ? soundgen::RmsDb(x) : soundgen::LoudestDb(x, s.rate);
        EXPECT_NEAR(loud, kind->loudness, soundgen::kLoudnessTolerance) << "kind " << s.kind;
        EXPECT_LT(std::abs(soundgen::Mean(x)), 1e-3) << "DC offset";
        if (s.loop) {
            // The last sample runs on into the first as any two neighbours do: no step, no kink.
            double steepest = 0;
            // The largest step between neighbours inside the clip sets how big the step across the
            // loop point may be. With a steepest of 0.05 the join may reach 0.05; a very smooth
            // clip is still allowed 0.02.
            for (std::size_t i = 1; i < x.size(); ++i)
                steepest = std::max(steepest, double(std::abs(x[i] - x[i - 1])));
            const double n = x.size(), join = std::abs(x[0] - x[n - 1]);
            const double kink = std::abs((x[1] - x[0]) - (x[n - 1] - x[n - 2]));
            EXPECT_LE(join, std::max(0.02, steepest)) << "a step at the loop point";
            EXPECT_LE(kink, std::max(0.02, 2 * steepest)) << "a kink at the loop point";
            EXPECT_EQ(s.rate, soundgen::kMusicRate);
        } else {
            // An effect rises from and falls back to silence: no click at either end.
            EXPECT_LT(std::abs(x.front()), 0.02);
            // Ten times tighter than the start, where the first sample may already be rising.
            EXPECT_LT(std::abs(x.back()), 0.002);
            EXPECT_EQ(s.rate, soundgen::kEffectRate);
        }
    }
}

TEST(SoundOutput, TheBuildsFilesAreTheSameBytesAsAFreshRender) {
    const fs::path generated = ef::Assets::GeneratedDir() / "resources";
    ASSERT_TRUE(fs::is_directory(generated));
    // A second render, separate from the cached one, so that output that varies between runs is
    // caught. Clips are paired by index, so the order must repeat too.
    const std::vector<soundgen::Sound> again = soundgen::RenderFolder(kSources);
    ASSERT_EQ(again.size(), Rendered().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        SCOPED_TRACE(again[i].name);
        const std::string bytes = soundgen::WavBytes(again[i]);
        EXPECT_EQ(bytes, soundgen::WavBytes(Rendered()[i]));
        EXPECT_EQ(bytes, ReadFile(generated / (again[i].name + ".wav")));
    }
}

TEST(SoundOutput, EveryMusicClipTheScenesNameHasASource) {
    std::set<std::string> made;
    for (const soundgen::Sound& s : Rendered()) made.insert(s.name);
    // The search runs over raw text, so a quoted string starting with Sounds/ counts under
    // whatever key it stands. Group 1 drops the quotes, leaving the form that clip names take.
    const std::regex clip("\"(Sounds/[^\"]+)\"");
    std::set<std::string> named;
    for (const char* dir : {"scenes", "templates"}) {
        for (const auto& e :
             fs::directory_iterator(fs::path(EIGHTFOLD_SOURCE_DIR) / "assets" / dir)) {
            const std::string text = ReadFile(e.path());
            for (std::sregex_iterator m(text.begin(), text.end(), clip), end; m != end; ++m)
                named.insert((*m)[1]);
        }
    }
    EXPECT_GE(named.size(), 7u);  // the menus, five places and the bosses
    for (const std::string& n : named)
        EXPECT_TRUE(made.count(n)) << n << " is named but has no source";
}

// The tune flag picks both the renderer and the file name expected in the error.
struct BadSource {
    const char* what;
    bool tune;
    const char* text;
    const char* message;  ///< what the error says after "bad.sfx:" / "bad.tune:"
};

TEST(SoundSources, FaultsAreNamedByFileAndLine) {
    const BadSource cases[] = {
        {"unknown wave", false, "kind hit\nlength 0.2\nvoice sinus\n", "3: unknown wave \"sinus\""},
        {"number past its range", false, "kind hit\nlength 9\nvoice sine\n",
         "2: \"9\" is out of range"},
        {"a word it does not know", false, "kind hit\nlength 0.2\nvoice sine\n  wobble 3\n",
         "4: unknown word \"wobble\""},
        {"a voice line before any voice", false, "kind hit\nlength 0.2\n  env 0.1 0.1 1 0.1\n",
         "3: \"env\" is unknown"},
        {"no kind", false, "length 0.2\nvoice sine\n", " has no \"kind\""},
        {"a kind of no table", false, "kind loud\n", "1: unknown kind \"loud\""},
        {"not a number", false, "kind hit\nlength short\n", "2: \"short\" is not a number"},
        {"a pitch past what the rate holds", false,
         "kind hit\nlength 0.2\nvoice sine\n  pitch 12000\n", "4: \"12000\" is out of range"},
        {"an unknown filter", false, "kind hit\nlength 0.2\nvoice noise\n  filter notch 300\n",
         "4: unknown filter \"notch\""},
        {"silence", false,
         "kind hit\nlength 0.2\nvoice sine\n  gain -60\n  hold 0\n  env 0.001 0.001 0 0.002\n  at "
         "1\n",
         " is silent"},
        {"a part that does not fill the loop", true,
         "tempo 120\nbeats 4\ninstrument a sine\npart a 2\n  | C4 . E4 |\n",
         "4: part \"a\" has 3 steps"},
        {"a part of no instrument", true, "tempo 120\nbeats 4\npart b 1 C4\n",
         "3: no instrument \"b\""},
        {"a step that is no note", true,
         "tempo 120\nbeats 4\ninstrument a sine\npart a 1 C4 H4 . .\n", "4: \"H4\" in part \"a\""},
        {"no tempo", true, "beats 4\ninstrument a sine\npart a 1 C4\n", " has no \"tempo\""},
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = c.tune ? "bad.tune" : "bad.sfx";
        try {
            if (c.tune)
                soundgen::RenderTune(c.text, file, "Sounds/bad");
            else
                soundgen::RenderEffect(c.text, file, "bad");
            // Reached only when the renderer accepts the faulty source.
            ADD_FAILURE() << "no error";
        } catch (const soundgen::SourceError& e) {
            // Only the start must match, so a message may go on with more detail. The first case
            // expects "bad.sfx:3: unknown wave" and so on.
            EXPECT_EQ(std::string(e.what()).rfind(file + ":" + c.message, 0), 0u) << e.what();
        }
    }
}

TEST(SoundSources, NotesSlidesAndCommentsReadAsWritten) {
    // A4 is 440 Hz: a sine at A4 crosses zero upwards 440 times a second; F#4 is not cut by
    // the comment sign.
    const auto zeroCrossings = [](const soundgen::Sound& s) {
        // Counts steps from below zero to zero or above: -0.1, 0, 0.2 counts once, and a clip that
        // starts at 0 and rises adds nothing. Over one second the count is the frequency in hertz,
        // give or take the ends.
        int n = 0;
        for (std::size_t i = 1; i < s.samples.size(); ++i)
            n += s.samples[i - 1] < 0 && s.samples[i] >= 0;
        return n;
    };
    const soundgen::Sound a = soundgen::RenderEffect(
        "kind pickup  # a comment\nlength 1\nvoice sine\n  pitch A4\n  env 0.01 0.01 1 0.01\n",
        "a.sfx", "a");
    EXPECT_NEAR(zeroCrossings(a), 440, 2);
    // The slide is over after 0.001 s, so nearly the whole second sounds at A5, 880 Hz. A slide
    // spread over the full length would give a count well below that.
    const soundgen::Sound up = soundgen::RenderEffect(
        "kind pickup\nlength 1\nvoice sine\n  pitch A4 -> A5 0.001\n  env 0.01 0.01 1 0.01\n",
        "b.sfx", "b");
    EXPECT_NEAR(zeroCrossings(up), 880, 3);
    const soundgen::Sound tune = soundgen::RenderTune(
        "tempo 60\nbeats 1\ninstrument a sine\n  gate 1\npart a 1 F#4\n", "c.tune", "Sounds/c");
    EXPECT_NEAR(zeroCrossings(tune), 370, 3);
    // A beat at 60 a minute: a second, to the nearest whole ADPCM block.
    EXPECT_EQ(tune.samples.size(), soundgen::WholeBlocks(soundgen::kMusicRate));
    // The division is between integers, so the tolerance is 252 samples.
    EXPECT_NEAR(static_cast<double>(tune.samples.size()), soundgen::kMusicRate, 505 / 2);
}

}  // namespace
