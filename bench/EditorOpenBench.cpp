// The running editor: a panelconf driven over the host's socket as the stand-in host drives it.
// The open of a device of 100, 1,000 and 10,000 records from the EditParameters event until the
// editor's reply (the main window shown with the device's tree filled), against the headless open
// of the same block plus a minimal Qt tree of the same nodes filled and shown; the end of the edit
// (ABeenden until the editor's return), against the headless WriteBlob plus a progress dialog
// shown and hidden once; the editor's resident memory grown by the open of 10,000 records,
// against the block.
#include "bench/EditorOpenBench.h"
#include "bench/Repetitions.h"
#include "bench/HeadlessOpen.h"

#include "host/DeviceBlob.h"
#include "host/EditorSession.h"
#include "host/ProjectDatabase.h"
#include "host/SqlStatement.h"
#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/ScopedVariable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProgressDialog>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

constexpr std::int32_t DeviceId = testsupport::DeviceProject::DeviceId;

// The project's device objects of a device built by DeviceProject::StoreDevice: its
// communication objects n carry the device-object id 2000 + n and the communication-object id
// 1000 + n, so that the editor's alignment finds every one of them.
void AddDeviceObjects(const std::string& projectPath, int objects)
{
    host::TProjectDatabase project(projectPath);
    host::TSqlDatabase& db = project.Sql();
    db.Execute("BEGIN");
    db.Execute("DELETE FROM device_object WHERE device_id = " + std::to_string(DeviceId) +
               " OR id BETWEEN 2000 AND " + std::to_string(2000 + objects));
    host::TSqlStatement comm(db, R"sql(
        INSERT OR IGNORE INTO comm_object (id, program_id, parameter_id, parameter_value, number, name)
        SELECT ?1, d.program_id, (SELECT MIN(p.id) FROM parameter p WHERE p.program_id = d.program_id), 0, ?2,
               'Schalten'
        FROM device d WHERE d.id = ?3)sql");
    host::TSqlStatement object(
        db, "INSERT INTO device_object (id, device_id, comm_object_id, number) VALUES (?1, ?2, ?3, ?4)");
    for (int n = 0; n < objects; ++n) {
        comm.Reset();
        comm.Bind(1, 1000 + n).Bind(2, n).Bind(3, DeviceId);
        comm.Run();
        object.Reset();
        object.Bind(1, 2000 + n).Bind(2, DeviceId).Bind(3, 1000 + n).Bind(4, n);
        object.Run();
    }
    db.Execute("COMMIT");
}

