#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Shows the runs as the console reporter does (on standard error) and, when asked at the end of
// all, prints one table of the figures against their floors and targets (on standard output), with
// the machine's load at the start and the end. A failed run fails its rows with its reason; the
// others report. One reporter takes the runs of several passes over the benchmarks.
class TTableReporter final : public benchmark::ConsoleReporter {
public:
    TTableReporter();

    void ReportRuns(const std::vector<Run>& runs) override;
    // The table of every run reported so far.
    void PrintTable();

    // True when every figure with a target met it and no benchmark failed.
    bool AllMet() const { return allMet_; }

private:
    class TRows;
    struct TResult {
        double Nanoseconds = 0; // real time per iteration
        std::map<std::string, double> Counters;
    };

    // The results of the run of that name, or of the one run whose name begins with it and a '/'.
    const TResult* Find(const std::string& name) const;
    // Why the run of that name (or beginning so) failed; empty when it did not.
    std::string FailureOf(const std::string& name) const;

    std::map<std::string, TResult> results_;
    std::map<std::string, std::string> failures_; // run name -> its first failure
    std::string loadAtStart_;
    bool allMet_ = true;
};

} // namespace bench
