// A step timed as a new process's first (a dialog's first opening, the floor of a new editor's
// first end): this program started again with --first-open=NAME prepares the step of that name
// outside the time, shows a window as the editor's windows are shown before a person opens a
// dialog, times the step once and prints its wall and CPU time. A dialog's row runs such a
// process for the dialog and one for its floor in turn.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace bench {

// The timed step of a first opening, prepared; false, with the failure said on standard error,
// when it failed.
using TFirstStep = std::function<bool()>;

// The steps of the dialog benchmarks by name ("change", "change-floor", ...) and the end's floor
// ("end-floor"), prepared from the folder the benchmark wrote their data into; none for a name
// they do not know.
std::optional<TFirstStep> GaDialogFirstStep(const std::string& name, const std::string& folder);
std::optional<TFirstStep> SelectionFirstStep(const std::string& name, const std::string& folder);
std::optional<TFirstStep> EndFloorFirstStep(const std::string& name, const std::string& folder);

// True when this program was started for a first opening; RunFirstOpen then does it and gives
// the program's exit status.
bool IsFirstOpenRun(int argc, char** argv);
int RunFirstOpen(int argc, char** argv);

// Runs this program for the step of that name on the folder's data; its wall and CPU time in
// nanoseconds, or none with the failure said.
std::optional<std::pair<double, double>> RunFirstStep(const std::string& step, const std::string& folder,
                                                      std::string& failure);

// The row: FirstOpenRepetitions processes of the step and of its floor in turn; the times of the
// repetition whose figure-to-floor ratio is the median go into the counters figure_ns and
// floor_ns (by wall time) and figure_cpu_ns and floor_cpu_ns (by CPU time). The folder holds the
// data the steps read.
void RunFirstOpenRow(benchmark::State& state, const std::string& step, const std::string& floorStep,
                     const std::string& folder);

} // namespace bench
