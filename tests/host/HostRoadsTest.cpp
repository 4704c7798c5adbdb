// The host's roads that fail leave nothing behind and say so, a clean-up that fails is reported,
// and the host never waits for an editor that cannot answer: etshost as built, with the editor
// it starts (the program, or one that says hello and answers nothing).

#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A demo project in a folder of the name, and the editor's data folder beside it.
class HostRoads : public ::testing::Test {
protected:
    explicit HostRoads(const std::string& folderName = "project")
        : folder_(dir_.path().string() + "/" + folderName + "/"), project_(folder_ + "demo.ets")
    {
        fs::create_directories(folder_);
        const testsupport::TProgramRun init = Etshost({"init", "--db", project_});
        EXPECT_EQ(init.ExitCode, 0) << init.Err;
    }

    testsupport::TProgramRun Etshost(const std::vector<std::string>& args, const std::string& home = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PANELCONF_HOME"),
                           QString::fromStdString(home.empty() ? dir_.path().string() + "/home/" : home));
        testsupport::TProgramRun run =
            testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args), environment, 120000);
        EXPECT_FALSE(run.Crashed);
        return run;
    }
    // The event raised on the editor; one that answers nothing is waited for 1 s.
    testsupport::TProgramRun Event(const std::string& editor, const std::vector<std::string>& words) const
    {
        const bool silent = editor == SILENT_EDITOR_PATH;
        std::vector<std::string> args{"event", "--db", project_, "--editor", editor, "--timeout", silent ? "1" : "60"};
        args.insert(args.end(), words.begin(), words.end());
        return Etshost(args);
    }
    void Execute(const std::string& sql) const
    {
        host::TProjectDatabase project(project_);
        project.Sql().Execute(sql);
    }
    int Devices() const
    {
        host::TProjectDatabase project(project_, host::TProjectDatabase::TAccess::ReadOnly);
        host::TSqlStatement count(project.Sql(), "SELECT COUNT(*) FROM device");
        return count.Step() ? count.Int(0) : -1;
    }
    // A file to import, under the old id 7, as an export leaves one.
    std::string ImportFile() const
    {
        const std::string file = dir_.path().string() + "/7.bup";
        std::ofstream(file) << "not read by an editor that answers nothing\n";
        return file;
    }

    testsupport::TempDir dir_;
    std::string folder_;
    std::string project_;
};

constexpr const char* NoDelete = "CREATE TRIGGER keep_devices BEFORE DELETE ON device "
                                 "BEGIN SELECT RAISE(ABORT, 'devices are kept'); END";
constexpr const char* NoDeviceId = "CREATE TRIGGER no_device_id BEFORE UPDATE ON device_parameter WHEN "
                                   "NEW.parameter_id IN (SELECT id FROM parameter WHERE name = 'DeviceId') "
                                   "AND NEW.value <> OLD.value BEGIN SELECT RAISE(ABORT, 'locked'); END";

TEST_F(HostRoads, AnImportTheEditorDoesNotAnswerEndsItAndLeavesNoDevice)
{
    const int before = Devices();
    QElapsedTimer clock;
    clock.start();
    const testsupport::TProgramRun run = Event(SILENT_EDITOR_PATH, {"ImportDevice", "file=" + ImportFile()});
    EXPECT_LT(clock.elapsed(), 20000) << "the time-out of 1 s ends the wait";
    EXPECT_NE(run.ExitCode, 0);
    // On a loaded machine the 1 s may already pass before the hello.
    const bool helloCame = run.Err.find("waited 1 s for the reply to ImportDevice") != std::string::npos;
    EXPECT_TRUE(helloCame || run.Err.find("for the editor's hello") != std::string::npos
                || run.Err.find("did not connect") != std::string::npos)
        << run.Err;
    if (helloCame) {
        EXPECT_NE(run.Err.find("the editor is ended"), std::string::npos) << run.Err;
    }
    EXPECT_NE(run.Err.find("removed device " + std::to_string(before + 1)), std::string::npos) << run.Err;
    EXPECT_EQ(Devices(), before);
}

TEST_F(HostRoads, AnImportWhoseDeviceCannotBeRemovedSaysSoAndFails)
{
    Execute(NoDelete);
    const int before = Devices();
    const testsupport::TProgramRun run = Event(SILENT_EDITOR_PATH, {"ImportDevice", "file=" + ImportFile()});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("device " + std::to_string(before + 1)
                           + ", which the host made for ImportDevice, could "
                             "not be removed: "),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("it stays in the project"), std::string::npos) << run.Err;
    EXPECT_EQ(Devices(), before + 1) << "the message tells the truth";
}

TEST_F(HostRoads, ACreateTheEditorAnswersNoToLeavesNoDeviceAndSaysSo)
{
    Execute(NoDeviceId);
    const int before = Devices();
    const testsupport::TProgramRun run = Event(ALIGNED_EDITOR_PATH, {"CreateDevice", "kind=0"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("CreateDevice -> result=0 returnNow=1"), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find("CreateDevice: removed device " + std::to_string(before + 1)), std::string::npos) << run.Err;
    EXPECT_EQ(Devices(), before);
}

TEST_F(HostRoads, ACreateWhoseCleanUpFailsIsNoSuccess)
{
    Execute(NoDeviceId);
    Execute(NoDelete);
    const int before = Devices();
    const testsupport::TProgramRun run = Event(ALIGNED_EDITOR_PATH, {"CreateDevice", "kind=0"});
    EXPECT_NE(run.ExitCode, 0) << run.Out;
    EXPECT_NE(run.Err.find("could not be removed"), std::string::npos) << run.Err;
    EXPECT_EQ(Devices(), before + 1);
}

TEST_F(HostRoads, AProgramFolderOutsideTheCodePageIsRefusedToTheHostAtOnce)
{
    const std::string home = dir_.path().string() + "/home \xCE\xA9\xE4\xB8\xAD/";
    fs::create_directories(home);
    const int before = Devices();
    QElapsedTimer clock;
    clock.start();
    const testsupport::TProgramRun run = Etshost(
        {"event", "--db", project_, "--editor", ALIGNED_EDITOR_PATH, "--timeout", "60", "CreateDevice", "kind=0"},
        home);
    EXPECT_LT(clock.elapsed(), 15000) << "no wait for the time-out of 60 s";
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("etshost: the editor refused to start: Der Dateiname enth"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("panelconf: Der Dateiname enth"), std::string::npos) << "the editor's own stderr";
    EXPECT_EQ(Devices(), before);
}

// The project in a folder whose name Windows-1252 cannot hold.
class HostRoadsUnicodeFolder : public HostRoads {
protected:
    HostRoadsUnicodeFolder() : HostRoads("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82 \xCE\xA9")
    {
        EXPECT_EQ(testsupport::LayOutProgramHome(LAY_OUT_HOME, PROGRAM_BUILD_DIR, dir_.path().string() + "/home/"), "");
    }
};

TEST_F(HostRoadsUnicodeFolder, TheDeviceOpensAndIsStored)
{
    const std::string script = dir_.path().string() + "/session.txt";
    std::ofstream(script) << "event EditParameters device=1 -> result=1 returnNow=0\n"
                             "ui trigger ABeenden\n"
                             "expect return kept=1\n"
                             "event ExportDevice device=1 -> result=1 returnNow=1 files=1\n"
                             "event Stop\n";
    const testsupport::TProgramRun run =
        Etshost({"run", "--db", project_, "--editor", ALIGNED_EDITOR_PATH, "--timeout", "20", "--script", script});
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_TRUE(fs::exists(folder_ + "Export/1.links")) << "the host's part of the export is written there too";
}

} // namespace
