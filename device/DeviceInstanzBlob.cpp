// The device's data block: rebuilding the model from it, and writing it back with its
// information block (the open that reads it: BlockOpen.cpp).
//
// The device model reaches the project database only through the host link object that its
// main window owns (TMainWindowServices::GetEts2Cdi); without main window or link every read
// and write of the block fails as the host's would.

#include "device/DeviceInstanz.h"

#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "device/BackupFolderName.h"
#include "device/BlobSection.h"
#include "device/BlockHash.h"
#include "device/BlockReadFailure.h"
#include "device/DataBlockCheck.h"
#include "device/DataBlockNames.h"
#include "device/DataModuleServices.h"
#include "platform/IniFile.h"
#include "device/E_InstVerw.h"
#include "device/RecordSectionReader.h"
#include "device/SharedTextConstants.h"
#include "device/WriteStamp.h"
#include "records/TextLines.h"
#include "outside/addrlink/SorvEtsDevice.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "outside/hostlink/HostRoad.h"
#include "platform/FileIo.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr char DefaultBlobDumpFile[] = "ReadBlob.txt";
constexpr char BlockNotWrittenText[] = "Die Daten wurden nicht in die ETS-Datenbank geschrieben.";

} // namespace

TEts2Cdi* TDeviceInstanz::GetEts2Cdi() const
{
    return MainForm ? MainForm->GetEts2Cdi() : nullptr;
}

THostReadSnapshot TDeviceInstanz::HostReadSnapshot() const
{
    return THostReadSnapshot(GetEts2Cdi());
}

bool TDeviceInstanz::GetDataFromServer(platform::HWND mainWindow, bool reinitWindows)
{
    return blockOpen_.Open(mainWindow, reinitWindows);
}

bool TDeviceInstanz::EditedBefore() const
{
    for (const std::string& file : {AutoSaveFile, EarlierBackupName(AutoSaveFile)}) {
        std::error_code unknown;
        if (soundCopies_.CopyOfThisDevice(file) && std::filesystem::exists(file, unknown))
            return true;
    }
    TEts2Cdi* link = GetEts2Cdi();
    if (!link)
        return false;
    DAL_DEVICE_OBJECT object;
    for (int mode = DAL_GET_FIRST; link->DalGetDeviceObjectData(mode, DAL_ANY, EtsDeviceId, &object) == DAL_OK;
         mode = DAL_GET_NEXT)
        if (object.Active > 0)
            return true;
    return false;
}

std::string TDeviceInstanz::WholeBlockProblem(std::string_view block) const
{
    return copyJudge_.BlockProblem(block, ReadBlockRecordSection(block), EtsDeviceId);
}

bool TDeviceInstanz::InitData()
{
    LOG_FKT_START("TDeviceInstanz::InitData");
    roadJudge_.Forget();
    blockRead_.Report.clear();
    try {
        std::list<int> handles;
        if (!CopyDBDatenToStruktur(handles))
            return false;
        NewHandleTable(handles);
        InitDataMainStruktur();
        // The handle table keeps every number a held record names in use (TDeviceData::Reserved).
        const std::vector<std::string> chainNotes = FitChainsToLayouts();
        // Held records go back as the lines they were read from.
        if (!HeldSettings.Empty())
            if (const auto db = TBlobSection::Find(BlobStream.Bytes(), SectionDB))
                data_.KeepHeldLinesAsRead(
                    std::string_view(BlobStream.Bytes()).substr(db->ContentBegin, db->ContentSize()));
        openDamage_.TellDamage(chainNotes);
    } catch (const std::bad_alloc&) {
        throw E_InstVerw(2, "InitData: ram allocation", ErrorContext, __FILE__, __LINE__);
    }
    return true;
}

