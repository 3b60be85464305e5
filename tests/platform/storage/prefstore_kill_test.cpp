#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/log.hpp"
#include "platform/storage/prefsfile.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/storage/tempfolder.hpp"
#include "support/killtrial.hpp"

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
    std::mt19937 rng(1);
    // The fourth save starting means three are complete.
    const KillOutcome k = KillWhileSaving([&](int toParent) { saveForever(dir.path, toParent); }, 4, 0, rng);
    ASSERT_EQ(k.started, 4) << "the child stopped early";
    ASSERT_TRUE(k.killed);

    LogCapture log;
    PrefStore store(dir.path);
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0) << log.lines().front().text;
    EXPECT_FALSE(store.HasUnsavedChanges()) << "prefs.json itself was whole";
    const int round = store.GetInt("key0", -1);
    EXPECT_GE(round, 3);
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.GetInt("key" + std::to_string(k), -1), round) << k;
    EXPECT_EQ(store.GetFloat("half", -1.f), round * 0.5f);
    EXPECT_TRUE(ParsePrefs(dir.read("prefs.json.bak"), nullptr)) << "the backup is whole too";
}

// Hundreds of kills at random moments of a run of saves: every time the store that starts next
// loads a state saved whole, and clears away the temporary files the killed save left.
TEST(PrefStoreKill, RepeatedKillsAtRandomMomentsNeverLoseAWholeStateNorPileUpTemporaries) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill under node";
#endif
    TempFolder dir;
    std::mt19937 rng(11);
    int lastRound = 0;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        // Let one to three saves start, then kill somewhere in the next one.
        const int saves = 1 + static_cast<int>(rng() % 3);
        const KillOutcome k =
            KillWhileSaving([&](int toParent) { saveForever(dir.path, toParent); }, saves, 3000, rng);
        ASSERT_EQ(k.started, saves);

        LogCapture log;
        PrefStore store(dir.path);
        ASSERT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0) << log.lines().front().text;
        // Nothing at all when the first save was cut short; otherwise one whole round.
        const int round = store.GetInt("key0", 0);
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.GetInt("key" + std::to_string(k), 0), round) << k;
        ASSERT_EQ(store.GetFloat("half", 0), round * 0.5f);
        lastRound = std::max(lastRound, round);
        EXPECT_TRUE(dir.names("prefs.json.tmp-").empty());
        EXPECT_TRUE(dir.names("prefs.json.bak.tmp-").empty());
    }
    EXPECT_GT(lastRound, 0);
}

}  // namespace
}  // namespace ef
