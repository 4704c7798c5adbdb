/*
 * Runs the global-parameter copy over the other devices of a project. InitData lists the devices
 * that share the own device's program id, leaving out the own device and any whose physical
 * address cannot be read. EditDevicesFromList then handles the chosen devices in order under a
 * progress dialog. For each device, EditDevice reads its block, optionally backs it up, and lets
 * WriteGlobalParam write the edited object's parameters into the block's DB section. When that
 * reports a change, the stamped block is stored only if the host still holds the block as it was
 * read; the device's DeviceId parameter is then set and the road committed. Each outcome is kept
 * in the device's status and message for the report, and stop_ is checked after events are served.
 */
#include "dialogs/project/GlobalParameterRun.h"

#include "texts/Spredit.h"
#include "records/TextLines.h"
#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/DeviceInstanz.h"
#include "device/SharedTextConstants.h"
#include "device/WriteStamp.h"
#include "dialogs/project/GlobalParameterBlock.h"
#include "dialogs/project/GlobalParameterMainWindow.h"
#include "dialogs/project/GlobalParameterTargetJudge.h"
#include "outside/hostlink/HostRoad.h"
#include "outside/datacore/DataBasis.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "outside/progresslib/DlgProgressEx.h"
#include "platform/FileIo.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <set>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

using DataBlockNames::SectionDB;
using DataBlockNames::SectionVersion;
// The device parameter that ResetParameterFlag sets.
constexpr char DeviceIdParameter[] = "DeviceId";

// Why a device was not changed, after its status in the report (Windows-1252).
constexpr char ReasonNotRead[] = "Datenblock nicht lesbar";
constexpr char ReasonNeverOpened[] = "Ger\xE4t wurde noch nie bearbeitet (keine Daten)";
constexpr char ReasonNoFunction[] = "Funktion nicht im Ger\xE4t: ";
constexpr char ReasonNotWritten[] = "Datenblock nicht zur\xFC"
                                    "ckgeschrieben";
constexpr char ReasonChangedElsewhere[] = "Datenblock nicht zur\xFC"
                                          "ckgeschrieben: seit dem Lesen von einem anderen Programm ge\xE4ndert";
constexpr char ReasonDamaged[] = "Datenblock besch\xE4"
                                 "digt, unver\xE4ndert gelassen: ";
constexpr char ReasonDamagedAfter[] = "Parameter nicht \xFC"
                                      "bernommen, der Datenblock w\xE4re danach besch\xE4"
                                      "digt: ";
constexpr char ReasonNotTaken[] = "Parameter nicht \xFC"
                                  "bernommen";
constexpr char ReasonRefused[] = "Datenblock nicht zur\xFC"
                                 "ckgeschrieben, Ger\xE4t unver\xE4ndert; \xDC"
                                 "bertragung abgebrochen: ";

// What became of the lines of a written block that could not be read.
std::string KeptLinesNote(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " Zeile" : " Zeilen")
           + " im Datenblock nicht lesbar: unver\xE4ndert erhalten";
}

