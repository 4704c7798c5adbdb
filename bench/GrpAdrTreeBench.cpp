// Loading the group-address tree of a project whose whole address space is in use, against a
// bare SQLite scan of the same rows.
#include "tests/support/DeviceProject.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Project is declared before SubGroups because SubGroups' initializer fills the address space
// through Project's path, and members are built in declaration order.
struct TTreeProject {
    testsupport::DeviceProject Project;
    std::int64_t SubGroups = testsupport::FillAddressSpace(Project.ProjectPath());
};

TTreeProject& TreeProject()
{
    // Built on the first call and shared by both benchmarks, so the address space is filled only
    // once per process.
    static TTreeProject project;
    return project;
}

void GrpAdrTree(benchmark::State& state)
{
    TTreeProject& tree = TreeProject();
    // The count of message boxes taken before the loop; a different count afterwards means loading
    // showed one.
    const std::size_t boxes = tree.Project.Boxes();
    std::unique_ptr<testsupport::ProjectDevice> device;
    std::size_t nodes = 0;
    for (auto _ : state) {
        // Each device is made outside the time, and the previous one is released before the next
        // is made, so only LoadGrpAdr is timed.
        state.PauseTiming();
        device.reset();
        device = tree.Project.MakeDevice();
        state.ResumeTiming();
        device->LoadGrpAdr();
        nodes = device->GrpAdrNodes.Map().size();
    }
    // The map is expected to hold one node per sub group plus 16 * 8 = 128 others.
    if (tree.Project.Boxes() != boxes)
        state.SkipWithError(("a message box was shown: " + tree.Project.LastBox()).c_str());
    else if (nodes != static_cast<std::size_t>(tree.SubGroups) + 16 * 8)
        state.SkipWithError(("the tree has " + std::to_string(nodes) + " middle and sub nodes").c_str());
    state.counters["sub_groups"] = static_cast<double>(tree.SubGroups);
    // Items are counted as sub groups per iteration, as in the floor, so the two rows compare per
    // sub group.
    state.SetItemsProcessed(state.iterations() * tree.SubGroups);
}
BENCHMARK(GrpAdrTree)->Name("GrpAdrTree")->Unit(benchmark::kMillisecond);

// The floor: every row of the project's main, middle and sub groups with every column the tree
// takes.
void GrpAdrTreeFloor(benchmark::State& state)
{
    TTreeProject& tree = TreeProject();
    host::TProjectDatabase database(tree.Project.ProjectPath());
    for (auto _ : state) {
        std::int64_t sum = 0;
        std::size_t text = 0;
        for (const char* sql : {"SELECT id, project_id, name, number FROM main_group",
                                "SELECT id, main_group_id, name, number FROM middle_group",
                                "SELECT id, middle_group_id, name, type, number FROM sub_group"}) {
            host::TSqlStatement scan(database.Sql(), sql);
            while (scan.Step()) {
                // Columns 0, 1 and 3 are read as integers and column 2 as text, and the results go
                // to DoNotOptimize.
                sum += scan.Int64(0) + scan.Int64(1) + scan.Int64(3);
                text += scan.Text(2).size();
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * tree.SubGroups);
}
BENCHMARK(GrpAdrTreeFloor)->Name("GrpAdrTreeFloor")->Unit(benchmark::kMillisecond);

} // namespace
