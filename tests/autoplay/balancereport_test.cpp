// The balance report: each seed's run of the autoplay in a process of its own, read back from the
// lines the run printed into a table per hero and level.
#include "autoplay/balancereport.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/leveltally.hpp"
#include "platform/launchoptions.hpp"

namespace {

std::string TallyLine(int level, const std::string& values) {
    return "autoplay: level " + std::to_string(level) + " tally: " + values + "\n";
}

const std::string kAllColumns =
    "passed 1, seconds 50.5, health lost 90, continues 0, potions 0, specials 6, coins 30, "
    "crystals 1, "
    "experience 140, items 2, gold 30, gems 0";

#ifdef EIGHTFOLD_GAME_PROGRAM
// For the run of the game program below, which the browser build has not.
std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) cells.push_back(cell);
        lines.push_back(cells);
    }
    return lines;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The game time of the first line of out from at on that ends with what, or -1.
double TimeOf(const std::string& out, const std::string& what, std::size_t& at) {
    const std::regex line("autoplay: ([0-9.]+) s: " + what);
    std::smatch m;
    std::string rest = out.substr(at);
    if (!std::regex_search(rest, m, line)) return -1;
    at += static_cast<std::size_t>(m.position(0) + m.length(0));
    return std::stod(m[1]);
}
#endif

}  // namespace

// A run's lines: tally lines under the hero named last, other lines (also a broken tally line
// and "hero Hero in play") ignored.
TEST(BalanceReport, ReadsTheTallyLinesOfARunUnderTheirHero) {
    const std::string out = "autoplay: 0.6 s: hero Hero in play\n" + TallyLine(3, kAllColumns) +
                            "autoplay: hero qorviku\n"
                            "autoplay: level 3 passed in 50.5 s game time, coins 30\n" +
                            TallyLine(3, "passed 1, seconds 40") +  // columns missing
                            TallyLine(4, kAllColumns) + "autoplay: level 5 tally: passed one\n";
    const std::vector<balancereport::Row> rows = balancereport::ReadRun(out, 7, "kaeln");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].hero, "kaeln");
    EXPECT_EQ(rows[0].level, 3);
    EXPECT_EQ(rows[1].hero, "qorviku");
    EXPECT_EQ(rows[1].level, 4);
    EXPECT_EQ(rows[1].seed, 7u);
    EXPECT_DOUBLE_EQ(rows[1].values.at("seconds"), 50.5);
    EXPECT_DOUBLE_EQ(rows[1].values.at("health lost"), 90);
}

// A defeat is a continue used, a level lost or a level the run never reached: two seeds, one
// clean pass and one with a continue at level 3, the second seed lost at level 4.
TEST(BalanceReport, CountsContinuesLossesAndLevelsNotReachedAsDefeats) {
    std::string runs = TallyLine(3, kAllColumns) + TallyLine(4, kAllColumns);
    std::vector<balancereport::Row> rows = balancereport::ReadRun(runs, 1, "kaeln");
    std::string second =
        TallyLine(3, std::regex_replace(kAllColumns, std::regex("continues 0"), "continues 1")) +
        TallyLine(4, std::regex_replace(kAllColumns, std::regex("passed 1"), "passed 0"));
    for (const auto& r : balancereport::ReadRun(second, 2, "kaeln")) rows.push_back(r);
    // A third seed that ended before level 4.
    for (const auto& r : balancereport::ReadRun(TallyLine(3, kAllColumns), 3, "kaeln"))
        rows.push_back(r);
    const std::string md = balancereport::Summary(rows, 3);
    EXPECT_NE(md.find("| 3 | 3/3 | 33 % |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 4 | 1/3 | 67 % |"), std::string::npos) << md;
}

