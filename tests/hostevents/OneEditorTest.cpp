// One device, one editor: a second host, a host that dies, a stranger on the socket, and the
// project's log that must not grow with the edits.
#include "projectdb/DeviceBlob.h"
#include "projectdb/EditMarks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "tests/hostevents/HostEventFixture.h"
#include "outside/hostlink/HostProtocol.h"
#include "outside/hostlink/WriteFailureText.h"
#include "platform/FileIo.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "texts/Spredit.h"

#include <QAction>
#include <QCoreApplication>
#include <QJsonObject>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace hosttest {
namespace {

namespace fs = std::filesystem;

using HostRun = testsupport::TProgramRun;

using testsupport::WaitFor;

// A demo project with device 1's block, a program folder, and etshost runs on them.
class OneEditorHosts : public ::testing::Test {
protected:
    // Dir is declared first, so Folder, Project and Home can be built from its path. Init runs
    // through etshost, then device 1's block is written directly, so each test starts with a
    // stored block.
    OneEditorHosts() : Folder(Dir.path().string() + "/"), Project(Folder + "demo.ets"), Home(Folder + "home/")
    {
        fs::create_directories(Home);
        EXPECT_EQ(Etshost({"init", "--db", Project}).ExitCode, 0);
        host::TProjectDatabase project(Project);
        host::WriteDeviceBlob(project.Sql(), 1, DemoBlock());
    }

    // Every etshost these tests start, in the foreground or the background, gets this test's own
    // PANELCONF_HOME and the offscreen platform.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(Home));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }
    HostRun Etshost(std::initializer_list<std::string> args) const
    {
        return testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args), Environment(),
                                       120000);
    }
    // Writes the lines under the given name and returns the file's path; separate names let one
    // test keep several scripts.
    std::string Script(const std::string& name, const std::string& lines) const
    {
        const std::string file = Folder + name;
        std::ofstream(file) << lines;
        return file;
    }
    // The editor can be replaced, as HeldBackEditor does with its wrapper script; the timeout of
    // 120 is handed to etshost's run command.
    QStringList RunArgs(const std::string& script, const std::string& editor = ALIGNED_EDITOR_PATH) const
    {
        return testsupport::Arguments(
            {"run", "--db", Project, "--editor", editor, "--timeout", "120", "--script", script});
    }
    // etshost in the background, ended by the test.
    std::unique_ptr<QProcess> StartEtshost(const QStringList& args) const
    {
        // Held through a unique_ptr so the QProcess can leave this function; when the pointer is
        // dropped, QProcess's destructor kills any host still running.
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(Environment());
        process->start(QStringLiteral(ETSHOST_PATH), args);
        EXPECT_TRUE(process->waitForStarted(30000)) << "etshost did not start";
        return process;
    }
    // The process that holds device's edit mark; none without a mark.
    std::optional<std::int64_t> MarkHolder(std::int32_t device) const
    {
        // Opened read-only, so checking the mark does not take a write lock while etshost holds
        // the project.
        host::TProjectDatabase project(Project, host::TProjectDatabase::TAccess::ReadOnly);
        host::TSqlStatement query(project.Sql(), "SELECT pid FROM edit_mark WHERE device_id = ?1");
        query.Bind(1, device);
        // Step is false when no row matches the device, which gives nullopt; otherwise the pid
        // from the first row is returned.
        return query.Step() ? std::optional<std::int64_t>(query.Int64(0)) : std::nullopt;
    }
    std::int64_t Devices() const
    {
        host::TProjectDatabase project(Project, host::TProjectDatabase::TAccess::ReadOnly);
        host::TSqlStatement query(project.Sql(), "SELECT count(*) FROM device");
        // -1 means the count query returned no row.
        return query.Step() ? query.Int64(0) : -1;
    }
    std::string Block() const
    {
        host::TProjectDatabase project(Project, host::TProjectDatabase::TAccess::ReadOnly);
        return host::ReadDeviceBlob(project.Sql(), 1).value_or("-");
    }
    // Editors still running on this test's program folder.
    int EditorsLeft() const { return testsupport::EditorsRunningWithHome(Home); }
    // Reads the process's output until the text came; false when it did not within the time.
    static bool AwaitOutput(QProcess& process, std::string& out, const std::string& text, int timeoutMs = 90000)
    {
        // Polls in 100 ms steps and appends standard output each time. It gives up at the
        // deadline, or as soon as the process has ended, so a host that died fails at once instead
        // of waiting out the whole time.
        const QDeadlineTimer deadline(timeoutMs);
        while (out.find(text) == std::string::npos) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return false;
            if (process.waitForReadyRead(100))
                out += process.readAllStandardOutput().toStdString();
        }
        return true;
    }

    testsupport::TempDir Dir;
    std::string Folder;
    std::string Project;
    std::string Home;
};

