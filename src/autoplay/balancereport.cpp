/*
 * Plays the autoplay once for each seed in child processes, several at a time, and turns the
 * tallies they print into a CSV table and a Markdown summary. Run builds one job per seed, sends
 * each child's output to a log file and reads the logs only after the waiting is over. ReadRun
 * turns a log into rows, which Csv writes out singly and Summary averages by level.
 * LevelTally::kColumns ties these steps together: ReadTally refuses a line that lacks one of its
 * names, so the later code can call at() on a row's values without checking.
 */
#include "autoplay/balancereport.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#endif

#include "autoplay/leveltally.hpp"
#include "platform/launchoptions.hpp"

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the child this
// process's environment.
extern char** environ;

namespace balancereport {
namespace {

/// "autoplay: level N tally: name value, name value, ..." into level and values; false for any
/// other line.
bool ReadTally(const std::string& line, int& level, std::map<std::string, double>& values) {
    const std::string head = "autoplay: level ";
    if (line.rfind(head, 0) != 0) return false;
    std::size_t at = head.size();
    std::size_t used = 0;
    try {
        // stoi throws when no number follows or it does not fit an int; such a line counts as
        // ordinary output. On a false return, level and values may already be changed, so the
        // caller must drop them.
        level = std::stoi(line.substr(at), &used);
    } catch (...) {
        return false;
    }
    // used is the length of the number: for level 12, at moves from 16 to 18, onto the space that
    // has to precede the mark.
    at += used;
    const std::string mark = std::string(" ") + LevelTally::kMark;
    if (line.compare(at, mark.size(), mark) != 0) return false;
    at += mark.size();
    values.clear();
    std::stringstream fields(line.substr(at));
    std::string field;
    while (std::getline(fields, field, ',')) {
        // Splitting at the last space lets a name hold spaces: " damage taken 35" gives "damage
        // taken" and 35. A field without a name, such as " 35", has its first character after its
        // last space and is refused.
        const std::size_t space = field.find_last_of(' ');
        const std::size_t first = field.find_first_not_of(' ');
        if (space == std::string::npos || first == std::string::npos || first >= space)
            return false;
        try {
            values[field.substr(first, space - first)] = std::stod(field.substr(space + 1));
        } catch (...) {
            return false;
        }
    }
    // Names beyond the known columns are kept and do no harm; one missing column refuses the whole
    // line.
    for (const char* c : LevelTally::kColumns)
        if (!values.count(c)) return false;
    return true;
}

std::string Number(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

/// A float as text that reads back as the same float.
std::string Exact(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

/// The hero names in the order the rows first give them.
std::vector<std::string> HeroesOf(const std::vector<Row>& rows) {
    std::vector<std::string> heroes;
    for (const Row& r : rows)
        if (std::find(heroes.begin(), heroes.end(), r.hero) == heroes.end())
            heroes.push_back(r.hero);
    return heroes;
}

// The distinct levels of all rows in ascending order, whichever run reached them first. Each
// hero's table lists them all, so a level that only another hero reached still gets a line.
std::vector<int> LevelsOf(const std::vector<Row>& rows) {
    std::vector<int> levels;
    for (const Row& r : rows)
        if (std::find(levels.begin(), levels.end(), r.level) == levels.end())
            levels.push_back(r.level);
    std::sort(levels.begin(), levels.end());
    return levels;
}

/// A summary line of the rows of one level (of one hero or of all): runs is how many runs were
/// meant to play it, so a run that ended before the level counts as a defeat there.
std::string SummaryLine(const std::string& first, const std::vector<const Row*>& rows, int runs) {
    int passes = 0, clean = 0;
    for (const Row* r : rows) {
        const bool passed = r->values.at("passed") > 0;
        passes += passed;
        clean += passed && r->values.at("continues") == 0;
    }
    // A pass that needed a continue counts both as passed and as a defeat. With 10 runs, 8 rows, 7
    // passes and 2 of those continued, clean is 5, and the line shows 7/10 and 50 %.
    const int defeats = runs - clean;
    std::string line = "| " + first + " | " + std::to_string(passes) + "/" + std::to_string(runs) +
                       " | " + Number(runs > 0 ? 100.0 * defeats / runs : 0, 0) + " %";
    // Starts at 1 like the loop in SummaryHead; both must take the same columns in the same order,
    // or the cells no longer stand under their headings.
    for (std::size_t c = 1; c < LevelTally::kColumns.size(); ++c) {
        double sum = 0;
        for (const Row* r : rows) sum += r->values.at(LevelTally::kColumns[c]);
        // Counts that are mostly 0 or 1 keep a decimal, so a rare continue still shows.
        const std::string name = LevelTally::kColumns[c];
        const bool few = c == 1 || name == "continues" || name == "potions" || name == "crystals" ||
                         name == "items";
        // The mean is over the rows, not over runs, so a run that never reached the level does not
        // lower it. Three continues in 8 rows give 0.375, shown as 0.4. Without rows it is 0
        // instead of a division by zero.
        line +=
            " | " + Number(rows.empty() ? 0 : sum / static_cast<double>(rows.size()), few ? 1 : 0);
    }
    return line + " |\n";
}

std::string SummaryHead(const char* first) {
    std::string head = std::string("| ") + first + " | passed | defeats";
    std::string rule = "|---|---|---";
    for (std::size_t c = 1; c < LevelTally::kColumns.size(); ++c) {
        head += std::string(" | ") + LevelTally::kColumns[c];
        rule += "|---";
    }
    return head + " |\n" + rule + "|\n";
}

/// Starts one run of the autoplay with its output in log; its process id, or -1.
pid_t StartRun(const std::string& program, const std::vector<std::string>& args,
               const std::string& log) {
#if defined(__EMSCRIPTEN__)
    // The browser page has one process: the report is a tool of the desktop build.
    (void)program, (void)args, (void)log;
    // Run takes this as a failed start, so it never has a child to wait for here.
    return -1;
#else
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child carries out these actions in the order they are added: standard output must point
    // at the log before standard error is made a copy of it. O_TRUNC drops an earlier log of the
    // same name, whose tallies would otherwise mix with the new ones.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    // The pointers lead into program and args, which outlive the call; the list must end with a
    // null pointer.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and may leave pid unspecified
    // on failure, hence the reset to -1. It does not search PATH, so program has to be a path.
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
#endif
}

// A file that cannot be opened gives an empty text, which ReadRun turns into no rows and Run then
// reports.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<Row> ReadRun(const std::string& output, unsigned long long seed,
                         const std::string& fallbackHero) {
    std::vector<Row> rows;
    // The hero carries over from line to line: a tally belongs to the last hero line above it, or
    // to fallbackHero when there was none.
    std::string hero = fallbackHero;
    std::stringstream lines(output);
    std::string line;
    const std::string heroLine = "autoplay: hero ";
    while (std::getline(lines, line)) {
        // "autoplay: hero NAME" starts a hero of --hero all; "hero Hero in play" has a time first.
        if (line.rfind(heroLine, 0) == 0 && line.find(' ', heroLine.size()) == std::string::npos) {
            hero = line.substr(heroLine.size());
            continue;
        }
        Row row;
        if (!ReadTally(line, row.level, row.values)) continue;
        row.hero = hero;
        row.seed = seed;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Csv(const std::vector<Row>& rows) {
    std::string csv = "hero,seed,level";
    for (const char* c : LevelTally::kColumns) csv += std::string(",") + c;
    csv += "\n";
    for (const Row& r : rows) {
        csv += r.hero + "," + std::to_string(r.seed) + "," + std::to_string(r.level);
        // One line per run and level, unaveraged; column 1 keeps a decimal and the others are
        // rounded to whole numbers.
        for (std::size_t c = 0; c < LevelTally::kColumns.size(); ++c)
            csv += "," + Number(r.values.at(LevelTally::kColumns[c]), c == 1 ? 1 : 0);
        csv += "\n";
    }
    return csv;
}

// seeds is the number of runs each hero was given, not the number that left rows. Heroes are taken
// from the rows, so one without any tally gets no section.
std::string Summary(const std::vector<Row>& rows, int seeds) {
    const std::vector<std::string> heroes = HeroesOf(rows);
    const std::vector<int> levels = LevelsOf(rows);
    std::string md =
        "# Balance report\n\n" + std::to_string(seeds) +
        " seeds a hero. Passed: seeds on which the level was won; defeats: seeds on which a "
        "continue was used, the level was lost or not reached; the other columns are means "
        "over the seeds that played the level.\n";
    for (const std::string& hero : heroes) {
        md += "\n## " + hero + "\n\n" + SummaryHead("level");
        for (int level : levels) {
            std::vector<const Row*> of;
            for (const Row& r : rows)
                if (r.hero == hero && r.level == level) of.push_back(&r);
            md += SummaryLine(std::to_string(level), of, seeds);
        }
    }
    if (heroes.size() > 1) {
        md += "\n## Every hero\n\n" + SummaryHead("level");
        for (int level : levels) {
            std::vector<const Row*> of;
            for (const Row& r : rows)
                if (r.level == level) of.push_back(&r);
            // Each hero plays every seed, so 10 seeds and 3 heroes make 30 runs behind each line.
            md += SummaryLine(std::to_string(level), of, seeds * static_cast<int>(heroes.size()));
        }
    }
    return md;
}

std::string OwnProgram(const char* fallback) {
    std::error_code ec;
    // Linux keeps this link to the running executable; where it cannot be read, the caller's
    // fallback is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(fallback) : self.string();
}

// Blocks while the children play. The result is 1 when a run could not be started, was ended by a
// signal or left no level lines; a lost level alone does not change it.
int Run(const ef::LaunchOptions& options, const std::string& self) {
    std::string base = options.report;
    // "out.csv" and "out" both give the base "out"; a name that is just ".csv" stays whole, so the
    // base does not become empty.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".csv") == 0)
        base.resize(base.size() - 4);
    struct Job {
        unsigned long long seed;
        std::string log, data;
        pid_t pid = -1;
    };
    std::vector<Job> jobs;
    std::error_code ec;
    for (unsigned long long seed = options.seedsFrom; seed <= options.seedsTo; ++seed) {
        // A fresh data folder per seed, as a new player has (--hero all makes one per hero).
        const std::filesystem::path data =
            std::filesystem::temp_directory_path(ec) /
            ("eightfold-report-" + std::to_string(getpid()) + "-" + std::to_string(seed));
        // The process id in the folder name keeps reports running side by side apart. Base "out"
        // and seed 7 log to out.seed7.log, which stays after the report, while the data folder is
        // removed.
        jobs.push_back({seed, base + ".seed" + std::to_string(seed) + ".log", data.string()});
    }
    auto argsOf = [&](const Job& job) {
        std::vector<std::string> a = {"--headless",
                                      "--autoplay",
                                      "--tally",
                                      "--levels",
                                      options.levels,
                                      "--seed",
                                      std::to_string(job.seed),
                                      "--dt",
                                      Exact(options.dt),
                                      "--max-game-seconds",
                                      Exact(options.maxGameSeconds),
                                      "--data-dir",
                                      job.data};
        if (!options.hero.empty()) a.insert(a.end(), {"--hero", options.hero});
        if (!options.assetsDir.empty()) a.insert(a.end(), {"--assets", options.assetsDir});
        for (const auto& [key, value] : options.prefs)
            a.insert(a.end(), {"--pref", key + "=" + std::to_string(value)});
        return a;
    };
    int code = 0;
    // next is the first job not yet started and running the number of live children; the loop goes
    // on until both are used up.
    std::size_t next = 0, running = 0;
    while (next < jobs.size() || running > 0) {
        while (next < jobs.size() && running < static_cast<std::size_t>(options.jobs)) {
            Job& job = jobs[next++];
            // A folder left under the same name would give the run an old player's data.
            std::filesystem::remove_all(job.data, ec);
            job.pid = StartRun(self, argsOf(job), job.log);
            if (job.pid < 0) {
                std::fprintf(stderr, "report: cannot start the run of seed %llu\n", job.seed);
                code = 1;
            } else {
                ++running;
            }
        }
        if (running == 0) continue;
#if !defined(__EMSCRIPTEN__)
        int status = 0;
        // Waits for whichever child ends first, so its place is filled at once instead of after
        // the oldest run.
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        for (Job& job : jobs)
            if (job.pid == done) {
                --running;
                // The system may give a finished child's id to a later one; clearing it keeps that
                // one from being matched to this job.
                job.pid = -1;
                std::filesystem::remove_all(job.data, ec);
                // A run that lost a level ends with 1; one that crashed has no exit code.
                if (!WIFEXITED(status)) {
                    std::fprintf(stderr, "report: the run of seed %llu did not end by itself\n",
                                 job.seed);
                    code = 1;
                }
            }
#endif
    }
    std::vector<Row> rows;
    const std::string hero = options.hero.empty() ? "equipped" : options.hero;
    // Goes by seed and not by order of finishing, so the tables do not depend on which child was
    // faster.
    for (const Job& job : jobs) {
        std::vector<Row> run = ReadRun(ReadAll(job.log), job.seed, hero);
        if (run.empty()) {
            std::fprintf(stderr, "report: the run of seed %llu (%s) has no level lines\n", job.seed,
                         job.log.c_str());
            code = 1;
        }
        rows.insert(rows.end(), run.begin(), run.end());
    }
    // Counts all jobs, including those that failed to start or left no rows, so these show as
    // defeats.
    const std::string summary = Summary(rows, static_cast<int>(jobs.size()));
    std::ofstream(base + ".csv") << Csv(rows);
    std::ofstream(base + ".md") << summary;
    std::printf("%s", summary.c_str());
    std::fflush(stdout);
    return code;
}

}  // namespace balancereport
