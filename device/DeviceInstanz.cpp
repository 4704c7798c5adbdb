#include "device/DeviceInstanz.h"

#include "texts/Spredit.h"
#include "device/ProjectBackupFolder.h"
#include "device/BlockReadFailure.h"
#include "device/DataBlockCheck.h"
#include "device/DataModuleServices.h"
#include "device/DataObjectTypeWalk.h"
#include "device/E_InstVerw.h"
#include "device/HeldGuard.h"
#include "device/LinkRoad.h"
#include "device/SharedTextConstants.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/FileIo.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace {

// Forms the backup paths below the data module's program folder and answers the names beside them;
// without a data module they stay empty.
TDeviceBackupNames FormAutoSavePaths(TDeviceInstanz& model)
{
    TDeviceBackupNames names;
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    if (!dataModule)
        return names;
    std::string exeName;
    dataModule->GetLongExeName(exeName);
    const std::size_t slash = exeName.find_last_of('/');
    if (slash == std::string::npos)
        return names;
    const std::string root = exeName.substr(0, slash + 1) + DIR_PRODUCT + "/" + DIR_AUTO_SAVE + "/";
    const std::string fileName = std::to_string(model.EtsDeviceId) + "." + EXT_BUS;
    // Device ids repeat in every project, and a project made anew at the same path has the same
    // id: each project has a folder of its own identity.
    names.Folder =
        ProjectBackupFolder(model.MainForm ? model.MainForm->GetEts2Cdi() : nullptr, model.EtsDevice.ProjectId);
    TakeOverEarlierBackupFolder(root, names.Folder);
    model.AutoSaveDir = root + names.Folder.Name + "/";
    model.AutoSaveFile = model.AutoSaveDir + fileName;
    names.LegacyFile = names.Folder.MayOwnEarlier ? root + fileName : std::string();
    // The folder is made by the first backup written into it.
    return names;
}

} // namespace

TDeviceInstanz::TDeviceInstanz(TMainWindowServices* mainForm, const DAL_DEVICE* device, TConfigWindowServices* window)
    : MainForm(mainForm),
      ConfigWindow(window),
      EtsDevice(device ? *device : DAL_DEVICE{}),
      EtsDeviceId(EtsDevice.DeviceId)
{
    LOG_FKT_START("TDeviceInstanz::TDeviceInstanz");
    backupNames_ = FormAutoSavePaths(*this);
}

TDeviceInstanz::~TDeviceInstanz()
{
    LOG_FKT_START("TDeviceInstanz::~TDeviceInstanz");
    // The data objects going below reach no model that is half gone.
    requestTarget_.Close();
    data_.SetHandleTable(nullptr);
    data_.ClearAll();
    EtsDeviceParam.reset();
}

bool TDeviceInstanz::SetObjIdent(std::int8_t /*ident*/)
{
    LOG_FKT_START("TDeviceInstanz::SetObjIdent");
    return true;
}

bool TDeviceInstanz::UpdateActiveTree(int /*first*/, int /*second*/)
{
    LOG_FKT_START("TDeviceInstanz::UpdateActiveTree");
    return false;
}

bool TDeviceInstanz::VersionConvert(platform::TMemoryStream* /*block*/, const std::string& /*storedVersion*/)
{
    LOG_FKT_START("TDeviceInstanz::VersionConvert");
    return false;
}

bool TDeviceInstanz::SorvImport(platform::TMemoryStream* /*data*/, bool /*withGroupAddresses*/)
{
    LOG_FKT_START("TDeviceInstanz::SorvImport");
    return false;
}

// --- Record store ---

void TDeviceInstanz::ClearDataMaps()
{
    LOG_FKT_START("TDeviceInstanz::ClearDataMaps");
    data_.Clear();
}

