/*
 * Drives the static DataFolder interface against real files. A fixture points its root at a new
 * folder before each test, and the tests then check which names are accepted, what an overwrite
 * leaves behind, when the change hook fires and what a failed change of root does. Root and hook
 * are shared state that outlives a single call, so a test that installs a hook must remove it. The
 * last part checks how the folder's path is chosen from the command line and the environment, with
 * a guard that restores each variable.
 */
#include "platform/storage/datafolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "platform/log.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/storage/tempfolder.hpp"

namespace ef {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

/// Each test gets a fresh data folder inside a temporary parent, so a refused name that escaped
/// would land beside it where the test can see it.
class DataFolderTest : public ::testing::Test {
protected:
    // SetRoot has to create "data" itself: the temporary parent starts out empty.
    void SetUp() override { ASSERT_TRUE(DataFolder::SetRoot(parent_ / "data")); }

    TempFolder parent_;
};

TEST_F(DataFolderTest, WritesReadsAndDeletesFilesByTheGamesNames) {
    EXPECT_EQ(DataFolder::Root(), parent_.path / "data");
    EXPECT_FALSE(DataFolder::Exists("/inventory.json"));
    EXPECT_EQ(DataFolder::ReadAllText("/inventory.json"), std::nullopt);

    ASSERT_TRUE(DataFolder::WriteAllText("/inventory.json", "{\"items\":[]}"));
    EXPECT_TRUE(DataFolder::Exists("/inventory.json"));
    EXPECT_TRUE(DataFolder::Exists("inventory.json")) << "the leading slash is optional";
    EXPECT_TRUE(DataFolder::Exists((DataFolder::Root() / "inventory.json").string())) << "a full path inside";
    EXPECT_EQ(DataFolder::ReadAllText("/inventory.json"), "{\"items\":[]}");

    // Overwriting moves the former text into the .bak file: after this write the file holds {} and
    // the backup the first text, {"items":[]}.
    ASSERT_TRUE(DataFolder::WriteAllText("/inventory.json", "{}"));
    EXPECT_EQ(DataFolder::ReadAllText("/inventory.json"), "{}");
    EXPECT_EQ(DataFolder::ReadAllText("/inventory.json.bak"), "{\"items\":[]}");

    EXPECT_TRUE(DataFolder::Delete("/inventory.json"));
    EXPECT_FALSE(DataFolder::Exists("/inventory.json"));
    EXPECT_TRUE(DataFolder::Delete("/inventory.json")) << "deleting a missing file succeeds";

    ASSERT_TRUE(DataFolder::WriteAllText("/saves/slot1.json", "1")) << "subfolders are made";
    EXPECT_EQ(DataFolder::ReadAllText("saves/slot1.json"), "1");
}

TEST_F(DataFolderTest, RefusesNamesThatLeaveTheFolder) {
    // "a/../../x" starts inside and climbs out, while "a/.." ends at the folder itself. The last
    // name needs its explicit length, since a plain literal would stop at the zero byte and become
    // the valid name "x".
    const std::string names[] = {"../x", "/../x", "a/../../x", "a/..", "//x", "", "/", "/.",
                                 std::string("x\0y", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        LogCapture log;
        EXPECT_FALSE(DataFolder::WriteAllText(name, "escaped"));
        EXPECT_FALSE(DataFolder::Exists(name));
        EXPECT_EQ(DataFolder::ReadAllText(name), std::nullopt);
        EXPECT_FALSE(DataFolder::Delete(name));
        // One error for each of the four calls above. The capture is made anew for every name, so
        // counts do not add up across names.
        EXPECT_EQ(log.count(LogLevel::Error), 4);
        EXPECT_TRUE(log.contains("refused data file name", LogLevel::Error));
    }
    EXPECT_EQ(parent_.names(), std::vector<std::string>{"data"}) << "nothing written beside the folder";
    EXPECT_TRUE(fs::is_empty(DataFolder::Root()));

    // A full path elsewhere loses its leading slash like any other name and stays inside.
    const fs::path elsewhere = parent_.path / "x";
    // With a parent of /tmp/p, the name /tmp/p/x ends up as tmp/p/x below the root, which is what
    // relative_path() rebuilds in the check below.
    ASSERT_TRUE(DataFolder::WriteAllText(elsewhere.string(), "inside"));
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(ReadFile(DataFolder::Root() / elsewhere.relative_path()), "inside");
}

TEST_F(DataFolderTest, EveryChangeInsideTheFolderCallsTheHookOnce) {
    int calls = 0;
    // The hook holds a reference to the local counter, so it must be gone before this test
    // returns.
    DataFolder::SetChangedHook([&] { ++calls; });
    struct Step {
        const char* what;
        std::function<void()> act;
        int calls;
    };
    PrefStore prefs(DataFolder::Root());
    // The order matters: the second write finds a file to back up and still counts once, the
    // second save has nothing new because the first one succeeded, and the second delete finds the
    // file already gone.
    const Step steps[] = {
        {"a game file", [] { DataFolder::WriteAllText("/inventory.json", "{}"); }, 1},
        {"the same again, with its backup", [] { DataFolder::WriteAllText("/inventory.json", "[]"); }, 1},
        {"a preferences save", [&] { prefs.SetInt("levelAt", 4); prefs.Save(); }, 1},
        {"a save with nothing new", [&] { prefs.Save(); }, 0},
        {"a delete", [] { DataFolder::Delete("/inventory.json"); }, 1},
        {"a delete of nothing", [] { DataFolder::Delete("/inventory.json"); }, 0},
        {"a refused name", [] { LogCapture quiet; DataFolder::WriteAllText("../x", "{}"); }, 0},
        {"a file outside the folder", [&] { WriteFileAtomic(parent_ / "beside", "x", false); }, 0},
    };
    for (const Step& s : steps) {
        // Reset before each step, so a step is judged by its own calls and not by those of earlier
        // steps or of the store's construction.
        calls = 0;
        s.act();
        EXPECT_EQ(calls, s.calls) << s.what;
    }
    DataFolder::SetChangedHook({});
    DataFolder::WriteAllText("/inventory.json", "{}");
    EXPECT_EQ(calls, 0) << "a removed hook was called";
}

TEST_F(DataFolderTest, SetRootFailsOnAFileAndKeepsTheOldFolder) {
    ASSERT_TRUE(WriteFileAtomic(parent_ / "plain", "x", false));
    LogCapture log;
    // No folder can be made below a regular file, and the file itself is no folder either. Each
    // attempt logs one error and leaves the root as SetUp set it.
    EXPECT_FALSE(DataFolder::SetRoot(parent_ / "plain" / "sub"));
    EXPECT_FALSE(DataFolder::SetRoot(parent_ / "plain"));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains((parent_ / "plain").string(), LogLevel::Error));
    EXPECT_EQ(DataFolder::Root(), parent_.path / "data");
}

/// Sets or clears environment variables and puts the old values back.
class EnvGuard {
public:
    void set(const char* name, const char* value) {
        // Only the first call for a name records the old value; a later one would record a value
        // set by the guard itself.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string, because the pointer from getenv may not stay valid once the
            // variable is changed.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value unsets the variable, whereas "" leaves it set but empty.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, old] : saved_) old ? ::setenv(name.c_str(), old->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    // An empty optional means that the variable was not set, so the destructor unsets it instead
    // of setting it to "".
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolderResolve, TakesTheFirstSourceThatIsSet) {
    struct Case {
        const char* cli;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The command line and EIGHTFOLD_DATA_DIR are taken as they stand, even a relative "rel/dir"
    // from the command line. XDG_DATA_HOME gets /eightfold appended and is skipped when empty or
    // relative; HOME then gives /home/u/.local/share/eightfold.
    const Case cases[] = {
        {"/cli", "/env", "/xdg", "/home/u", "/cli"},
        {"", "/env", "/xdg", "/home/u", "/env"},
        {"", "", "/xdg", "/home/u", "/xdg/eightfold"},
        {"", nullptr, "/xdg", "/home/u", "/xdg/eightfold"},
        {"", nullptr, "", "/home/u", "/home/u/.local/share/eightfold"},
        {"", nullptr, "relative", "/home/u", "/home/u/.local/share/eightfold"},
        {"", nullptr, nullptr, "/home/u", "/home/u/.local/share/eightfold"},
        {"rel/dir", "/env", nullptr, "/home/u", "rel/dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Made inside the loop, so the real environment is back before the next case begins.
        EnvGuard env;
        env.set("EIGHTFOLD_DATA_DIR", c.dataDir);
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.cli), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace ef
