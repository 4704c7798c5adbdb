// Opening a device (its data block read from the project and turned into data objects, the whole
// road of GetDataFromServer without windows) and writing it back (WriteBlob), against SQLite
// handing over or storing the same bytes with the bare load or save of the record table; the
// open's floor also loads the block's character set and reads what the open needs from the
// project (the check's parameters and objects, the device's own rows, the main groups), as plain
// queries.
#include "bench/RunFailure.h"
#include "bench/HeadlessOpen.h"
#include "bench/HeapCounter.h"
#include "tests/support/DeviceProject.h"
#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "outside/viewkit/LoadS19.h"
#include "platform/MemoryStream.h"
#include "records/DatenManager.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

testsupport::DeviceProject& Project()
{
    static testsupport::DeviceProject project;
    return project;
}

// Stores the device of that many records in the project (built once per size); false, with the
// benchmark failed, when it cannot be had.
bool StoreDevice(benchmark::State& state, int records, std::string* block = nullptr)
{
    static std::map<int, std::string> blocks;
    testsupport::DeviceProject& project = Project();
    auto known = blocks.find(records);
    if (known == blocks.end()) {
        if (!project.StoreDevice(records)) {
            bench::FailBeforeLoop(state, "the device could not be built: " + project.LastBox());
            return false;
        }
        known = blocks.emplace(records, project.StoredBlock()).first;
    } else {
        host::TProjectDatabase database(project.ProjectPath());
        host::WriteDeviceBlob(database.Sql(), testsupport::DeviceProject::DeviceId, known->second);
    }
    if (block)
        *block = known->second;
    return true;
}

