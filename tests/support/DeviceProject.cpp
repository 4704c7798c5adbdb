/*
 * Builds the test fixtures around a demo project: a main window that answers a device model's
 * messages, a device model with record counts, a UI service that counts boxes, and a DeviceProject
 * that writes character set and device text files and can store a made-up device block. MakeDevice
 * registers each new model with the main window, and StoreDevice unregisters its own before
 * returning. Free functions fill the project database through SQL with product templates and the
 * whole group address space.
 */
#include "tests/support/DeviceProject.h"

#include "device/ModelMessageTarget.h"

#include "projectdb/ProductTemplate.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"
#include "outside/addrlink/AddrlinkFactory.h"
#include "outside/addrlink/ObjektFlag.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/sysfunc/SysfuncFactory.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/FileIo.h"
#include "views/ViewMessages.h"

#include <algorithm>
#include <list>
#include <utility>

namespace testsupport {

int CountingUi::MessageBox(const std::string& text, const std::string& caption, unsigned)
{
    // Nothing is shown: the box is counted, kept as "caption: text" and answered with IDOK.
    ++boxes_;
    last_ = caption + ": " + text;
    return platform::IDOK;
}

int CountingUi::ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                                     const std::string&, std::int32_t, const std::string&, unsigned)
{
    // The detailed box is kept as "caption: text / detail"; file, line, function and style are
    // ignored.
    ++boxes_;
    last_ = caption + ": " + text + " / " + detail;
    return platform::IDOK;
}

// The link is opened on the project path, and the registration's callback forwards every message
// of the window to Receive.
ProjectMainWindow::ProjectMainWindow(const std::string& projectPath)
    : link_(projectPath),
      registration_([this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
          return Receive(message, wParam, lParam);
      })
{
}

platform::LRESULT ProjectMainWindow::Receive(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam)
{
    // Until SetDevice gives a device, every message is answered with 0.
    if (!device_)
        return 0;
    TDeviceInstanz& device = *device_;
    // Whatever AnswerModelRequest answers is returned as it is; only messages it leaves unanswered
    // reach the switch.
    if (const auto answer = AnswerModelRequest(device, message, wParam, lParam))
        return *answer;
    switch (message) {
    case WM_USER_LOADGRPADR:
        // 1 when the device loaded the group addresses, 0 when LoadGrpAdr gave null.
        return device.LoadGrpAdr() != nullptr ? 1 : 0;
    // The project's flags of an object, read and set as the message hub does: the alignment
    // reads them.
    case WM_USER_OBJEKTFLAGSLESEN:
        return device.ProjectLinks().ObjectReads().LeseObjektFlags(reinterpret_cast<RecObjektFlagsLesen*>(lParam));
    case WM_USER_OBJEKTFLAG:
        try {
            const auto* request = reinterpret_cast<const RecObjektFlag*>(lParam);
            // wParam 0 asks to change the flag, any other value only to check it; an exception
            // from either becomes the answer 0.
            return wParam == 0 ? device.ChangeObjektFlag(request) : device.CheckObjektFlag(request);
        } catch (const std::exception&) {
            return 0;
        }
    default:
        return 0;
    }
}

bool ProjectMainWindow::ImportUserDaten()
{
    // Noted before the script runs, so Imports holds the call even when the answer is false.
    Imports.push_back("user");
    return OnImportUserDaten ? OnImportUserDaten() : false;
}

bool ProjectMainWindow::DatenImport(const std::string& file)
{
    Imports.push_back(file);
    return OnDatenImport ? OnDatenImport(file) : false;
}

std::size_t ProjectDevice::RecordCount() const
{
    std::size_t count = 0;
    // Sums the sizes of every system's table.
    for (const auto& [system, table] : SystemMaps)
        count += table.size();
    return count;
}

std::size_t ProjectDevice::RecordsStandingForLines() const
{
    std::size_t count = 0;
    for (const auto& [system, table] : SystemMaps)
        for (const auto& [parent, record] : table)
            count += HeldSettings.StandsForLineSetAside(record.Handle) ? 1 : 0;
    return count;
}

