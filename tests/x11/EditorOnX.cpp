/*
 * Drives the editor on the X server through the etshost host program. The constructor lays out a
 * home folder with the program's data files, makes or copies the project, may append an autosave
 * setting and put a damaged block for device 1, and records the block the open starts from before
 * starting the host. Start either runs etshost as a child process or hands the editor to a
 * hand-written host. byHand_ picks which of these the later waits, kills and events act on.
 * StoredBlock, Dump, Backup and RecordField read back what the editor left, through further
 * etshost runs or files in the home folder.
 */
#include "tests/x11/EditorOnX.h"

#include "tests/x11/Waiting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace xtest {

namespace {

// Bounds each short etshost run, the lay-out script and the wait after a kill.
constexpr int ClientMs = 60000;
// The editor's start on a loaded machine: the program, its data files and its first window.
constexpr int ShowMs = 90000;
constexpr char MainTitle[] = "Talvo Tastsensor";

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// awaitMain_ is false with a damage or a script, so Start returns at once and the caller answers
// whatever window comes first.
TEditorOnX::TEditorOnX(const TXServer& server, const TOptions& options)
    : server_(server),
      byHand_(options.HandHost),
      awaitMain_(!options.Damage && options.Script.empty()),
      script_(options.Script),
      projectFile_(options.ProjectFolder.empty() ? std::filesystem::path(folder_.file("demo.ets"))
                                                 : options.ProjectFolder / "demo.ets")
{
    const std::filesystem::path home = Home();
    const std::filesystem::path runtime = Runtime();
    std::filesystem::create_directories(runtime);
    // Owner-only access, as the XDG base directory rules ask of a runtime folder.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    // The program's data files where the editor looks, as scripts/run lays them out.
    QProcess layOut;
    layOut.start(QStringLiteral(PANELCONF_SOURCE_DIR "/scripts/lay-out-home"),
                 {QStringLiteral(PANELCONF_BUILD_DIR), QString::fromStdString(home.string())});
    // Breaks off before any project exists or any host starts; failure_ then carries the script's
    // error output.
    if (!layOut.waitForFinished(ClientMs) || layOut.exitCode() != 0) {
        failure_ = "scripts/lay-out-home failed: " + layOut.readAllStandardError().toStdString();
        return;
    }
    if (options.Project.empty())
        Etshost({QStringLiteral("init"), QStringLiteral("--db"), QString::fromStdString(ProjectFile().string())});
    else
        std::filesystem::copy_file(options.Project, ProjectFile());
    if (options.AutoSaveSeconds) {
        std::ofstream ini(home / "panelconf.ini", std::ios::app | std::ios::binary);
        ini << "[Debug]\r\nAutoSaveSekunden=" << *options.AutoSaveSeconds << "\r\n";
    }
    // The damage works on the block etshost reads back. startBlock_ is read again after the put,
    // so it holds what the project stores rather than the damage's own string.
    if (options.Damage)
        PutBlock(options.Damage(StoredBlock()));
    startBlock_ = StoredBlock();
    Start(awaitMain_);
}

void TEditorOnX::PutBlock(const std::string& block)
{
    const std::string file = folder_.file("put.block");
    std::ofstream(file, std::ios::binary) << block;
    Etshost({QStringLiteral("blob"), QStringLiteral("--db"), QString::fromStdString(ProjectFile().string()),
             QStringLiteral("--device"), QStringLiteral("1"), QStringLiteral("--put"), QString::fromStdString(file)});
}

// Clearing output_ keeps the last run's host output out of this run's. A damaged restart never
// waits for the main window, because a box comes first.
void TEditorOnX::StartAgain(const std::function<std::string(const std::string&)>& damage)
{
    output_.clear();
    if (damage) {
        PutBlock(damage(StoredBlock()));
        startBlock_ = StoredBlock();
    }
    Start(awaitMain_ && !damage);
}

void TEditorOnX::Start(bool awaitMain)
{
    QProcessEnvironment environment = server_.Environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(Home().string()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(Runtime().string()));
    // HOME points at the test's own folder, so nothing of the real user's home is read or written.
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder_.path().string()));
    if (byHand_) {
        StartByHand(environment);
        if (!failure_.empty())
            return;
    } else {
        host_.setProcessEnvironment(environment);
        host_.setWorkingDirectory(QString::fromStdString(folder_.path().string()));
        host_.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList common{QStringLiteral("--db"), QString::fromStdString(ProjectFile().string()),
                                 QStringLiteral("--editor"), QStringLiteral(EDITOR_PATH)};
        // Without a script the host edits device 1.1.1 directly. With one, "run" follows the
        // script and gives up after 120 s.
        if (script_.empty())
            StartTiedToTest(host_, QStringLiteral(ETSHOST_PATH),
                            QStringList{QStringLiteral("edit")} + common + QStringList{QStringLiteral("1.1.1")});
        else
            StartTiedToTest(host_, QStringLiteral(ETSHOST_PATH),
                            QStringList{QStringLiteral("run")} + common
                                + QStringList{QStringLiteral("--timeout"), QStringLiteral("120"),
                                              QStringLiteral("--script"), QString::fromStdString(script_.string())});
    }
    // The message carries whatever etshost printed so far, to explain the missing window.
    if (awaitMain && !AwaitMainWindow(ShowMs))
        failure_ = std::string("the editor's main window (") + MainTitle + ") was not shown and active within "
                   + std::to_string(ShowMs / 1000) + " s; etshost: " + host_.readAll().toStdString();
}