void TDeviceInstanz::NewHandleTable(const std::list<int>& handles)
{
    data_.SetHandleTable(nullptr);
    auto table = std::make_unique<TEibHandle>(handles);
    table->OnNoFreeHandle([this] { ++handleRefusals_; });
    table->BuildNewTable();
    data_.SetHandleTable(std::move(table));
}

bool TDeviceInstanz::ClearDatenStream()
{
    LOG_FKT_START("TDeviceInstanz::ClearDatenStream");
    BlobStream.Clear();
    holdsBlockRead_ = false;
    return true;
}

void TDeviceInstanz::ReleaseBlockRead()
{
    if (!holdsBlockRead_)
        return;
    platform::TMemoryStream none;
    std::swap(BlobStream, none);
    holdsBlockRead_ = false;
}

bool TDeviceInstanz::WriteBlob()
{
    LOG_FKT_START("TDeviceInstanz::WriteBlob");
    MakeBlob();
    return StoreBlob().Result == TStoreResult::Stored;
}

void TDeviceInstanz::MakeBlob(TWrittenRecordLines* written)
{
    if (!Device)
        return;
    holdsBlockRead_ = false;
    Device->Write(*GetDatenSatz(Device));
    // The serializer sees written only for this pass.
    struct TWrittenScope {
        TWrittenRecordLines*& Slot;
        ~TWrittenScope() { Slot = nullptr; }
    };
    RecordsBeingWritten = written;
    const TWrittenScope scope{RecordsBeingWritten};
    CopyStrukturDatenToDB(nullptr, &BlobStream);
    madeBlobHash_ = BlockHash(BlobStream.Bytes());
}

TDeviceInstanz::TStoreAnswer TDeviceInstanz::StoreBlob()
{
    TStoreAnswer answer = StoreBlobQuietly();
    TellStored(answer);
    return answer;
}

TDeviceInstanz::TStoreAnswer TDeviceInstanz::StoreBlobEndingRoad(THostRoad& road, TOwnWriteJudged judged)
{
    const std::uint64_t readStamp = StoredStamp;
    TStoreAnswer answer = StoreBlobQuietly(judged);
    if (answer.Result != TStoreResult::Stored) {
        road.Drop();
        return answer;
    }
    if (!road.Commit()) {
        answer.Result = TStoreResult::Failed;
        StoredStamp = readStamp; // the block stored before is still the one
    }
    return answer;
}

TDeviceInstanz::TStoreAnswer TDeviceInstanz::StoreBlobQuietly(TOwnWriteJudged judged)
{
    TStoreAnswer answer;
    if (Device && judged == TOwnWriteJudged::No) {
        answer.Refusal = roadJudge_.StoreRefusal(BlobStream.Bytes());
        if (!answer.Refusal.empty()) {
            // The road the block would end is refused whole, and free before anyone is told.
            if (TEts2Cdi* link = GetEts2Cdi(); link && link->InChanges())
                link->FailChanges();
            answer.Result = TStoreResult::Refused;
            return answer;
        }
    }
    if (Device) {
        // The host's header and the block go in one after the other, without a copy of the two.
        const std::string header = GetBlobInfoString();
        const std::array<std::string_view, 2> block{header, BlobStream.Bytes()};
        TEts2Cdi* link = GetEts2Cdi();
        const std::uint64_t readStamp = StoredStamp;
        const auto unchanged = [&answer, readStamp](const host::TStoredHead& stored) -> std::optional<bool> {
            const std::optional<std::uint64_t> found =
                stored.Whole ? ReadWriteStamp(stored.Bytes) : ReadWriteStampFromHead(stored.Bytes);
            if (!found)
                return std::nullopt;
            answer.FoundStamp = *found;
            return *found == readStamp;
        };
        if (link
            && header.size() + block[1].size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            switch (link->BlobWriteIf(block, EtsDeviceId, unchanged)) {
            case TEts2Cdi::TBlobWriteResult::Stored:
                answer.Result = TStoreResult::Stored;
                break;
            case TEts2Cdi::TBlobWriteResult::Changed:
                answer.Result = TStoreResult::ChangedElsewhere;
                break;
            case TEts2Cdi::TBlobWriteResult::Failed:
                break;
            }
        }
        if (answer.Result == TStoreResult::Stored) {
            StoredStamp = ReadWriteStamp(BlobStream.Bytes());
            // The block stored passed the judge with the model as it stands: the outermost road
            // that stores it is judged by that (the model's last change is the one stored).
            if (link->InOutermostChanges())
                roadJudge_.RoadEndsJudged();
        }
    }
    return answer;
}

