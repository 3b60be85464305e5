/*
 * Checks that a preference store never loses data when its file or folder is damaged. Each test
 * prepares the damage in a temporary folder, starts a PrefStore on it and looks at the names left
 * on disk, the log and the values served. What cannot be read must be moved aside under a new
 * name, the backup takes its place if it can be read, and a following save must give a file that a
 * new store loads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <optional>

#include "platform/log.hpp"
#include "platform/storage/badfiles.hpp"
#include "platform/storage/prefsfile.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/storage/tempfolder.hpp"

namespace ef {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;

// Its levelAt of 5 differs from the 9 in the bad files, so a test that reads 5 knows that the
// value came from the backup.
const std::string kGoodBackup = R"({"version": 1, "ints": {"levelAt": 5}, "floats": {}})";

using test::BadFile;

// Well-formed JSON that breaks the rules of the preference format. 2147483648 is one more than the
// largest 32-bit int, and 1e300 is far above the largest float, about 3.4e38.
const BadFile kPrefsBadFiles[] = {
    {"unknown version", R"({"version": 2, "ints": {"levelAt": 9}, "floats": {}})"},
    {"no version", R"({"ints": {"levelAt": 9}, "floats": {}})"},
    {"ints not an object", R"({"version": 1, "ints": [9], "floats": {}})"},
    {"int beyond 32 bits", R"({"version": 1, "ints": {"levelAt": 2147483648}, "floats": {}})"},
    {"fraction as int", R"({"version": 1, "ints": {"levelAt": 1.5}, "floats": {}})"},
    {"float not a number", R"({"version": 1, "ints": {}, "floats": {"x": true}})"},
    {"float beyond 32 bits", R"({"version": 1, "ints": {}, "floats": {"x": 1e300}})"},
};

/// The files no store can read, and those only the preference store cannot.
std::vector<BadFile> BadFiles() {
    // A copy, because UnreadableFiles returns a reference to one shared list that must not grow.
    std::vector<BadFile> all = test::UnreadableFiles();
    all.insert(all.end(), std::begin(kPrefsBadFiles), std::end(kPrefsBadFiles));
    return all;
}

long long unixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// What a bad prefs.json must leave: the file moved aside unchanged and both names logged.
void expectMovedAside(const TempFolder& dir, const LogCapture& log, const std::string& text) {
    const Names moved = dir.names("prefs.json.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(dir.read(moved[0]), text);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
    bool named = false;
    // Both names have to stand in the same error line. The space after the first path keeps the
    // moved file's name, which begins with the same text, from passing as the original's.
    for (const auto& line : log.lines())
        named =
            named || (line.level == LogLevel::Error &&
                      line.text.find((dir / "prefs.json").string() + " ") != std::string::npos &&
                      line.text.find((dir / moved[0]).string()) != std::string::npos);
    EXPECT_TRUE(named) << "one error line names both files";
}

TEST(PrefStoreRecovery, ABadFileIsMovedAsideAndTheBackupLoaded) {
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.what);
        TempFolder dir;
        ASSERT_TRUE(WriteFileAtomic(dir / "prefs.json", bad.text, false));
        ASSERT_TRUE(WriteFileAtomic(dir / "prefs.json.bak", kGoodBackup, false));
        LogCapture log;
        // The clock is read on both sides of the construction, so the stamp in the new name must
        // lie between the two readings, however slow the run.
        const auto before = unixSeconds();
        PrefStore store(dir.path);
        const auto after = unixSeconds();
        expectMovedAside(dir, log, bad.text);
        // Named after the time it was moved aside, in seconds.
        const std::string stamp = dir.names("prefs.json.corrupt-")
                                      .at(0)
                                      .substr(std::string("prefs.json.corrupt-").size());
        // all_of is true for an empty string, so emptiness is checked first; the digits check then
        // keeps stoll from being handed text it cannot parse.
        ASSERT_FALSE(stamp.empty());
        ASSERT_TRUE(std::all_of(stamp.begin(), stamp.end(), [](char ch) {
            return ch >= '0' && ch <= '9';
        })) << stamp;
        EXPECT_GE(std::stoll(stamp), before);
        EXPECT_LE(std::stoll(stamp), after);
        EXPECT_EQ(store.GetInt("levelAt", 0), 5);
        // Values loaded from the backup count as unsaved, otherwise the Save below would write
        // nothing and prefs.json would stay absent.
        EXPECT_TRUE(store.HasUnsavedChanges()) << "prefs.json is to be written back";

        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PrefStore(dir.path).GetInt("levelAt", 0), 5);
        EXPECT_EQ(dir.read(dir.names("prefs.json.corrupt-")[0]), bad.text)
            << "the moved file stays";
        EXPECT_EQ(dir.read("prefs.json.bak"), kGoodBackup) << "no old prefs.json to back up";
    }
}

TEST(PrefStoreRecovery, WithoutAUsableBackupTheStoreStartsEmpty) {
    // "{}" parses as JSON but has no version, so it is a backup that cannot be used.
    for (const std::optional<std::string>& bak :
         {std::optional<std::string>(), std::optional<std::string>("{}")}) {
        SCOPED_TRACE(bak ? "bad backup" : "no backup");
        TempFolder dir;
        ASSERT_TRUE(WriteFileAtomic(dir / "prefs.json", "garbage", false));
        if (bak) {
            ASSERT_TRUE(WriteFileAtomic(dir / "prefs.json.bak", *bak, false));
        }
        LogCapture log;
        PrefStore store(dir.path);
        expectMovedAside(dir, log, "garbage");
        EXPECT_EQ(store.GetInt("levelAt", 3), 3);
        // A bad backup is kept too, so the next save cannot replace it.
        EXPECT_EQ(dir.names("prefs.json.bak"),
                  bak ? dir.names("prefs.json.bak.corrupt-") : Names{});
        if (bak) {
            EXPECT_EQ(dir.read(dir.names("prefs.json.bak.corrupt-").at(0)), *bak);
        }

        store.SetInt("levelAt", 4);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PrefStore(dir.path).GetInt("levelAt", 0), 4);
    }
}

TEST(PrefStoreRecovery, RepeatedCorruptionNeverReplacesAMovedFile) {
    TempFolder dir;
    LogCapture log;
    // These three stores can all start within one second, where a name made from the time alone
    // would be the same for each. None may overwrite an earlier file.
    for (const char* text : {"first bad", "second bad", "third bad"}) {
        ASSERT_TRUE(WriteFileAtomic(dir / "prefs.json", text, false));
        PrefStore store(dir.path);
    }
    Names contents;
    for (const auto& name : dir.names("prefs.json.corrupt-")) contents.push_back(dir.read(name));
    // Sorted by content, so the check does not depend on how the moved files are named or listed.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (Names{"first bad", "second bad", "third bad"}));
}

TEST(PrefStoreRecovery, ASpecialFileInPlaceOfTheStoreIsMovedAsideWithoutWaiting) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no FIFOs nor threads to watch them with under node";
#endif
    for (const test::SpecialEntry& special : test::SpecialEntries()) {
        SCOPED_TRACE(special.what);
        TempFolder dir;
        const auto file = dir / "prefs.json";
        special.make(file);
        LogCapture log;
        bool saved = false;
        // The store is opened on the worker thread, where a blocked open can be timed. The flag is
        // read only after this returns true, when the work has ended; on a timeout the ASSERT
        // leaves the test first.
        ASSERT_TRUE(test::EndsWithoutWaiting(file, [&] {
            PrefStore store(dir.path);
            store.SetInt("levelAt", 4);
            saved = store.Save();
        }));
        EXPECT_TRUE(saved);
        EXPECT_EQ(dir.names("prefs.json.corrupt-").size(), 1u) << "moved aside, not deleted";
        EXPECT_TRUE(log.contains("not a regular file", LogLevel::Error));
        EXPECT_EQ(PrefStore(dir.path).GetInt("levelAt", 0), 4);
    }
}

TEST(PrefStoreRecovery, ADataFolderThatGoesMissingOrCannotBeWrittenLosesNoValue) {
    for (const test::FolderTrouble& trouble : test::FolderTroubles()) {
        SCOPED_TRACE(trouble.what);
        TempFolder dir;
        const auto folder = dir / "data";
        // One level below the temporary folder, so the trouble can delete or replace it while its
        // parent remains for the cleanup.
        std::filesystem::create_directory(folder);
        LogCapture log;
        // The same store lives through the trouble and its end, as in a running game; the value 4
        // may exist only in its memory meanwhile.
        PrefStore store(folder);
        store.SetInt("levelAt", 3);
        ASSERT_TRUE(store.Save());
        trouble.make(folder);
        store.SetInt("levelAt", 4);
        EXPECT_EQ(store.Save(), trouble.saveWorks);
        if (!trouble.saveWorks) {
            EXPECT_TRUE(log.contains("cannot save preferences", LogLevel::Error));
            EXPECT_TRUE(store.HasUnsavedChanges()) << "kept for the next save";
        }
        // Also needed by the cleanup: a folder left read-only could not be emptied when the
        // TempFolder goes away.
        trouble.undo(folder);
        // Where the earlier save failed, this one must write the kept 4 without another SetInt.
        // Where it had brought the folder back, there is nothing new and Save still returns true.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PrefStore(folder).GetInt("levelAt", 0), 4);
    }
}

}  // namespace
}  // namespace ef
