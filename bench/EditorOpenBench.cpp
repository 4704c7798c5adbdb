// The running editor: a panelconf driven over the host's socket as the stand-in host drives it.
// The open of a device of 100, 1,000 and 10,000 records from the EditParameters event until the
// editor's paints and its preview's are done, in a warm editor and as a new editor's first open,
// against the headless open of the same block with the device's objects and links read from the
// project, a bare Qt tree of the same nodes and one node's rows beside it, filled and shown; the
// end of the edit (ABeenden until the editor's return), against the headless WriteBlob with the
// backup's write; the editor's resident memory grown by the open of 10,000 records, first and
// warm, against the block; the start from the host's edit to the configuration window shown,
// against the floor program's start plus the open's floor. A new editor's open and start are
// judged against the open's floor in the floor program, its reads a new process's first.
//
// Each row is one run that repeats figure and floor in turn and keeps the fastest of each, with
// the least CPU time of each beside it; a failed step fails its row alone, with its reason.
#include "bench/EditorOpenBench.h"
#include "bench/ChildRun.h"
#include "bench/FirstOpen.h"
#include "bench/Repetitions.h"
#include "bench/HeadlessOpen.h"
#include "bench/OpenFloor.h"
#include "bench/ProcessCpu.h"
#include "bench/RunFailure.h"

#include "projectdb/DeviceBlob.h"
#include "projectdb/EditMarks.h"
#include "host/EditorSession.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"
#include "platform/FileIo.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/ScopedVariable.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <limits>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::int32_t DeviceId = testsupport::DeviceProject::DeviceId;

// The group addresses the links of a device built by DeviceProject::StoreDevice name: sub groups
// 100 to 100 + count - 1, each made at a free address of the project where it has none.
void AddLinkedSubGroups(host::TSqlDatabase& db, int count)
{
    host::TSqlStatement known(db, "SELECT COUNT(*) FROM sub_group WHERE id BETWEEN 100 AND ?1");
    known.Bind(1, 100 + count - 1);
    if (known.Step() && known.Int64(0) >= count)
        return;
    host::TSqlStatement main(db, R"sql(
        INSERT INTO main_group (project_id, number, name)
        SELECT d.project_id, ?1, '' FROM device d WHERE d.id = ?2
        ON CONFLICT (project_id, number) DO UPDATE SET number = excluded.number RETURNING id)sql");
    host::TSqlStatement middle(db, R"sql(
        INSERT INTO middle_group (main_group_id, number, name) VALUES (?1, ?2, '')
        ON CONFLICT (main_group_id, number) DO UPDATE SET number = excluded.number RETURNING id)sql");
    host::TSqlStatement exists(db, "SELECT 1 FROM sub_group WHERE id = ?1");
    host::TSqlStatement sub(db, "INSERT OR IGNORE INTO sub_group (id, middle_group_id, number, name) "
                                "VALUES (?1, ?2, ?3, 'Schalten')");
    int next = 0;
    for (int mainNumber = 0; mainNumber < 16 && next < count; ++mainNumber) {
        main.Reset();
        main.Bind(1, mainNumber).Bind(2, DeviceId);
        if (!main.Step())
            return;
        const std::int64_t mainId = main.Int64(0);
        main.Reset();
        for (int middleNumber = 0; middleNumber < 8 && next < count; ++middleNumber) {
            middle.Reset();
            middle.Bind(1, mainId).Bind(2, middleNumber);
            if (!middle.Step())
                return;
            const std::int64_t middleId = middle.Int64(0);
            middle.Reset();
            for (int subNumber = 0; subNumber < 256 && next < count;) {
                exists.Reset();
                exists.Bind(1, 100 + next);
                if (exists.Step()) {
                    ++next;
                    continue;
                }
                // A number the demo's groups use already is skipped.
                sub.Reset();
                sub.Bind(1, 100 + next).Bind(2, middleId).Bind(3, subNumber++);
                sub.Run();
                if (sqlite3_changes(db.Handle()) > 0)
                    ++next;
            }
        }
    }
}

