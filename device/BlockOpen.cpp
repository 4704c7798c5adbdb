// The open of a model's device: its block read, the model built from it, judged and aligned.
//
// The model reaches the project database only through the host link object that its main window
// owns (TMainWindowServices::GetEts2Cdi); without main window or link every read of the block
// fails as the host's would.

#include "device/BlockOpen.h"

#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "device/BackupFolderName.h"
#include "device/DataModuleServices.h"
#include "device/DeviceInstanz.h"
#include "device/NoFreeHandle.h"
#include "device/OpenDamage.h"
#include "device/SharedTextConstants.h"
#include "device/WriteStamp.h"
#include "outside/addrlink/SorvEtsDevice.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "outside/hostlink/HostRoad.h"
#include "platform/FileIo.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// A road begun when it is needed and held to the end of its scope.
struct TRoadHeld {
    explicit TRoadHeld(TEts2Cdi* link) : Road(BeginRoad(link)) {}
    THostRoad Road;
};

// Runs the action when the scope is left, however.
template <class TAction>
class TAtScopeEnd {
public:
    explicit TAtScopeEnd(TAction action) : action_(std::move(action)) {}
    ~TAtScopeEnd() { action_(); }
    TAtScopeEnd(const TAtScopeEnd&) = delete;
    TAtScopeEnd& operator=(const TAtScopeEnd&) = delete;

private:
    TAction action_;
};

} // namespace