std::vector<std::string> ProjectDevice::RecordLines() const
{
    std::vector<std::string> lines;
    for (const auto& [system, table] : SystemMaps)
        for (const auto& [parent, record] : table)
            lines.push_back(record.ToString());
    // Sorted so that two devices compare equal whatever the order of their systems and tables.
    std::sort(lines.begin(), lines.end());
    return lines;
}

DeviceProject::DeviceProject() : dataModule_(folder_), window_(projectPath_)
{
    // The character set and device text are written atomically at the paths the data module names,
    // before any device is made.
    platform::WriteFileAtomically(dataModule_.GetCharSetFileName(), CharSet());
    platform::WriteFileAtomically(dataModule_.GetDeviceTextFileName(), DeviceText());
}

// Reuses a folder made by another process; nothing is written, so the files there stay as they
// are.
DeviceProject::DeviceProject(std::string folder)
    : DemoProjectFolder(std::move(folder)), dataModule_(folder_), window_(projectPath_)
{
}

std::unique_ptr<ProjectDevice> DeviceProject::MakeDevice(std::int32_t id)
{
    return MakeDevice(id, TObjectFactories{});
}

std::unique_ptr<ProjectDevice> DeviceProject::MakeDevice(std::int32_t id, const TObjectFactories& factories)
{
    // Only DeviceId of the record is filled.
    DAL_DEVICE record;
    record.DeviceId = id;
    auto device = std::make_unique<ProjectDevice>(&window_, &record, nullptr, factories);
    // From here the main window answers this model's requests; a later MakeDevice replaces it.
    window_.SetDevice(device.get());
    return device;
}

bool DeviceProject::StoreDevice(int records, int links)
{
    auto device = MakeDevice();
    // The device starts from an empty handle table.
    device->NewHandleTable(std::list<int>{});
    const platform::HWND window = Window();
    // add moves the object into the device's list and writes it into the record the device gives
    // for it; it answers null when the list refused it.
    const auto add = [&device](std::unique_ptr<TDataBasis> object) {
        TDataBasis* raw = object.get();
        if (!device->SetPointer2List(object.release()))
            return static_cast<TDataBasis*>(nullptr);
        raw->Write(*device->GetDatenSatz(raw));
        return raw;
    };

    const TSysfuncFactory& sys = TSysfuncFactory::Default();
    // The system object, with four keys and the device's physical address, is the parent of every
    // other object; its handle is the parent handle below.
    auto ownedSystem = sys.CreateTalvoSystem(window, 0, 0, device->GetDeviceName(), DeviceId, -1, 0, false);
    ownedSystem->SetAnzahlTasten(4);
    ownedSystem->SetPhysAdr(device->GetPhysAdr(DeviceId));
    TDataBasis* system = add(std::move(ownedSystem));
    if (!system)
        return false;
    device->SetDevice(system);
    const std::int32_t parent = system->GetHandle();
    add(sys.CreateTalvoDisplay(window, 0, parent, "Anzeige", 0));
    add(sys.CreateTalvoDatumUhrzeitSenden(window, 0, parent, "Datum/Uhrzeit", 0));

    // Communication objects with `links` links (as many records) while that many records are
    // left; no function of the device asks for them, so they belong to no parameter's value.
    int left = records - 3;
    // A links value below 1 counts as 1, so each object takes at least one record and the loop
    // ends. Example: records 10, links 2 leaves 7 after system, display and date/time, split 2, 2,
    // 2, 1 over four objects.
    const int most = std::max(links, 1);
    for (int n = 0; left > 0; ++n) {
        const int count = std::min(left, most);
        auto object =
            TAddrlinkFactory::Default().CreateEtsObjekt(window, 0, parent, "Schalten Taste " + std::to_string(n),
                                                        1000 + n, 2000 + n, n, 3000 + n, 3300 + n, 0, 0, 2, 1, n, 0);
        for (int link = 0; link < count; ++link)
            object->AddSubGroupLink(100 + most * n + link,
                                    static_cast<std::uint16_t>(0x0800 + (most * n + link) % 0x7FF), link == 0);
        if (!add(std::move(object)))
            return false;
        left -= count;
    }
    // The same character set and device text go into the device's streams as into the files
    // written by the constructor.
    device->CharSetStream.Write(CharSet());
    device->DeviceTextStream.Write(DeviceText());
    // The new block replaces whatever is stored.
    device->BlockStore().ReadStoredStamp();
    // The block is written only when the record count came out exactly as asked; any other count
    // answers false without writing.
    const bool stored = device->RecordCount() == static_cast<std::size_t>(records) && device->WriteBlob();
    // The window drops its pointer before the device is destroyed at return.
    window_.SetDevice(nullptr);
    return stored;
}

