#include "bench/EditorOpenBench.h"
#include "bench/FirstOpen.h"
#include "bench/TableReporter.h"
#include "platform/KeptHeap.h"
#include "platform/ProcessLocale.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <csignal>
#include <string>

// Runs the benchmarks and prints the table of figures; exits with 1 when a figure missed its
// target or a benchmark failed.
int main(int argc, char** argv)
{
    // The program's code runs here with the heap the editor keeps, figure and floor alike.
    platform::KeepFreedHeap();
    // The editor's locale, whatever the caller's: the benchmark library reads its flags ("0.05")
    // and the table prints its figures with a decimal point, and the program's code here sorts
    // and dates as in the editor.
    platform::UseGermanProcessLocale();
    // A floor program that ended early fails the write to it, not the whole table.
    std::signal(SIGPIPE, SIG_IGN);
    // Posted messages travel on the Qt event loop; the floors of the editor's figures and the
    // selection dialog show widgets, off any screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Started again for a dialog's first opening: that alone.
    if (bench::IsFirstOpenRun(argc, argv))
        return bench::RunFirstOpen(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    bench::TTableReporter reporter;
    // Without a filter: the editors' runs first, each alone and in a fixed order, then all others.
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "." || filter == "all") {
        for (const std::string& run : bench::EditorRunFilters())
            benchmark::RunSpecifiedBenchmarks(&reporter, run);
        benchmark::RunSpecifiedBenchmarks(&reporter, "-^Editor");
    } else {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    bench::EndEditor();
    reporter.PrintTable();
    benchmark::Shutdown();
    return reporter.AllMet() ? 0 : 1;
}