// The report for one hero on two seeds and the first two levels: one CSV row per seed and level,
// each column as the seed's own run logged it.
TEST(BalanceReport, ItsColumnsAreWhatEachRunLogged) {
#ifndef EIGHTFOLD_GAME_PROGRAM
    GTEST_SKIP() << "the browser build has no game program to start";
#else
    const auto dir = std::filesystem::temp_directory_path() /
                     ("eightfold-report-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    auto options = ef::LaunchOptions::Parse(
        {"--headless", "--autoplay", "--levels", "3-4", "--hero", "kaeln", "--seeds", "1-2",
         "--jobs", "2", "--report", (dir / "report.csv").string(), "--assets",
         (std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets").string()},
        error);
    ASSERT_TRUE(options) << error;
    testing::internal::CaptureStdout();
    const int code = balancereport::Run(*options, EIGHTFOLD_GAME_PROGRAM);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << printed;

    const auto csv = ReadCsv((dir / "report.csv").string());
    ASSERT_FALSE(csv.empty());
    std::vector<std::string> header = {"hero", "seed", "level"};
    for (const char* c : LevelTally::kColumns) header.push_back(c);
    EXPECT_EQ(csv[0], header);
    auto column = [&](const std::vector<std::string>& row, const std::string& name) {
        const auto at = std::find(header.begin(), header.end(), name) - header.begin();
        return std::stod(row.at(static_cast<std::size_t>(at)));
    };
    ASSERT_EQ(csv.size(), 5u) << "a row per seed and level";
    for (std::size_t i = 1; i < csv.size(); ++i) {
        const auto& row = csv[i];
        ASSERT_EQ(row.size(), header.size());
        const int seed = std::stoi(row[1]), level = std::stoi(row[2]);
        SCOPED_TRACE("seed " + row[1] + " level " + row[2]);
        EXPECT_EQ(row[0], "kaeln");
        EXPECT_EQ(seed, i <= 2 ? 1 : 2);
        EXPECT_EQ(level, i % 2 == 1 ? 3 : 4);
        const std::string log = ReadText((dir / ("report.seed" + row[1] + ".log")).string());
        const std::string lv = std::to_string(level);
        // The level's stretch of the log: from its scene's load to its pass.
        std::size_t at = 0;
        const double loaded = TimeOf(log, "scene level" + lv + " loaded", at);
        const std::size_t from = at;
        const double passedAt = TimeOf(log, "level " + lv + " passed\n", at);
        ASSERT_GE(loaded, 0) << log;
        ASSERT_GE(passedAt, 0) << log;
        EXPECT_EQ(column(row, "passed"), 1);
        // Each of the three is rounded to a tenth on its own.
        EXPECT_NEAR(column(row, "seconds"), passedAt - loaded, 0.101);
        const std::string stretch = log.substr(from, at - from);
        int revived = 0;
        for (std::size_t p = stretch.find("hero revived"); p != std::string::npos;
             p = stretch.find("hero revived", p + 1))
            ++revived;
        EXPECT_EQ(column(row, "continues"), revived);
        if (stretch.find("hero died") != std::string::npos) {
            EXPECT_GE(column(row, "health lost"), 100);
        }
        // The pass line: the level's coins, the run's experience so far, the level's specials.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(log, m,
                                      std::regex("autoplay: level " + lv +
                                                 " passed in [0-9.]+ s game time, coins ([0-9]+), "
                                                 "experience ([0-9]+), specials ([0-9]+)")))
            << log;
        EXPECT_EQ(column(row, "coins"), std::stod(m[1]));
        EXPECT_EQ(column(row, "specials"), std::stod(m[3]));
        double before = 0, coinsBefore = 0;
        if (level == 4) {
            std::smatch m3;
            ASSERT_TRUE(
                std::regex_search(log, m3,
                                  std::regex("autoplay: level 3 passed in [0-9.]+ s game time, "
                                             "coins ([0-9]+), experience ([0-9]+)")));
            coinsBefore = std::stod(m3[1]);
            before = std::stod(m3[2]);
        }
        EXPECT_EQ(column(row, "experience"), std::stod(m[2]) - before);
        // No menu between the levels: the wallet holds the coins of the levels so far; a crystal
        // pays 10 of a level's coins; nothing bought, so no potion, and no claim, so no gems.
        EXPECT_EQ(column(row, "gold"), coinsBefore + column(row, "coins"));
        EXPECT_GE(column(row, "coins"), 10 * column(row, "crystals"));
        EXPECT_EQ(column(row, "potions"), 0);
        EXPECT_EQ(column(row, "gems"), 0);
    }
    const std::string md = ReadText((dir / "report.md").string());
    EXPECT_NE(md.find("## kaeln"), std::string::npos) << md;
    EXPECT_NE(md.find("| 3 | 2/2 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 4 | 2/2 |"), std::string::npos) << md;
    EXPECT_EQ(md.find("| 5 |"), std::string::npos) << md;
    EXPECT_EQ(printed, md);
    std::filesystem::remove_all(dir);
#endif
}
