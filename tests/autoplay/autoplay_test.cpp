// The headless player must pass the first level from a fresh data folder, whatever the seed,
// going from the opening scene through the map and the loading scene like a person would.
#include "autoplay/autoplay.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/autoplayer.hpp"
#include "core/prefkeys.hpp"
#include "flow/flowsteps.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/input/input.hpp"
#include "platform/session.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"
#include "player/playerwalk.hpp"
#include "progression/heroroster.hpp"
#include "support/game/gamefixture.hpp"

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    int levelAt = 0;
    int passed = 0;
};

Outcome Autoplay(std::uint64_t seed, const std::filesystem::path& data, const char* hero = nullptr,
                 const std::string& levels = "", float maxGameSeconds = 400) {
    GameFixture::ResetGameState();
    if (hero) heroroster::SetHeroFlags(heroroster::IndexOf(hero));  // as --hero does
    ef::Input::Reset();
    ef::LaunchOptions o;
    o.headless = o.autoplay = true;
    o.seed = seed;
    o.seedGiven = true;
    o.dataDir = data.string();
    o.assetsDir = (std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets").string();
    o.maxGameSeconds = maxGameSeconds;
    o.levels = levels;
    Outcome r;
    {
        ef::Session session(o);
        if (!session.Init() || !session.LoadStartScene()) return r;
        session.renderer().SetEnabled(false);
        testing::internal::CaptureStdout();
        r.code = RunAutoplay(session);
        r.out = testing::internal::GetCapturedStdout();
    }
    ef::PrefStore saved(data);  // what the run left on disk
    r.levelAt = saved.GetInt(prefkeys::levelAt, 0);
    r.passed = saved.GetInt(prefkeys::LevelPassed(3), 0);
    return r;
}

/// An empty data folder of this process's own: two test runs at once (a build and its sanitizer
/// twin) must not clear each other's folders.
std::filesystem::path FreshData(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("eightfold-autoplay-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

TEST(Autoplay, PassesTheFirstLevelFromAFreshDataFolder) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard output cannot be captured under node; tools/web/compare-autoplay.sh compares the runs";
#endif
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto data = FreshData(std::to_string(seed));
        Outcome r = Autoplay(seed, data);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("scene mainmenu loaded"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("scene Loading loaded"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("wave 1 \"scouts\" started"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\nautoplay: level 3 passed in "), std::string::npos) << r.out;
        // Saved as a person's run would: the level passed and the next one unlocked.
        EXPECT_EQ(r.passed, 1);
        EXPECT_EQ(r.levelAt, 4);
        std::filesystem::remove_all(data);
    }
}

// A second run in the same folder starts with the level already passed in the store: it must
// still play the level, not take the old key for its own pass.
TEST(Autoplay, ASecondRunPlaysTheLevelAgainInsteadOfReadingTheOldPass) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard output cannot be captured under node; tools/web/compare-autoplay.sh compares the runs";
#endif
    auto data = FreshData("again");
    ASSERT_EQ(Autoplay(3, data).code, 0);
    Outcome again = Autoplay(3, data);
    EXPECT_EQ(again.code, 0) << again.out;
    const auto last = again.out.rfind("autoplay: level 3 passed in ");
    ASSERT_NE(last, std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("0.0 s: level 3 passed"), std::string::npos) << again.out;
    // The pass takes the three waves' time, not none.
    EXPECT_GT(
        std::stod(again.out.substr(last + std::string("autoplay: level 3 passed in ").size())),
        20.0)
        << again.out;
    std::filesystem::remove_all(data);
}

// The second level is whole too: the same player, put straight into it, wins it.
TEST(Autoplay, TheSecondLevelCanBeWonWithTheSameButtons) {
    auto data = FreshData("level4");
    GameFixture::ResetGameState();
    ef::Input::Reset();
    ef::LaunchOptions o;
    o.headless = true;
    o.seed = 5;
    o.seedGiven = true;
    o.scene = "level4";
    o.dataDir = data.string();
    o.assetsDir = (std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets").string();
    {
        ef::Session session(o);
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        session.renderer().SetEnabled(false);
        AutoPlayer player;
        while (ef::Time::time() < 300 && ef::Prefs::GetInt(prefkeys::LevelPassed(4), 0) != 1) {
            player.Decide(static_cast<float>(ef::Time::time()));
            session.engine().RunFrame(o.dt);
        }
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::LevelPassed(4), 0), 1)
            << "still fighting after 300 s of game time";
        EXPECT_GT(PlayerWalk::expkillingmonsters, 0);
    }
    std::filesystem::remove_all(data);
}

// Every hero of the roster passes the first level, using its own special attacks and dashes
// through its own buttons.
TEST(Autoplay, EveryHeroPassesTheFirstLevelWithItsSpecials) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard output cannot be captured under node; tools/web/compare-autoplay.sh compares the runs";
#endif
    for (const char* hero : heroroster::kNames) {
        SCOPED_TRACE(hero);
        auto data = FreshData(hero);
        Outcome r = Autoplay(2, data, hero);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.passed, 1);
        const char* objects[] = {"Hero",    "Qorviku", "Grothan", "Lissen",
                                 "Miravel", "Corvan",  "Duvarn",  "Sundral"};
        EXPECT_NE(
            r.out.find(std::string("hero ") + objects[heroroster::IndexOf(hero)] + " in play"),
            std::string::npos)
            << r.out;
        const auto at = r.out.find(", specials ");
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_GT(std::stoi(r.out.substr(at + std::string(", specials ").size())), 0) << r.out;
        GameFixture::ResetGameState();
        std::filesystem::remove_all(data);
    }
}
// Every level in map order, from the opening scene, with the same buttons: a line per level
// passed, the next level open in the store after each, and the run over after the last.
TEST(Autoplay, PlaysEveryLevelInMapOrder) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard output cannot be captured under node; tools/web/compare-autoplay.sh compares the runs";
#endif
    // Two seeds whose runs win every level: the difficulty curve loses a level on about one seed
    // in eight on purpose (docs/balance.md), seed 4 at the moment.
    for (std::uint64_t seed : {1u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto data = FreshData("all-" + std::to_string(seed));
        Outcome r = Autoplay(seed, data, nullptr, "all");
        EXPECT_EQ(r.code, 0) << r.out;
        std::size_t at = 0;
        for (int level = flowscenes::firstLevel; level <= flowscenes::lastLevel; ++level) {
            const std::string line = "\nautoplay: level " + std::to_string(level) + " passed in ";
            const std::size_t found = r.out.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << r.out;
            at = found + 1;
        }
        EXPECT_EQ(r.out.find(" failed in "), std::string::npos) << r.out;
        // Each victory opened the next build index, the last one past the levels.
        EXPECT_EQ(r.levelAt, flowscenes::lastLevel + 1);
        ef::PrefStore saved(data);
        for (int level = flowscenes::firstLevel; level <= flowscenes::lastLevel; ++level)
            EXPECT_EQ(saved.GetInt(prefkeys::LevelPassed(level), 0), 1) << level;
        std::filesystem::remove_all(data);
    }
}

