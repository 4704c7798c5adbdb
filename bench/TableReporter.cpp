#include "bench/TableReporter.h"

#include "bench/Repetitions.h"

#include <cstdio>
#include <iostream>
#include <optional>

namespace bench {

namespace {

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

TTableReporter::TTableReporter()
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
            failed_.push_back(run.benchmark_name() + ": " + run.error_message);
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

const TTableReporter::TResult* TTableReporter::Find(const std::string& name) const
{
    const auto found = results_.find(name);
    return found == results_.end() ? nullptr : &found->second;
}

void TTableReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\n%-48s %12s %12s %8s %8s  %s\n", "figure", "time", "floor", "ratio", "target", "");

    // A row: the figure's value, its floor, their ratio and the limit the ratio must stay under
    // (none: shown only).
    const auto row = [&](const std::string& figure, const std::string& value, const std::string& floor,
                         std::optional<double> ratio, std::optional<double> limit) {
        std::string verdict;
        if (!ratio) {
            verdict = "n/a";
            allMet_ = false;
        } else if (limit) {
            const bool met = *ratio <= *limit;
            verdict = met ? "ok" : "MISS";
            allMet_ = allMet_ && met;
        }
        std::fprintf(out, "%-48s %12s %12s %8s %8s  %s\n", figure.c_str(), value.c_str(), floor.c_str(),
                     ratio ? Fixed(*ratio, "x").c_str() : "-", limit ? Fixed(*limit, "x").c_str() : "-",
                     verdict.c_str());
    };
    const auto timed = [&](const std::string& figure, const std::string& name, const std::string& floorName,
                           std::optional<double> limit) {
        const TResult* value = Find(name);
        const TResult* floor = Find(floorName);
        row(figure, value ? Time(value->Nanoseconds) : "-", floor ? Time(floor->Nanoseconds) : "-",
            value && floor ? std::optional<double>(value->Nanoseconds / floor->Nanoseconds) : std::nullopt, limit);
    };
    // Time per item at the larger count against that at the smaller one, at most limit; the
    // benchmark's runs are name/count followed by the suffix.
    const auto flatAt = [&](const std::string& figure, const std::string& name, int smallCount, int largeCount,
                            const std::string& suffix, double limit) {
        const TResult* small = Find(name + "/" + std::to_string(smallCount) + suffix);
        const TResult* large = Find(name + "/" + std::to_string(largeCount) + suffix);
        const double perSmall = small ? small->Nanoseconds / smallCount : 0;
        const double perLarge = large ? large->Nanoseconds / largeCount : 0;
        row(figure, large ? Time(perLarge) : "-", small ? Time(perSmall) : "-",
            small && large ? std::optional<double>(perLarge / perSmall) : std::nullopt, limit);
    };
    // Bytes of the benchmark's counter against the size of the block it opened: under 10x.
    const auto memoryRow = [&](const std::string& figure, const std::string& name, const std::string& counter) {
        const TResult* memory = Find(name);
        const double bytes = memory && memory->Counters.count(counter) ? memory->Counters.at(counter) : 0;
        const double block = memory && memory->Counters.count("block_bytes") ? memory->Counters.at("block_bytes") : 0;
        row(figure, memory ? Bytes(bytes) : "-", memory ? Bytes(block) : "-",
            memory && block > 0 ? std::optional<double>(bytes / block) : std::nullopt, 10.0);
    };
    // Time per record at 10,000 records against that at 1,000.
    const auto flat = [&](const std::string& figure, const std::string& name, double limit) {
        flatAt(figure, name, 1000, 10000, "", limit);
    };

    timed("record line: Fill", "RecordLine/Fill", "RecordLine/SplitAtCommas", std::nullopt);
    timed("record line: ToString", "RecordLine/ToString", "RecordLine/SplitAtCommas", std::nullopt);
    for (const char* records : {"100", "1000", "10000"})
        timed(std::string("open device: ") + records + " records", std::string("OpenDevice/") + records,
              std::string("OpenDeviceFloor/") + records, 2.0);
    flat("open device: per record, 10,000 vs 1,000", "OpenDevice", 1.3);
    for (const char* records : {"100", "1000", "10000"})
        timed(std::string("WriteBlob: ") + records + " records", std::string("WriteBlob/") + records,
              std::string("WriteBlobFloor/") + records, 2.0);
    // Writing goes to the disk, which other work on a shared machine loads too.
    flat("WriteBlob: per record, 10,000 vs 1,000", "WriteBlob", 1.5);
    {
        const TResult* tree = Find("GrpAdrTree");
        const double subGroups = tree && tree->Counters.count("sub_groups") ? tree->Counters.at("sub_groups") : 0;
        timed("group-address tree: " + std::to_string(static_cast<long>(subGroups)) + " sub groups", "GrpAdrTree",
              "GrpAdrTreeFloor", 2.0);
    }
    memoryRow("peak memory: open 10,000 records (floor: block)", "OpenPeakMemory/10000/iterations:1", "peak_bytes");
    for (const char* lines : {"5000", "50000"})
        timed(std::string("import check: ") + lines + " lines", std::string("ImportCheck/") + lines,
              std::string("ImportCheckFloor/") + lines, std::nullopt);
    flatAt("import check: per line, 50,000 vs 5,000", "ImportCheck", 5000, 50000, "", 1.3);
    const std::string repeats = "/repeats:" + std::to_string(StartupRepetitions);
    timed("start-up: exec to the first window shown", "Startup" + repeats + "/manual_time",
          "StartupFloor" + repeats + "/manual_time", 1.5);
    // The running editor, driven over the host's socket, and the selection dialog.
    const std::string windowRepeats = "/repeats:" + std::to_string(WindowRepetitions);
    for (const char* records : {"100", "1000", "10000"})
        timed(std::string("editor open: ") + records + " records",
              std::string("EditorOpen/") + records + windowRepeats + "/manual_time",
              std::string("EditorOpenFloor/") + records + windowRepeats, 3.0);
    flatAt("editor open: per record, 10,000 vs 1,000", "EditorOpen", 1000, 10000, windowRepeats + "/manual_time", 1.5);
    for (const char* records : {"100", "1000", "10000"})
        timed(std::string("end of edit: ") + records + " records",
              std::string("EditorEnd/") + records + windowRepeats + "/manual_time",
              std::string("EditorEndFloor/") + records + windowRepeats, 3.0);
    for (const char* rows : {"8192", "32768"})
        timed(std::string("selection dialog: ") + rows + " rows", std::string("SelGrpAddr/") + rows + windowRepeats,
              std::string("SelGrpAddrFloor/") + rows + windowRepeats, 2.0);
    memoryRow("editor memory: open 10,000 records vs block", "EditorMemory/iterations:1/repeats:3", "grown_bytes");
    for (const std::string& failure : failed_) {
        std::fprintf(out, "FAILED %s\n", failure.c_str());
        allMet_ = false;
    }
    std::fflush(out);
}

} // namespace bench