// The project's device objects of a device of that many records built by
// DeviceProject::StoreDevice, with the links its records hold: its communication objects n carry
// the device-object id 2000 + n and the communication-object id 1000 + n, and up to two links to
// the sub groups 100 + 2n and 101 + 2n, the first sending, so that the editor's alignment finds
// every object and keeps every link record of the block.
void AddDeviceObjects(const std::string& projectPath, int records)
{
    const int objects = records / 2;
    const int links = std::max(records - 3, 0);
    host::TProjectDatabase project(projectPath);
    host::TSqlDatabase& db = project.Sql();
    db.Execute("BEGIN");
    db.Execute("DELETE FROM device_object WHERE device_id = " + std::to_string(DeviceId) + " OR id BETWEEN 2000 AND "
               + std::to_string(2000 + objects));
    AddLinkedSubGroups(db, links);
    host::TSqlStatement comm(db, R"sql(
        INSERT OR IGNORE INTO comm_object (id, program_id, parameter_id, parameter_value, number, name)
        SELECT ?1, d.program_id, (SELECT MIN(p.id) FROM parameter p WHERE p.program_id = d.program_id), 0, ?2,
               'Schalten'
        FROM device d WHERE d.id = ?3)sql");
    host::TSqlStatement object(
        db, "INSERT INTO device_object (id, device_id, comm_object_id, number) VALUES (?1, ?2, ?3, ?4)");
    host::TSqlStatement link(
        db, "INSERT INTO sub_to_object (sub_group_id, device_object_id, send_flag) VALUES (?1, ?2, ?3)");
    for (int n = 0; n < objects; ++n) {
        comm.Reset();
        comm.Bind(1, 1000 + n).Bind(2, n).Bind(3, DeviceId);
        comm.Run();
        object.Reset();
        object.Bind(1, 2000 + n).Bind(2, DeviceId).Bind(3, 1000 + n).Bind(4, n);
        object.Run();
        for (int each = 0; each < 2 && 2 * n + each < links; ++each) {
            link.Reset();
            link.Bind(1, 100 + 2 * n + each).Bind(2, 2000 + n).Bind(3, each == 0 ? 1 : 0);
            link.Run();
        }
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

// The editor's page faults so far (minor and major, all its threads); none when they cannot be
// read.
std::optional<double> ProcessFaults(std::int64_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::nullopt;
    // The fields after the command's closing parenthesis: state, ppid, ..., minflt (the 8th),
    // cminflt, majflt (the 10th).
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    double minor = 0;
    double major = 0;
    for (int index = 1; index <= 10 && fields >> field; ++index) {
        if (index == 8)
            minor = std::stod(field);
        if (index == 10)
            major = std::stod(field);
    }
    return fields ? std::optional<double>(minor + major) : std::nullopt;
}

// The page faults of the calling thread so far (the floor's).
std::optional<double> OwnThreadFaults()
{
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0)
        return std::nullopt;
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// The bench's knob: PANELCONF_BENCH_BROKEN_EDITOR names a run (e.g. "EditorEdit/1000") whose
// editors cannot start (an unknown Qt platform), to show that its row fails with the reason and
// every other row reports.
bool BrokenFor(const std::string& run)
{
    const char* broken = std::getenv("PANELCONF_BENCH_BROKEN_EDITOR");
    return broken != nullptr && *broken != '\0' && run == broken;
}

// The last non-empty lines of the text, joined with " | ".
std::string LastLines(const std::string& text, int count)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            lines.push_back(line);
    std::string joined;
    for (std::size_t i = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0; i < lines.size();
         ++i)
        joined += (joined.empty() ? "" : " | ") + lines[i];
    return joined;
}

// The host's writes around an edit: the device's edit mark claimed before it, and released after
// its return with the project's log folded back, as etshost does.
class THostMarks {
public:
    explicit THostMarks(const std::string& projectPath) : project_(projectPath), marks_(project_.Sql()) {}

    bool Claim() { return !marks_.Claim(DeviceId); }
    // The mark taken back and the log folded, as the host folds after each return: a fold of the
    // editor's that runs at that moment is let end first, so that the log the next edit meets
    // starts again with the host's next mark (the host's own connection folds the log inside a
    // commit that takes it past 1,000 pages: a log left growing would be folded inside the next
    // mark, under the editor's end, which would then sync the log's header as well).
    bool Release()
    {
        marks_.Release(DeviceId);
        FoldLog();
        return true;
    }
    // Folds back what others wrote into the project's log, outside the time: a reader or a fold
    // of the editor's that holds the log for a moment is waited for; false when one kept it for
    // seconds.
    bool FoldLog()
    {
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (project_.FoldLog())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    host::TProjectDatabase project_;
    host::TEditMarks marks_;
};

// The project with the device, the editor's home with the same character set and device text
// as the headless open reads, and the editor on them. The editor's standard error goes to a file,
// so that a failure can name its last words.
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
            broken_ = "the program's data folder could not be copied: " + error.message();
            return;
        }
        const std::string editor = project_.Folder() + "editor.sh";
        std::ofstream(editor) << "#!/bin/sh\nexec '" << PANELCONF_PATH << "' \"$@\" 2>>'" << ErrorFile() << "'\n";
        std::filesystem::permissions(editor, std::filesystem::perms::owner_all, error);
        session_ = std::make_unique<host::TEditorSession>(
            host::TEditorOptions{project_.ProjectPath(), editor, "244_ID", host::TEditorOptions::TAnswers::Automation},
            log_);
    }

    testsupport::DeviceProject& Project() { return project_; }
    const std::string& Failure() const { return failure_; }

    // Begins the run of a row: a failure of the row before is forgotten, and its editor, which
    // may be left in the middle of a step, is ended. Before the first row an editor opens and ends
    // the 100-record device once and is stopped: every editor then starts with the settings an
    // editor leaves at the end of an edit, as a person's does after its first use, whichever rows
    // came before (an editor without them opened 10,000 records 15 ms slower). False, with the
    // failure said, when that edit fails.
    bool BeginRow(const std::string& run)
    {
        if (!failure_.empty() && session_)
            session_->Kill();
        failure_.clear();
        log_.str({});
        brokenRow_ = BrokenFor(run);
        if (brokenRow_ && session_)
            session_->Kill();
        if (homeUsed_ || brokenRow_)
            return true;
        if (!StoreDevice(100) || !EnsureEditor() || !HostsEdit())
            return false;
        StopEditor();
        homeUsed_ = true;
        return true;
    }

    // Stores the device of that many records (built once per size) as the project's device, with
    // its objects in the project; false, with the failure said, when it cannot be had.
    bool StoreDevice(int records)
    {
        if (!broken_.empty())
            return Fail(broken_, false);
        auto known = blocks_.find(records);
        if (known == blocks_.end()) {
            if (!project_.StoreDevice(records))
                return Fail("the device could not be built: " + project_.LastBox(), false);
            known = blocks_.emplace(records, project_.StoredBlock()).first;
            objectsFor_ = 0;
        }
        // The project holds the device objects of the device stored, as the host keeps them.
        if (records != objectsFor_) {
            AddDeviceObjects(project_.ProjectPath(), records);
            objectsFor_ = records;
        }
        host::TProjectDatabase database(project_.ProjectPath());
        if (!host::WriteDeviceBlob(database.Sql(), DeviceId, known->second))
            return Fail("the device could not be stored", false);
        stored_ = known->second.size();
        return true;
    }

    // The size of the block stored last.
    std::size_t StoredBytes() const { return stored_; }

    // A running editor; false, with the failure said, when there is none.
    bool EnsureEditor()
    {
        if (!broken_.empty())
            return Fail(broken_, false);
        if (session_->EditorRunning())
            return true;
        warmed_.clear();
        errorsFrom_ = std::filesystem::file_size(ErrorFile(), ignored_);
        if (ignored_)
            errorsFrom_ = 0;
        // Only the editor gets the home and the offscreen platform.
        const testsupport::ScopedVariable home("PANELCONF_HOME", project_.Folder() + "home");
        const testsupport::ScopedVariable platform("QT_QPA_PLATFORM", brokenRow_ ? "broken-by-the-bench" : "offscreen");
        return session_->EnsureEditor() || Fail("the editor did not start");
    }

    // Ends the running editor at once, if any.
    void StopEditor()
    {
        if (session_ && session_->EditorRunning()) {
            // What the editor left to its idle loop after its last step (the end's settings file)
            // is done first: the benchmark ends an editor that has ended its edits, never one
            // in the middle of a step.
            const auto idle = session_->Ui(QJsonObject{{"command", "answers"}, {"arg", ""}});
            benchmark::DoNotOptimize(idle.has_value());
            session_->Kill();
        }
    }

    // A new editor instead of the running one.
    bool RestartEditor()
    {
        StopEditor();
        return EnsureEditor();
    }

    // A running editor that has opened the device of that many records once before (its windows
    // made, its pictures and fonts loaded), with the device stored again as it was built.
    bool PrepareOpen(int records)
    {
        if (!StoreDevice(records) || !EnsureEditor())
            return false;
        if (warmed_.count(records) == 0) {
            if (!HostsEdit())
                return false;
            warmed_.insert(records);
            return StoreDevice(records);
        }
        return true;
    }

    // An edit of the device as the host makes it: marked in the project before the open, the mark
    // taken back after the return (the log folded), as etshost does; the editor idle after it.
    bool HostsEdit()
    {
        THostMarks host(project_.ProjectPath());
        if (!host.Claim())
            return Fail("the host's edit mark was held by another", false);
        return Open() && Settle() && EndEdit() && host.Release() && Settle();
    }

    // Raises EditParameters for the device; true when the editor opened it.
    bool Open()
    {
        const auto reply = session_->Raise("EditParameters", QJsonArray{static_cast<int>(DeviceId)});
        if (!reply)
            return Fail("the editor did not answer the open");
        if (reply->value(QStringLiteral("returnNow")).toInt() != 0
            || reply->value(QStringLiteral("result")).toInt() != 1) {
            const auto boxes = session_->TakeBoxes();
            return Fail("the editor did not open the device"
                            + (boxes.empty() ? std::string() : ": " + boxes.front().Text),
                        false);
        }
        return NoBoxes();
    }

    // Ends the edit with the program's command and waits until the editor has done it.
    bool EndEdit() { return BeginEnd() && FinishEnd(); }

    // The program's command that ends the edit, until the host hears the edit's return: what the
    // person and the host wait for.
    bool BeginEnd()
    {
        if (!session_->SendUi(QJsonObject{{"command", "trigger"}, {"arg", "ABeenden"}}))
            return Fail("the edit could not be ended: " + session_->Failure());
        if (session_->AwaitReturn(session_->TimeoutMs()))
            return true;
        const std::string noReturn = session_->Failure();
        const auto done = session_->AwaitUiDone();
        const std::string refused = done ? done->value(QStringLiteral("text")).toString().toStdString() : std::string();
        return Fail("no return at the end of the edit: " + (refused.empty() ? noReturn : refused));
    }

    // The command's answer, once the editor has done what follows the return.
    bool FinishEnd()
    {
        const auto done = session_->AwaitUiDone();
        if (!done || !done->value(QStringLiteral("ok")).toBool())
            return Fail("the edit could not be ended");
        return NoBoxes();
    }

    // Waits until the editor has done what its last step left to its event loop: a command that
    // changes nothing is answered once the windows are painted, a second one once what their
    // timers started (the preview) is done.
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

    std::optional<double> EditorFaults() const
    {
        const auto pid = session_->EditorPid();
        return pid ? ProcessFaults(*pid) : std::nullopt;
    }

    std::optional<double> EditorCpuNs() const
    {
        const auto pid = session_->EditorPid();
        return pid ? bench::ProcessCpuNs(*pid) : std::nullopt;
    }

