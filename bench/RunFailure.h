// A failure of a benchmark's run before its loop.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// Fails the run with the reason. A run failed before its loop would count no iterations while
// its other repetitions count theirs, and Google Benchmark's statistics of the repetitions end
// the whole program on that; the loop is entered once, so the run counts as the others do.
inline void FailBeforeLoop(benchmark::State& state, const std::string& reason)
{
    for (auto _ : state) {
        state.SkipWithError(reason.c_str());
        break;
    }
}

} // namespace bench
