// The comfort settings' file: the defaults without one, what is set read back by the next
// process, a file that cannot be read kept aside (and never written over when it cannot be
// moved), and a save killed half way leaving the old file or the new one, whole.
#include "core/comfortsettings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "platform/storage/atomicfile.hpp"
#include "platform/storage/badfiles.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/tempfolder.hpp"
#include "support/game/gamefixture.hpp"
#include "support/killtrial.hpp"

namespace {

constexpr const char* kComfortFile = "comfort.json";

class ComfortStoreTest : public GameFixture {
  protected:
    ComfortStoreTest() { ef::DataFolder::SetRoot(data.path); }
    /// What a new process sees: the settings read from the file afresh.
    static const ComfortSettings& NextRun() {
        GameFixture::ResetGameState();
        return ComfortStore::Current();
    }
    void Write(const std::string& text) { std::ofstream(data / kComfortFile, std::ios::binary) << text; }

    ef::test::TempFolder data;
};

TEST_F(ComfortStoreTest, DefaultsWithoutAFileAndWhatIsSetReadsBackInTheNextRun) {
    EXPECT_EQ(ComfortStore::Current(), ComfortSettings{});
    EXPECT_EQ(ComfortStore::Current().buttonScale(), 1);
    EXPECT_EQ(ComfortStore::Current().buttonAlpha(), 1);
    EXPECT_TRUE(ComfortStore::Current().cameraShake);
    EXPECT_TRUE(ComfortStore::Current().damageNumbers);
    EXPECT_TRUE(data.names().empty()) << "reading writes nothing";

    const int before = ComfortStore::changes();
    ComfortSettings s;
    s.buttonSize = 2;
    s.buttonOpacity = 1;
    s.leftHanded = true;
    s.damageNumbers = false;
    ComfortStore::Set(s);
    EXPECT_EQ(ComfortStore::changes(), before + 1);
    EXPECT_EQ(
        data.read(kComfortFile),
        R"({"buttonSize":"huge","buttonOpacity":70,"leftHanded":true,"cameraShake":true,"damageNumbers":false})");
    EXPECT_EQ(NextRun(), s);

    // Every combination goes through the file and back unchanged.
    for (const ComfortSettings& c : ComfortSettings::AllCombinations()) {
        std::string why;
        const auto back = ParseComfort(FormatComfort(c), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, c) << FormatComfort(c);
    }
    // Members left out keep their defaults (a file from before a setting existed).
    Write(R"({"leftHanded":true})");
    ComfortSettings left;
    left.leftHanded = true;
    EXPECT_EQ(NextRun(), left);
    EXPECT_EQ(log.count(ef::LogLevel::Error), 0);
}

TEST_F(ComfortStoreTest, AFileThatCannotBeReadIsKeptAsideAndTheDefaultsHold) {
    std::vector<ef::test::BadFile> bad = ef::test::UnreadableFiles();
    bad.push_back({"a switch that is no true or false", R"({"leftHanded":1})"});
    bad.push_back({"a size there is no step of", R"({"buttonSize":"tiny"})"});
    bad.push_back({"an opacity there is no step of", R"({"buttonOpacity":55})"});
    bad.push_back({"an opacity as text", R"({"buttonOpacity":"70"})"});
    for (const ef::test::BadFile& b : bad) {
        SCOPED_TRACE(b.what);
        for (const auto& name : data.names()) std::filesystem::remove(data / name);
        Write(b.text);
        log.clear();
        EXPECT_EQ(NextRun(), ComfortSettings{});
        const auto moved = data.names(std::string(kComfortFile) + ".corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(data.read(moved[0]), b.text) << "kept as it was";
        EXPECT_TRUE(log.contains((data / kComfortFile).string(), ef::LogLevel::Error))
            << "the error names the file";

        // The next change writes a new file and leaves the kept one alone.
        ComfortSettings s;
        s.cameraShake = false;
        ComfortStore::Set(s);
        EXPECT_EQ(NextRun(), s);
        EXPECT_EQ(data.read(moved[0]), b.text);
    }
}

TEST_F(ComfortStoreTest, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // Every name it could be moved to is taken (for the next seconds): the move fails, so a
    // change must not replace the only copy; it still holds for this run.
    Write("garbage");
    ef::test::TakeEveryNameToMoveAsideTo(data / kComfortFile);
    ComfortSettings s;
    s.leftHanded = true;
    ComfortStore::Set(s);
    EXPECT_EQ(ComfortStore::Current(), s);
    EXPECT_EQ(data.read(kComfortFile), "garbage");
    EXPECT_TRUE(log.contains("could not be moved aside", ef::LogLevel::Error));
    EXPECT_TRUE(log.contains("not saving the comfort settings", ef::LogLevel::Error));
}

// Kills at random moments of a run of changes: each time, the next run reads one whole set of
// settings that was saved, never a broken file, and the session's start clears away what the
// killed save left.
TEST_F(ComfortStoreTest, RepeatedKillsWhileSavingLeaveTheOldOrTheNewFileWhole) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill under node";
#endif
    // all[0] is never saved: the child saves all[1], all[2] ... in turn.
    const std::vector<ComfortSettings> all = ComfortSettings::AllCombinations();
    std::mt19937 rng(27);
    bool sawChanged = false;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        const int saves = 1 + static_cast<int>(rng() % 3);
        const KillOutcome k = KillWhileSaving(
            [&](int toParent) {
                for (std::size_t round = 1;; ++round) {
                    if (::write(toParent, "s", 1) != 1) ::_exit(3);
                    ComfortStore::Set(all[1 + round % (all.size() - 1)]);
                }
            },
            saves, 3000, rng);
        ASSERT_EQ(k.started, saves);

        ef::RemoveStaleTemps(data.path);  // as the session does when it starts
        log.clear();
        const ComfortSettings read = NextRun();
        ASSERT_EQ(log.count(ef::LogLevel::Warning) + log.count(ef::LogLevel::Error), 0)
            << log.lines().front().text;
        ASSERT_TRUE(data.names(std::string(kComfortFile) + ".corrupt-").empty());
        // Once a second save began the first was whole: there is a file from then on.
        const bool there = std::filesystem::exists(data / kComfortFile);
        if (saves == 1 && !there) continue;
        ASSERT_TRUE(there);
        std::string why;
        const auto stored = ParseComfort(data.read(kComfortFile), why);
        ASSERT_TRUE(stored) << why;
        EXPECT_EQ(*stored, read);
        EXPECT_NE(std::find(all.begin() + 1, all.end(), read), all.end())
            << "one of the sets saved: " << FormatComfort(read);
        sawChanged = sawChanged || !(read == ComfortSettings{});
        EXPECT_TRUE(data.names(std::string(kComfortFile) + ".tmp-").empty());
        for (const auto& name : data.names()) std::filesystem::remove(data / name);
    }
    EXPECT_TRUE(sawChanged);
}

}  // namespace
