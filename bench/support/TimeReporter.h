#pragma once
// Remembers each benchmark's time (wall, per iteration) so a bench can print
// its ratios against the baseline measured in the same run.
#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace zv::bench {

class TimeReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace zv::bench
