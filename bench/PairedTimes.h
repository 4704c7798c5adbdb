#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The times of a row's repetitions, the figure's beside its floor's of the same repetition. A
// machine's speed can change for seconds at a time (a virtual machine's neighbours): the fastest
// of each side alone may then come from two different stretches, and their ratio says more of the
// machine than of the code. The row takes the repetition whose ratio is the median of all, by
// wall time and, apart from it, by CPU time.
class TPairedTimes {
public:
    // One repetition's times; a CPU time that is missing or negative (a process clock never goes
    // back) leaves the repetition out of the CPU time's median.
    void Take(double figureWallNs, std::optional<double> figureCpuNs, double floorWallNs,
              std::optional<double> floorCpuNs)
    {
        wall_.push_back({figureWallNs, floorWallNs});
        if (figureCpuNs && floorCpuNs && *figureCpuNs >= 0 && *floorCpuNs > 0)
            cpu_.push_back({*figureCpuNs, *floorCpuNs});
    }

    // Into the counters FIGURE_ns, FLOOR_ns, FIGURE_cpu_ns and FLOOR_cpu_ns: the median pair's
    // times (none for a side without repetitions).
    void Report(benchmark::State& state, const std::string& figure, const std::string& floor) const
    {
        if (const std::optional<TPair> wall = Median(wall_)) {
            state.counters[figure + "_ns"] = wall->Figure;
            state.counters[floor + "_ns"] = wall->Floor;
        }
        if (const std::optional<TPair> cpu = Median(cpu_)) {
            state.counters[figure + "_cpu_ns"] = cpu->Figure;
            state.counters[floor + "_cpu_ns"] = cpu->Floor;
        }
    }

private:
    struct TPair {
        double Figure = 0;
        double Floor = 0;
    };

    static std::optional<TPair> Median(std::vector<TPair> pairs)
    {
        if (pairs.empty())
            return std::nullopt;
        const auto middle = pairs.begin() + static_cast<std::ptrdiff_t>(pairs.size() / 2);
        // a/b < c/d as a*d < c*b: the floors' times are positive.
        std::nth_element(pairs.begin(), middle, pairs.end(),
                         [](const TPair& a, const TPair& b) { return a.Figure * b.Floor < b.Figure * a.Floor; });
        return *middle;
    }

    std::vector<TPair> wall_;
    std::vector<TPair> cpu_;
};

} // namespace bench