std::string DeviceProject::StoredBlock() const
{
    return DemoProjectFolder::StoredBlock(DeviceId);
}

std::string DeviceProject::CharSet()
{
    std::string text = "SX Version: 1. 0 Typ:SORV/CharSet Device:Vantu CPID: 1252 CBU:0\r\n";
    // 256 characters of 8 pixel rows, 16 bytes (two characters) a record.
    for (unsigned address = 0; address < 256 * 8; address += 16) {
        std::uint8_t rows[16];
        for (unsigned i = 0; i < 16; ++i)
            rows[i] = static_cast<std::uint8_t>((address + i) * 37 & 0x1F);
        text += S1(static_cast<std::uint16_t>(address), rows) + "\r\n";
    }
    // A type-9 record closes the text.
    return text + "S9030000FC\r\n";
}

std::string DeviceProject::DeviceText()
{
    // The lines are Windows-1252 bytes, as the header's CPID 1252 names.
    return "SX Version: 1. 0 Typ:SORV/DeviceText Device:Vantu LCID:0x0407 CPID: 1252\r\n"
           "T\xFCr offen\r\nFenster offen\r\nLicht an\r\n";
}

void AddProductTemplate(const std::string& projectPath)
{
    host::TProjectDatabase project(projectPath);
    std::vector<std::int64_t> programs;
    // All program ids are read first; the templates are then filled for each inside one
    // transaction, committed once at the end.
    host::TSqlStatement query(project.Sql(), "SELECT id FROM program ORDER BY id");
    while (query.Step())
        programs.push_back(query.Int64(0));
    host::TSqlTransaction transaction(project.Sql());
    for (const std::int64_t program : programs)
        host::FillProductTemplate(project.Sql(), program);
    transaction.Commit();
}

std::int64_t FillAddressSpace(const std::string& projectPath)
{
    host::TProjectDatabase project(projectPath);
    host::TSqlDatabase& db = project.Sql();
    // Creates 16 main groups per project, 8 middle groups under each and 256 sub groups under each
    // of those, so one project gets 16 * 8 * 256 = 32768 sub groups; the type runs from -1 to 6 as
    // x % 8 - 1. OR IGNORE skips any row the table rejects.
    db.Execute(R"sql(
        BEGIN;
        WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 15)
        INSERT OR IGNORE INTO main_group (project_id, number, name)
            SELECT p.id, n.x, 'Hauptgruppe ' || n.x FROM project p, n;
        WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 7)
        INSERT OR IGNORE INTO middle_group (main_group_id, number, name)
            SELECT m.id, n.x, 'Mittelgruppe ' || n.x FROM main_group m, n;
        WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 255)
        INSERT OR IGNORE INTO sub_group (middle_group_id, number, name, type)
            SELECT mi.id, n.x, 'Licht Raum ' || n.x, n.x % 8 - 1 FROM middle_group mi, n;
        COMMIT;
    )sql");
    host::TSqlStatement count(db, "SELECT COUNT(*) FROM sub_group");
    // Counts sub groups over the whole table; 0 when the query gives no row.
    return count.Step() ? count.Int64(0) : 0;
}

} // namespace testsupport