// The editor's resident memory in bytes; 0 when it cannot be read.
std::int64_t ResidentBytes(std::int64_t pid)
{
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

// The project with the device, the editor's home with the same character set and device text
// as the headless open reads, and the editor on them.
class TEditorBench {
public:
    TEditorBench()
    {
        // The product's parameters and objects, which the editor aligns the device with.
        testsupport::AddProductTemplate(project_.ProjectPath());
        // The editor's home holds the program's data folder; the headless open reads the same
        // character set and device text.
        const std::string data = project_.Folder() + "home/Vantu";
        std::error_code error;
        std::filesystem::create_directories(data, error);
        std::filesystem::copy(PANELCONF_DATA_DIR, data, std::filesystem::copy_options::recursive, error);
        if (!error)
            std::filesystem::copy_file(data + "/CharacterSet/Cs01252.ezs", project_.Folder() + "Cs01252.ezs",
                                       std::filesystem::copy_options::overwrite_existing, error);
        if (!error)
            std::filesystem::copy_file(data + "/DeviceLanguage/Dl0407.dlg", project_.Folder() + "Dl0407.dlg",
                                       std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            failure_ = "the program's data folder could not be copied: " + error.message();
            return;
        }
        session_ = std::make_unique<host::TEditorSession>(
            host::TEditorOptions{project_.ProjectPath(), PANELCONF_PATH, "244_ID", true}, log_);
    }

    testsupport::DeviceProject& Project() { return project_; }
    const std::string& Failure() const { return failure_; }

    // Stores the device of that many records (built once per size) as the project's device, with
    // its objects in the project; false, with the failure said, when it cannot be had.
    bool StoreDevice(int records)
    {
        if (!failure_.empty())
            return false;
        auto known = blocks_.find(records);
        if (known == blocks_.end()) {
            if (!project_.StoreDevice(records))
                return Fail("the device could not be built: " + project_.LastBox());
            known = blocks_.emplace(records, project_.StoredBlock()).first;
            objectsFor_ = 0;
        }
        // The project holds the device objects of the device stored, as the host keeps them.
        if (records != objectsFor_) {
            AddDeviceObjects(project_.ProjectPath(), records / 2);
            objectsFor_ = records;
        }
        host::TProjectDatabase database(project_.ProjectPath());
        if (!host::WriteDeviceBlob(database.Sql(), DeviceId, known->second))
            return Fail("the device could not be stored");
        stored_ = known->second.size();
        return true;
    }

    // The size of the block stored last.
    std::size_t StoredBytes() const { return stored_; }

    // A running editor; false, with the failure said, when there is none.
    bool EnsureEditor()
    {
        if (!failure_.empty())
            return false;
        if (session_->EditorRunning())
            return true;
        // Only the editor gets the home and the offscreen platform.
        const testsupport::ScopedVariable home("PANELCONF_HOME", project_.Folder() + "home");
        const testsupport::ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
        return session_->EnsureEditor() || Fail("the editor did not start: " + log_.str());
    }

    // A new editor instead of the running one.
    bool RestartEditor()
    {
        if (session_ && session_->EditorRunning())
            session_->Kill();
        warmed_.clear();
        return EnsureEditor();
    }

    // A running editor that has opened the device of that many records once before (its windows
    // made, its pictures and fonts loaded), with the device stored again as it was built.
    bool PrepareOpen(int records)
    {
        if (!StoreDevice(records) || !EnsureEditor())
            return false;
        if (warmed_.count(records) == 0) {
            if (!Open() || !Settle() || !EndEdit() || !Settle())
                return false;
            warmed_.insert(records);
            return StoreDevice(records);
        }
        return true;
    }

    // Raises EditParameters for the device; true when the editor opened it.
    bool Open()
    {
        const auto reply = session_->Raise("EditParameters", QJsonArray{static_cast<int>(DeviceId)});
        if (!reply)
            return Fail("the editor went away");
        if (reply->value(QStringLiteral("returnNow")).toInt() != 0
            || reply->value(QStringLiteral("result")).toInt() != 1)
        {
            const auto boxes = session_->TakeBoxes();
            return Fail("the editor did not open the device" + (boxes.empty() ? std::string() : ": " + boxes.front().Text));
        }
        return NoBoxes();
    }

    // Ends the edit with the program's command and waits for its return.
    bool EndEdit()
    {
        const auto done = session_->Ui(QJsonObject{{"command", "trigger"}, {"arg", "ABeenden"}});
        if (!done || !done->value(QStringLiteral("ok")).toBool())
            return Fail("the edit could not be ended");
        if (!session_->AwaitReturn())
            return Fail("the editor went away at the end of the edit");
        return NoBoxes();
    }

    // Waits, outside the time, until the editor has done what its last step left to its event
    // loop, so that the next step's time is its own: a command that changes nothing is answered
    // once the windows are painted, a second one once what their timers started (the preview) is
    // done.
    bool Settle()
    {
        for (int round = 0; round < 2; ++round) {
            const auto done = session_->Ui(QJsonObject{{"command", "answers"}, {"arg", ""}});
            if (!done || !done->value(QStringLiteral("ok")).toBool())
                return Fail("the editor did not answer");
        }
        return NoBoxes();
    }

    std::int64_t EditorResidentBytes() const
    {
        const auto pid = session_->EditorPid();
        return pid ? ResidentBytes(*pid) : 0;
    }

private:
    bool NoBoxes()
    {
        const auto boxes = session_->TakeBoxes();
        return boxes.empty() || Fail("the editor showed a box: " + boxes.front().Text);
    }

    bool Fail(const std::string& failure)
    {
        failure_ = failure;
        return false;
    }

    testsupport::DeviceProject project_;
    std::ostringstream log_;
    std::unique_ptr<host::TEditorSession> session_;
    std::map<int, std::string> blocks_;
    std::set<int> warmed_;
    int objectsFor_ = 0;
    std::size_t stored_ = 0;
    std::string failure_;
};

std::unique_ptr<TEditorBench>& Made()
{
    static std::unique_ptr<TEditorBench> bench;
    return bench;
}

TEditorBench& Bench()
{
    if (!Made())
        Made() = std::make_unique<TEditorBench>();
    return *Made();
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opens the device of state.range(0) records and ends the edit, each repetition; the time is that
// of the step asked for.
enum class TTimedStep { Open, End };
void TimeEditorStep(benchmark::State& state, TTimedStep timed)
{
    TEditorBench& bench = Bench();
    const int records = static_cast<int>(state.range(0));
    if (!bench.PrepareOpen(records)) {
        state.SkipWithError(bench.Failure().c_str());
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool done = bench.Open();
        if (timed == TTimedStep::Open)
            state.SetIterationTime(Seconds(start));
        done = done && bench.Settle();
        start = std::chrono::steady_clock::now();
        done = done && bench.EndEdit();
        if (timed == TTimedStep::End)
            state.SetIterationTime(Seconds(start));
        done = done && bench.Settle();
        if (!done) {
            state.SkipWithError(bench.Failure().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
}

void EditorOpen(benchmark::State& state)
{
    TimeEditorStep(state, TTimedStep::Open);
}
BENCHMARK(EditorOpen)->Name("EditorOpen")->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(bench::WindowRepetitions);

void EditorEnd(benchmark::State& state)
{
    TimeEditorStep(state, TTimedStep::End);
}
BENCHMARK(EditorEnd)->Name("EditorEnd")->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(bench::WindowRepetitions);

// The nodes of the device's data objects in a bare Qt tree: one item per object below its
// parent's, the object's name its text.
void FillTree(QTreeWidget& tree, const TDeviceInstanz& device)
{
    const auto& objects = device.GetDataPointerMap();
    QHash<std::int32_t, QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(objects.size()));
    for (const auto& [handle, object] : objects)
        items.insert(handle, new QTreeWidgetItem({QString::fromStdString(object->GetName(false))}));
    QList<QTreeWidgetItem*> top;
    for (const auto& [handle, object] : objects) {
        QTreeWidgetItem* item = items.value(handle);
        if (QTreeWidgetItem* parent = items.value(object->GetParentHandle()); parent && parent != item)
            parent->addChild(item);
        else
            top.append(item);
    }
    tree.addTopLevelItems(top);
}

// A floor on the project's device of state.range(0) records, stored as built: the repetitions
// run by the function given; a message box fails the benchmark.
void RunFloor(benchmark::State& state, const std::function<void(testsupport::DeviceProject&)>& repetitions)
{
    TEditorBench& editor = Bench();
    const int records = static_cast<int>(state.range(0));
    if (!editor.StoreDevice(records)) {
        state.SkipWithError(editor.Failure().c_str());
        return;
    }
    testsupport::DeviceProject& project = editor.Project();
    const std::size_t boxes = project.Boxes();
    repetitions(project);
    if (project.Boxes() != boxes)
        state.SkipWithError(("a message box was shown: " + project.LastBox()).c_str());
    state.SetItemsProcessed(state.iterations() * records);
}

void EditorOpenFloor(benchmark::State& state)
{
    RunFloor(state, [&state](testsupport::DeviceProject& project) {
        std::unique_ptr<testsupport::ProjectDevice> device;
        std::unique_ptr<QTreeWidget> tree;
        for (auto _ : state) {
            state.PauseTiming();
            tree.reset();
            device.reset();
            device = project.MakeDevice();
            state.ResumeTiming();
            if (!device->GetDataFromServer(project.Window(), false)) {
                state.SkipWithError("GetDataFromServer failed");
                return;
            }
            tree = std::make_unique<QTreeWidget>();
            tree->resize(300, 600);
            FillTree(*tree, *device);
            tree->expandToDepth(0);
            tree->show();
            QApplication::processEvents();
            // The editor marks the open device in its settings file, a whole write with its syncs.
            platform::WritePrivateProfileString("Options", "NotClosed", state.iterations() % 2 ? "1" : "",
                                                project.Folder() + "home/floor.ini");
        }
    });
}
BENCHMARK(EditorOpenFloor)->Name("EditorOpenFloor")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(bench::WindowRepetitions);

void EditorEndFloor(benchmark::State& state)
{
    RunFloor(state, [&state](testsupport::DeviceProject& project) {
        const std::string sections = project.StoredBlock();
        for (auto _ : state) {
            // Each end writes a device opened for it, as the editor's is.
            state.PauseTiming();
            const auto device = bench::OpenHeadless(state, project);
            state.ResumeTiming();
            if (!device)
                return;
            QProgressDialog progress(QStringLiteral("Daten werden gespeichert"), QString(), 0, 9);
            progress.setMinimumDuration(0);
            progress.show();
            QApplication::processEvents();
            // The editor saves the device's sections as its backup, a whole write with its syncs,
            // before it stores them.
            platform::WriteFileAtomically(project.Folder() + "home/floor.bus", sections);
            if (!device->WriteBlob()) {
                state.SkipWithError("WriteBlob failed");
                break;
            }
            progress.hide();
            QApplication::processEvents();
        }
    });
}
BENCHMARK(EditorEndFloor)->Name("EditorEndFloor")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(bench::WindowRepetitions);

// A new editor that has opened and ended the 100-record device; its resident memory before and
// after the open of the 10,000-record device. The counters carry the growth and the block's size.
void EditorMemory(benchmark::State& state)
{
    TEditorBench& bench = Bench();
    std::int64_t grown = 0;
    for (auto _ : state) {
        if (!bench.RestartEditor() || !bench.StoreDevice(100) || !bench.Open() || !bench.Settle()
            || !bench.EndEdit() || !bench.Settle() || !bench.StoreDevice(10000))
        {
            state.SkipWithError(bench.Failure().c_str());
            return;
        }
        const std::int64_t before = bench.EditorResidentBytes();
        if (!bench.Open() || !bench.Settle()) {
            state.SkipWithError(bench.Failure().c_str());
            return;
        }
        grown = bench.EditorResidentBytes() - before;
        if (!bench.EndEdit()) {
            state.SkipWithError(bench.Failure().c_str());
            return;
        }
    }
    state.counters["grown_bytes"] = static_cast<double>(grown);
    state.counters["block_bytes"] = static_cast<double>(bench.StoredBytes());
}
BENCHMARK(EditorMemory)->Name("EditorMemory")->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

void EndEditor()
{
    Made().reset();
}

} // namespace bench
