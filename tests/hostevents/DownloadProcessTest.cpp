/*
 * Runs etshost as a separate process on the fixture's demo project. One test has etshost drive the
 * editor through a scripted download, reads back the image the simulated bus stored, and compares
 * it with an image compiled in this process from the same device. The other test checks the init,
 * bus and sim subcommands, their listings and their exit codes. The fixture puts the project's
 * devices on the simulated bus before any process runs, and each etshost run gets the fixture's
 * editor home and the offscreen platform.
 */
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SimulatedBus.h"
#include "outside/devicelink/TalvoZielsystem.h"
#include "platform/FileIo.h"
#include "tests/hostevents/HostEventFixture.h"

#include <QProcess>

#include <filesystem>
#include <fstream>

// etshost and the editor as two processes, off screen, on the fixture's demo project.
namespace hosttest {
namespace {

namespace fs = std::filesystem;

class DownloadProcess : public HostEventFixture {
protected:
    // The editor's home lies inside the test folder.
    DownloadProcess() : EditorHome(Folder + "home/")
    {
        fs::create_directories(EditorHome);
        // The database object lives only inside this constructor, so the project is closed again
        // before any etshost run opens it.
        host::TProjectDatabase project(ProjectPath);
        host::TSimulatedBus(project.Sql()).PutProjectDevices();
    }

    // etshost's exit code, with its output and errors after it.
    std::pair<int, std::string> Etshost(const QStringList& args) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(EditorHome));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ETSHOST_PATH), args);
        // The wait is capped at 120 s; standard output and errors are then joined into one string
        // for assertion messages.
        process.waitForFinished(120000);
        return {process.exitCode(), (process.readAllStandardOutput() + process.readAllStandardError()).toStdString()};
    }

    std::string EditorHome;
};

TEST_F(DownloadProcess, TheAnswerArrivesBeforeTheEditorEndsAndTheBusHoldsTheCompiledImage)
{
    const std::string script = Folder + "download.txt";
    // The script raises a mode-2 download of device 1 at an unchanged address, expects result 1
    // with returnNow 1, and then expects the editor to exit.
    std::ofstream(script)
        << "event DoDownload2 device=1 newAddress=1.1.1 oldAddress=1.1.1 mode=2 -> result=1 returnNow=1\n"
           "expect exited\n";
    const auto [runExit, runOutput] = Etshost({"run", "--db", QString::fromStdString(ProjectPath), "--editor",
                                               ALIGNED_EDITOR_PATH, "--script", QString::fromStdString(script)});
    ASSERT_EQ(runExit, 0) << runOutput;

    const std::string image = Folder + "image.bin";
    // "bus ... --get" writes the image the bus holds for the address into the given file.
    const auto [busExit, busOutput] =
        Etshost({"bus", "--db", QString::fromStdString(ProjectPath), "1.1.1", "--get", QString::fromStdString(image)});
    ASSERT_EQ(busExit, 0) << busOutput;

    // The same device compiled here gives the same image.
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    TTalvoZielsystem target(Link, Main->AktDevInst->GetEtsDeviceParam());
    ASSERT_TRUE(Main->Compiler(&target));
    EXPECT_EQ(platform::ReadWholeFile(image), target.GetImage());
}

TEST_F(DownloadProcess, InitPutsTheDemoDevicesOnTheBusWhichSimAndBusShow)
{
    const QString project = QString::fromStdString(Folder + "fresh.ets");
    ASSERT_EQ(Etshost({"init", "--db", project}).first, 0);
    const auto [listExit, list] = Etshost({"bus", "--db", project});
    EXPECT_EQ(listExit, 0);
    // A freshly initialised project lists device 1 with an empty image and no programming or
    // download times.
    EXPECT_NE(list.find("1.1.1  device 1, image 0 bytes, address programmed never, downloaded never\n"),
              std::string::npos)
        << list;
    EXPECT_NE(list.find("1.1.3  device 3,"), std::string::npos) << list;
    // An address with no device and a --get onto the project file itself both give a nonzero exit.
    EXPECT_NE(Etshost({"bus", "--db", project, "1.1.9"}).first, 0);
    EXPECT_NE(Etshost({"bus", "--db", project, "1.1.1", "--get", project}).first, 0);

    const auto [simExit, sim] = Etshost({"sim", "--db", project, "Download=fail", "Auslesen=other-exception"});
    EXPECT_EQ(simExit, 0);
    // The outcomes are listed in a fixed order, not in argument order, and operations not named
    // are reported as ok.
    EXPECT_EQ(sim, "ProgPhysAddress=ok\nAuslesen=other-exception\nTalvoCompiler=ok\nDownload=fail\n");
    // Exit code 2 is given both for an unknown outcome and for an unknown operation.
    EXPECT_EQ(Etshost({"sim", "--db", project, "Download=maybe"}).first, 2);
    EXPECT_EQ(Etshost({"sim", "--db", project, "Upload=ok"}).first, 2);
}

} // namespace
} // namespace hosttest