TEST_F(OneEditorHosts, ASecondHostIsRefusedNamingTheHolderAlsoForDeleteAndCopy)
{
    // The first host's script waits until this file exists and matches go, which keeps its editor
    // open while the second hosts are tried.
    const std::string go = Folder + "go";
    const auto first =
        StartEtshost(RunArgs(Script("first.txt", "event EditParameters device=1 -> result=1 returnNow=0\n"
                                                 "expect file path="
                                                     + go
                                                     + " matches=go\n"
                                                       "ui trigger ABeenden\n"
                                                       "expect return kept=1\n")));
    std::string out;
    // This answer shows that device 1 is open and its mark taken, so the mark can be checked next.
    ASSERT_TRUE(AwaitOutput(*first, out, "event EditParameters -> result=1 returnNow=0"))
        << "the first host's editor did not open device 1: " << out << first->readAllStandardError().toStdString();
    ASSERT_EQ(MarkHolder(1), first->processId());
    const std::int64_t devices = Devices();
    // Every refusal must name the first host by its pid.
    const std::string holder = "device 1 is being edited by etshost process " + std::to_string(first->processId());

    // Editing, deleting and copying device 1 are all refused while the first host holds it.
    for (const std::vector<std::string>& event : {std::vector<std::string>{"EditParameters", "device=1"},
                                                  {"DeleteDevice", "device=1"},
                                                  {"CopyDevice", "source=1", "flag=0"}}) {
        std::vector<std::string> args{"event", "--db", Project, "--editor", ALIGNED_EDITOR_PATH};
        args.insert(args.end(), event.begin(), event.end());
        const HostRun second =
            testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args), Environment(), 120000);
        EXPECT_NE(second.ExitCode, 0) << event[0];
        EXPECT_NE(second.Err.find(holder), std::string::npos) << event[0] << ": " << second.Err;
        EXPECT_NE(second.Err.find("nothing was done"), std::string::npos) << second.Err;
    }
    // Nothing was created or deleted, and the mark still belongs to the first host.
    EXPECT_EQ(Devices(), devices);
    EXPECT_EQ(MarkHolder(1), first->processId());

    // Releases the first host: its script goes on to end the edit, after which no mark may be
    // left.
    std::ofstream(go) << "go";
    ASSERT_TRUE(first->waitForFinished(120000)) << "the first host did not end";
    out += first->readAllStandardOutput().toStdString();
    EXPECT_EQ(first->exitCode(), 0) << out << first->readAllStandardError().toStdString();
    EXPECT_NE(out.find("return kept=1"), std::string::npos) << out;
    EXPECT_EQ(MarkHolder(1), std::nullopt);
}

TEST_F(OneEditorHosts, AMarkOfAnEndedProcessIsTakenOver)
{
    // true runs to its end, which yields the pid of a process that has already ended.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    {
        host::TProjectDatabase project(Project);
        // All fields except the pid are copied from Self, so the row looks like a mark left behind
        // by an ended process.
        host::TEditHolder dead = host::TEditMarks::Self();
        host::TSqlStatement mark(project.Sql(), "INSERT INTO edit_mark (device_id, pid, started, machine, user, since) "
                                                "VALUES (1, ?1, ?2, ?3, ?4, ?5)");
        mark.Bind(1, deadPid).Bind(2, dead.Started).Bind(3, dead.Machine).Bind(4, dead.User).Bind(5, dead.Since);
        mark.Run();
    }
    // etshost must take over the stale mark instead of refusing, and must release it when it ends.
    const HostRun run =
        testsupport::RunProgram(QStringLiteral(ETSHOST_PATH),
                                RunArgs(Script("take.txt", "event EditParameters device=1 -> result=1 returnNow=0\n"
                                                           "ui trigger ABeenden\n"
                                                           "expect return kept=1\n")),
                                Environment(), 120000);
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(MarkHolder(1), std::nullopt);
}

