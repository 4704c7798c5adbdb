// The edit ends without the person: the host's stop, with a box open or not, and a host that
// dies. What the person typed, also into a cell editor still open, is kept in the device's
// backup; nothing goes into the project, the device stays among the unfinished ones and the next
// open offers the backup.

#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "platform/FileIo.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RecordLineFields.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char NightRow[] = "Absenken der Solltemperatur im Nacht-Betrieb (Heizen) (-128..0) * 0.1 K";
// The night set-back is the 21st field of the set points' line (handle, name, type, ...).
constexpr std::size_t NightField = 20;

// The night set-back in the set points' line of a block or backup; none without that line.
std::optional<int> NightSetBack(const std::string& block)
{
    // Handle, name, type, system, parent, next, then the integer fields.
    const auto fields = testsupport::RecordLineFields(block, "Sollwerte");
    if (!fields || fields->size() <= NightField)
        return std::nullopt;
    return std::stoi((*fields)[NightField]);
}

using testsupport::WaitFor;

// A demo project whose device 1 the editor made and stored once, and the editor's home; the
// program runs as scripts/run starts it.
class EndRoads : public ::testing::Test {
protected:
    EndRoads() : Folder(Dir.path().string() + "/"), Project(Folder + "demo.ets"), Home(Folder + "home/")
    {
        EXPECT_EQ(testsupport::LayOutProgramHome(LAY_OUT_HOME, PROGRAM_BUILD_DIR, Home), "");
        EXPECT_EQ(Etshost({"init", "--db", Project}).ExitCode, 0);
        const testsupport::TProgramRun made =
            Session("made.txt", "event EditParameters device=1 -> result=1 returnNow=0\n"
                                "ui trigger ABeenden\n"
                                "expect return kept=1\n"
                                "event Stop\n");
        EXPECT_EQ(made.ExitCode, 0) << made.Out << made.Err;
        Stored = Block();
        EXPECT_EQ(NightSetBack(Stored), -40) << "the stored night set-back";
        EXPECT_EQ(NotClosed(), "") << "no unfinished device before";
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(Home));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }
    testsupport::TProgramRun Etshost(const std::vector<std::string>& args) const
    {
        return testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args), Environment(),
                                       120000);
    }
    std::string Script(const std::string& name, const std::string& lines) const
    {
        std::string file = Folder + name;
        std::ofstream(file) << lines;
        return file;
    }
    std::vector<std::string> RunArgs(const std::string& script, const std::string& timeoutSeconds = "60") const
    {
        return {"run", "--db", Project, "--editor", EDITOR_PATH, "--timeout", timeoutSeconds, "--script", script};
    }
    testsupport::TProgramRun Session(const std::string& name, const std::string& lines) const
    {
        return Etshost(RunArgs(Script(name, lines)));
    }
    std::string Block() const
    {
        host::TProjectDatabase project(Project, host::TProjectDatabase::TAccess::ReadOnly);
        return host::ReadDeviceBlob(project.Sql(), 1).value_or("-");
    }
    // Device 1's backup in the editor's home; empty when there is none.
    std::string Backup() const
    {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(Home, error))
            if (entry.is_regular_file() && entry.path().filename() == "1.bus")
                return platform::ReadWholeFile(entry.path().string());
        return {};
    }
    // The value of NotClosed in the editor's settings file; empty without one.
    std::string NotClosed() const
    {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(Home, error)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".ini")
                continue;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.rfind("NotClosed=", 0) == 0)
                    return line.substr(std::string("NotClosed=").size());
            }
        }
        return {};
    }
    int EditorsLeft() const { return testsupport::EditorsRunningWithHome(Home); }

    // The edit is in the backup with the typed value, the project as before, the device
    // unfinished; the next open offers the backup.
    void ExpectEditKeptInBackup()
    {
        EXPECT_EQ(NightSetBack(Backup()), -30) << "the backup lacks the typed value";
        EXPECT_EQ(Block(), Stored) << "the stop stored into the project";
        EXPECT_NE(NotClosed(), "") << "the device left the unfinished ones";
        const testsupport::TProgramRun next =
            Session("next.txt", "event EditParameters device=1 -> result=1 returnNow=0\n"
                                "expect box Das Programm wurde nicht ordentlich geschlossen.\n");
        EXPECT_EQ(next.ExitCode, 0) << "the next open does not offer the backup\n" << next.Out << next.Err;
    }

    static std::string Typed()
    {
        return std::string("event EditParameters device=1 -> result=1 returnNow=0\n"
                           "ui click Sollwerte\n"
                           "ui click ")
               + NightRow + "\nui key Ctrl+A\nui type -30\n";
    }

    testsupport::TempDir Dir;
    std::string Folder;
    std::string Project;
    std::string Home;
    std::string Stored;
};

TEST_F(EndRoads, AStopMidEditKeepsTheOpenCellsValueInTheBackupOnly)
{
    const testsupport::TProgramRun run = Session("stop.txt", Typed() + "event Stop\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(EditorsLeft(), 0);
    ExpectEditKeptInBackup();
}

TEST_F(EndRoads, AStopWithABoxOpenEndsTheEditorWithinTheTimeOut)
{
    // The stop waits 20 s for the editor's end; the box is closed as cancelled.
    const testsupport::TProgramRun run = Etshost(RunArgs(Script("box.txt", Typed()
                                                                               + "ui click Gerät\n"
                                                                                 "ui click Vorlage-Importieren...\n"
                                                                                 "expect box Beim Import werden\n"
                                                                                 "event Stop\n"),
                                                         "20"));
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(EditorsLeft(), 0) << "the editor still runs after the stop";
    ExpectEditKeptInBackup();
}

TEST_F(EndRoads, AHostKilledWithACellOpenLeavesTheTypedValueInTheBackup)
{
    const std::string typed = Folder + "typed.png";
    QProcess host;
    host.setProcessEnvironment(Environment());
    host.start(QStringLiteral(ETSHOST_PATH),
               testsupport::Arguments(RunArgs(Script("killed.txt", Typed() + "ui grab " + typed
                                                                       + "\n"
                                                                         "expect file path="
                                                                       + Folder + "never matches=go\n"))));
    ASSERT_TRUE(host.waitForStarted(30000)) << "etshost did not start";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(typed); }, 90000))
        << "the session did not get to the typed value\n"
        << host.readAllStandardOutput().toStdString() << host.readAllStandardError().toStdString();
    EXPECT_EQ(EditorsLeft(), 1);
    host.kill();
    ASSERT_TRUE(host.waitForFinished(30000));
    EXPECT_TRUE(WaitFor([&] { return EditorsLeft() == 0; })) << "the editor still runs 60 s after its host was killed";
    ExpectEditKeptInBackup();
}

} // namespace