private:
    std::string ErrorFile() const { return project_.Folder() + "editor.err"; }

    bool NoBoxes()
    {
        const auto boxes = session_->TakeBoxes();
        return boxes.empty() || Fail("the editor showed a box: " + boxes.front().Text, false);
    }

    // The failure with what the session knows of it (the wait that ended, the editor's start) and
    // the editor's last words on its standard error.
    bool Fail(const std::string& failure, bool session = true)
    {
        failure_ = failure;
        if (session && session_ && !session_->Failure().empty() && session_->Failure() != "no editor runs")
            failure_ += ": " + session_->Failure();
        if (const std::string log = LastLines(log_.str(), 2); !log.empty())
            failure_ += " (" + log + ")";
        std::ifstream errors(ErrorFile(), std::ios::binary);
        errors.seekg(static_cast<std::streamoff>(errorsFrom_));
        const std::string words = LastLines(std::string(std::istreambuf_iterator<char>(errors), {}), 2);
        if (!words.empty())
            failure_ += "; the editor's last words: " + words;
        return false;
    }

    testsupport::DeviceProject project_;
    std::ostringstream log_;
    std::unique_ptr<host::TEditorSession> session_;
    std::map<int, std::string> blocks_;
    std::set<int> warmed_;
    int objectsFor_ = 0;
    std::size_t stored_ = 0;
    std::string broken_;
    bool brokenRow_ = false;
    bool homeUsed_ = false; // an editor has ended an edit in the editors' home
    std::uintmax_t errorsFrom_ = 0;
    std::error_code ignored_;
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

double Nanoseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// The fastest wall time of a side's repetitions and, apart from it, its least CPU time.
class TBest {
public:
    void Take(double wallNs, std::optional<double> cpuNs)
    {
        wallNs_ = std::min(wallNs_, wallNs);
        // A process clock never goes back; a negative figure is no measure.
        if (cpuNs && *cpuNs >= 0)
            cpuNs_ = std::min(cpuNs_, *cpuNs);
    }
    // Into the run's counters, named with the prefix.
    void Report(benchmark::State& state, const std::string& prefix) const
    {
        if (wallNs_ < Never)
            state.counters[prefix + "_ns"] = wallNs_;
        if (cpuNs_ < Never)
            state.counters[prefix + "_cpu_ns"] = cpuNs_;
    }

private:
    static constexpr double Never = std::numeric_limits<double>::max();
    double wallNs_ = Never;
    double cpuNs_ = Never;
};

// The least page faults of a side's repetitions.
class TLeastFaults {
public:
    // The faults counted before and after a step; steps without both are left out.
    void Take(std::optional<double> before, std::optional<double> after)
    {
        if (before && after)
            least_ = std::min(least_, *after - *before);
    }
    void Report(benchmark::State& state, const std::string& name) const
    {
        if (least_ < std::numeric_limits<double>::max())
            state.counters[name] = least_;
    }

private:
    double least_ = std::numeric_limits<double>::max();
};

// A side's step: false, with the failure said, when it failed.
using TStep = std::function<bool()>;

// Wall and CPU time of one step, CPU as the process's threads count it.
bool Timed(const TStep& step, const std::function<std::optional<double>()>& cpu, TBest& best)
{
    const std::optional<double> cpuBefore = cpu();
    const auto start = std::chrono::steady_clock::now();
    if (!step())
        return false;
    const double wall = Nanoseconds(start);
    const std::optional<double> cpuAfter = cpu();
    best.Take(wall, cpuBefore && cpuAfter ? std::optional<double>(*cpuAfter - *cpuBefore) : std::nullopt);
    return true;
}