namespace {

constexpr char DuplicateKeptText[] =
    "Der erste wird verwendet. Der zweite wird nicht angezeigt, bleibt aber beim Speichern unver\xE4ndert "
    "erhalten, solange der erste besteht.";

// Whether the record's Handle was loaded before: then told with a warning (when warn), and its
// place noted (SecondRecordPlaces).
bool DuplicateRecord(TDeviceData& data, const TDatenStruktur& record, bool warn, const std::string& source)
{
    const auto first = data.HandleMap().find(record.Handle);
    if (first == data.HandleMap().end())
        return false;
    // One in the place of the record in use, of its Typ, follows it in the store as it is.
    if (first->second->System != record.System || first->second->Parent != record.Parent
        || first->second->Typ != record.Typ)
        data.NoteSecondRecordPlace(record.System, record.Parent, record.Handle, record.Typ);
    // No data object is made from it, but it is written back as it was read.
    if (warn)
        platform::MessageBox(ReadFailureHead(source) + "\n" + TwoRecordsOfOneNumber(record.Name, record.Handle) + "\n\n"
                                 + DuplicateKeptText,
                             Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

} // namespace

void TDeviceInstanz::FillDataMaps(const TDatenStruktur& record)
{
    FillDataMaps(TDatenStruktur(record));
}

void TDeviceInstanz::FillDataMaps(TDatenStruktur&& record)
{
    LOG_FKT_START("TDeviceInstanz::FillDataMaps");
    if (DuplicateRecord(data_, record, BlockRead().Warn, BlockRead().Source))
        data_.FileRecord(std::move(record));
    else
        data_.NoteLoaded(data_.FileRecord(std::move(record)));
}

void TDeviceInstanz::FillDataMaps(TRecordStore::TNode&& node)
{
    LOG_FKT_START("TDeviceInstanz::FillDataMaps");
    if (DuplicateRecord(data_, node.mapped(), BlockRead().Warn, BlockRead().Source))
        data_.FileRecord(std::move(node));
    else
        data_.NoteLoaded(data_.FileRecord(std::move(node)));
}

TDatenStruktur* TDeviceInstanz::GetDatenSatz(std::int32_t system, std::int32_t parent, std::int32_t handle)
{
    LOG_FKT_START("TDeviceInstanz::GetDatenSatz");
    return &data_.FindOrCreateRecord(system, parent, handle);
}

TDatenStruktur* TDeviceInstanz::FindDatenSatz(std::int32_t system, std::int32_t handle)
{
    LOG_FKT_START("TDeviceInstanz::FindDatenSatz");
    if (SecondRecordPlaces.empty())
        return data_.Record(system, -1, handle);
    // A second record kept as read is never the record of its handle, whatever its Parent.
    return data_.FirstRecord(system, handle,
                             [this](const TDatenStruktur& record) { return !blockStore_.IsSecondRecord(record); });
}

TDatenStruktur* TDeviceInstanz::GetDatenSatz(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::GetDatenSatz");
    if (!object)
        return nullptr;
    return GetDatenSatz(object->GetSystem(), object->GetParentHandle(), object->GetHandle());
}

namespace {

// Deletes the chain that starts with the record (System, Parent, Handle), from its last record
// back; handles in visited, and those met on the way, end it.
void DeleteChain(TDeviceInstanz& model, TDeviceData& data, std::int32_t system, std::int32_t parent,
                 std::int32_t handle, std::set<std::int32_t>& visited)
{
    // Distinct handles give distinct records, so every pointer collected here stays valid until
    // its own record goes.
    // A missing record ends the chain: the walk finds, it never creates. So does a record of a
    // function or an object that a damaged Next names: a chain holds additional records only.
    std::vector<TDatenStruktur*> chain;
    for (std::int32_t next = handle; visited.insert(next).second;) {
        TDatenStruktur* record = data.Record(system, parent, next);
        if (!record || record->Typ != AdditionalRecordTyp)
            break;
        chain.push_back(record);
        next = record->Next;
        if (next == 0)
            break;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        model.DeleteDatensatz(*it);
}

} // namespace

void TDeviceInstanz::DeleteAll()
{
    LOG_FKT_START("TDeviceInstanz::DeleteAll");
    data_.ClearRecords();
}

void TDeviceInstanz::DeleteDatenSatzAndNext(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::DeleteDatenSatzAndNext");
    if (!object)
        return;
    const std::int32_t system = object->GetSystem();
    const std::int32_t parent = object->GetParentHandle();
    const std::int32_t handle = object->GetHandle();
    const TDatenStruktur* own = data_.Record(system, parent, handle);
    const std::optional<std::int16_t> typ = own ? std::optional<std::int16_t>(own->Typ) : std::nullopt;
    DeleteDatenSatzAndNext(system, parent, handle);
    // A second line of its record read in its place goes with the object: left alone it would be
    // the record of an object that is gone.
    for (TDatenStruktur* second = data_.Record(system, parent, handle); typ && second && second->Typ == *typ;
         second = data_.Record(system, parent, handle))
        DeleteDatensatz(second);
}

void TDeviceInstanz::DeleteDatenSatzAndNext(std::int32_t system, std::int32_t parent, std::int32_t handle)
{
    LOG_FKT_START("TDeviceInstanz::DeleteDatenSatzAndNext");
    TDatenStruktur* record = GetDatenSatz(system, parent, handle);
    if (record->Next != 0) {
        std::set<std::int32_t> visited{record->Handle};
        DeleteChain(*this, data_, system, record->Handle, record->Next, visited);
    }
    DeleteDatensatz(record);
}

void TDeviceInstanz::DeleteNextDatenSatz(std::int32_t system, std::int32_t parent, std::int32_t handle)
{
    LOG_FKT_START("TDeviceInstanz::DeleteNextDatenSatz");
    std::set<std::int32_t> visited;
    DeleteChain(*this, data_, system, parent, handle, visited);
}

void TDeviceInstanz::DeleteDatensatz(TDatenStruktur* record)
{
    LOG_FKT_START("TDeviceInstanz::DeleteDatensatz");
    if (!record)
        return;
    if (!SystemMaps.FindTable(record->System))
        throw E_InstVerw(4, "DeleteIterator: unknown systemhandle: " + std::to_string(record->System), ErrorContext,
                         __FILE__, __LINE__);
    data_.RemoveRecord(*record);
}

TDeviceInstanz::TIteratorPair TDeviceInstanz::GetChildIteratorPair(TDataBasis* object, TIteratorPair& out)
{
    LOG_FKT_START("TDeviceInstanz::GetChildIteratorPair");
    if (!object)
        throw E_InstVerw(5, "GetGeschwisterIteratorPair: No Data Pointer", ErrorContext, __FILE__, __LINE__);
    TSystemTable* table = data_.Table(object->GetSystem());
    if (!table)
        throw E_InstVerw(4, "GetGeschwisterIteratorPair: unknown systemhandle: " + std::to_string(object->GetSystem()),
                         ErrorContext, __FILE__, __LINE__);
    out = table->equal_range(object->GetHandle());
    return out;
}

bool TDeviceInstanz::GetAllPointerFromDatentyp(std::int16_t datentyp, std::list<TDataBasis*>& out, TDataBasis* start,
                                               bool recursive)
{
    LOG_FKT_START("TDeviceInstanz::GetAllPointerFromDatentyp");
    if (!start) {
        start = Device;
        recursive = true;
    }
    TDataObjectTypeWalk(*this, datentyp).Collect(out, start, recursive);
    return true;
}

TDataBasis* TDeviceInstanz::GetPointerFromDatenTyp(TDataBasis* start, std::int16_t datentyp)
{
    LOG_FKT_START("TDeviceInstanz::GetPointerFromDatenTyp");
    if (!start)
        return nullptr;
    return TDataObjectTypeWalk(*this, datentyp).Find(start);
}

// --- Data-object registry ---

bool TDeviceInstanz::SetPointer2List(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::SetPointer2List");
    if (!object)
        throw E_InstVerw(6, "Pointer2List: invalid Pointer: ", ErrorContext, __FILE__, __LINE__);
    return data_.AddObject(*object);
}

bool TDeviceInstanz::DeletePointerFromList(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::DeletePointerFromList");
    return object && data_.RemoveObject(*object);
}

TDataBasis* TDeviceInstanz::FindHandle(std::int32_t handle) const
{
    LOG_FKT_START("TDeviceInstanz::FindHandle");
    return DataPointerMap.Find(handle);
}

bool TDeviceInstanz::GetDataPointer(std::int32_t handle, TDataBasis*& out) const
{
    LOG_FKT_START("TDeviceInstanz::GetDataPointer");
    out = FindHandle(handle);
    return out != nullptr;
}

void TDeviceInstanz::SetDevice(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::SetDevice");
    data_.SetDevice(object);
}

TDataBasis* TDeviceInstanz::GetDevice() const
{
    LOG_FKT_START("TDeviceInstanz::GetDevice");
    return Device;
}

const TProductRules& TDeviceInstanz::Product()
{
    return noProduct_;
}