// Remembers the last main window seen, even while it is inactive. The wait also ends when the host
// stops, but then the result is false. For example, a host that exits after 5 s ends a 90 s wait
// early with false.
bool TEditorOnX::AwaitMainWindow(int timeoutMs)
{
    TXPerson person(server_);
    const bool shown = WaitUntil(timeoutMs, [&] {
        const auto window = person.ShownWindow(MainTitle);
        if (window)
            mainWindow_ = *window;
        return (window && person.ActiveWindow() == *window) || !HostRuns();
    });
    return shown && HostRuns();
}

// Opens device 1 by an EditParameters event with the next sequence number. A reply without
// returnNow counts as 1, so it fails like a reply that returns at once.
void TEditorOnX::StartByHand(const QProcessEnvironment& environment)
{
    hand_ = std::make_unique<hosttest::HandHost>(
        hosttest::HandHost::Options{EDITOR_PATH, ProjectFile().string(), Home().string(), false}, environment);
    std::string failure;
    if (!hand_->Start(failure)) {
        failure_ = "the hand-written host did not reach the editor: " + failure;
        return;
    }
    const auto edit = hand_->Raise(hosttest::HandHost::Event(++seq_, QStringLiteral("EditParameters"), {1}));
    if (!edit || edit->value(QStringLiteral("returnNow")).toInt(1) != 0)
        failure_ = "the editor did not open demo device 1 for the hand-written host";
}

// Acts only on the etshost child; a hand-written host is not touched.
void TEditorOnX::KillHost()
{
    host_.kill();
    host_.waitForFinished(ClientMs);
}

bool TEditorOnX::HostRuns() const
{
    return byHand_ ? hand_ && hand_->EditorRunning() : host_.state() != QProcess::NotRunning;
}

std::optional<QJsonObject> TEditorOnX::RaiseDuringEdit(const QString& name, const QJsonArray& args)
{
    EXPECT_TRUE(hand_) << "only the hand-written host raises events during the edit";
    if (!hand_)
        return std::nullopt;
    return hand_->Raise(hosttest::HandHost::Event(++seq_, name, args));
}

TEditorOnX::~TEditorOnX()
{
    EndProcess(host_);
}

// With the hand-written host, the end is its "return" message. Otherwise a host that has already
// stopped counts as ended at once. Its output is appended, so output_ gathers everything since the
// last StartAgain.
bool TEditorOnX::AwaitEnd(int timeoutMs)
{
    if (byHand_) {
        const auto returned = hand_ ? hand_->Next(QStringLiteral("return"), timeoutMs) : std::nullopt;
        EXPECT_TRUE(returned) << "the editor did not return to the hand-written host within " << timeoutMs / 1000
                              << " s";
        return returned.has_value();
    }
    const bool ended = host_.state() == QProcess::NotRunning || host_.waitForFinished(timeoutMs);
    output_ += host_.readAll().toStdString();
    EXPECT_TRUE(ended) << "the host's edit did not end within " << timeoutMs / 1000 << " s; etshost: " << output_;
    return ended;
}

// Returns only standard output; a run past ClientMs is ended and reported as a failed expectation.
std::string TEditorOnX::Etshost(const QStringList& args) const
{
    QProcess process;
    process.start(QStringLiteral(ETSHOST_PATH), args);
    const bool ended = process.waitForFinished(ClientMs);
    EXPECT_TRUE(ended && process.exitCode() == 0)
        << "etshost " << args.join(QLatin1Char(' ')).toStdString() << " failed: " << process.readAll().toStdString();
    if (!ended)
        EndProcess(process);
    return process.readAllStandardOutput().toStdString();
}

// Each call overwrites the same stored.block file with device 1's block and returns its bytes.
std::string TEditorOnX::StoredBlock() const
{
    const std::string file = folder_.file("stored.block");
    Etshost({QStringLiteral("blob"), QStringLiteral("--db"), QString::fromStdString(ProjectFile().string()),
             QStringLiteral("--device"), QStringLiteral("1"), QStringLiteral("--get"), QString::fromStdString(file)});
    return ReadFile(file);
}

std::string TEditorOnX::Dump() const
{
    return Etshost({QStringLiteral("dump"), QStringLiteral("--db"), QString::fromStdString(ProjectFile().string()),
                    QStringLiteral("device"), QStringLiteral("1")});
}

// Drops the dump's "Data block:" lines, so two results compare the device and project apart from
// the block.
std::string TEditorOnX::DeviceWithoutBlock() const
{
    std::istringstream lines(Dump());
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Data block:", 0) != 0)
            kept += line + "\n";
    }
    return kept;
}

std::string TEditorOnX::Backup() const
{
    const std::filesystem::path path = BackupPath();
    return path.empty() ? std::string() : ReadFile(path);
}

// The error_code form makes a missing AutoSave folder yield no match instead of throwing. The
// first 1.bus found wins, and an empty path makes Backup return an empty string.
std::filesystem::path TEditorOnX::BackupPath() const
{
    const std::filesystem::path backups = Home() / "Vantu" / "AutoSave";
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(backups, error)) {
        if (entry.path().filename() == "1.bus")
            return entry.path();
    }
    return {};
}

// Searches block lines beginning with the handle and a comma, so handle 37 never matches a line
// starting "370,". A trailing CR is stripped and the line is split at commas, with field 0 being
// the handle. For example, "37,a,b\r" with field 2 gives "b". A matching line too short for the
// field is skipped and the search goes on; no match gives nullopt.
std::optional<std::string> RecordField(const std::string& block, int handle, std::size_t field)
{
    std::istringstream lines(block);
    const std::string start = std::to_string(handle) + ",";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(start, 0) != 0)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string part; std::getline(parts, part, ',');)
            fields.push_back(part);
        if (field < fields.size())
            return fields[field];
    }
    return std::nullopt;
}

} // namespace xtest