TEST_F(OneEditorHosts, AHostKilledMidEditEndsItsEditorAndTheNextOpenOffersTheBackup)
{
    // Read before the edit, to show later that the kill changed nothing in the stored block.
    const std::string before = Block();
    // The file Folder + never is never created, so this host stays in its edit until it is killed.
    const auto first =
        StartEtshost(RunArgs(Script("first.txt", "event EditParameters device=1 -> result=1 returnNow=0\n"
                                                 "expect file path="
                                                     + Folder + "never matches=go\n")));
    std::string out;
    ASSERT_TRUE(AwaitOutput(*first, out, "event EditParameters -> result=1 returnNow=0")) << out;
    // Exactly one editor runs for this home: the one the host started.
    ASSERT_EQ(EditorsLeft(), 1);
    first->kill();
    ASSERT_TRUE(first->waitForFinished(30000));
    // The editor has to notice its host's end by itself; WaitFor polls until no editor is left.
    EXPECT_TRUE(WaitFor([&] { return EditorsLeft() == 0; })) << "the editor still runs 60 s after its host was killed";
    EXPECT_EQ(Block(), before);

    // The next host takes over the dead host's mark, and its editor offers the edit's backup.
    const HostRun next = testsupport::RunProgram(
        QStringLiteral(ETSHOST_PATH),
        RunArgs(Script("next.txt", "event EditParameters device=1 -> result=1 returnNow=0\n"
                                   "expect box Das Programm wurde nicht ordentlich geschlossen.\n")),
        Environment(), 120000);
    EXPECT_EQ(next.ExitCode, 0) << next.Out << next.Err;
    EXPECT_EQ(EditorsLeft(), 0);
}

// The editor etshost starts waits behind a script until the test lets it go, so that strangers
// reach the socket first.
class HeldBackEditor {
public:
    // The wrapper script records the socket name from ETSHOST_SOCKET, then waits for the go file
    // before it execs the real editor with the same arguments.
    explicit HeldBackEditor(const std::string& folder)
        : script_(folder + "held-editor.sh"),
          socketFile_(folder + "held-editor.socket"),
          goFile_(folder + "held-editor.go")
    {
        // The name is written to a .part file and then renamed, so SocketName never reads a
        // half-written line. The loop gives up after 1200 rounds of 0.05 s, that is 60 s, and
        // starts the editor anyway.
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$ETSHOST_SOCKET\" > \"" << socketFile_
                               << ".part\" && mv \"" << socketFile_ << ".part\" \"" << socketFile_ << "\"\n"
                               << "i=0\nwhile [ ! -e \"" << goFile_ << "\" ] && [ $i -lt 1200 ]; do\n"
                               << "  sleep 0.05\n  i=$((i + 1))\ndone\n"
                               << "exec \"" << ALIGNED_EDITOR_PATH << "\" \"$@\"\n";
        // Owner read, write and execute, so etshost can run the script.
        fs::permissions(script_, fs::perms::owner_all);
    }
    const std::string& Program() const { return script_; }
    // The socket's name once etshost started the script.
    std::string SocketName() const
    {
        // The name is empty when the file did not appear within WaitFor's time.
        if (!WaitFor([&] { return fs::exists(socketFile_); }))
            return {};
        std::ifstream in(socketFile_);
        std::string name;
        std::getline(in, name);
        return name;
    }
    // Creating the empty go file lets the script go on to exec the editor.
    void Go() const { std::ofstream{goFile_}; }

private:
    std::string script_;
    std::string socketFile_;
    std::string goFile_;
};

