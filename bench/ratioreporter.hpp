#pragma once
// The console report that remembers each run's time per iteration, so a benchmark program can
// print ratios between its runs after the table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    /// "ratio, LABEL: x.xx", the time of one run over another's; nothing when either did not run.
    void PrintRatio(const std::string& label, const std::string& over, const std::string& under) const {
        const auto a = times_.find(over);
        const auto b = times_.find(under);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("ratio, %s: %.2f\n", label.c_str(), a->second / b->second);
    }

  private:
    std::map<std::string, double> times_;
};

/// Runs the benchmarks asked for on the command line with the ratio report; then print(reporter).
template <class Print>
int RunWithRatios(int argc, char** argv, Print print) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter);
    benchmark::Shutdown();
    return 0;
}
