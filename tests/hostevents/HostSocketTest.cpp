/*
 * Runs the etshost program as a separate process on a freshly initialised demo project in a
 * temporary folder, with the editor as its second process and Qt's offscreen platform, so no
 * display is needed. The fixture's constructor creates the program folder, has etshost itself
 * initialise the database, then writes device 1's block directly, so every test starts with a
 * stored block to edit. Script writes the session lines to a file and passes them to etshost's run
 * command. Once etshost has exited, Block and EditorsLeft check the database and the still-running
 * editors.
 */
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "platform/FileIo.h"
#include "tests/hostevents/HostEventFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// etshost and the editor as two processes, off screen, on a temporary demo project.
namespace hosttest {
namespace {

namespace fs = std::filesystem;

using HostRun = testsupport::TProgramRun;

class HostSocket : public ::testing::Test {
protected:
    // Members are initialised in declaration order, and Dir is declared first, so Folder, Project
    // and Home can all be built from its path. Folder ends in a slash, so file names are simply
    // appended to it.
    HostSocket() : Folder(Dir.path().string() + "/"), Project(Folder + "demo.ets"), Home(Folder + "home/")
    {
        fs::create_directories(Home);
        // Init runs through etshost before the database is opened below. A failed init is
        // reported, but the fixture is still built.
        EXPECT_EQ(Etshost({"init", "--db", Project}).ExitCode, 0);
        host::TProjectDatabase project(Project);
        // The project connection closes when the constructor ends, before any test starts etshost
        // on the same file.
        host::WriteDeviceBlob(project.Sql(), 1, DemoBlock());
    }

    HostRun Etshost(const QStringList& args) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Every etshost run gets PANELCONF_HOME set to this test's own home folder, which is how
        // EditorsLeft tells this test's editors from any others.
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(Home));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), args, environment, 120000);
    }
    HostRun Etshost(std::initializer_list<std::string> args) const { return Etshost(testsupport::Arguments(args)); }
    HostRun Script(const std::string& lines) const
    {
        const std::string file = Folder + "session.txt";
        // The temporary stream is flushed and closed at the end of this statement, so the script
        // is complete before etshost reads it. Each call overwrites the same session.txt.
        std::ofstream(file) << lines;
        return Etshost({"run", "--db", Project, "--editor", ALIGNED_EDITOR_PATH, "--script", file});
    }
    std::string Block() const
    {
        host::TProjectDatabase project(Project);
        // A dash stands for no stored block, so a missing block can be told apart from an empty
        // one.
        return host::ReadDeviceBlob(project.Sql(), 1).value_or("-");
    }
    // Editors still running on this test's program folder.
    int EditorsLeft() const { return testsupport::EditorsRunningWithHome(Home); }

    testsupport::TempDir Dir;
    std::string Folder;
    std::string Project;
    std::string Home;
};

TEST_F(HostSocket, EditGrabAndEndKeepTheBlock)
{
    // The old picture is removed first, so the is_regular_file check can only pass if this run's
    // ui grab wrote it.
    const std::string picture = std::string(HOST_SCREENSHOT_DIR) + "/editing.png";
    QFile::remove(QString::fromStdString(picture));
    // Open device 1 and expect result=1 returnNow=0, save a screenshot, trigger the editor's
    // ABeenden action, and expect the host to report the block as kept.
    const HostRun run = Script("event EditParameters device=1 -> result=1 returnNow=0\n"
                               "ui grab "
                               + picture
                               + "\n"
                                 "ui trigger ABeenden\n"
                                 "expect return kept=1\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("return kept=1"), std::string::npos) << run.Out;
    EXPECT_TRUE(fs::is_regular_file(picture));
    // The two checks together show that a block is still stored after the edit ended and that it
    // is not empty.
    EXPECT_NE(Block(), "-");
    EXPECT_FALSE(Block().empty());
    EXPECT_EQ(EditorsLeft(), 0);
}

// Killed after its backup was saved: the backup is newer than the stored block.
TEST_F(HostSocket, AnEditorKilledMidEditIsAskedToRestoreNextTime)
{
    // AAutoSave writes the backup before kill ends the editor. Reopening the device then finds a
    // backup newer than the stored block, and the editor shows the box that the last line expects.
    const HostRun run = Script("event EditParameters device=1 -> result=1 returnNow=0\n"
                               "ui trigger AAutoSave\n"
                               "kill\n"
                               "event EditParameters device=1 -> result=1 returnNow=0\n"
                               "expect box Das Programm wurde nicht ordentlich geschlossen.\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(EditorsLeft(), 0);
}

TEST_F(HostSocket, AMismatchNamesItsLineAndFails)
{
    const HostRun run = Script("event CreateDevice kind=-2 -> result=0 returnNow=1\n");
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("line 1"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("result=1 returnNow=1"), std::string::npos) << run.Err;
    EXPECT_EQ(EditorsLeft(), 0);
}

TEST_F(HostSocket, EventAndEditLeaveNoEditorRunning)
{
    // A single event runs without a script, and its editor must already be gone when etshost
    // returns.
    const HostRun event =
        Etshost({"event", "--db", Project, "--editor", ALIGNED_EDITOR_PATH, "CreateDevice", "kind=-2"});
    EXPECT_EQ(event.ExitCode, 0) << event.Err;
    EXPECT_NE(event.Out.find("CreateDevice -> result=1 returnNow=1"), std::string::npos) << event.Out;
    EXPECT_EQ(EditorsLeft(), 0);
    // Editing 1.1.2 fails with "did not open". Even on that failing path, no editor may be left
    // running.
    const HostRun edit = Etshost({"edit", "--db", Project, "--editor", ALIGNED_EDITOR_PATH, "1.1.2"});
    EXPECT_NE(edit.ExitCode, 0);
    EXPECT_NE(edit.Out.find("did not open"), std::string::npos) << edit.Out;
    EXPECT_EQ(EditorsLeft(), 0);
}

} // namespace
} // namespace hosttest