void TDeviceInstanz::TellStored(const TStoreAnswer& answer)
{
    if (answer.Result == TStoreResult::ChangedElsewhere)
        platform::MessageBox(TextChangedSinceRead, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    else if (answer.Result == TStoreResult::Refused)
        platform::MessageBox(OwnWriteRefusalText(BlockNotWrittenText, answer.Refusal), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
    else if (answer.Result != TStoreResult::Stored)
        platform::MessageBox(WithWriteFailure(Spredit::Text9096, GetEts2Cdi()), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
    if (Device)
        DumpBlobStream(KEY_WRITESAVEBLOB, KEY_SAVEBLOB);
}

bool TDeviceInstanz::ReadStoredStamp()
{
    TEts2Cdi* link = GetEts2Cdi();
    const char* data = nullptr;
    std::int32_t size = 0;
    if (!link || !link->BlobRead(data, size, EtsDeviceId))
        return false;
    StoredStamp = ReadWriteStamp(std::string_view(data, static_cast<std::size_t>(size)));
    link->ReleaseBlob();
    return true;
}

std::string TDeviceInstanz::GetBlobInfoString()
{
    LOG_FKT_START("TDeviceInstanz::GetBlobInfoString");
    return TagBlobInfoOpen + "\r\n" + DataBlockNames::KeyBlobDatenExtern + "=0\r\n" + DataBlockNames::KeyBlobFile + "="
           + GetBlobFileName(true) + "\r\n" + TagBlobInfoClose + "\r\n";
}

bool TDeviceInstanz::WriteAll()
{
    LOG_FKT_START("TDeviceInstanz::WriteAll");
    // Handles first: an object that writes may have others made or removed.
    std::vector<std::int32_t> handles;
    for (const auto& entry : DataPointerMap.Map())
        handles.push_back(entry.first);
    for (const std::int32_t handle : handles) {
        if (TDataBasis* object = FindHandle(handle))
            object->Write(*GetDatenSatz(object));
    }
    return !handles.empty();
}

bool TDeviceInstanz::CleanUpBlob(bool clean)
{
    LOG_FKT_START("TDeviceInstanz::CleanUpBlob");
    if (!clean)
        return false;
    return CleanUpBlobDataDB();
}

bool TDeviceInstanz::CleanUpBlobDataDB()
{
    LOG_FKT_START("TDeviceInstanz::CleanUpBlobDataDB");
    DeleteAll();
    return WriteAll();
}

void TDeviceInstanz::DumpBlobStream(std::string_view switchKey, std::string_view fileKey) const
{
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    if (!dataModule)
        return;
    const std::string settingsFile = dataModule->GetIniFileName();
    const TMyRegistry registry = TDataModuleServices::SettingsStore();
    bool on = false;
    registry.ReadIniBool(settingsFile, SECTION_DEBUG, switchKey, false, on);
    if (!on)
        return;
    std::string dumpFile;
    registry.ReadIniString(settingsFile, SECTION_DEBUG, fileKey, DefaultBlobDumpFile, dumpFile);
    if (dumpFile.empty() || !platform::IsFile(dumpFile))
        return;
    try {
        BlobStream.SaveToFile(dumpFile);
    } catch (const std::system_error&) {
        // A debugging aid: a dump that cannot be written changes nothing else.
    }
}
