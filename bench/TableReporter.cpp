#include "bench/TableReporter.h"

#include "bench/ProcessCpu.h"
#include "bench/Repetitions.h"

#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <optional>
#include <thread>

namespace bench {

namespace {

// The ratios a row's verdict is on: its wall time, or its wall and its CPU time (both within the
// target).
enum class TJudged { Wall, WallAndCpu };

double Nanoseconds(const benchmark::BenchmarkReporter::Run& run)
{
    return run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

std::string Time(double ns)
{
    char text[32];
    if (ns < 1e3)
        std::snprintf(text, sizeof text, "%.1f ns", ns);
    else if (ns < 1e6)
        std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    else if (ns < 1e9)
        std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f s", ns / 1e9);
    return text;
}

std::string Bytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MiB", bytes / (1024.0 * 1024.0));
    return text;
}

std::string Fixed(double value, const char* suffix)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%s", value, suffix);
    return text;
}

} // namespace

TTableReporter::TTableReporter() : loadAtStart_(LoadAverage())
{
    SetOutputStream(&std::cerr);
    SetErrorStream(&std::cerr);
}

void TTableReporter::ReportRuns(const std::vector<Run>& runs)
{
    // One figure per benchmark: the fastest of its repetitions. Other work on the machine only
    // ever adds time, so the fastest run comes nearest to the code's own cost, for a figure and
    // its floor alike.
    for (const Run& run : runs) {
        if (run.error_occurred) {
            failures_.try_emplace(run.run_name.str(), run.error_message);
            continue;
        }
        if (run.run_type != Run::RT_Iteration)
            continue;
        const double nanoseconds = Nanoseconds(run);
        const auto [place, first] = results_.try_emplace(run.run_name.str());
        if (first || nanoseconds < place->second.Nanoseconds)
            place->second.Nanoseconds = nanoseconds;
        // Counters the least of the repetitions as well: a peak of memory without what the first
        // one prepares once (statements, SQLite's page cache).
        for (const auto& [counter, value] : run.counters) {
            const auto [known, added] = place->second.Counters.try_emplace(counter, value.value);
            if (!added && value.value < known->second)
                known->second = value.value;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

namespace {

// The entry of that key, or the one entry whose key begins with it and a '/'.
template <class TMap>
const typename TMap::mapped_type* FindRun(const TMap& runs, const std::string& name)
{
    if (const auto found = runs.find(name); found != runs.end())
        return &found->second;
    const std::string prefix = name + "/";
    const auto first = runs.lower_bound(prefix);
    if (first == runs.end() || first->first.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    const auto next = std::next(first);
    if (next != runs.end() && next->first.compare(0, prefix.size(), prefix) == 0)
        return nullptr;
    return &first->second;
}

} // namespace

const TTableReporter::TResult* TTableReporter::Find(const std::string& name) const
{
    return FindRun(results_, name);
}

std::string TTableReporter::FailureOf(const std::string& name) const
{
    const std::string* failure = FindRun(failures_, name);
    return failure != nullptr ? *failure : std::string();
}

// The kinds of rows of the table, each printed as it is asked for; a row whose figure missed its
// limit, or whose run failed or is missing, fails the table.
class TTableReporter::TRows {
public:
    TRows(TTableReporter& reporter, std::FILE* out) : reporter_(reporter), out_(out) {}

    // A row: the figure's value, its floor, their ratio, the ratio of their CPU times and the
    // limit the judged ratios must stay under (none: shown only). The wall ratio is judged, and
    // the CPU ratio beside it where the row says so ("ok (wall, cpu)", "MISS (cpu)": the ratio
    // that missed). A failed run behind the row fails it with its reason.
    void Row(const std::string& figure, const std::string& value, const std::string& floor, std::optional<double> ratio,
             std::optional<double> cpuRatio, std::optional<double> limit, const std::string& failure,
             TJudged judged = TJudged::Wall)
    {
        const bool both = judged == TJudged::WallAndCpu;
        std::string verdict;
        if (!failure.empty()) {
            verdict = "FAILED: " + failure;
            reporter_.allMet_ = false;
        } else if (!ratio || (both && !cpuRatio)) {
            verdict = "n/a";
            reporter_.allMet_ = false;
        } else if (limit) {
            const bool wallMet = *ratio <= *limit;
            const bool cpuMet = !both || *cpuRatio <= *limit;
            if (!both)
                verdict = wallMet ? "ok" : "MISS";
            else if (wallMet && cpuMet)
                verdict = "ok (wall, cpu)";
            else
                verdict = std::string("MISS (") + (wallMet ? "cpu" : cpuMet ? "wall" : "wall, cpu") + ")";
            reporter_.allMet_ = reporter_.allMet_ && wallMet && cpuMet;
        }
        std::fprintf(out_, "%-48s %12s %12s %8s %8s %8s  %s\n", figure.c_str(), value.c_str(), floor.c_str(),
                     ratio ? Fixed(*ratio, "x").c_str() : "-", cpuRatio ? Fixed(*cpuRatio, "x").c_str() : "-",
                     limit ? Fixed(*limit, "x").c_str() : "-", verdict.c_str());
    }
    // A row of the figure's run against the floor's.
    void Timed(const std::string& figure, const std::string& name, const std::string& floorName,
               std::optional<double> limit)
    {
        const TResult* value = reporter_.Find(name);
        const TResult* floor = reporter_.Find(floorName);
        Row(figure, value ? Time(value->Nanoseconds) : "-", floor ? Time(floor->Nanoseconds) : "-",
            value && floor ? std::optional<double>(value->Nanoseconds / floor->Nanoseconds) : std::nullopt,
            std::nullopt, limit, FailureOf({name, floorName}));
    }
    // A row of one run that timed figure and floor in turn: its counters prefix_ns and
    // prefix_floor_ns (prefix_cpu_ns, prefix_floor_cpu_ns beside them).
    void Paired(const std::string& figure, const std::string& name, const std::string& prefix,
                const std::string& floorPrefix, std::optional<double> limit, TJudged judged = TJudged::Wall)
    {
        const TResult* run = reporter_.Find(name);
        const auto counter = [&](const std::string& key) -> std::optional<double> {
            if (run == nullptr || run->Counters.count(key) == 0)
                return std::nullopt;
            return run->Counters.at(key);
        };
        const auto value = counter(prefix + "_ns");
        const auto floor = counter(floorPrefix + "_ns");
        const auto cpu = counter(prefix + "_cpu_ns");
        const auto floorCpu = counter(floorPrefix + "_cpu_ns");
        Row(figure, value ? Time(*value) : "-", floor ? Time(*floor) : "-",
            value && floor ? std::optional<double>(*value / *floor) : std::nullopt,
            cpu && floorCpu && *floorCpu > 0 ? std::optional<double>(*cpu / *floorCpu) : std::nullopt, limit,
            FailureOf({name}), judged);
    }
    // Time per item at the larger count against that at the smaller one, at most limit; the
    // benchmark's runs are name/count followed by the suffix.
    void FlatAt(const std::string& figure, const std::string& name, int smallCount, int largeCount,
                const std::string& suffix, double limit)
    {
        const std::string smallName = name + "/" + std::to_string(smallCount) + suffix;
        const std::string largeName = name + "/" + std::to_string(largeCount) + suffix;
        const TResult* small = reporter_.Find(smallName);
        const TResult* large = reporter_.Find(largeName);
        const double perSmall = small ? small->Nanoseconds / smallCount : 0;
        const double perLarge = large ? large->Nanoseconds / largeCount : 0;
        Row(figure, large ? Time(perLarge) : "-", small ? Time(perSmall) : "-",
            small && large ? std::optional<double>(perLarge / perSmall) : std::nullopt, std::nullopt, limit,
            FailureOf({smallName, largeName}));
    }
    // The same of a counter of two runs of one benchmark.
    void FlatCounter(const std::string& figure, const std::string& name, const std::string& counter, int smallCount,
                     int largeCount, double limit)
    {
        const std::string smallName = name + "/" + std::to_string(smallCount);
        const std::string largeName = name + "/" + std::to_string(largeCount);
        const TResult* small = reporter_.Find(smallName);
        const TResult* large = reporter_.Find(largeName);
        const bool known = small && large && small->Counters.count(counter) && large->Counters.count(counter);
        const double perSmall = known ? small->Counters.at(counter) / smallCount : 0;
        const double perLarge = known ? large->Counters.at(counter) / largeCount : 0;
        Row(figure, known ? Time(perLarge) : "-", known ? Time(perSmall) : "-",
            known ? std::optional<double>(perLarge / perSmall) : std::nullopt, std::nullopt, limit,
            FailureOf({smallName, largeName}));
    }
    // Time per unit of work (the counter "work") of the larger run against that of the smaller one.
    void PerWork(const std::string& figure, const std::string& smallName, const std::string& largeName,
                 std::optional<double> limit)
    {
        const TResult* small = reporter_.Find(smallName);
        const TResult* large = reporter_.Find(largeName);
        const bool known = small && large && small->Counters.count("work") && large->Counters.count("work");
        const double perSmall = known ? small->Nanoseconds / small->Counters.at("work") : 0;
        const double perLarge = known ? large->Nanoseconds / large->Counters.at("work") : 0;
        Row(figure, known ? Time(perLarge) : "-", known ? Time(perSmall) : "-",
            known ? std::optional<double>(perLarge / perSmall) : std::nullopt, std::nullopt, limit,
            FailureOf({smallName, largeName}));
    }
    // Bytes of the benchmark's counter against the size of the block it opened: under the limit
    // (none: shown only).
    void MemoryRow(const std::string& figure, const std::string& name, const std::string& counter,
                   std::optional<double> limit)
    {
        const TResult* memory = reporter_.Find(name);
        const double bytes = memory && memory->Counters.count(counter) ? memory->Counters.at(counter) : 0;
        const double block = memory && memory->Counters.count("block_bytes") ? memory->Counters.at("block_bytes") : 0;
        Row(figure, memory ? Bytes(bytes) : "-", memory ? Bytes(block) : "-",
            memory && block > 0 ? std::optional<double>(bytes / block) : std::nullopt, std::nullopt, limit,
            FailureOf({name}));
    }
    // Time per record at 10,000 records against that at 1,000.
    void Flat(const std::string& figure, const std::string& name, double limit)
    {
        FlatAt(figure, name, 1000, 10000, "", limit);
    }

private:
    // The first failure of the runs, with its run's name; empty when none failed.
    std::string FailureOf(std::initializer_list<std::string> names) const
    {
        std::string failure;
        for (const std::string& name : names)
            if (const std::string reason = reporter_.FailureOf(name); !reason.empty() && failure.empty())
                failure.append(name).append(": ").append(reason);
        return failure;
    }

    TTableReporter& reporter_;
    std::FILE* out_;
};

void TTableReporter::PrintTable()
{
    std::FILE* out = stdout;
    std::fprintf(out, "\nrun under a load average (1 min) of %s at its start and %s at its end, on %u CPUs\n",
                 loadAtStart_.c_str(), LoadAverage().c_str(), std::thread::hardware_concurrency());
    std::fprintf(out, "%-48s %12s %12s %8s %8s %8s  %s\n", "figure", "time", "floor", "ratio", "cpu", "target", "");
    TRows table(*this, out);

    table.Timed("record line: Fill", "RecordLine/Fill", "RecordLine/SplitAtCommas", std::nullopt);
    table.Timed("record line: ToString", "RecordLine/ToString", "RecordLine/SplitAtCommas", std::nullopt);
    for (const char* records : {"100", "1000", "10000"})
        table.Timed(std::string("open device: ") + records + " records", std::string("OpenDevice/") + records,
                    std::string("OpenDeviceFloor/") + records, 2.0);
    table.Flat("open device: per record, 10,000 vs 1,000", "OpenDevice", 1.3);
    for (const char* records : {"100", "1000", "10000"})
        table.Timed(std::string("WriteBlob: ") + records + " records", std::string("WriteBlob/") + records,
                    std::string("WriteBlobFloor/") + records, 2.0);
    // Writing goes to the disk, which other work on a shared machine loads too.
    table.Flat("WriteBlob: per record, 10,000 vs 1,000", "WriteBlob", 1.5);
    {
        const TResult* tree = Find("GrpAdrTree");
        const double subGroups = tree && tree->Counters.count("sub_groups") ? tree->Counters.at("sub_groups") : 0;
        table.Timed("group-address tree: " + std::to_string(static_cast<long>(subGroups)) + " sub groups", "GrpAdrTree",
                    "GrpAdrTreeFloor", 2.0);
    }
    table.MemoryRow("peak memory: open 10,000 records (floor: block)", "OpenPeakMemory/10000/iterations:1",
                    "peak_bytes", 10.0);
    for (const char* lines : {"5000", "50000"})
        table.Timed(std::string("import check: ") + lines + " lines", std::string("ImportCheck/") + lines,
                    std::string("ImportCheckFloor/") + lines, std::nullopt);
    table.FlatAt("import check: per line, 50,000 vs 5,000", "ImportCheck", 5000, 50000, "", 1.3);
    const std::string repeats = "/repeats:" + std::to_string(StartupRepetitions);
    table.Timed("start-up: exec to the first window shown", "Startup" + repeats + "/manual_time",
                "StartupFloor" + repeats + "/manual_time", 1.5);
    // The rows of new editors, a new process's start or first windows against another's: judged
    // by wall and CPU time (under load their wall ratios move by more than their margins; the CPU
    // ratio says then what the code costs).
    table.Paired("start-up: host's edit to the editor's window", "EditorStartup", "figure", "floor", 2.0,
                 TJudged::WallAndCpu);
    // The running editor, driven over the host's socket, and the selection dialog.
    for (const char* records : {"100", "1000", "10000"})
        table.Paired(std::string("editor open: ") + records + " records", std::string("EditorEdit/") + records, "open",
                     "open_floor", 3.0);
    table.FlatCounter("editor open: per record, 10,000 vs 1,000", "EditorEdit", "open_ns", 1000, 10000, 1.5);
    for (const char* records : {"100", "1000", "10000"})
        table.Paired(std::string("editor first open: ") + records + " records",
                     std::string("EditorFirstOpen/") + records, "figure", "floor", 3.0, TJudged::WallAndCpu);
    // The end against the disk's floor (the block's commit and the backup's sync): warm, and as a
    // new editor's first end against the floor as a new process's first.
    for (const char* records : {"100", "1000", "10000", "30000"})
        table.Paired(std::string("end of edit: ") + records + " records", std::string("EditorEdit/") + records, "end",
                     "end_floor", 2.0);
    for (const char* records : {"100", "1000", "10000", "30000"})
        table.Paired(std::string("end of edit, cold: ") + records + " records",
                     std::string("EditorFirstOpen/") + records, "end", "end_floor", 2.0);
    const std::string windowRepeats = "/repeats:" + std::to_string(WindowRepetitions);
    for (const char* rows : {"8192", "32768"})
        table.Timed(std::string("selection dialog: ") + rows + " rows",
                    std::string("SelGrpAddr/") + rows + windowRepeats,
                    std::string("SelGrpAddrFloor/") + rows + windowRepeats, 2.0);
    // The group-address dialogs of an import on large projects.
    for (const auto& dialog : {std::pair<const char*, const char*>{"change dialog", "GaChangeDialog"},
                               std::pair<const char*, const char*>{"check dialog", "GaCheckDialog"}}) {
        const std::string figure = dialog.first;
        const auto run = [name = std::string(dialog.second)](const char* size, bool floor) {
            return name + (floor ? "Floor/" : "/") + size;
        };
        for (const auto& [size, label] : {std::pair<const char*, const char*>{"16384/100", "16,384 + 100 queued"},
                                          std::pair<const char*, const char*>{"16384/8000", "16,384 + 8,000 queued"}})
            table.Timed(figure + ": " + label, run(size, false), run(size, true), 2.0);
        // Ten times the work (addresses and queued ones) within eleven times the time; the floor's
        // own growth beside it, shown only.
        table.PerWork(figure + ": per address, 24,384 vs 2,440", run("1640/800", false), run("16384/8000", false), 1.1);
        table.PerWork(figure + " floor: per address, 24,384 vs 2,440", run("1640/800", true), run("16384/8000", true),
                      std::nullopt);
    }
    // The first opening of each dialog in a new process (after a window shown), beside the warm
    // ones above: judged by wall and CPU time, as the new editors.
    table.Paired("selection dialog: first opening, 8192 rows", "SelGrpAddrFirstOpen", "figure", "floor", 2.0,
                 TJudged::WallAndCpu);
    table.Paired("change dialog: first opening, 16,384 + 100", "GaFirstOpen/0", "figure", "floor", 2.0,
                 TJudged::WallAndCpu);
    table.Paired("check dialog: first opening, 16,384 + 100", "GaFirstOpen/1", "figure", "floor", 2.0,
                 TJudged::WallAndCpu);
    table.MemoryRow("editor memory: first open, 10,000 records", "EditorMemory", "first_bytes", 10.0);
    table.MemoryRow("editor memory: warm open, 10,000 records", "EditorMemory", "grown_bytes", 10.0);
    // Every failed run once more below the table, with those no row shows.
    for (const auto& [name, failure] : failures_) {
        std::fprintf(out, "FAILED %s: %s\n", name.c_str(), failure.c_str());
        allMet_ = false;
    }
    std::fflush(out);
}

} // namespace bench