// Folds the project's log back outside the time, the next write starting it again from its
// beginning (its file keeps its size, as after SQLite's own fold): each repetition of a write and
// of its floor starts from an empty log. Neither folds it within the time: the editor's
// connection never folds inside a commit, and the floor's connection is set the same way.
void FoldLogBeforeWrites()
{
    Project().MainWindow().GetEts2Cdi()->ReleaseReads();
    host::TProjectDatabase database(Project().ProjectPath());
    sqlite3_wal_checkpoint_v2(database.Sql().Handle(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
}

bool NoBoxes(benchmark::State& state, std::size_t before)
{
    if (Project().Boxes() == before)
        return true;
    state.SkipWithError(("a message box was shown: " + Project().LastBox()).c_str());
    return false;
}

void OpenDevice(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    if (!StoreDevice(state, records))
        return;
    const std::unique_ptr<testsupport::ProjectDevice> device = bench::TimeHeadlessOpens(state, Project());
    if (device && device->GetDataPointerMap().empty())
        state.SkipWithError("no data objects were made");
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(OpenDevice)->Name("OpenDevice")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the open reads from the project beside the block, as a hand-written reader reads it: for
// the block's check the device's parameters with their display order and its active objects with
// the communication object of each (its parameter, the value that switches it on, its texts); the
// device's own row with its project, line and area; the project's main groups.
class TOpenProjectRead {
public:
    struct TParameter {
        std::int64_t DisplayOrder = 0;
        std::int64_t Value = 0;
        std::int64_t DeviceParameterId = 0;
        std::int64_t ParameterId = 0;
    };
    struct TObject {
        std::int64_t DeviceObjectId = 0;
        std::int64_t Number = 0;
        std::int64_t Type = 0;
        std::int64_t CommObjectId = 0;
        std::int64_t ParameterId = 0;
        std::int64_t ParameterValue = 0;
        std::string Name;
        std::string FunctionText;
    };
    struct TDevice {
        std::int64_t ProjectId = 0;
        std::int64_t DeviceNumber = 0;
        std::int64_t Line = 0;
        std::int64_t Area = 0;
        std::string Name;
        std::string ProjectName;
    };
    struct TMainGroup {
        std::int64_t Id = 0;
        std::int64_t Number = 0;
        std::string Name;
    };

    explicit TOpenProjectRead(host::TSqlDatabase& db)
        : parameters_(db, R"sql(
              SELECT p.display_order, dp.value, dp.id, dp.parameter_id
              FROM device_parameter dp JOIN parameter p ON p.id = dp.parameter_id
              WHERE dp.device_id = ?1)sql"),
          objects_(db, R"sql(
              SELECT o.id, o.number, o.type, c.id, c.parameter_id, c.parameter_value, c.name, c.function_text
              FROM device_object o JOIN comm_object c ON c.id = o.comm_object_id
              WHERE o.device_id = ?1 AND o.active > 0)sql"),
          device_(db, R"sql(
              SELECT d.project_id, d.device_number, l.number, a.number, d.name, p.name
              FROM device d JOIN project p ON p.id = d.project_id JOIN line l ON l.id = d.line_id
                   JOIN area a ON a.id = l.area_id
              WHERE d.id = ?1)sql"),
          mainGroups_(db, R"sql(
              SELECT g.id, g.number, g.name FROM main_group g JOIN device d ON d.project_id = g.project_id
              WHERE d.id = ?1 ORDER BY g.id)sql")
    {
    }

    // The rows read, all together.
    std::size_t Read(std::int32_t deviceId)
    {
        std::vector<TParameter> parameters;
        parameters_.Bind(1, deviceId);
        while (parameters_.Step())
            parameters.push_back(
                {parameters_.Int64(0), parameters_.Int64(1), parameters_.Int64(2), parameters_.Int64(3)});
        parameters_.Reset();
        std::vector<TObject> objects;
        objects_.Bind(1, deviceId);
        while (objects_.Step())
            objects.push_back({objects_.Int64(0), objects_.Int64(1), objects_.Int64(2), objects_.Int64(3),
                               objects_.Int64(4), objects_.Int64(5), objects_.Text(6), objects_.Text(7)});
        objects_.Reset();
        std::vector<TDevice> device;
        device_.Bind(1, deviceId);
        while (device_.Step())
            device.push_back({device_.Int64(0), device_.Int64(1), device_.Int64(2), device_.Int64(3), device_.Text(4),
                              device_.Text(5)});
        device_.Reset();
        std::vector<TMainGroup> mainGroups;
        mainGroups_.Bind(1, deviceId);
        while (mainGroups_.Step())
            mainGroups.push_back({mainGroups_.Int64(0), mainGroups_.Int64(1), mainGroups_.Text(2)});
        mainGroups_.Reset();
        return parameters.size() + objects.size() + device.size() + mainGroups.size();
    }

private:
    host::TSqlStatement parameters_;
    host::TSqlStatement objects_;
    host::TSqlStatement device_;
    host::TSqlStatement mainGroups_;
};

void OpenDeviceFloor(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    if (!StoreDevice(state, records))
        return;
    host::TProjectDatabase database(Project().ProjectPath());
    TOpenProjectRead project(database.Sql());
    for (auto _ : state) {
        // The block and what the open needs, from one snapshot, as the open reads them.
        host::TSqlTransaction snapshot(database.Sql(), host::TSqlTransaction::TKind::Read);
        const std::string bytes =
            host::ReadDeviceBlob(database.Sql(), testsupport::DeviceProject::DeviceId).value_or("");
        benchmark::DoNotOptimize(project.Read(testsupport::DeviceProject::DeviceId));
        snapshot.Commit();
        const auto section = TBlobSection::Find(bytes, DataBlockNames::SectionDB);
        const auto charSet = TBlobSection::Find(bytes, DataBlockNames::SectionCharSet);
        if (!section || !charSet) {
            state.SkipWithError("the stored block has no record section or no character set");
            break;
        }
        const TDatenManager<TDatenStruktur> table(bytes.data() + section->ContentBegin, section->ContentSize());
        benchmark::DoNotOptimize(table.Count());
        platform::TMemoryStream charSetText(bytes.substr(charSet->ContentBegin, charSet->ContentSize()));
        TCharacterMap characters;
        if (!LoadS19StreamToMap(&charSetText, characters)) {
            state.SkipWithError("the stored block's character set does not load");
            break;
        }
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(OpenDeviceFloor)->Name("OpenDeviceFloor")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void WriteBlob(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    if (!StoreDevice(state, records))
        return;
    testsupport::DeviceProject& project = Project();
    const std::size_t boxes = project.Boxes();
    const auto device = bench::OpenHeadless(state, project);
    if (!device)
        return;
    FoldLogBeforeWrites();
    for (auto _ : state) {
        if (!device->WriteBlob()) {
            state.SkipWithError("WriteBlob failed");
            break;
        }
    }
    NoBoxes(state, boxes);
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(WriteBlob)->Name("WriteBlob")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void WriteBlobFloor(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    std::string block;
    if (!StoreDevice(state, records, &block))
        return;
    const auto section = TBlobSection::Find(block, DataBlockNames::SectionDB);
    if (!section) {
        bench::FailBeforeLoop(state, "the stored block has no record section");
        return;
    }
    // Every write of the device carries the next write stamp, so SQLite really writes and syncs
    // a page; storing the very same bytes again would cost it nothing.
    const std::string stampKey = std::string(DataBlockNames::KeyWriteStamp) + "=";
    const std::size_t stamp = block.find(stampKey);
    if (stamp == std::string::npos) {
        bench::FailBeforeLoop(state, "the stored block has no write stamp");
        return;
    }
    const std::size_t digit = stamp + stampKey.size();
    const TDatenManager<TDatenStruktur> table(block.data() + section->ContentBegin, section->ContentSize());
    host::TProjectDatabase database(Project().ProjectPath());
    database.Sql().Execute("PRAGMA wal_autocheckpoint = 0");
    FoldLogBeforeWrites();
    platform::TMemoryStream stream;
    for (auto _ : state) {
        table.SaveToStream(stream);
        benchmark::DoNotOptimize(stream.Size());
        block[digit] = block[digit] == '1' ? '2' : '1';
        if (!host::WriteDeviceBlob(database.Sql(), testsupport::DeviceProject::DeviceId, block)) {
            state.SkipWithError("the block could not be stored");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(WriteBlobFloor)->Name("WriteBlobFloor")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The heap at its highest while the device is opened, above what was there before; the counters
// carry it and the size of the stored block.
void OpenPeakMemory(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    std::string block;
    if (!StoreDevice(state, records, &block))
        return;
    testsupport::DeviceProject& project = Project();
    const std::size_t boxes = project.Boxes();
    std::int64_t peak = 0;
    for (auto _ : state) {
        auto device = project.MakeDevice();
        bench::THeapCounter::Start();
        const bool opened = device->GetDataFromServer(project.Window(), false);
        peak = bench::THeapCounter::Stop();
        if (!opened) {
            state.SkipWithError("GetDataFromServer failed");
            break;
        }
    }
    NoBoxes(state, boxes);
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["block_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(OpenPeakMemory)->Name("OpenPeakMemory")->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
