/*
 * Builds the fixture's world: a demo project in a temporary folder and a main window over it. The
 * constructor creates the project with a product template for each program, plus device 1's stored
 * block taken from the stored-data fixture file. Start then makes the data module once and a fresh
 * main window, wired to the recording windows, the counting device models and a recording host
 * link. Sql, Block and HostVersion open the project anew on each call.
 */
#include "tests/hostevents/HostEventFixture.h"

#include "projectdb/DemoProject.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProductTemplate.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "platform/FileIo.h"
#include "platform/TraceLog.h"
#include "tests/support/BlockLines.h"

#include <QApplication>

#include <sstream>

namespace hosttest {

std::string DemoBlock(std::int32_t device)
{
    // The written block of the stored-data tests without its communication object, which the
    // demo project does not know; it names the device, as every block its device writes does.
    std::istringstream whole(platform::ReadWholeFile(std::string(PANELCONF_FIXTURES) + "storeddata/WrittenBlock.txt"));
    std::string block;
    // rfind at position 0 is a prefix test: lines starting with 6,"Objekt are dropped, and each
    // kept line gets back the newline that getline strips.
    for (std::string line; std::getline(whole, line);)
        if (line.rfind("6,\"Objekt", 0) != 0)
            block += line + "\n";
    return testsupport::OfDevice(block, device);
}

namespace {

std::string MakeProject(const std::string& folder)
{
    const std::string path = folder + "demo.ets";
    host::TProjectDatabase::CreateFile(path, [&](host::TSqlDatabase& db) {
        host::FillDemoProject(db, folder);
        host::TSqlStatement programs(db, "SELECT id FROM program");
        std::vector<std::int64_t> ids;
        // The program ids are gathered first, so the template writes do not run while the SELECT
        // is still stepping.
        while (programs.Step())
            ids.push_back(programs.Int64(0));
        for (const std::int64_t program : ids)
            host::FillProductTemplate(db, program);
    });
    host::TProjectDatabase project(path);
    // The block is written after CreateFile has returned, through a new connection to the finished
    // file.
    host::WriteDeviceBlob(project.Sql(), 1, DemoBlock());
    return path;
}

} // namespace

// Dir, Folder, ProjectPath and Home are declared in this order, and each initializer relies on the
// one before it. The trace log is closed here and in the destructor so that one test's log cannot
// read as on in the next.
HostEventFixture::HostEventFixture() : Folder(Dir.path().string() + "/"), ProjectPath(MakeProject(Folder)), Home(Folder)
{
    platform::CloseLogFkt();
}

HostEventFixture::~HostEventFixture()
{
    // Main is destroyed before Dm, the reverse of the order Start makes them in.
    Main.reset();
    Dm.reset();
    FormVerw = nullptr;
    platform::CloseLogFkt();
}

void HostEventFixture::Start()
{
    // Dm survives repeated Start calls; only the main window is remade each time.
    if (!Dm)
        Dm = std::make_unique<TDM>(nullptr);
    TFormMainFactories factories;
    factories.Windows = &Windows;
    factories.DeviceModels = &Models;
    factories.Imagebuild = Imagebuild;
    factories.Devicelink = Devicelink;
    // Every host link the main window asks for is a RecordingLink on the project; ownership goes
    // to the caller, and Link only points at the latest one.
    factories.HostLink = [this](const std::string&) {
        auto link = std::make_unique<RecordingLink>(ProjectPath);
        Link = link.get();
        return link;
    };
    Main = std::make_unique<TFormMain>(nullptr, std::vector<std::string>{"panelconf", "244_ID"}, factories);
    QObject::connect(Main.get(), &TFormMain::Ended, [this] { Ended = true; });
    FormVerw = nullptr;
    Pump();
}

void HostEventFixture::Pump()
{
    // processEvents does not run deferred deletes, so each of the three rounds sends them
    // explicitly; repeating the round lets events posted while handling events run as well.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void HostEventFixture::HostVersion(std::uint32_t version, std::uint32_t build) const
{
    Sql("UPDATE host_info SET version = " + std::to_string(version) + ", build = " + std::to_string(build));
}

void HostEventFixture::Sql(const std::string& statement) const
{
    host::TProjectDatabase project(ProjectPath);
    project.Sql().Execute(statement);
}

std::string HostEventFixture::Block(std::int32_t id) const
{
    host::TProjectDatabase project(ProjectPath);
    const auto bytes = host::ReadDeviceBlob(project.Sql(), id);
    return bytes ? *bytes : std::string("-");
}

} // namespace hosttest
