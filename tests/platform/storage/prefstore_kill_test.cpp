#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/log.hpp"
#include "platform/storage/prefsfile.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/storage/tempfolder.hpp"

namespace ef {
namespace {

using test::TempFolder;

constexpr int kKeys = 400;

/// Child side: save round after round, every key holding the round number, telling the parent
/// as each save begins so that its kill lands inside one. Never returns.
[[noreturn]] void saveForever(const std::filesystem::path& folder, int toParent) {
    PrefStore store(folder);
    for (int round = 1;; ++round) {
        for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), round);
        store.SetFloat("half", round * 0.5f);
        if (::write(toParent, "s", 1) != 1) ::_exit(3);
        if (!store.Save()) ::_exit(2);
    }
}

TEST(PrefStoreKill, AStoreKilledWhileSavingLeavesAWholeSavedState) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no fork under node";
#endif
    TempFolder dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        saveForever(dir.path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // The fourth save starting means three are complete.
    int started = 0;
    for (char message = 0; started < 4 && ::read(pipeFds[0], &message, 1) == 1;) ++started;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_EQ(started, 4) << "the child stopped early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    PrefStore store(dir.path);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_FALSE(store.HasUnsavedChanges()) << "prefs.json itself was whole";
    const int round = store.GetInt("key0", -1);
    EXPECT_GE(round, 3);
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.GetInt("key" + std::to_string(k), -1), round) << k;
    EXPECT_EQ(store.GetFloat("half", -1.f), round * 0.5f);
    EXPECT_TRUE(ParsePrefs(dir.read("prefs.json.bak"), nullptr)) << "the backup is whole too";
}

}  // namespace
}  // namespace ef
