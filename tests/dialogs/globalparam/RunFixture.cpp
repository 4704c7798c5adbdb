/*
 * Builds the project that the global parameter run's tests share. The constructor adds a second
 * line, a second program and four devices to the project's database. Devices 4, 5 and 7 get zeroed
 * parameters of program 1, and devices 3, 4, 5 and 7 take device 2's display_order 60 value. The
 * constructor then creates the run over the failing link, the marked object and the fake main
 * window. The helpers write and read device blocks through the link, build block texts, and pull
 * the non-device records back out of a stored block.
 */
#include "tests/dialogs/globalparam/RunFixture.h"

#include "device/BlobSection.h"
#include "records/DatenManager.h"
#include "projectdb/SqlDatabase.h"
#include "outside/progresslib/DlgProgressEx.h"

namespace globalparamtest {

namespace {

// Matches the third field of the device record line that Block puts first, so StoredRecords can
// drop that record by its type.
constexpr std::int16_t DeviceRecordTyp = 111;

} // namespace

RunFixture::RunFixture()
    : link_(project_.ProjectPath()),
      progressParent_([this](platform::UINT message, platform::WPARAM, platform::LPARAM) {
          // The window exists before run_ is created at the end of the constructor, so a cancel
          // can arrive while run_ is still empty.
          if (message == WM_USER_PROGRESSCANCELEX && run_)
              run_->Cancel();
          return platform::LRESULT{0};
      })
{
    // The other program's writes in FailingLink::BlobWriteIf go into this same project, through a
    // connection of their own.
    link_.OtherProgramsPath = project_.ProjectPath();
    Execute("INSERT INTO line (id, area_id, number, name) VALUES (2, 1, 2, 'Obergeschoss')");
    Execute("INSERT INTO program (id, product_id, name, version) VALUES (2, 1, 'Anderes', 1)");
    const char* device = "INSERT INTO device (id, project_id, line_id, product_id, program_id, device_number, name, "
                         "description) VALUES ";
    Execute(std::string(device) + "(4, 1, 2, 1, 1, 17, 'Bad', 'Bad oben')");
    Execute(std::string(device) + "(5, 1, 1, 1, 1, 4, 'Buero', '')");
    Execute(std::string(device) + "(6, 1, 1, 1, 2, 6, 'Fremd', '')");
    Execute(std::string(device) + "(7, 1, 1, 1, 1, 5, 'Flur oben', '')");
    // The cross join gives each of devices 4, 5 and 7 one zero-valued row per parameter of program
    // 1; device 6, of program 2, gets none.
    Execute("INSERT INTO device_parameter (device_id, parameter_id, value) SELECT d.id, p.id, 0 FROM device d, "
            "parameter p WHERE d.id IN (4, 5, 7) AND p.program_id = 1");
    // All of one type: the type number of device 2.
    Execute("UPDATE device_parameter SET value = (SELECT dp.value FROM device_parameter dp JOIN parameter p ON "
            "p.id = dp.parameter_id WHERE dp.device_id = 2 AND p.display_order = 60) WHERE device_id IN (3, 4, 5, 7) "
            "AND parameter_id IN (SELECT id FROM parameter WHERE display_order = 60)");
    // main_ holds only the raw pointer; device_ keeps ownership for the fixture's lifetime.
    device_ = project_.MakeDevice();
    main_.Device = device_.get();
    main_.Folder = project_.Folder();
    object_.SetGlobalParameterValue(TMarkedObject::tagSollwert, gpvAendern);
    object_.SetGlobalParameterValue(TMarkedObject::tagBetrieb, gpvAendern);
    // The 1 is the own device's id: with an id that no device has, InitData fails and the list
    // stays empty.
    run_ = std::make_unique<TGlobalParameterRun>(&link_, &object_, &main_, 1, progressParent_.Handle());
}

// Handles 100 to 102. The target sits at posId with Param2 5 and chains to 101. The chained record
// points back with Parent 100 and Param3 0. The other record sits at posId + 1 with Param2 7, so
// Records(5) puts both typed records at positions 5 and 6.
std::vector<TDatenStruktur> RunFixture::Records(int posId)
{
    TDatenStruktur target;
    target.Handle = 100;
    target.Typ = TMarkedObject::Typ;
    target.Param1 = posId;
    target.Param2 = 5;
    target.Next = 101;
    TDatenStruktur chained;
    chained.Handle = 101;
    chained.Parent = 100;
    chained.Param3 = 0;
    TDatenStruktur other;
    other.Handle = 102;
    other.Typ = TMarkedObject::Typ;
    other.Param1 = posId + 1;
    other.Param2 = 7;
    return {target, chained, other};
}

std::string RunFixture::Block(const std::string& version, const std::vector<TDatenStruktur>& records)
{
    constexpr char deviceRecord[] = "1,\"Talvo IR-Tastsensor 4fach mit RTR + Display\",111,0,0,0,0,8,0,2,1,1,0,0,0,0,1,"
                                    "0,0,0,0,0,0,0,0,true,true,true,true,true,true,false,false,false,false,,,,,,Ende";
    // Every line ends in CRLF, and the device's own record comes first in the DB section, before
    // the given records.
    std::string block = "<Version>\r\nVersion=" + version + "\r\n</Version>\r\n<DB>\r\n" + deviceRecord + "\r\n";
    for (const TDatenStruktur& record : records)
        block += record.ToString() + "\r\n";
    // The sections this version's writer writes after the records, each closed with its line break.
    return block
           + "</DB>\r\n<CompData>\r\n\r\n</CompData>\r\n<CharSet>\r\n\r\n</CharSet>\r\n<DeviceText>\r\n\r\n</"
             "DeviceText>\r\n";
}

void RunFixture::Store(std::int32_t deviceId, const std::string& block)
{
    // Calls the base write directly, so a device listed in FailWrites can still be prepared; the
    // ASSERT ends only this helper on failure.
    ASSERT_TRUE(link_.TEts2Cdi::BlobWrite(block.data(), static_cast<std::int32_t>(block.size()), deviceId));
}

std::string RunFixture::Stored(std::int32_t deviceId)
{
    const char* data = nullptr;
    std::int32_t size = 0;
    if (!link_.BlobRead(data, size, deviceId))
        return "unreadable";
    return std::string(data, static_cast<std::size_t>(size));
}

std::vector<TDatenStruktur> RunFixture::StoredRecords(std::int32_t deviceId)
{
    const std::string block = Stored(deviceId);
    const auto db = TBlobSection::Find(block, "DB");
    // A block without a DB section, such as an empty one, yields no records.
    if (!db)
        return {};
    const std::string text = block.substr(db->ContentBegin, db->ContentSize());
    TDatenManager<TDatenStruktur> table(text.data(), text.size());
    std::vector<TDatenStruktur> records;
    for (const auto& [key, record] : table.GetRecords())
        if (record.Typ != DeviceRecordTyp)
            records.push_back(record);
    return records;
}

void RunFixture::Execute(const std::string& sql)
{
    // Opens a fresh connection on every call, so each statement is committed before the run or the
    // link reads the project.
    host::TSqlDatabase db(project_.ProjectPath(), host::TSqlDatabase::TOpenMode::Existing);
    db.Execute(sql);
}

SDeviceData* RunFixture::Device(std::int32_t deviceId)
{
    // Returns nullptr for ids outside the run's list: before InitData, for the own device 1, or
    // for device 6 of the other program.
    for (const auto& device : run_->Devices()) {
        if (device->DeviceId == deviceId)
            return device.get();
    }
    return nullptr;
}

std::string RunFixture::BackupFolder() const
{
    return project_.Folder() + "Vantu/GlobalParameter/";
}

} // namespace globalparamtest