// The judge's answer on one line of the report.
std::string OnOneLine(std::string text)
{
    // CR and LF each become a space, so a refusal spanning several lines fits the one-line
    // message.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Reads "SX Version:<major>.<minor> Typ:<type>"; the number of fields read.
int ScanVersion(const std::string& text, int& major, int& minor)
{
    std::array<char, 256> typ{};
    // %2d reads at most two digits per number, and all three fields must match for a count of 3.
    // For example, "SX Version:1.2 Typ:X" answers 3 with major 1 and minor 2.
    return std::sscanf(text.c_str(), "SX Version:%2d.%2d Typ:%255s", &major, &minor, typ.data());
}

std::string AddressFileText(std::uint16_t address)
{
    std::string text;
    // Underscores let the address be part of a file name, so 4625 gives "01_02_017".
    PhysAddressToString(text, address, '_');
    return text;
}

RecDlgProgressEx ProgressRecord(std::int32_t steps, platform::HWND parent, bool run)
{
    // The listing passes run false, with Text9174 and no steps. The copy passes run true, with one
    // step per device and an empty text that is filled per device.
    RecDlgProgressEx record;
    record.Caption = Spredit::Text9290;
    record.Text = run ? std::string() : Spredit::Text9174;
    record.StepCount = steps;
    record.Parent = parent;
    record.Value28 = 1;
    record.Flag32 = run ? 1 : 0;
    record.Flag33 = run ? 0 : 1;
    return record;
}

// The copy's road into one device: its block and its parameter flag, one step of the project.
// What its failure means is said in the device's report line: why the writes are not in the
// project, and whether the project refuses every further device as well (another writer's lock,
// a full disk), which ends the run there.
class TTargetRoad {
public:
    // The road judges the block it is about to write as the device's next open judges it: a block
    // it refuses is not written (the road writes nothing), and the device stays as it was.
    TTargetRoad(TEts2Cdi* link, TGlobalParameterTargetJudge& judge, std::int32_t deviceId, std::string_view block)
        : link_(link),
          refusal_(judge.WriteRefusal(deviceId, block)),
          road_(BeginRoad(refusal_.empty() ? link : nullptr))
    {
    }

    // Why the road's block is refused; empty when it may be written.
    const std::string& Refusal() const { return refusal_; }

    // EditDevice counts a device as changed only when this answers true.
    [[nodiscard]] bool Commit() { return road_.Commit(); }
    // The project refused the road's writes for a cause every further device would meet too.
    bool EndsTheRun() const { return link_ && link_->WritesRefused(); }
    // The report's message for writes that are not in the project, after what the step said.
    std::string Failure(const std::string& said) const
    {
        // A refusal that ends the run replaces what the step said with the host's write failure.
        // Otherwise the step's message follows ReasonNotWritten.
        if (EndsTheRun())
            return ReasonRefused + OnOneLine(link_->WriteFailure());
        return WithWriteFailure(ReasonNotWritten + said, link_);
    }

private:
    // The link may be null, and EndsTheRun then answers false.
    TEts2Cdi* link_;
    std::string refusal_;
    // road_ is declared after refusal_, so it is built with the refusal already known; a refused
    // block begins a road with a null link and writes nothing.
    THostRoad road_;
};

} // namespace

TGlobalParameterRun::TGlobalParameterRun(TEts2Cdi* link, TDataBasis* object, TGlobalParameterMainWindow* mainWindow,
                                         std::int32_t ownDeviceId, platform::HWND progressParent)
    : link_(link), object_(object), mainWindow_(mainWindow), ownDeviceId_(ownDeviceId), progressParent_(progressParent)
{
}

TGlobalParameterRun::~TGlobalParameterRun() = default;