// A client of the socket that is not the editor: what the host answered, and whether it closed.
struct Stranger {
    QLocalSocket Socket;
    QByteArray Received;
    // Connecting waits up to 30000 ms, as does Send for its bytes to be written.
    bool Connect(const std::string& name)
    {
        Socket.connectToServer(QString::fromStdString(name));
        return Socket.waitForConnected(30000);
    }
    void Send(const QJsonObject& message)
    {
        // EncodeMessage gives the JSON object the framing the host reads.
        Socket.write(hostlink::EncodeMessage(message));
        Socket.waitForBytesWritten(30000);
    }
    // Reads until the host closed the connection; false when it stays open for the time.
    bool AwaitClosed(int timeoutMs = 60000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        // Collects every answer until the host disconnects or the time runs out; the last readAll
        // picks up bytes that arrived together with the close.
        while (Socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
            if (Socket.waitForReadyRead(100))
                Received += Socket.readAll();
        Received += Socket.readAll();
        return Socket.state() != QLocalSocket::ConnectedState;
    }
};

TEST_F(OneEditorHosts, AStrangerOnTheSocketIsRefusedAndTheRealEditorServed)
{
    // Holding back the editor lets the strangers connect while the host is still waiting for its
    // own editor.
    const HeldBackEditor editor(Folder);
    const auto host = StartEtshost(RunArgs(Script("edit.txt", "event EditParameters device=1 -> result=1 returnNow=0\n"
                                                              "ui trigger ABeenden\n"
                                                              "expect return kept=1\n"),
                                           editor.Program()));
    const std::string name = editor.SocketName();
    ASSERT_FALSE(name.empty()) << "etshost did not start its editor within 60 s";

    Stranger impostor;
    ASSERT_TRUE(impostor.Connect(name));
    // A hello with a guessed token, which the host must answer with an error and then close.
    impostor.Send({{"type", "hello"}, {"module", "244_ID"}, {"pid", 1}, {"token", "guessed"}});
    EXPECT_TRUE(impostor.AwaitClosed()) << "the host kept a client with a wrong token";
    EXPECT_TRUE(impostor.Received.contains("\"error\"")) << impostor.Received.toStdString();
    EXPECT_TRUE(impostor.Received.contains("not the editor this host started")) << impostor.Received.toStdString();

    // The silent client connects first, and only then is the real editor let go; the host must
    // close the silent client with an error and still serve the editor.
    Stranger silent;
    ASSERT_TRUE(silent.Connect(name));
    editor.Go();
    EXPECT_TRUE(silent.AwaitClosed()) << "the host kept a client that said nothing";
    EXPECT_TRUE(silent.Received.contains("\"error\"")) << silent.Received.toStdString();

    ASSERT_TRUE(host->waitForFinished(120000)) << "etshost did not end";
    const std::string out = host->readAllStandardOutput().toStdString();
    const std::string err = host->readAllStandardError().toStdString();
    EXPECT_EQ(host->exitCode(), 0) << out << err;
    EXPECT_NE(out.find("return kept=1"), std::string::npos) << out;
    // The host names the refused client by its pid, which is this test process, since both
    // strangers connect from here.
    EXPECT_NE(err.find("refused process " + std::to_string(QCoreApplication::applicationPid())), std::string::npos)
        << err;
}

// --- In the editor's process -----------------------------------------------------------------

class OneEditorInProcess : public HostEventFixture {
protected:
    // Reads the not-closed marker from the options section of the editor's ini file; the result is
    // empty when no marker is set.
    std::string NotClosed() const
    {
        std::string value;
        TMyRegistry().ReadIniString(Dm->IniFileName, SECTION_OPTIONS, KEY_NOTCLOSED, "", value);
        return value;
    }
    // The size of the project's -wal file, or 0 when the file does not exist.
    std::uintmax_t LogSize() const
    {
        std::error_code missing;
        const std::uintmax_t size = fs::file_size(ProjectPath + "-wal", missing);
        return missing ? 0 : size;
    }
};

TEST_F(OneEditorInProcess, ALostHostEndsTheEditAsAFailedHandBack)
{
    Start();
    Answers answers;
    // Opens device 1 as the host would; answers receives returnNow and result.
    Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
    ASSERT_EQ(answers.Result, 1);
    ASSERT_NE(Main->AktDevInst, nullptr);
    const std::string backup = Main->AktDevInst->AutoSaveFile;
    const std::string before = Block(1);
    const std::string unfinished = NotClosed();
    ASSERT_FALSE(unfinished.empty());
    // The backup is removed first, so its existence afterwards shows that OnHostLost wrote it.
    fs::remove(backup);
    // Cleared, so the check at the end shows that nothing was sent after the host was lost.
    Link->Writes.clear();

    // Losing the host ends the program and keeps the edit only in its backup: the not-closed
    // marker stays for the next start, and the stored block is unchanged.
    Main->Ets2Cdi->OnHostLost();
    EXPECT_TRUE(Ended);
    EXPECT_TRUE(fs::is_regular_file(backup)) << "the edit is not in its backup " << backup;
    EXPECT_EQ(NotClosed(), unfinished);
    EXPECT_EQ(Block(1), before);
    EXPECT_TRUE(Link->Writes.empty());
}

TEST_F(OneEditorInProcess, ALostHostEndsAnIdleProgram)
{
    Start();
    Main->Ets2Cdi->OnHostLost();
    EXPECT_TRUE(Ended);
}

// The host stores a block while the editor runs, the editor opens and ends the device: the log
// is folded back and starts again, so its size does not grow with the edits.
TEST_F(OneEditorInProcess, TheProjectsLogDoesNotGrowWithTheEdits)
{
    Start();
    // A second connection, standing for the host, writes to the same project while the editor
    // holds its own connection.
    host::TProjectDatabase hostSide(ProjectPath);
    // A store of the host as large as a block of 10,000 records: each is more than the log
    // takes before it is folded back by itself.
    const std::string large(5 * 1024 * 1024, 'r');
    std::uintmax_t largest = 0;
    // 40 cycles of 5 MiB each write 200 MiB in all, far above the 16 MiB bound, so a log that was
    // never folded back would fail the bound.
    for (int cycle = 0; cycle < 40; ++cycle) {
        ASSERT_TRUE(host::WriteDeviceBlob(hostSide.Sql(), 2, large));
        Answers answers;
        Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
        ASSERT_EQ(answers.Result, 1) << "cycle " << cycle;
        // ABeenden ends the edit; the window hides only after Pump has delivered the end's answer.
        Dm->ABeenden->trigger();
        // The window goes once the end has answered.
        Pump();
        ASSERT_FALSE(Main->isVisible()) << "cycle " << cycle;
        largest = std::max(largest, LogSize());
    }
    // The bound applies to the largest size seen after any cycle, not only to the size after the
    // last one.
    EXPECT_LT(largest, 16u * 1024 * 1024);
    // Each end of edit has the log folded back and started again from nothing, on the fold's own
    // thread once the editor is idle.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            // Pumped on every poll, so the editor becomes idle and the fold can run.
            Pump();
            return LogSize() == 0;
        },
        10000))
        << "the log was not folded back after the last end; largest " << largest << ", now " << LogSize();
}

