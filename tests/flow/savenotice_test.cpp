// A data folder that cannot be written: the game starts and plays with what it could read, the
// menus show "progress cannot be saved" once a run, and a headless run says it once on standard
// error instead of at every save.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "flow/savenotice.hpp"
#include "flowtest.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/storage/tempfolder.hpp"
#include "platform/ui/textlabel.hpp"

using ef::test::TempFolder;
using nlohmann::json;

namespace {

/// A menu with the notice as the main menu places it: a window, inactive, and what shows it.
json Menu() {
    json notice = SceneObject("SaveNotice", {{{"type", "shopnotice"},
                                              {"window", "SaveNotice/Window"},
                                              {"line", "SaveNotice/Window"},
                                              {"seconds", 8}},
                                             {{"type", "savenotice"}, {"notice", "SaveNotice"}}});
    notice["children"] = json::array(
        {SceneObject("Window", {{{"type", "Text"}, {"text", "placeholder"}}}, false)});
    return {{"objects", json::array({notice})}};
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

class SaveNotice : public FlowTest {
  protected:
    ~SaveNotice() override {
        if (!before.empty()) ef::DataFolder::Open(before);
    }
    std::string Shown() {
        ef::GameObject* w = Obj("SaveNotice/Window");
        return w && w->activeSelf() ? w->Get<ef::TextLabel>()->text() : "";
    }
    std::filesystem::path before = ef::DataFolder::Root();
};

// A folder under a file cannot be made by anyone, root included: the run keeps it, tells why
// once, saves fail without another word, and the first menu shows the notice once.
TEST_F(SaveNotice, AFolderThatCannotBeMadeIsToldOnceOnTheMenusAndTheSavesSayNothingMore) {
    TempFolder scratch;
    std::ofstream(scratch / "file") << "x";
    const std::filesystem::path folder = scratch / "file" / "data";
    log.clear();
    EXPECT_FALSE(ef::DataFolder::Open(folder));
    EXPECT_EQ(ef::DataFolder::Root(), folder);
    const std::string why = "cannot create the data folder " + folder.string() + " (Not a directory)";
    EXPECT_EQ(ef::DataFolder::saveProblem(), why);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "progress cannot be saved: " + why);

    {
        ef::PrefStore store(ef::DataFolder::Root());
        ef::Prefs::Bind(&store);
        ef::Prefs::SetInt("MoneyAmountt", 5);
        EXPECT_FALSE(ef::Prefs::Save());
        EXPECT_FALSE(ef::DataFolder::WriteAllText("/inventory.json", "{}"));
        EXPECT_EQ(log.count(ef::LogLevel::Error), 1u) << log.lines().back().text;
        EXPECT_EQ(ef::Prefs::GetInt("MoneyAmountt", 0), 5) << "play goes on with it in memory";
        ef::Prefs::Bind(&prefs);
    }

    Open(Menu(), 2, "mainmenu");
    EXPECT_EQ(Shown(), "progress cannot be saved: cannot create the data folder\n" +
                           folder.string() + " (Not a directory)");
    StepSeconds(9);
    EXPECT_EQ(Shown(), "");
    Open(Menu(), 2, "mainmenu");
    EXPECT_EQ(Shown(), "") << "once a run";

    // A folder that can be written says nothing.
    savenotice::told = false;
    EXPECT_TRUE(ef::DataFolder::Open(scratch / "good"));
    EXPECT_EQ(ef::DataFolder::saveProblem(), "");
    Open(Menu(), 2, "mainmenu");
    EXPECT_EQ(Shown(), "");
}

// The game program itself, as a user who is not root (root writes in any folder): a folder
// that is read-only and one that is missing under a read-only parent.
TEST(SaveNoticeProgram, TheGameStartsWithAFolderItCannotWriteAndSaysSoOnce) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no program to run under node";
#endif
    std::error_code ec;
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() /
        "eightfold";
    if (ec || !std::filesystem::exists(program)) GTEST_SKIP() << "no game program at " << program;
    std::string asUser;
    if (::geteuid() == 0) {
        if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups -- true 2>/dev/null") != 0)
            GTEST_SKIP() << "run as root, and setpriv cannot drop to the user nobody";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
        // A checkout in a private folder (a fresh clone under mktemp -d) is closed to nobody.
        const std::filesystem::path scenes =
            std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets" / "scenes" / "scenes.json";
        if (std::system((asUser + "test -r '" + scenes.string() + "' -a -x '" + program.string() + "'").c_str()) != 0)
            GTEST_SKIP() << "the user nobody cannot reach the game and its assets here (" << scenes << ")";
    }
    TempFolder scratch;
    ::chmod(scratch.path.c_str(), 0755);  // for nobody to reach
    const std::filesystem::path readOnly = scratch / "readonly";
    std::filesystem::create_directory(readOnly);
    const std::string stored = R"({"version": 1, "ints": {"Sorvanesold": 1}, "floats": {}})";
    std::ofstream(readOnly / "prefs.json") << stored;
    ::chmod((readOnly / "prefs.json").c_str(), 0644);
    ::chmod(readOnly.c_str(), 0555);
    if (::access(readOnly.c_str(), W_OK) == 0 && asUser.empty())
        GTEST_SKIP() << "this user writes in a read-only folder";

    struct Case {
        std::filesystem::path folder;
        std::string why;
    } cases[] = {
        {readOnly, "cannot write in the data folder " + readOnly.string() + " (Permission denied)"},
        {readOnly / "missing",
         "cannot create the data folder " + (readOnly / "missing").string() + " (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // The hero shop reads what is stored; its wallets' writes meet the flush at the run's end.
        const std::string command = asUser + "'" + program.string() +
                                    "' --headless --scene heroshop --frames 90 --seed 1 "
                                    "--data-dir '" + c.folder.string() + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        const int status = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        EXPECT_EQ(Count(out, "error: progress cannot be saved: " + c.why + "\n"), 1) << out;
        EXPECT_EQ(Count(out, "error: "), 1) << "no save says more: " << out;
        if (c.folder == readOnly) {
            EXPECT_EQ(Count(out, "Sorvanesold true"), 1) << "read what it could: " << out;
        }
    }
    std::ifstream file(readOnly / "prefs.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), stored);
    ::chmod(readOnly.c_str(), 0755);
}