// The failure of a floor: its steps are false, with the failure said, when they failed.
class TFloor {
public:
    const std::string& Failure() const { return failure_; }

protected:
    bool Fail(const std::string& failure)
    {
        failure_ = failure;
        return false;
    }

private:
    std::string failure_;
};

// Waits as a person does before the next step (see bench::PersonsPause); true.
bool PersonsPause()
{
    std::this_thread::sleep_for(bench::PersonsPause);
    return true;
}

// A floor's preparation outside the time (Prepare) and its step (Step) timed, with this process's
// CPU time; after the person's pause where the figure has it.
template <class Floor>
bool TimedFloor(Floor& floor, TBest& best, bool paused = false)
{
    return floor.Prepare() && (!paused || PersonsPause())
           && Timed([&floor] { return floor.Step(); }, bench::OwnCpuNs, best);
}

// The floor program (bench_window_floor) on the benchmark's project: started, it does the open's
// floor when told (its reads a new process's first, its window a new program's first) and ends
// when let go.
class TWindowFloorProgram {
public:
    TWindowFloorProgram() = default;
    TWindowFloorProgram(const TWindowFloorProgram&) = delete;
    TWindowFloorProgram& operator=(const TWindowFloorProgram&) = delete;
    ~TWindowFloorProgram() { End(); }