void TGlobalParameterRun::ServeMessages() const
{
    // Serving events keeps the progress dialog live and lets stop_ change between steps. Without
    // an application instance nothing is served.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool TGlobalParameterRun::InitData()
{
    LOG_FKT_START("TGlobalParameterRun::InitData");
    // Resetting here keeps an earlier stop from ending this listing.
    stop_ = false;
    StartDlgProgressEx(ProgressRecord(0, progressParent_, false));
    std::int32_t projectId = 0;
    std::int32_t match = 0;
    bool loaded = false;
    if (GetDeviceData(ownDeviceId_, projectId, match) && GetDevicesFromProject(projectId, match)) {
        // Only devices whose address can be read are offered.
        std::erase_if(devices_, [this](const std::unique_ptr<SDeviceData>& device) {
            // For the devices that are kept, this call also fills PhysAddress.
            return !GetPhysAddress(device->DeviceId, device->PhysAddress);
        });
        loaded = true;
    }
    StopDlgProgressEx();
    return loaded;
}

bool TGlobalParameterRun::GetDeviceData(std::int32_t deviceId, std::int32_t& projectId, std::int32_t& match)
{
    if (!link_)
        return false;
    DAL_DEVICE record;
    if (link_->DalGetDeviceData(DAL_GET_BY_ID, deviceId, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &record) != DAL_OK)
        return false;
    projectId = record.ProjectId;
    // The program id is the match: only devices of the same program become candidates.
    match = record.ProgramId;
    return true;
}

bool TGlobalParameterRun::GetDevicesFromProject(std::int32_t projectId, std::int32_t match)
{
    LOG_FKT_START("TGlobalParameterRun::GetDevicesFromProject");
    // The list is cleared even without a link, so a failed listing leaves no devices.
    ClearViewList();
    if (!link_)
        return false;
    DAL_DEVICE record;
    int mode = DAL_GET_FIRST;
    // The first call asks for the first device, later ones for the next, until the host answers
    // anything but DAL_OK.
    while (link_->DalGetDeviceData(mode, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, projectId, &record) == DAL_OK) {
        mode = DAL_GET_NEXT;
        if (record.ProgramId == match && record.DeviceId != ownDeviceId_) {
            auto device = std::make_unique<SDeviceData>();
            device->DeviceId = record.DeviceId;
            device->Name = record.Name;
            device->Description = record.Description;
            for (std::size_t at = device->Description.find("\r\n"); at != std::string::npos;
                 at = device->Description.find("\r\n", at + 1))
                device->Description.replace(at, 2, " ");
            devices_.push_back(std::move(device));
        }
        // The next call starts from an empty record.
        record = DAL_DEVICE{};
        ServeMessages();
        // A stop answers false, and InitData then reports the list as not loaded.
        if (stop_)
            return false;
    }
    return true;
}

bool TGlobalParameterRun::GetPhysAddress(std::int32_t deviceId, std::uint16_t& address)
{
    if (!link_)
        return false;
    DAL_DEVICE device;
    DAL_LINE line;
    DAL_AREA area;
    if (link_->DalGetDeviceData(DAL_GET_BY_ID, deviceId, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &device) != DAL_OK
        || link_->DalGetLineData(DAL_GET_BY_ID, device.LineId, DAL_ANY, &line) != DAL_OK
        || link_->DalGetAreaData(DAL_GET_BY_ID, line.AreaId, DAL_ANY, &area) != DAL_OK)
        return false;
    return PhysAddressToWord(address, area.Number, line.Number & 0xFFFF, device.DeviceNumber & 0xFFFF);
}

void TGlobalParameterRun::EditDevicesFromList(const std::vector<SDeviceData*>& devices)
{
    LOG_FKT_START("TGlobalParameterRun::EditDevicesFromList");
    stop_ = false;
    RecDlgProgressEx progress = ProgressRecord(static_cast<std::int32_t>(devices.size()), progressParent_, true);
    StartDlgProgressEx(progress);
    platform::TMemoryStream stream;
    // One judge serves the whole run and every device's checks.
    TGlobalParameterTargetJudge judge(mainWindow_ ? mainWindow_->GlobalParameterDevice() : nullptr);
    int counter = 0;
    for (SDeviceData* device : devices) {
        if (stop_)
            break;
        ++counter;
        std::string address;
        PhysAddressToString(address, device->PhysAddress, '.');
        progress.Text = device->Name + " [" + address + "]";
        SetDlgProgressEx(progress, counter);
        // This is false only when the project refused writes for every further device.
        const bool goesOn = EditDevice(*device, stream, judge);
        progress.Text.clear();
        SetDlgProgressEx(progress, counter);
        ServeMessages();
        // The devices after one the project refused for all keep their status: not reached.
        if (!goesOn)
            break;
    }
    StopDlgProgressEx();
}

bool TGlobalParameterRun::EditDevice(SDeviceData& device, platform::TMemoryStream& stream,
                                     TGlobalParameterTargetJudge& judge)
{
    // The device starts as an error, so it never keeps a result from an earlier run.
    device.Status = gpsFehler;
    device.Message.clear();
    std::string message;
    // store cuts the message to MaxMessage characters and answers true, so these outcomes let the
    // run go on.
    auto store = [&](std::uint8_t status) {
        device.Status = status;
        device.Message = message.substr(0, SDeviceData::MaxMessage);
        return true;
    };
    if (!ReadBlobFromDevice(device.DeviceId, stream)) {
        message = ReasonNotRead;
        return store(gpsFehler);
    }
    if (stream.Size() == 0) {
        // An empty block counts as never opened; its status is gpsBlobGelesen and nothing is
        // written.
        message = ReasonNeverOpened;
        return store(gpsBlobGelesen);
    }
    // read keeps the bytes as they were read. It yields the old stamp and is the condition for the
    // write.
    const std::string read = stream.Bytes();
    if (backup_) {
        // A device whose block has no backup is left as it is.
        std::string fileName;
        if (!BackupBlobData(stream, device, fileName)) {
            message = "Sicherung nicht geschrieben: " + fileName;
            return store(gpsFehler);
        }
    }
    const int result = WriteGlobalParam(stream, message, device.DeviceId, judge);
    // For results of 0 or less, the result's low byte becomes the status that is stored.
    std::uint8_t status = static_cast<std::uint8_t>(result & 0xFF);
    if (result > 0) {
        // A new stamp: an editor that opened the device before this store cannot store over it.
        const std::string block = WithWriteStamp(stream.Bytes(), ReadWriteStamp(read) + 1);
        TTargetRoad changes(link_, judge, device.DeviceId, block);
        if (!changes.Refusal().empty()) {
            message = ReasonDamagedAfter + OnOneLine(changes.Refusal());
            return store(gpsFehler);
        }
        // The block is stored only if the host still holds read. Changed means another program
        // wrote the block in between.
        switch (WriteBlobToDevice(device.DeviceId, block, read)) {
        case TEts2Cdi::TBlobWriteResult::Stored:
            // The device is ok only when both the reset and the commit succeed. The commit is not
            // tried once the reset fails.
            if (ResetParameterFlag(device.DeviceId, message) && changes.Commit()) {
                status = gpsOk;
            } else {
                status = gpsFehler;
                message = changes.Failure(message);
            }
            break;
        case TEts2Cdi::TBlobWriteResult::Changed:
            status = gpsFehler;
            message = ReasonChangedElsewhere;
            break;
        case TEts2Cdi::TBlobWriteResult::Failed:
            status = gpsFehler;
            message = changes.Failure({});
            break;
        }
        store(status);
        // This answers false only for a failed device whose project refuses every further write.
        return status == gpsOk || !changes.EndsTheRun();
    }
    // A negative result without a message gets a general one, except for an incompatibility
    // status.
    if (message.empty() && result < 0 && status != gpsNichtKompatibel)
        message = ReasonNotTaken;
    return store(status);
}

bool TGlobalParameterRun::ReadBlobFromDevice(std::int32_t deviceId, platform::TMemoryStream& stream)
{
    stream.Clear();
    if (!link_)
        return false;
    const char* data = nullptr;
    std::int32_t size = 0;
    // A negative size, or a positive size with no data, fails. Size 0 gives an empty stream, which
    // EditDevice reads as never opened.
    if (!link_->BlobRead(data, size, deviceId) || size < 0 || (size > 0 && !data))
        return false;
    const auto wanted = static_cast<std::size_t>(size);
    return size == 0 || stream.Write(data, wanted) == wanted;
}

std::string TGlobalParameterRun::BackupFileName(const SDeviceData& device) const
{
    const std::string folder = (mainWindow_ ? mainWindow_->GlobalParameterProgramFolder() : std::string()) + DIR_PRODUCT
                               + "/" + DIR_GLOBAL_PARAMETER + "/";
    const std::string stem = folder + AddressFileText(device.PhysAddress) + "_" + std::to_string(device.DeviceId);
    std::string name = stem + ".gps";
    // The name counts up until it is free: "01_02_017_42.gps", then "01_02_017_42_1.gps" and so
    // on.
    for (int n = 1; platform::PathExists(name); ++n)
        name = stem + "_" + std::to_string(n) + ".gps";
    return name;
}

bool TGlobalParameterRun::BackupBlobData(const platform::TMemoryStream& stream, const SDeviceData& device,
                                         std::string& fileName)
{
    fileName = BackupFileName(device);
    // Without a main window no backup is written, so the device is left unchanged.
    return mainWindow_ && mainWindow_->SaveGlobalParameterToFile(stream, fileName);
}

int TGlobalParameterRun::WriteGlobalParam(platform::TMemoryStream& stream, std::string& message, std::int32_t deviceId,
                                          TGlobalParameterTargetJudge& judge)
{
    LOG_FKT_START("TGlobalParameterRun::WriteGlobalParam");
    TDeviceInstanz* device = mainWindow_ ? mainWindow_->GlobalParameterDevice() : nullptr;
    // -9 is the general failure and -8 a version that does not fit; both leave the stream
    // unwritten.
    if (!object_ || !device)
        return -9;
    int major = 0;
    int minor = 0;
    if (!CheckBlobVersion(stream, device->GetVersion(), major, minor, true))
        return -8;

    // The records are read as the open reads them and written back by the same writer: what
    // cannot be read goes back as it stood.
    const std::optional<TBlobSection> db = TBlobSection::Find(stream.Bytes(), SectionDB);
    if (!db) {
        message = ReasonNotRead;
        return -9;
    }
    // Only the content of the DB section goes into the block. The rest of the stream stays as read
    // until ReplaceData.
    const std::string_view records = std::string_view(stream.Bytes()).substr(db->ContentBegin, db->ContentSize());
    TGlobalParameterBlock block(records);
    TDatenStruktur* target = nullptr;
    // Settings the device holds as read after damage are changed by no road.
    switch (block.Target(static_cast<std::int16_t>(object_->GetTyp()), object_->GetPosId(), object_->GetName(false),
                         device->Product().HeldOwnersOf(records), target, message)) {
    case TGlobalParameterBlock::TFind::None:
        message = ReasonNoFunction + object_->GetName(false);
        // Result 0 writes nothing and gives status 0, with the function's name in the message.
        return 0;
    case TGlobalParameterBlock::TFind::Refused:
        return -9;
    case TGlobalParameterBlock::TFind::Found:
        break;
    }
    // A block the open refuses is no device's data to write into.
    if (const std::string damage = judge.Damage(deviceId, stream); !damage.empty()) {
        message = ReasonDamaged + OnOneLine(damage);
        return -9;
    }
    const int result = object_->WriteGlobalParameter(&block.Table(), target, message);
    // A positive result means the object changed the table.
    if (result > 0) {
        // The set-aside lines go back into the section as they were read, next to the written
        // records.
        platform::TMemoryStream section(block.Text());
        // A block that does not take the records is not written back.
        if (!device->ReplaceData(&stream, &section, SectionDB))
            return -9;
        device->AddGlobalParamTagToBlob(&stream);
        if (block.SetAsideCount() > 0)
            message += (message.empty() ? "" : "; ") + KeptLinesNote(block.SetAsideCount());
    }
    return result;
}

TEts2Cdi::TBlobWriteResult TGlobalParameterRun::WriteBlobToDevice(std::int32_t deviceId, std::string_view block,
                                                                  std::string_view read)
{
    if (!link_)
        return TEts2Cdi::TBlobWriteResult::Failed;
    // One block is written, on the condition that the host's stored block equals read.
    return link_->BlobWriteIf(std::span(&block, 1), deviceId, host::StoredIs(read));
}

bool TGlobalParameterRun::ResetParameterFlag(std::int32_t deviceId, std::string& message)
{
    if (!link_)
        return false;
    // A device id of 0 or less has no parameter to set and counts as success.
    if (deviceId <= 0)
        return true;
    const TEtsDeviceParam parameters(link_, deviceId);
    // DeviceId is set first to 1 and then to the device's own id. The first failure stops the loop
    // and appends a text that depends on whether the parameter was not found.
    for (const std::int32_t value : {std::int32_t{1}, deviceId}) {
        if (const std::uint8_t answer = parameters.SetDeviceParamData(DeviceIdParameter, value);
            answer != DEVICE_PARAM_OK) {
            message += " Clear Par-Flag " + (answer == DEVICE_PARAM_NOT_FOUND ? Spredit::Text9106 : Spredit::Text9107)
                       + " [DeviceId]";
            return false;
        }
    }
    return true;
}

bool TGlobalParameterRun::CheckBlobVersion(platform::TMemoryStream& stream, const std::string& current, int& major,
                                           int& minor, bool showMessage)
{
    int currentMajor = 0;
    int currentMinor = 0;
    // The current version text must give all three fields, or the block is not accepted.
    if (ScanVersion(current, currentMajor, currentMinor) != 3)
        return false;
    TDeviceInstanz* device = mainWindow_ ? mainWindow_->GlobalParameterDevice() : nullptr;
    if (!device)
        return false;
    platform::TMemoryStream section;
    device->ParseData(&stream, &section, SectionVersion);
    if (section.Size() == 0)
        return false;
    const std::string stored = KeyValue(section.Bytes(), DataBlockNames::KeyVersion);
    if (stored.empty())
        return false;
    if (ScanVersion(stored, major, minor) == 3)
        return (major == currentMajor && minor == currentMinor) || CheckBlobVersionNo(major, minor);
    if (showMessage)
        platform::MessageBox(Spredit::Text9128 + "\n" + stored + "\n" + Spredit::Text9143 + ":\n" + current,
                             Spredit::Text9244, platform::MB_ICONWARNING);
    return false;
}

bool TGlobalParameterRun::CheckBlobVersionNo(int major, int minor)
{
    return (major == 0 && minor == 5) || (major == 1 && (minor == 0 || minor == 1 || minor == 2));
}
