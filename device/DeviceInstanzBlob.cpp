// The device's data block: rebuilding the model from it, and writing it back with its
// information block (the open that reads it: BlockOpen.cpp; its store: DeviceBlockStore.cpp).
//
// The device model reaches the project database only through the host link object that its
// main window owns (TMainWindowServices::GetEts2Cdi); without main window or link every read
// and write of the block fails as the host's would.

#include "device/DeviceInstanz.h"

#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/E_InstVerw.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "platform/TraceLog.h"

#include <new>
#include <string_view>
#include <utility>
#include <vector>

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
        const std::vector<std::string> chainNotes = chainFitting_.FitChainsToLayouts();
        // Held records go back as the lines they were read from.
        if (!HeldSettings.Empty())
            if (const auto db = TBlobSection::Find(BlobStream.Bytes(), SectionDB))
                data_.KeepHeldLinesAsRead(
                    std::string_view(BlobStream.Bytes()).substr(db->ContentBegin, db->ContentSize()));
        blockOpen_.Damage().TellDamage(chainNotes);
    } catch (const std::bad_alloc&) {
        throw E_InstVerw(2, "InitData: ram allocation", ErrorContext, __FILE__, __LINE__);
    }
    return true;
}

void TDeviceInstanz::NewHandleTable(const std::list<int>& handles)
{
    data_.SetHandleTable(nullptr);
    auto table = std::make_unique<TEibHandle>(handles);
    table->OnNoFreeHandle([this] { data_.NoteHandleRefused(); });
    table->BuildNewTable();
    data_.SetHandleTable(std::move(table));
}

bool TDeviceInstanz::ClearDatenStream()
{
    LOG_FKT_START("TDeviceInstanz::ClearDatenStream");
    BlobStream.Clear();
    blockStore_.HoldBlockRead(false);
    return true;
}

bool TDeviceInstanz::WriteBlob()
{
    LOG_FKT_START("TDeviceInstanz::WriteBlob");
    blockStore_.MakeBlob();
    return blockStore_.StoreBlob().Result == TDeviceBlockStore::TStoreResult::Stored;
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