// The levels are won by every hero of the roster with its own buttons, not only by the first.
TEST(Autoplay, EveryHeroPassesEveryLevel) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard output cannot be captured under node; tools/web/compare-autoplay.sh compares the runs";
#endif
    for (const char* hero : heroroster::kNames) {
        SCOPED_TRACE(hero);
        auto data = FreshData(std::string("all-") + hero);
        Outcome r = Autoplay(5, data, hero, "all");
        EXPECT_EQ(r.code, 0) << r.out;
        const std::string last =
            "\nautoplay: level " + std::to_string(flowscenes::lastLevel) + " passed in ";
        EXPECT_NE(r.out.find(last), std::string::npos) << r.out;
        GameFixture::ResetGameState();
        std::filesystem::remove_all(data);
    }
}

// A level it cannot pass within the limit ends the run there, with the levels before it passed.
TEST(Autoplay, StopsAtTheFirstLevelNotPassedInTime) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard output cannot be captured under node; tools/web/compare-autoplay.sh compares the runs";
#endif
    auto data = FreshData("all-short");
    Outcome r = Autoplay(2, data, nullptr, "all", 30);  // enough for no level
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("\nautoplay: level 3 failed in "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" passed in "), std::string::npos) << r.out;
    std::filesystem::remove_all(data);
}

// With every hero (--hero all) the run is each hero's run in turn, as if each were run alone,
// and its last line counts the covered frames of them all.
TEST(Autoplay, EveryHeroInOneRunPlaysEachAsAloneAndAddsUpTheFramesUnderButtons) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard output cannot be captured under node; tools/web/compare-autoplay.sh compares the runs";
#endif
    ef::LaunchOptions o;
    o.headless = o.autoplay = true;
    o.seed = 2;
    o.seedGiven = true;
    o.assetsDir = (std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets").string();
    o.maxGameSeconds = 400;
    o.hero = "all";
    testing::internal::CaptureStdout();
    const int code = RunAutoplayEveryHero(o);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    long covered = 0, frames = 0;
    for (int i = 0; i < heroroster::kCount; ++i) {
        const char* hero = heroroster::kNames[i];
        SCOPED_TRACE(hero);
        const std::string head = std::string("autoplay: hero ") + hero + "\n";
        const std::size_t from = out.find(head);
        ASSERT_NE(from, std::string::npos) << out;
        const std::size_t to =
            i + 1 < heroroster::kCount
                ? out.find(std::string("autoplay: hero ") + heroroster::kNames[i + 1] + "\n")
                : out.rfind("autoplay: ");
        const std::string block = out.substr(from + head.size(), to - from - head.size());
        auto data = FreshData(std::string("alone-") + hero);
        EXPECT_EQ(block, Autoplay(2, data, hero).out);
        std::filesystem::remove_all(data);
        long c = 0, f = 0;
        const std::size_t line = block.find("hero under a button in ");
        ASSERT_NE(line, std::string::npos) << block;
        ASSERT_EQ(std::sscanf(block.c_str() + block.find('(', line), "(%ld of %ld)", &c, &f), 2)
            << block;
        EXPECT_GT(f, 0);
        covered += c, frames += f;
    }
    const std::string total = "every hero: hero under a button in ";
    const std::size_t at = out.rfind(total);
    ASSERT_NE(at, std::string::npos) << out;
    long c = -1, f = -1;
    ASSERT_EQ(std::sscanf(out.c_str() + out.find('(', at), "(%ld of %ld)", &c, &f), 2) << out;
    EXPECT_EQ(c, covered);
    EXPECT_EQ(f, frames);
    GameFixture::ResetGameState();
}