using testsupport::SmallDisk;

// The reason given for skipping tests that need a small file system mounted.
constexpr const char* NoMount = "no file system of its own can be mounted here (needs root); the texts of the "
                                "causes are checked by RefusalTexts";

bool HasBox(const testsupport::ScriptedUi& ui, const std::string& text)
{
    // True when any box shown by the scripted UI has exactly this text.
    for (const auto& box : ui.boxes())
        if (box.text == text)
            return true;
    return false;
}

std::string Boxes(const testsupport::ScriptedUi& ui)
{
    std::string all;
    // All box texts, each in brackets, for the failure messages.
    for (const auto& box : ui.boxes())
        all += "[" + box.text + "] ";
    return all;
}

TEST_F(OneEditorInProcess, AFullDiskIsNamedInTheBoxOfTheFailedStore)
{
    // SmallDisk mounts a small file system on the folder; where that cannot be done, the test is
    // skipped.
    const SmallDisk disk(Folder + "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << NoMount;
    const std::string project = Folder + "disk/demo.ets";
    // The project is copied onto the small disk, and the fixture is pointed at the copy before
    // Start opens it.
    fs::copy_file(ProjectPath, project);
    ProjectPath = project;
    Start();
    Answers answers;
    Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
    ASSERT_EQ(answers.Result, 1);
    const std::string before = Block(1);
    // The disk is filled only after the edit opened, so only the store at the end of the edit
    // fails.
    disk.Fill();
    Dm->ABeenden->trigger();

    // The expected box is Text9096, a blank line, then the cause naming the full disk's folder.
    const std::string cause = "Der Datentr\xE4ger ist voll: im Ordner " + Folder
                              + "disk ist kein Platz mehr. Bitte Platz schaffen und erneut speichern.";
    EXPECT_TRUE(HasBox(Ui, Spredit::Text9096 + "\n\n" + cause)) << Boxes(Ui);
    Main.reset();
    EXPECT_EQ(Block(1), before);
}

TEST_F(OneEditorInProcess, ALockOfAnotherWriterIsNamedWithTheTimeWaited)
{
    Start();
    Answers answers;
    Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
    ASSERT_EQ(answers.Result, 1);
    const std::string before = Block(1);
    {
        // For the whole end of the edit, another connection holds an immediate transaction with a
        // pending write, so the editor's store finds the project locked; the rollback then
        // discards that write.
        host::TProjectDatabase other(ProjectPath);
        other.Sql().Execute("BEGIN IMMEDIATE");
        other.Sql().Execute("UPDATE project SET name = name");
        Dm->ABeenden->trigger();
        other.Sql().Execute("ROLLBACK");
    }
    // The seconds waited: at least the link's busy time-out, more on a loaded machine.
    const std::string prefix = Spredit::Text9096
                               + "\n\nDas Projekt ist von einem anderen Programm zum Schreiben "
                                 "gesperrt; nach ";
    const std::string suffix = " s Warten wurde aufgegeben.";
    bool named = false;
    for (const auto& box : Ui.boxes()) {
        // Only boxes that start with prefix and end with suffix count. stoi reads the seconds that
        // stand between the two, for example 5 from prefix + "5" + suffix.
        if (box.text.rfind(prefix, 0) != 0 || box.text.size() < prefix.size() + suffix.size()
            || box.text.compare(box.text.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const int seconds = std::stoi(box.text.substr(prefix.size()));
        // BusyTimeoutMs / 1000 is in whole seconds, rounded down by integer division.
        EXPECT_GE(seconds, host::TProjectDatabase::BusyTimeoutMs / 1000);
        named = true;
    }
    EXPECT_TRUE(named) << Boxes(Ui);
    EXPECT_EQ(Block(1), before);
}

// Whether this process holds a lock on the byte of the file, as the system's lock table says.
bool HoldsOwnLock(const std::string& file, long byte)
{
    // The inode identifies the file in /proc/locks, whose id field ends in :inode, as in
    // fd:02:131090.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return false;
    const std::string inode = ":" + std::to_string(status.st_ino);
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, id, first, last;
        // Each field is read in turn. A waiter's line has an extra -> field, so its kind reads as
        // -> and fails the POSIX check.
        words >> number >> kind >> mode >> access >> pid >> id >> first >> last;
        // Only POSIX locks held by this very process on this inode count.
        if (!words || kind != "POSIX" || pid != std::to_string(::getpid()) || id.size() < inode.size()
            || id.compare(id.size() - inode.size(), inode.size(), inode) != 0)
            continue;
        // The byte must lie between first and last, and a last of EOF means the range runs to the
        // end of the file.
        if (std::stol(first) <= byte && (last == "EOF" || byte <= std::stol(last)))
            return true;
    }
    return false;
}

// SQLite's byte of the shared-memory file that every connection of a process holds read-locked.
constexpr long ConnectionLockByte = 128;

TEST_F(OneEditorInProcess, ALockOfAnotherProcessIsNamedAndTheEditorKeepsItsOwnLocks)
{
    Start();
    Answers answers;
    Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
    ASSERT_EQ(answers.Result, 1);
    const std::string before = Block(1);
    const std::string shm = ProjectPath + "-shm";
    // Checked once before, so the check after the failed store shows the lock survived the naming
    // of the holder.
    ASSERT_TRUE(HoldsOwnLock(shm, ConnectionLockByte)) << "the editor's connection holds the shared memory";

    QProcess holder;
    // The helper takes the project's write lock and prints held once it has it.
    holder.start(QStringLiteral(WRITE_LOCK_HOLDER_PATH), {QString::fromStdString(ProjectPath)});
    const qint64 holderPid = holder.processId();
    std::string said;
    // Reads the helper's output in 50 ms steps until held appears.
    ASSERT_TRUE(WaitFor([&] {
        holder.waitForReadyRead(50);
        said += holder.readAllStandardOutput().toStdString();
        return said.find("held") != std::string::npos;
    })) << "the other process did not take the project's write lock: "
        << said << holder.readAllStandardError().toStdString();
    Dm->ABeenden->trigger();
    // Checked while the helper still holds its lock, right after the store failed.
    const bool ownLocksKept = HoldsOwnLock(shm, ConnectionLockByte);
    // Closing its input lets the helper release the lock and end.
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(10000));

    EXPECT_TRUE(ownLocksKept) << "naming the holder dropped the editor's own locks on " << shm;
    // The box must name the helper's program and its pid.
    const std::string named = "Das Projekt ist von dem Programm write_lock_hold (Prozess " + std::to_string(holderPid)
                              + ") zum Schreiben gesperrt; nach ";
    bool found = false;
    for (const auto& box : Ui.boxes())
        found = found || box.text.find(named) != std::string::npos;
    EXPECT_TRUE(found) << Boxes(Ui);
    EXPECT_EQ(Block(1), before);
}

// Lines of the system's lock table: the write lock on the byte of the file names its process.
struct LockLine {
    const char* name;
    std::string line;
    std::optional<long> holder;
};

class LockTableLines : public ::testing::TestWithParam<LockLine> {};

TEST_P(LockTableLines, NameTheWriteLockHolder)
{
    // The line is read for device fd:02, given as makedev(0xfd, 0x02), inode 131090 and byte 120.
    // Only a granted POSIX write lock on that byte of that file yields its pid.
    EXPECT_EQ(host::TProjectDatabase::WriteLockHolder(GetParam().line, makedev(0xfd, 0x02), 131090, 120),
              GetParam().holder);
}

// An exact write lock and a range from 100 to EOF name their holder. A read lock, byte 128,
// another inode, another device, a waiter, an open-file lock with pid -1 and a short line all name
// none.
INSTANTIATE_TEST_SUITE_P(
    Lines, LockTableLines,
    ::testing::Values(LockLine{"WriteLock", "1: POSIX  ADVISORY  WRITE 4711 fd:02:131090 120 120", 4711},
                      LockLine{"RangeToTheEnd", "2: POSIX  ADVISORY  WRITE 4712 fd:02:131090 100 EOF", 4712},
                      LockLine{"ReadLock", "3: POSIX  ADVISORY  READ 4713 fd:02:131090 120 120", std::nullopt},
                      LockLine{"OtherByte", "4: POSIX  ADVISORY  WRITE 4714 fd:02:131090 128 128", std::nullopt},
                      LockLine{"OtherFile", "5: POSIX  ADVISORY  WRITE 4715 fd:02:131091 120 120", std::nullopt},
                      LockLine{"OtherDevice", "6: POSIX  ADVISORY  WRITE 4716 fd:03:131090 120 120", std::nullopt},
                      LockLine{"Waiter", "7: -> POSIX  ADVISORY  WRITE 4717 fd:02:131090 120 120", std::nullopt},
                      LockLine{"OpenFileLock", "8: OFDLCK ADVISORY  WRITE -1 fd:02:131090 120 120", std::nullopt},
                      LockLine{"Garbled", "9: POSIX ADVISORY WRITE x fd:02:131090 120", std::nullopt}),
    [](const ::testing::TestParamInfo<LockLine>& info) { return std::string(info.param.name); });

TEST_F(OneEditorInProcess, AReadOnlyHomeIsNamedAndRecoveryIsSaidToBeOff)
{
    // The small disk is mounted on the home folder itself, and that folder is given to ScopedHome
    // before Start.
    const std::string home = Folder + "home";
    const SmallDisk disk(home);
    if (!disk.Mounted())
        GTEST_SKIP() << NoMount;
    const frametest::ScopedHome readOnlyHome(home + "/");
    Start();
    // Made read-only after Start, so opening the device meets a home that cannot be written.
    ASSERT_TRUE(disk.MakeReadOnly());
    const std::string before = Block(1);
    Answers answers;
    Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
    ASSERT_EQ(answers.Result, 1);
    const std::string recoveryOff =
        "Die Wiederherstellung nach einem Absturz ist ausgeschaltet, bis der Ordner beschreibbar ist.";
    EXPECT_TRUE(HasBox(Ui, "Der Ordner " + home
                               + " ist schreibgesch\xFCtzt: die Einstellungen k\xF6nnen nicht "
                                 "gespeichert werden. "
                               + recoveryOff))
        << Boxes(Ui);

    // The autosave fails as well; its box names the backup file and its folder, and again says
    // that recovery is off.
    const std::string backup = Main->AktDevInst->AutoSaveFile;
    Dm->AAutoSave->trigger();
    const std::string folder = fs::path(backup).parent_path().string();
    EXPECT_TRUE(HasBox(Ui, Spredit::Text9130 + "\n" + backup + "\n\nDer Ordner " + folder
                               + " ist schreibgesch\xFCtzt: die Sicherungskopie kann nicht geschrieben werden. "
                               + recoveryOff))
        << Boxes(Ui);
    EXPECT_EQ(Block(1), before);
}

// The refusals' texts, each with what stands in the way.
struct RefusalText {
    const char* name;
    host::TSqlCause cause;
    std::optional<host::TWriteObstacle> obstacle;
    std::string text;
};

class RefusalTexts : public ::testing::TestWithParam<RefusalText> {};

TEST_P(RefusalTexts, NameTheirCause)
{
    const RefusalText& c = GetParam();
    // The waited time is in ms: 7200 gives "7 s" in the Locked row, whole seconds rounded down.
    // The path /p/demo.ets gives the folder /p named in the texts.
    EXPECT_EQ(hostlink::WriteFailureText(c.cause, 7200, "/p/demo.ets", c.obstacle), c.text);
}

using Kind = host::TWriteObstacle::TKind;

// A read-only cause is worded by its obstacle: a side file names its owner and the user who cannot
// write it, while a folder or file is only called write-protected. Other yields an empty text.
INSTANTIATE_TEST_SUITE_P(
    Causes, RefusalTexts,
    ::testing::Values(
        RefusalText{"DiskFull", host::TSqlCause::DiskFull, std::nullopt,
                    "Der Datentr\xE4ger ist voll: im Ordner /p ist kein Platz mehr. Bitte Platz schaffen und erneut "
                    "speichern."},
        RefusalText{"Locked", host::TSqlCause::Locked, std::nullopt,
                    "Das Projekt ist von einem anderen Programm zum Schreiben gesperrt; nach 7 s Warten wurde "
                    "aufgegeben."},
        RefusalText{"ForeignSideFile", host::TSqlCause::ReadOnly,
                    host::TWriteObstacle{Kind::SideFile, "/p/demo.ets-shm", "anna (uid 1001)", "otto (uid 1002)"},
                    "Die Datei /p/demo.ets-shm geh\xF6rt dem Benutzer anna (uid 1001) und kann vom Benutzer otto (uid "
                    "1002) nicht beschrieben werden (ein Programm dieses Benutzers hat sie hinterlassen). Das Projekt "
                    "kann nur gelesen werden."},
        RefusalText{"ReadOnlyFolder", host::TSqlCause::ReadOnly,
                    host::TWriteObstacle{Kind::Folder, "/p", "anna (uid 1001)", "otto (uid 1002)"},
                    "Der Ordner /p ist schreibgesch\xFCtzt. Das Projekt kann nur gelesen werden."},
        RefusalText{"ReadOnlyFile", host::TSqlCause::ReadOnly,
                    host::TWriteObstacle{Kind::File, "/p/demo.ets", "anna (uid 1001)", "otto (uid 1002)"},
                    "Die Datei /p/demo.ets ist schreibgesch\xFCtzt. Das Projekt kann nur gelesen werden."},
        RefusalText{"Other", host::TSqlCause::Other, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<RefusalText>& info) { return std::string(info.param.name); });

TEST(RefusalCauses, AreToldApartByTheirCodes)
{
    // A full disk is recognised both from SQLITE_FULL and from a write I/O error whose errno is
    // ENOSPC.
    EXPECT_EQ(host::CauseOf(SQLITE_FULL, 0), host::TSqlCause::DiskFull);
    EXPECT_EQ(host::CauseOf(SQLITE_IOERR_WRITE, ENOSPC), host::TSqlCause::DiskFull);
    EXPECT_EQ(host::CauseOf(SQLITE_BUSY, 0), host::TSqlCause::Locked);
    EXPECT_EQ(host::CauseOf(SQLITE_READONLY, 0), host::TSqlCause::ReadOnly);
    EXPECT_EQ(host::CauseOf(SQLITE_CORRUPT, 0), host::TSqlCause::Other);
    // PlainCause gives the English text used in etshost's error output; a wait of 5000 ms is told
    // as 5 s.
    EXPECT_EQ(host::PlainCause(SQLITE_FULL, 0, 5000), "the disk is full");
    EXPECT_EQ(host::PlainCause(SQLITE_BUSY, 0, 5000), "the project is locked by another writer; waited 5 s for it");
}

TEST_F(OneEditorHosts, AFullDiskIsNamedPlainly)
{
    const SmallDisk disk(Folder + "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << NoMount;
    const std::string project = Folder + "disk/demo.ets";
    fs::copy_file(Project, project);
    // The file is read as bytes before and after, and the failed event must leave it unchanged.
    const std::string before = platform::ReadWholeFile(project);
    disk.Fill();
    // CreateDevice needs a write, which the full disk refuses; etshost must exit nonzero and say
    // so in plain words.
    const HostRun run = Etshost({"event", "--db", project, "--editor", ALIGNED_EDITOR_PATH, "CreateDevice", "kind=-2"});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("the disk is full"), std::string::npos) << run.Err;
    EXPECT_EQ(platform::ReadWholeFile(project), before);
}

// Another user's side files beside the project: etshost, run as the project's owner, names them.
TEST_F(OneEditorHosts, ForeignSideFilesAreNamedWithTheirOwner)
{
    // Skipped where the programs cannot be run as another user; why holds the reason.
    if (const auto why = testsupport::WhyNotAsAnotherUser({ETSHOST_PATH, ALIGNED_EDITOR_PATH}))
        GTEST_SKIP() << *why;
    // uid and gid 65534 become the owner of the folder and of the project.
    constexpr uid_t Owner = 65534;
    for (const std::string& path : {Folder, Project})
        ASSERT_EQ(::chown(path.c_str(), Owner, Owner), 0) << path;
    // The folder is writable by its owner, so only the side files, which belong to root, stand in
    // the way.
    ASSERT_EQ(::chmod(Folder.c_str(), 0755), 0);
    // What a reader of root's left behind, readable by everyone, writable by root alone.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::ofstream side(Project + suffix);
        ASSERT_TRUE(side.is_open()) << Project << suffix;
        // Mode 0644: readable by everyone, writable only by the user who created the files.
        fs::permissions(Project + suffix, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                              | fs::perms::others_read);
    }
    // Read as bytes: a connection of root's would hand the side files to the project's owner.
    const std::string before = platform::ReadWholeFile(Project);
    QProcessEnvironment environment = Environment();
    // setpriv runs etshost with uid and gid 65534 and no extra groups.
    const HostRun run = testsupport::RunProgram(
        QStringLiteral("/usr/bin/setpriv"),
        testsupport::Arguments({"--reuid=65534", "--regid=65534", "--clear-groups", ETSHOST_PATH, "event", "--db",
                                Project, "--editor", ALIGNED_EDITOR_PATH, "CreateDevice", "kind=-2"}),
        environment, 120000);
    EXPECT_NE(run.ExitCode, 0);
    // The error must name the -wal file, its owner root (uid 0), and the user who cannot write it.
    EXPECT_NE(run.Err.find("the side file " + Project
                           + "-wal belongs to user root (uid 0) and cannot be written by "
                             "user "),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(platform::ReadWholeFile(Project), before);
}

} // namespace
} // namespace hosttest
