/*
 * Builds each frame test's world: a program folder in the temporary folder, named by a Unicode
 * name or else the temporary folder itself, with the demo project made inside it and
 * PANELCONF_HOME pointed there. Paths exist in two forms: the program's own naming, used for what
 * the program is given, and platform::FileSystemNameOf for the disk. Start builds the data module
 * and main window over the recording factories, and AddDevice then puts a device model in place.
 * The destructor takes both down before the folder goes.
 */
#include "tests/app/FrameFixture.h"

#include "settings/MyRegistry.h"
#include "projectdb/DemoProject.h"
#include "projectdb/ProjectDatabase.h"
#include "outside/datacore/EibHandle.h"
#include "outside/sysfunc/SysfuncFactory.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/FileName.h"
#include "platform/IniFile.h"
#include "tests/support/DeviceProject.h"

#include <QApplication>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <list>

namespace frametest {

namespace {

// The host makes the project under its file-system name; the program knows it by its own.
std::string MakeProject(const std::string& folder)
{
    const std::string path = folder + "demo.ets";
    const std::string native = platform::FileSystemNameOf(folder);
    // The host writes the database at the file-system name and stores that name in the project,
    // while the program opens it by the returned program-side path.
    host::TProjectDatabase::CreateFile(native + "demo.ets",
                                       [&](host::TSqlDatabase& db) { host::FillDemoProject(db, native); });
    return path;
}

// The program's name of the folder of the name in the temporary folder, made on disk.
std::string ProgramFolder(const testsupport::TempDir& dir, const QString& name)
{
    // No name gives the temporary folder itself, with the same trailing slash as a named folder.
    if (name.isEmpty())
        return dir.path().string() + "/";
    const std::string native = dir.path().string() + "/" + QFile::encodeName(name).toStdString();
    std::filesystem::create_directories(native);
    // The folder is made under the locale's bytes of the name, then named back in the program's
    // form.
    return platform::ProgramNameOf(std::string_view(native)) + "/";
}

} // namespace

FrameFixture::FrameFixture() : FrameFixture(QString()) {}

FrameFixture::FrameFixture(const QString& homeName)
    : Folder(ProgramFolder(Dir, homeName)), ProjectPath(MakeProject(Folder)), Home(platform::FileSystemNameOf(Folder))
{
}

FrameFixture::~FrameFixture()
{
    // Main window first, then data module, all in the body, so both are gone before any member
    // such as the folder or scripted UI is destroyed.
    Main.reset();
    Dm.reset();
    FormVerw = nullptr;
}

void FrameFixture::Start(std::vector<std::string> arguments)
{
    // A data module a test made before Start is kept.
    if (!Dm)
        Dm = std::make_unique<TDM>(nullptr);
    TFormMainFactories factories;
    // Null lets the main window make its own configuration windows.
    factories.Windows = UsePlaceholders ? nullptr : &Windows;
    factories.Previews = &Previews;
    factories.Options = Options;
    factories.Reports = Reports;
    factories.DeviceModels = DeviceModels;
    factories.HostLink = [this](const std::string&) {
        auto link = std::make_unique<TEts2CdiFaults>(ProjectPath);
        // The main window owns the link; the fixture keeps a raw pointer for injecting faults.
        Link = link.get();
        return link;
    };
    Main = std::make_unique<TFormMain>(nullptr, arguments, factories);
    QObject::connect(Main.get(), &TFormMain::Ended, [this] { Ended = true; });
    FormVerw = Main->NewFormVerw();
    Pump();
    // As 10 ms into the message loop: the start timer has hidden the main window again, so it
    // cannot hide a window a test shows later.
    Main->TimerStartEditTimer();
}

std::string FrameFixture::SettingsFile() const
{
    // Without a data module, settings go to a fixed name in the program folder.
    return Dm ? Dm->IniFileName : Folder + "panelconf_unused.ini";
}

void FrameFixture::Setting(const std::string& section, const std::string& key, const std::string& value) const
{
    platform::WritePrivateProfileString(section, key, value, SettingsFile());
}

std::optional<std::string> FrameFixture::ReadSetting(const std::string& section, const std::string& key) const
{
    const TMyRegistry settings;
    // An absent key gives nullopt, telling it apart from an empty value.
    if (!settings.IniValueExists(SettingsFile(), section, key))
        return std::nullopt;
    std::string value;
    settings.ReadIniString(SettingsFile(), section, key, "", value);
    return value;
}

TDeviceInstanzTalvo* FrameFixture::AddDevice(std::int32_t id)
{
    DAL_DEVICE record;
    record.DeviceId = id;
    std::unique_ptr<TDeviceInstanzTalvo> model = TDeviceModelFactory().Create(Main.get(), &record, FormVerw);
    model->NewHandleTable(std::list<int>{});
    TDeviceInstanzTalvo* device = model.get();
    Main->MapDevInst[id] = std::move(model);
    Main->AktDevInst = device;
    auto system = TSysfuncFactory::Default().CreateTalvoSystem(Main->GetHandle(), 0, 0, device->GetDeviceName(), id, -1,
                                                               0, false);
    // The system object gets 4 through SetAnzahlTasten before it is attached.
    system->SetAnzahlTasten(4);
    TDataBasis* raw = system.get();
    // Null is returned when the system object cannot be attached to the model.
    if (!device->SetPointer2List(system.release()))
        return nullptr;
    raw->Write(*device->GetDatenSatz(raw));
    device->SetDevice(raw);
    device->CharSetStream.Write(testsupport::DeviceProject::CharSet());
    device->DeviceTextStream.Write(testsupport::DeviceProject::DeviceText());
    if (FormVerw != nullptr)
        FormVerw->SetDeviceInstanz(device);
    return device;
}

void FrameFixture::Pump()
{
    // Three rounds, each handling events then deferred deletions, so work posted by one round's
    // handlers runs in the next.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace frametest
