#pragma once
/// The balance report: the autoplay of every seed of a range, each in a process of its own with a
/// fresh data folder (several at once), gathered into one table per hero and level.
#include <map>
#include <string>
#include <vector>

namespace ef {
struct LaunchOptions;
}

namespace balancereport {

/// One level of one run: the hero, the seed and the tally columns (LevelTally::kColumns).
struct Row {
    std::string hero;
    unsigned long long seed = 0;
    int level = 0;
    std::map<std::string, double> values;
};

/// The rows of one run's output: its tally lines, each under the hero the last "hero NAME" line
/// named (or fallbackHero before any).
std::vector<Row> ReadRun(const std::string& output, unsigned long long seed,
                         const std::string& fallbackHero);
/// The rows as CSV: a header of hero, seed, level and the tally columns, then a line per row.
std::string Csv(const std::vector<Row>& rows);
/// Per hero and level over the seeds: passes, the share of defeats (a continue used or the level
/// failed) and the means of the other columns; then the same per level over every hero.
std::string Summary(const std::vector<Row>& rows, int seeds);

/// Runs the report the options ask for (--report FILE, --seeds, --hero, --levels, --jobs):
/// writes FILE (CSV), FILE's name with ".md" for ".csv" (the summary) and each run's output as
/// FILE's name with ".seedN.log", prints the summary; exit code 1 when a run could not be made
/// or read. program is the game program the runs start.
int Run(const ef::LaunchOptions& options, const std::string& program);
/// This process's own program file (for Run from the game), or fallback where the system does
/// not tell.
std::string OwnProgram(const char* fallback);

}  // namespace balancereport
