/*
 * Checks whole-file writes, reads and the clearing of leftover temporaries against real files,
 * each test in a TempFolder of its own. The writers are judged from outside: by the text found
 * under the target name, by the names present in the folder, and by the returned bool with its
 * optional error text. Listing the names exposes a leftover temporary or an unwanted backup, which
 * reading the target alone would miss.
 */
#include "platform/storage/atomicfile.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/tempfolder.hpp"

namespace ef {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;

TEST(AtomicFile, WritesReplacesAndKeepsTheOldFileAsBackup) {
    TempFolder dir;
    const auto file = dir / "data.json";
    ASSERT_TRUE(WriteFileAtomic(file, "first", true));
    EXPECT_EQ(dir.names(), Names{"data.json"}) << "no backup of a file that did not exist, no temporaries";

    ASSERT_TRUE(WriteFileAtomic(file, "second", true));
    EXPECT_EQ(dir.read("data.json"), "second");
    EXPECT_EQ(dir.read("data.json.bak"), "first");

    // A single generation is kept: this save leaves "second" under the .bak name, and "first" is
    // then gone from the folder.
    ASSERT_TRUE(WriteFileAtomic(file, "third", true));
    EXPECT_EQ(dir.read("data.json"), "third");
    EXPECT_EQ(dir.read("data.json.bak"), "second") << "the backup follows the previous file";

    ASSERT_TRUE(WriteFileAtomic(file, "fourth", false));
    EXPECT_EQ(dir.read("data.json"), "fourth");
    EXPECT_EQ(dir.read("data.json.bak"), "second") << "no backup asked for, the old one stays";
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(dir.names(), (Names{"data.json", "data.json.bak"}));
}

TEST(AtomicFile, KeepsEveryByteAndEmptyText) {
    TempFolder dir;
    // The explicit length carries the text past its embedded zero byte; built from the bare
    // literal, the string would end after "a".
    const std::string bytes("a\0b\r\n\xff\xfe end", 12);
    ASSERT_TRUE(WriteFileAtomic(dir / "bin", bytes, false));
    EXPECT_EQ(ReadFile(dir / "bin"), bytes);
    ASSERT_TRUE(WriteFileAtomic(dir / "bin", "", false));
    // An empty file reads as an optional holding empty text, which is not the nullopt of a missing
    // file.
    EXPECT_EQ(ReadFile(dir / "bin"), std::string());
}

TEST(AtomicFile, ReportsFailuresWithoutThrowingOrLeavingTemporaries) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir / "missing" / "x.json", "text", true, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // A folder where the file should be: the rename fails and nothing else changes.
    std::filesystem::create_directory(dir / "taken");
    // Without this, the text of the first failure would satisfy the check for a message below.
    error.clear();
    EXPECT_FALSE(WriteFileAtomic(dir / "taken", "text", false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.names(), Names{"taken"});
    EXPECT_FALSE(WriteFileAtomic(dir / "missing" / "y", "text", false)) << "no error text asked for";
}

// The unflushed write (a run's replay) replaces whole and fails the same way, without temporaries.
TEST(AtomicFile, AWriteThatDoesNotWaitForTheDiskStillReplacesWhole) {
    TempFolder dir;
    ASSERT_TRUE(WriteFileWhole(dir / "run.efr", "first"));
    ASSERT_TRUE(WriteFileWhole(dir / "run.efr", "second run"));
    EXPECT_EQ(dir.read("run.efr"), "second run");
    std::filesystem::create_directory(dir / "taken");
    std::string error;
    EXPECT_FALSE(WriteFileWhole(dir / "taken", "text", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WriteFileWhole(dir / "missing" / "x.efr", "text", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // Two successful writes leave just the target, so this writer keeps no backup.
    EXPECT_EQ(dir.names(), (Names{"run.efr", "taken"}));
}

TEST(AtomicFile, ReadFileGivesNothingForMissingFilesAndFolders) {
    TempFolder dir;
    EXPECT_EQ(ReadFile(dir / "none"), std::nullopt);
    // POSIX lets a folder be opened for reading, so a successful open alone does not prove that
    // there is a file.
    EXPECT_EQ(ReadFile(dir.path), std::nullopt);
}

TEST(AtomicFile, StaleTemporariesGoButThoseOfARunningSaveStay) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill under node";
#endif
    TempFolder dir;
    // A process that has ended: a child that exits at once.
    const pid_t ended = ::fork();
    // _exit skips the exit handlers and buffered output inherited from the test runner. The wait
    // that follows reaps the child, as an unreaped one would still hold its process id.
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string gone = std::to_string(ended), mine = std::to_string(::getpid());
    const std::string running = std::to_string(::getppid());  // alive for as long as this test
    // Three of the seven names must go: two with the ended id and one with this process's own.
    for (const std::string& name : {"prefs.json.tmp-" + gone + "-0", "prefs.json.bak.tmp-" + gone + "-3",
                                    "inventory.json.tmp-" + mine + "-1", "prefs.json.tmp-" + running + "-0",
                                    std::string("prefs.json"), std::string("notes.tmp-x-1"), std::string("a.tmp-")})
        ASSERT_TRUE(WriteFileAtomic(dir / name, "x", false)) << name;
    EXPECT_EQ(RemoveStaleTemps(dir.path), 3);
    Names left = dir.names();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Names{"a.tmp-", "notes.tmp-x-1", "prefs.json", "prefs.json.tmp-" + running + "-0"}));
    EXPECT_EQ(RemoveStaleTemps(dir / "no such folder"), 0);
}

}  // namespace
}  // namespace ef