    // Starts it on the project's folder and waits until it is ready for the open.
    bool Start(const std::string& folder)
    {
        End();
        int input[2];
        int output[2];
        if (::pipe(input) != 0)
            return false;
        if (::pipe(output) != 0) {
            ::close(input[0]);
            ::close(input[1]);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<std::string> settings{"QT_QPA_PLATFORM=offscreen"};
        const std::vector<char*> environment = bench::ChildEnvironment(settings);
        std::string folderArgument = folder;
        char* arguments[] = {const_cast<char*>(WINDOW_FLOOR_PATH), folderArgument.data(), nullptr};
        const int spawned = ::posix_spawn(&pid_, WINDOW_FLOOR_PATH, &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        toChild_ = input[1];
        fromChild_ = output[0];
        if (spawned != 0) {
            pid_ = 0;
            End();
            return false;
        }
        return Hear("ready");
    }

    // Lets the waiting program do the open's floor; true once its window is shown.
    bool Show() { return Tell() && Hear("shown"); }

    // Lets it end and waits for that.
    bool End()
    {
        if (toChild_ >= 0)
            ::close(toChild_);
        if (fromChild_ >= 0)
            ::close(fromChild_);
        toChild_ = fromChild_ = -1;
        if (pid_ == 0)
            return false;
        int status = 0;
        const bool ended = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = 0;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::optional<double> CpuNs() const { return pid_ != 0 ? bench::ProcessCpuNs(pid_) : std::nullopt; }

private:
    bool Tell() const { return toChild_ >= 0 && ::write(toChild_, "\n", 1) == 1; }

    // Reads up to the next line end; true when the line is the word.
    bool Hear(const std::string& word) const
    {
        std::string line;
        char c = 0;
        while (fromChild_ >= 0 && ::read(fromChild_, &c, 1) == 1 && c != '\n')
            line += c;
        return line == word;
    }

    pid_t pid_ = 0;
    int toChild_ = -1;
    int fromChild_ = -1;
};

// The floor of the end, the disk's own: the bytes the editor's end wrote (its backup's and its
// block's, read from the project outside the time), the backup written whole with its sync and its
// rename, and the block committed with the project's own statements and syncs on a connection of
// its own, opened outside the time as the editor's link is. Nothing of the program's: no
// serializer, no judge, no check of the stored block's stamp, no heap policy; its connection never
// folds the log inside a commit, as the link's never does.
class TEndFloor : public TFloor {
public:
    explicit TEndFloor(testsupport::DeviceProject& project)
        : backup_(project.Folder() + "home/floor.bus"), database_(project.ProjectPath())
    {
        sqlite3_wal_autocheckpoint(database_.Sql().Handle(), 0);
    }

    // Outside the time: the bytes of the editor's last end, as it stored them.
    bool Prepare()
    {
        std::optional<std::string> stored;
        try {
            stored = host::ReadDeviceBlob(database_.Sql(), DeviceId);
        } catch (const std::exception& e) {
            return Fail(std::string("the floor could not read the block: ") + e.what());
        }
        // The host's header of the block: its first four lines; the backup holds the rest.
        std::size_t headerEnd = stored ? 0 : std::string::npos;
        for (int line = 0; line < 4 && headerEnd != std::string::npos; ++line) {
            const std::size_t lineEnd = stored->find("\r\n", headerEnd);
            headerEnd = lineEnd == std::string::npos ? lineEnd : lineEnd + 2;
        }
        if (headerEnd == std::string::npos)
            return Fail("the floor found no block the editor stored");
        block_ = std::move(*stored);
        header_ = std::string_view(block_).substr(0, headerEnd);
        sections_ = std::string_view(block_).substr(headerEnd);
        return true;
    }

    bool Step()
    {
        try {
            platform::WriteFileAtomically(backup_, sections_, platform::TDurability::Whole);
            const std::array<std::string_view, 2> parts{header_, sections_};
            host::TSqlTransaction transaction(database_.Sql(), host::TSqlTransaction::TKind::Write);
            if (host::WriteDeviceBlobIf(database_.Sql(), DeviceId, parts, nullptr) != host::TBlobStore::Stored)
                return Fail("the floor's block was not stored");
            transaction.Commit();
            return true;
        } catch (const std::exception& e) {
            return Fail(std::string("the floor's end failed: ") + e.what());
        }
    }

    // Outside the time, after the step: the bytes let go.
    bool TakeDown()
    {
        header_ = sections_ = {};
        std::string().swap(block_);
        return true;
    }

private:
    std::string backup_;
    host::TProjectDatabase database_;
    std::string block_;
    std::string_view header_;
    std::string_view sections_;
};

// The end's floor cold, as a new editor meets its first end: the floor's step in a new process
// (this program started again), its model opened there outside the time; that process's CPU
// time.
class TColdEndFloor : public TFloor {
public:
    static constexpr const char* StepName = "end-floor";

    explicit TColdEndFloor(std::string folder) : folder_(std::move(folder)) {}

    bool Step(TBest& best)
    {
        std::string failure;
        const std::optional<std::pair<double, double>> times = bench::RunFirstStep(StepName, folder_, failure);
        if (!times)
            return Fail(failure);
        best.Take(times->first, times->second);
        return true;
    }

private:
    std::string folder_;
};

// Runs the row: repetitions of figure and floor in turn, each side's fastest wall time and least
// CPU time into the counters; a failed step fails the row with its reason.
void RunRow(benchmark::State& state, int repetitions, const std::function<bool(TBest&)>& figure,
            const std::function<bool(TBest&)>& floor, const std::function<std::string()>& failure)
{
    for (auto _ : state) {
        TBest figureBest;
        TBest floorBest;
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            if (!figure(figureBest) || !floor(floorBest)) {
                state.SkipWithError(failure().c_str());
                return;
            }
        }
        figureBest.Report(state, "figure");
        floorBest.Report(state, "floor");
    }
}

std::string RunName(const char* name, const benchmark::State& state)
{
    return std::string(name) + "/" + std::to_string(state.range(0));
}

// The sizes of the devices the running and new editors open.
constexpr std::array<int, 4> EditorRecordCounts{100, 1000, 10000, 30000};

void WithEditorRecordCounts(benchmark::internal::Benchmark* benchmark)
{
    for (const int records : EditorRecordCounts)
        benchmark->Arg(records);
}

// The warm editor's open (to the end of its paints) and end of the device of state.range(0)
// records, against their floors, in turn.
void EditorEdit(benchmark::State& state)
{
    TEditorBench& bench = Bench();
    const int records = static_cast<int>(state.range(0));
    if (!bench.BeginRow(RunName("EditorEdit", state)))
        return bench::FailBeforeLoop(state, bench.Failure());
    // A new editor for each row: what the rows before left in a running editor (its heap, its
    // page cache) differs with their random order and moved the figures between two runs.
    if (!bench.RestartEditor() || !bench.PrepareOpen(records))
        return bench::FailBeforeLoop(state, bench.Failure());
    bench::TOpenFloor openFloor(bench.Project());
    TEndFloor endFloor(bench.Project());
    THostMarks host(bench.Project().ProjectPath());
    const auto editorCpu = [&bench] { return bench.EditorCpuNs(); };
    TBest open;
    TBest end;
    TBest openBase;
    TBest endBase;
    TLeastFaults endFaults;
    TLeastFaults endFloorFaults;
    for (auto _ : state) {
        for (int repetition = 0; repetition < bench::WindowRepetitions; ++repetition) {
            // The host marks the device before each edit and takes the mark back after it, as
            // etshost does: the end of the edit folds the host's writes back with its own.
            // The end after the person's pause, as its floor.
            std::optional<double> faults;
            const bool edited = host.Claim() && Timed([&] { return bench.Open() && bench.Settle(); }, editorCpu, open)
                                && PersonsPause() && (faults = bench.EditorFaults(), true)
                                && Timed([&] { return bench.BeginEnd(); }, editorCpu, end)
                                && (endFaults.Take(faults, bench.EditorFaults()), true) && bench.FinishEnd()
                                && host.Release() && bench.Settle();
            if (!edited) {
                state.SkipWithError(bench.Failure().empty() ? "the host's edit mark was held by another"
                                                            : bench.Failure().c_str());
                return;
            }
            // The floors meet the project's log as the editor's end met it, with the host's mark
            // of the edit in it: on a log started again the first write syncs its header as well.
            const bool floors = host.Claim() && TimedFloor(openFloor, openBase) && endFloor.Prepare() && PersonsPause()
                                && (faults = OwnThreadFaults(), true)
                                && Timed([&endFloor] { return endFloor.Step(); }, bench::OwnCpuNs, endBase)
                                && (endFloorFaults.Take(faults, OwnThreadFaults()), true) && endFloor.TakeDown()
                                && host.Release();
            if (!floors) {
                state.SkipWithError((openFloor.Failure() + endFloor.Failure()).c_str());
                return;
            }
            // The floor's write is no host's: folded back outside the time, so that the next
            // edit finds the log as the host leaves it, with only the host's mark in it.
            if (!host.FoldLog()) {
                state.SkipWithError("the project's log could not be folded after the floors");
                return;
            }
        }
        open.Report(state, "open");
        end.Report(state, "end");
        openBase.Report(state, "open_floor");
        endBase.Report(state, "end_floor");
        endFaults.Report(state, "end_faults");
        endFloorFaults.Report(state, "end_floor_faults");
    }
}
BENCHMARK(EditorEdit)
    ->Name("EditorEdit")
    ->Apply(WithEditorRecordCounts)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// The floor of a new editor's first open or start: the open's floor done by the floor program,
// its reads a new process's first and its window a new program's first; the program's CPU time
// counts with this one's.
class TFirstWindowFloor : public TFloor {
public:
    explicit TFirstWindowFloor(std::string folder) : folder_(std::move(folder)) {}

    // The program started outside the time (a new editor's first open) or inside it (its start).
    bool Step(TBest& best, bool startTimed)
    {
        bench::TakeOpenFloorMarkBack(folder_);
        if (!startTimed && !program_.Start(folder_))
            return Fail("the floor program did not start");
        const std::optional<double> childBefore = startTimed ? std::optional<double>(0) : program_.CpuNs();
        const std::optional<double> ownBefore = bench::OwnCpuNs();
        const auto start = std::chrono::steady_clock::now();
        if (startTimed && !program_.Start(folder_))
            return Fail("the floor program did not start");
        if (!program_.Show())
            return Fail("the floor program's open failed");
        const double wall = Nanoseconds(start);
        const std::optional<double> childAfter = program_.CpuNs();
        const std::optional<double> ownAfter = bench::OwnCpuNs();
        const bool cpuKnown = childBefore && childAfter && ownBefore && ownAfter;
        best.Take(wall,
                  cpuKnown ? std::optional<double>(*ownAfter - *ownBefore + *childAfter - *childBefore) : std::nullopt);
        return program_.End() || Fail("the floor program did not end well");
    }

private:
    std::string folder_;
    TWindowFloorProgram program_;
};

// A new editor's first open of the device of state.range(0) records, to the end of its paints,
// against the open's floor with its window a new program's first; and that editor's first end
// (cold, as a person meets it at every edit the host starts) against the end's floor as a new
// program's first.
void EditorFirstOpen(benchmark::State& state)
{
    TEditorBench& bench = Bench();
    const int records = static_cast<int>(state.range(0));
    if (!bench.BeginRow(RunName("EditorFirstOpen", state)))
        return bench::FailBeforeLoop(state, bench.Failure());
    if (!bench.StoreDevice(records))
        return bench::FailBeforeLoop(state, bench.Failure());
    TFirstWindowFloor floor(bench.Project().Folder());
    TColdEndFloor endFloor(bench.Project().Folder());
    THostMarks host(bench.Project().ProjectPath());
    const auto editorCpu = [&bench] { return bench.EditorCpuNs(); };
    for (auto _ : state) {
        TBest open;
        TBest openBase;
        TBest end;
        TBest endBase;
        TLeastFaults endFaults;
        for (int repetition = 0; repetition < bench::FirstOpenRepetitions; ++repetition) {
            // The device stored again is folded back before the edit, as the host leaves the
            // project's log before each edit (with its own mark in it at most): left in the log,
            // the end's commit would fold the stored block's pages back with its own.
            bench.StopEditor();
            if (!bench.StoreDevice(records)) {
                state.SkipWithError(bench.Failure().c_str());
                return;
            }
            if (!host.FoldLog()) {
                state.SkipWithError("the project's log could not be folded before the edit");
                return;
            }
            if (!bench.EnsureEditor()) {
                state.SkipWithError(bench.Failure().c_str());
                return;
            }
            // The host marks the device before the edit and takes the mark back after it, as
            // etshost does and as the warm rows do; the floors meet the log as the end met it.
            std::optional<double> faults;
            const bool edited = host.Claim() && Timed([&] { return bench.Open() && bench.Settle(); }, editorCpu, open)
                                && (faults = bench.EditorFaults(), true)
                                && Timed([&] { return bench.BeginEnd(); }, editorCpu, end)
                                && (endFaults.Take(faults, bench.EditorFaults()), true) && bench.FinishEnd()
                                && host.Release() && bench.Settle();
            if (!edited) {
                state.SkipWithError(bench.Failure().empty() ? "the host's edit mark was held by another"
                                                            : bench.Failure().c_str());
                return;
            }
            if (!host.Claim() || !floor.Step(openBase, false) || !endFloor.Step(endBase) || !host.Release()) {
                state.SkipWithError((floor.Failure() + endFloor.Failure()).c_str());
                return;
            }
            // The floor's write folded back outside the time, as after the warm ends.
            if (!host.FoldLog()) {
                state.SkipWithError("the project's log could not be folded after the floors");
                return;
            }
        }
        open.Report(state, "figure");
        openBase.Report(state, "floor");
        end.Report(state, "end");
        endBase.Report(state, "end_floor");
        endFaults.Report(state, "end_faults");
    }
}
BENCHMARK(EditorFirstOpen)
    ->Name("EditorFirstOpen")
    ->Apply(WithEditorRecordCounts)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// The editor's resident memory grown by the open of the 10,000-record device: in a new editor as
// its first open, and in a new editor that has opened and ended the 100-record device once. The
// least of three of each; the counters carry the growths and the block's size.
void EditorMemory(benchmark::State& state)
{
    TEditorBench& bench = Bench();
    if (!bench.BeginRow("EditorMemory"))
        return bench::FailBeforeLoop(state, bench.Failure());
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t warm = first;
    for (auto _ : state) {
        for (int repetition = 0; repetition < bench::RepetitionsOf(3); ++repetition) {
            std::int64_t before = 0;
            const bool firstDone = bench.RestartEditor() && bench.StoreDevice(10000)
                                   && (before = bench.EditorResidentBytes(), bench.Open()) && bench.Settle();
            if (firstDone)
                first = std::min(first, bench.EditorResidentBytes() - before);
            const bool warmDone = firstDone && bench.EndEdit() && bench.RestartEditor() && bench.StoreDevice(100)
                                  && bench.Open() && bench.Settle() && bench.EndEdit() && bench.Settle()
                                  && bench.StoreDevice(10000) && (before = bench.EditorResidentBytes(), bench.Open())
                                  && bench.Settle();
            if (warmDone)
                warm = std::min(warm, bench.EditorResidentBytes() - before);
            if (!warmDone || !bench.EndEdit()) {
                state.SkipWithError(bench.Failure().c_str());
                return;
            }
        }
    }
    state.counters["first_bytes"] = static_cast<double>(first);
    state.counters["grown_bytes"] = static_cast<double>(warm);
    state.counters["block_bytes"] = static_cast<double>(bench.StoredBytes());
}
BENCHMARK(EditorMemory)->Name("EditorMemory")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// The start as the host's edit makes it: from the editor's start until its configuration window
// of the 100-record device is shown and painted, against the floor program started the same way
// showing the same tree and table, with the open's reads.
void EditorStartup(benchmark::State& state)
{
    TEditorBench& bench = Bench();
    if (!bench.BeginRow("EditorStartup"))
        return bench::FailBeforeLoop(state, bench.Failure());
    if (!bench.StoreDevice(100))
        return bench::FailBeforeLoop(state, bench.Failure());
    TFirstWindowFloor floor(bench.Project().Folder());
    RunRow(
        state, bench::FirstOpenRepetitions,
        [&](TBest& best) {
            bench.StopEditor();
            const auto start = std::chrono::steady_clock::now();
            if (!bench.EnsureEditor() || !bench.Open() || !bench.Settle())
                return false;
            best.Take(Nanoseconds(start), bench.EditorCpuNs());
            return bench.EndEdit() && bench.Settle();
        },
        [&](TBest& best) { return floor.Step(best, true); },
        [&] { return bench.Failure().empty() ? floor.Failure() : bench.Failure(); });
}
BENCHMARK(EditorStartup)->Name("EditorStartup")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

std::vector<std::string> EditorRunFilters()
{
    std::vector<std::string> filters;
    for (const char* name : {"EditorEdit", "EditorFirstOpen"})
        for (const int records : EditorRecordCounts)
            filters.push_back("^" + std::string(name) + "/" + std::to_string(records) + "/");
    filters.emplace_back("^EditorMemory/");
    filters.emplace_back("^EditorStartup/");
    return filters;
}

void EndEditor()
{
    Made().reset();
}

std::optional<TFirstStep> EndFloorFirstStep(const std::string& name, const std::string& folder)
{
    if (name != TColdEndFloor::StepName)
        return std::nullopt;
    auto project = std::make_shared<testsupport::DeviceProject>(folder);
    auto floor = std::make_shared<TEndFloor>(*project);
    if (!floor->Prepare())
        return TFirstStep([] { return false; });
    return TFirstStep([project, floor] {
        if (floor->Step())
            return true;
        std::fprintf(stderr, "%s\n", floor->Failure().c_str());
        return false;
    });
}

} // namespace bench