bool TBlockOpen::Open(platform::HWND mainWindow, bool reinitWindows)
{
    LOG_FKT_START("TDeviceInstanz::GetDataFromServer");
    // The open judges what it builds; its own roads are not judged by the model it replaces.
    const TDeviceRoadJudge::TPause openJudges(model_.roadJudge_);
    TEts2Cdi* link = model_.GetEts2Cdi();
    const char* data = nullptr;
    std::int32_t size = 0;
    // What the steps of the open ask of the project is read at once, and handed on until the
    // open ends. Main groups read for an open that fails go again when the device had none.
    model_.OpenRecords = std::make_unique<TDeviceHostRecords>();
    const bool hadGroups = model_.EtsGruppenAdressen != nullptr;
    bool opened = false;
    const TAtScopeEnd forget([&] {
        model_.OpenRecords.reset();
        if (!opened && !hadGroups)
            model_.EtsGruppenAdressen.reset();
    });
    model_.copyVerdicts_.Clear();
    const bool blockRead = ReadOpenFromServer(link, data, size);
    if (!blockRead) {
        platform::MessageBox(Spredit::Text9097, Spredit::Text9040, platform::MB_OK | platform::MB_ICONINFORMATION);
        model_.BlobFromBackup = true;
        if (!LoadBackupCopy())
            return false;
    } else {
        // An empty block is a new device only when nothing says the device was edited.
        if (size == 0 && !model_.DataJudge().EditedBefore() && !CreateNewDeviceBlock(model_.ModelWindow(), data, size))
            return false;
        // The link's bytes are copied at once and then given back.
        model_.BlobStream =
            platform::TMemoryStream(size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string());
        link->ReleaseBlob();
    }

    // A backup carries the stamp of the stored block it follows plus one: that block is the one
    // read.
    const std::uint64_t stamp = ReadWriteStamp(model_.BlobStream.Bytes());
    model_.BlockStore().StoredStamp = !blockRead && stamp > 0 ? stamp - 1 : stamp;
    // A newer backup is offered before anything is aligned with the stored block: the project is
    // then aligned once, with the block the user chose.
    // The stored block's lines that do not read are held as read; the session begun from it
    // keeps them in its backup, which is offered all the same.
    const auto sound = [this](const std::string& file) {
        return model_.copyJudge_.SoundCopies().SoundCopyIn(file, true).has_value();
    };
    if (blockRead && model_.MainForm
        && model_.MainForm->TakeNewerBackupFirst(model_.EtsDeviceId, model_.AutoSaveFile,
                                                 model_.BlockStore().StoredStamp, sound))
        model_.BlobFromBackup = LoadBackupInstead();
    model_.BlockStore().DumpBlobStream(KEY_WRITEREADBLOB, KEY_READBLOB);

    model_.BlockRead().Source = model_.BlobFromBackup ? model_.AutoSaveFile : TBlockReadState::DeviceBlockName;
    model_.BlockRead().SetWhole();
    // A block whose build leaves no free handle is not opened: no change that needs one could be
    // kept.
    const std::uint64_t handlesRefused = model_.data_.HandleRefusals();
    // A device made anew and the project's alignment with it are one road: both reach the
    // project, or neither (its questions come before its first write).
    std::optional<TRoadHeld> anew;
    try {
        // The read of the record section the check made serves the open's read, and no other.
        const TAtScopeEnd forgetRecords([this] { model_.CheckedRecords.reset(); });
        if (!damage_.CheckStoredBlock() || !model_.InitData() || !damage_.CheckFunctionObjects()) {
            // No damage locks the device out: the user may have it made anew.
            anew.emplace(link);
            if (!damage_.CreateAnewForDamage(model_.ModelWindow()))
                return false;
            if (!damage_.CheckStoredBlock() || !model_.InitData() || !damage_.CheckFunctionObjects())
                return false;
        }
    } catch (const E_Basis&) {
        if (model_.data_.HandleRefusals() == handlesRefused)
            throw;
        anew.reset();
        return RefuseOpenForHandles();
    }
    if (HandlesRanOut(handlesRefused)) {
        anew.reset();
        return RefuseOpenForHandles();
    }

    model_.mainNodes_.Make();
    opened = true;
    // The alignment may change the device's parameters: from here on the project is asked.
    const std::string physAdr = model_.GetPhysAdr(model_.EtsDeviceId);
    model_.OpenRecords.reset();

    bool aligned = false;
    {
        model_.BlockRead().Aligning = true;
        const TAtScopeEnd aligning([this] { model_.BlockRead().Aligning = false; });
        try {
            aligned = model_.DatenAbgleich(true, false);
        } catch (const E_Basis&) {
            if (model_.data_.HandleRefusals() == handlesRefused)
                throw;
        }
    }
    // The alignment's writes are taken back when it found no handle (its road is refused); so
    // is the device made anew with them, before anyone is told.
    if (model_.data_.HandleRefusals() != handlesRefused || !aligned)
        anew.reset();
    if (model_.data_.HandleRefusals() != handlesRefused)
        return RefuseOpenForHandles();
    if (!aligned) {
        platform::MessageBox(Spredit::Text9095, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    if (anew && !anew->Road.Commit()) {
        platform::MessageBox(WithWriteFailure(NotMadeText, link), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }

    if (reinitWindows && model_.MainForm) {
        for (TConfigWindowServices* window : model_.MainForm->GetListFormVerw()) {
            if (!window)
                continue;
            window->DeleteGrpAdr();
            // The window follows this model from its first build on, never a model that went.
            window->SetDeviceInstanz(&model_);
            window->InitData(model_.DataPointerMap.Map(), mainWindow);
            window->InitGrpAdr(mainWindow, model_.GrpAdrOrdner.get(), model_.MainGroupNodes, model_.GrpAdrNodes);
        }
    }

    if (model_.Device) {
        auto* etsDevice = dynamic_cast<TSorvEtsDevice*>(model_.Device);
        if (etsDevice)
            etsDevice->SetPhysAdr(physAdr);
        model_.Device->Write(*model_.GetDatenSatz(model_.Device));
        if (etsDevice && model_.MainForm)
            model_.MainForm->UpdateObjektAnzahl(etsDevice->GetObjektAnzahl(), etsDevice->GetMaxObjektAnzahl());
    }
    model_.blockStore_.HoldBlockRead(true);
    return true;
}

bool TBlockOpen::ReadOpenFromServer(TEts2Cdi* link, const char*& data, std::int32_t& size)
{
    // Nothing here waits for the user: the snapshot ends before the open goes on.
    const THostReadSnapshot snapshot(link);
    const bool blockRead = link && link->BlobRead(data, size, model_.EtsDeviceId);
    model_.hostReader_.ReadHostRecords(*model_.OpenRecords, true);
    model_.mainNodes_.ReadFromServer();
    return blockRead;
}

bool TBlockOpen::LoadBackupCopy()
{
    if (model_.AutoSaveFile.empty() || !platform::IsFile(model_.AutoSaveFile)) {
        platform::MessageBox(Spredit::Text9137 + ":\n" + model_.AutoSaveFile, Spredit::Text9090,
                             platform::MB_OK | platform::MB_ICONWARNING);
        if (TDataModuleServices* dataModule = TDataModuleServices::Current())
            dataModule->StartTimerAutoSave(true);
        return false;
    }
    platform::MessageBox(Spredit::Text9172 + ":" + LastChangeText(model_.AutoSaveFile), Spredit::Text9043,
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    model_.BlobStream.Clear();
    try {
        model_.BlobStream.LoadFromFile(model_.AutoSaveFile);
    } catch (const std::system_error&) {
        // There, but unreadable: told as such, and treated as a missing copy.
        model_.BlobStream.Clear();
        platform::MessageBox(Spredit::Text9125 + "\n" + model_.AutoSaveFile, Spredit::Text9090,
                             platform::MB_OK | platform::MB_ICONWARNING);
        if (TDataModuleServices* dataModule = TDataModuleServices::Current())
            dataModule->StartTimerAutoSave(true);
        return false;
    }
    return true;
}

bool TBlockOpen::LoadBackupInstead()
{
    platform::TMemoryStream backup;
    try {
        backup.LoadFromFile(model_.AutoSaveFile);
    } catch (const std::system_error&) {
        platform::MessageBox(Spredit::Text9125 + "\n" + model_.AutoSaveFile, Spredit::Text9090,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    model_.BlobStream = std::move(backup);
    model_.BlobStream.SetPosition(0);
    return true;
}

bool TBlockOpen::CreateNewDeviceBlock(platform::HWND mainWindow, const char*& data, std::int32_t& size,
                                      bool markChanged)
{
    TEts2Cdi* link = model_.GetEts2Cdi();
    TDeviceBlockStore::TStoreAnswer stored;
    {
        THostRoad road = BeginRoad(link);
        // Without a device data object there is nothing that could be written as the new device.
        if (!model_.CreateNewDevice(mainWindow) || !model_.Device) {
            // A write the project refused stopped the making: nothing of it is in the project.
            const bool refused = link && link->ChangesFailed();
            road.Drop();
            platform::MessageBox(refused ? WithWriteFailure(NotMadeText, link) : Spredit::Text9119, Spredit::Text9047,
                                 platform::MB_OK | platform::MB_ICONWARNING);
            return false;
        }
        // The objects of what the device was before go in the same road: never both at once.
        std::vector<std::string> switchedOff;
        model_.Product().SwitchOffUnknownObjects(switchedOff);
        model_.BlockStore().MakeBlob();
        // The host sees the device changed with the new block, never one without the other.
        if (markChanged && model_.EtsDeviceId > 0)
            if (const auto mark = TEtsDeviceParam(link, model_.EtsDeviceId).MarkChanged();
                mark.Answer != DEVICE_PARAM_OK)
                LOG_FKT_START_TEXT("TDeviceInstanz::CreateNewDeviceBlock", platform::LOG_LEVEL_NORMAL,
                                   std::string("changed mark not written: ") + mark.Caption);
        stored = model_.BlockStore().StoreBlobEndingRoad(road);
    }
    // Not stored for a cause that refuses every write (another writer's lock, a full disk):
    // nothing of the new device is in the project, and the one box says so, and why.
    if (stored.Result == TDeviceBlockStore::TStoreResult::Failed && link && link->WritesRefused()) {
        platform::MessageBox(WithWriteFailure(NotMadeText, link), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    model_.BlockStore().TellStored(stored);
    if (stored.Result != TDeviceBlockStore::TStoreResult::Stored)
        return false;
    if (!link || !link->BlobRead(data, size, model_.EtsDeviceId)) {
        platform::MessageBox("Can't read data (BLOB): 2", "Error: TDeviceInstanz::GetDataFromServer", platform::MB_OK);
        return false;
    }
    return size != 0;
}

bool TBlockOpen::HandlesRanOut(std::uint64_t before) const
{
    return model_.data_.HandleRefusals() != before || !model_.EibHandle || !model_.EibHandle->HasFree();
}

std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>> TBlockOpen::TakeParameters()
{
    if (!model_.OpenRecords)
        return std::exchange(model_.ParametersBeforeImport, std::nullopt);
    return std::exchange(model_.OpenRecords->Parameters, std::nullopt);
}
