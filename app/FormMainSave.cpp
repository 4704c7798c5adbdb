#include "app/FormMain.h"

#include "app/BackupCopy.h"
#include "app/DataModule.h"
#include "app/DataSourceMark.h"
#include "app/SaveFailureText.h"
#include "device/WriteStamp.h"
#include "texts/Spredit.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostRoad.h"
#include "outside/datacore/DataBasis.h"
#include "outside/viewkit/LoadS19.h"
#include "platform/FileIo.h"
#include "platform/FlagScope.h"
#include "platform/KeptHeap.h"
#include "platform/CursorHourGlass.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerwBase.h"
#include "views/PreviewManagerFactory.h"
#include "views/PreviewManagerServices.h"

#include <QAction>

#include <optional>
#include <system_error>
#include <utility>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

constexpr std::int32_t LogLevelDetail = 1536;
const std::string BackupNotWrittenText = "Die Datensicherung wurde nicht geschrieben:\n";

void Trace(const std::string& text)
{
    LOG_FKT_START_TEXT("TFormMain::SaveToFile", LogLevelDetail, text);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Saves the stream to the target; false, traced, with the system's reason, when that failed.
bool SaveStream(const platform::TMemoryStream& stream, const std::string& target, platform::TDurability durability,
                std::error_code& error)
{
    try {
        stream.SaveToFile(target, durability);
        Trace("!!Saved to file: " + target);
        return true;
    } catch (const std::system_error& e) {
        error = e.code();
        Trace("!!Exception: Stream->SaveToFile(s): " + target);
    } catch (const std::exception&) {
        Trace("!!Exception: Stream->SaveToFile(s): " + target);
    } catch (...) {
        Trace("!!Unknown Exception: Stream->SaveToFile(s): " + target);
    }
    return false;
}

// The backup written whole before the store of the block, on the end's own thread (every write of
// the end stays where a kill of the program meets it), so that it lasts first. What failed is
// told once the road has ended (no box while it holds the project's write lock).
class TBackupBeside {
public:
    TBackupBeside(const platform::TMemoryStream& stream, std::string target)
        : target_(std::move(target)), failure_(Write(stream))
    {
    }

    // Nothing when it was saved, else the system's reason when known.
    std::optional<std::error_code> Join() const { return failure_; }
    const std::string& Target() const { return target_; }

private:
    std::optional<std::error_code> Write(const platform::TMemoryStream& stream) const
    {
        try {
            stream.SaveToFile(target_, platform::TDurability::Whole);
            return std::nullopt;
        } catch (const std::system_error& e) {
            return e.code();
        } catch (...) {
            return std::error_code();
        }
    }

    std::string target_;
    std::optional<std::error_code> failure_;
};

// The text of a backup that was not written, with its cause when it is known.
std::string NotSavedText(const std::string& target, const std::error_code& error)
{
    const std::string cause = BackupFailureText(target, error);
    return Spredit::Text9130 + "\n" + target + (cause.empty() ? std::string() : "\n\n" + cause);
}

// The device's backup is never replaced by much less, nor a sound one by a session's copy that
// holds the lines of a damaged block as they were read; the copy kept beside it is replaced only
// by one the judge called sound.
void KeepBackupAside(TDeviceInstanz& device, const platform::TMemoryStream& stream, const std::string& target)
{
    const TCopyJudged copyJudged = [&device](std::string_view copy) -> std::optional<bool> {
        return device.CopyJudge().CopySound(copy);
    };
    if (device.BlockRead().Whole) {
        // Defaults never take the place of the backup: it is kept beside as a smaller one is.
        KeepLargerBackupAside(target, device.BlockRead().MadeAnew ? 0 : stream.Size(), copyJudged);
        device.BlockRead().MadeAnew = false;
    } else {
        KeepSoundBackupAside(target, ReadWriteStamp(stream.Bytes()), copyJudged);
    }
}

} // namespace

bool TFormMain::SaveToFile(const std::string& name)
{
    LOG_FKT_START("TFormMain::SaveToFile");
    if (AktDevInst == nullptr)
        return false;
    TakeGridValues();
    Trace("!!SaveFile: " + AktDevInst->AutoSaveFile);
    const std::string target = name.empty() || name == "0" ? AktDevInst->AutoSaveFile : name;
    platform::TMemoryStream stream;
    try {
        // The device's own record as the block would carry it.
        if (TDataBasis* device = AktDevInst->GetDevice())
            device->Write(*AktDevInst->GetDatenSatz(device));
        TDeviceInstanz::TRecordTable records("", 0);
        const TDataSourceMark mark(*AktDevInst, TDeviceBlockStore::dsDatabase);
        AktDevInst->CopyStrukturDatenToDB(&records, &stream);
    } catch (...) {
        Trace("!!Unknown Ecxeption: Can't Create Directory / WriteFile");
        platform::MessageBox(Spredit::Text9130 + "\n" + target, Spredit::Text9017, platform::MB_OK);
        Trace("!!Ende!!");
        return false;
    }
    return SaveBackupStream(stream, target);
}

bool TFormMain::AutoSave()
{
    LOG_FKT_START("TFormMain::AutoSave");
    return SaveToFile("0");
}

void TFormMain::AutoSaveInBackground()
{
    if (fAutoSaving)
        return;
    const platform::TFlagScope saving(fAutoSaving);
    std::vector<TDrawGridSEView*> grids;
    for (TFormVerwBase* window : ListFormVerw)
        if (TDrawGridSEView* grid = window->GetGridView())
            grids.push_back(grid);
    const TBackgroundRoad road(grids);
    AutoSave();
}

bool TFormMain::SaveBackupStream(const platform::TMemoryStream& stream, const std::string& target,
                                 platform::TDurability durability, TOwnWriteJudged judged)
{
    // Never a copy that the road judge refuses: the file stays as it was.
    if (AktDevInst != nullptr && judged == TOwnWriteJudged::No) {
        if (const std::string refusal = AktDevInst->RoadJudge().BackupRefusal(stream.Bytes()); !refusal.empty()) {
            Trace("!!Refused by the judge: " + target);
            platform::MessageBox(TDeviceDataJudge::OwnWriteRefusalText(BackupNotWrittenText + target, refusal),
                                 Spredit::Text9017, platform::MB_OK | platform::MB_ICONWARNING);
            return false;
        }
    }
    if (AktDevInst != nullptr && target == AktDevInst->AutoSaveFile)
        KeepBackupAside(*AktDevInst, stream, target);
    bool result = true;
    bool saved = false;
    std::error_code error;
    try {
        const std::string folder = FolderOf(target);
        Trace("!!Path: " + folder);
        if (folder.empty() || platform::IsFolder(folder)) {
            Trace("!!Directory found");
            saved = SaveStream(stream, target, durability, error);
        } else {
            Trace("!!Directory not found");
            try {
                if (platform::MakeFolders(folder, error)) {
                    saved = SaveStream(stream, target, durability, error);
                } else {
                    Trace("!!Can't Create Directory " + folder);
                    result = false;
                }
            } catch (...) {
                Trace("!!Exception: ForceDirectories");
                if (target == AktDevInst->AutoSaveFile) {
                    Trace("!!Try: Stream->SaveToFile(s);");
                    saved = SaveStream(stream, target, durability, error);
                }
            }
        }
    } catch (...) {
        Trace("!!Unknown Ecxeption: Can't Create Directory / WriteFile");
        result = false;
    }
    if (!saved) {
        platform::MessageBox(NotSavedText(target, error), Spredit::Text9017, platform::MB_OK);
        result = false;
    }
    Trace("!!Ende!!");
    return result;
}

TFormMain::TEditSaved TFormMain::SaveBackupThenBlob(bool markChanged)
{
    LOG_FKT_START("TFormMain::SaveBackupThenBlob");
    TDeviceInstanz* const device = AktDevInst;
    if (device == nullptr)
        return {true, true, {}};
    // The backup and the block carry the same sections: written out once, for both. What this
    // cannot serve goes the long way, with the messages of each step.
    bool made = false;
    // The records as the serializer writes them, for the judge of the block it makes.
    TWrittenRecordLines written;
    if (device->GetDevice() != nullptr && device->BlockStore().DataSrc == TDeviceBlockStore::dsDatabase) {
        try {
            device->BlockStore().MakeBlob(&written);
            made = true;
        } catch (...) {
        }
    }
    TEditSaved saved;
    std::optional<TBackupBeside> backup;
    if (made) {
        // The same sections go to both: judged once, and neither is written when refused.
        saved.Refusal = device->RoadJudge().StoreRefusal(device->BlobStream.Bytes(), written);
        if (!saved.Refusal.empty())
            return saved;
        Trace("!!SaveFile: " + device->AutoSaveFile);
        // Whole, its rename not yet waited for: with the block stored the backup is not needed
        // after a crash (a backup is offered only when newer than the stored block). Written
        // before the block's store where its folder stands; a failure is told after the road.
        const std::string& target = device->AutoSaveFile;
        if (const std::string folder = FolderOf(target); !folder.empty() && platform::IsFolder(folder)) {
            KeepBackupAside(*device, device->BlobStream, target);
            backup.emplace(device->BlobStream, target);
        } else {
            saved.BackupSaved =
                SaveBackupStream(device->BlobStream, target, platform::TDurability::Whole, TOwnWriteJudged::Yes);
        }
    } else {
        saved.BackupSaved = SaveToFile("0");
        device->BlockStore().MakeBlob();
    }
    // The changed mark and the block: one road, whose commit is the block's one sync.
    TDeviceBlockStore::TStoreAnswer stored;
    TChangedMark mark;
    // The project refused the mark's write: the road is refused whole, and the block's box alone
    // says so, with the cause.
    bool markRefused = false;
    {
        THostRoad road = BeginRoad(Ets2Cdi.get());
        if (markChanged) {
            mark = WriteChangedMark();
            markRefused = Ets2Cdi && Ets2Cdi->ChangesFailed();
        }
        // The backup lasts before the block's commit: cut off between the two, it is the newer.
        stored = device->BlockStore().StoreBlobEndingRoad(road, made ? TOwnWriteJudged::Yes : TOwnWriteJudged::No);
    }
    if (backup) {
        const std::optional<std::error_code> failure = backup->Join();
        saved.BackupSaved = !failure;
        Trace((failure ? "!!Exception: Stream->SaveToFile(s): " : "!!Saved to file: ") + backup->Target());
        if (failure)
            platform::MessageBox(NotSavedText(backup->Target(), *failure), Spredit::Text9017, platform::MB_OK);
        Trace("!!Ende!!");
    }
    if (!markRefused || stored.Result == TDeviceBlockStore::TStoreResult::Stored)
        TellChangedMark(mark);
    device->BlockStore().TellStored(stored);
    saved.BlockStored = stored.Result == TDeviceBlockStore::TStoreResult::Stored;
    // The block not stored, the backup is the edit's only lasting copy: its rename must last.
    if (made && saved.BackupSaved && !saved.BlockStored)
        saved.BackupSaved = SyncBackupFolder(device->AutoSaveFile);
    if (stored.Result == TDeviceBlockStore::TStoreResult::ChangedElsewhere && saved.BackupSaved)
        saved.BackupSaved = SaveBackupAfter(stored.FoundStamp);
    return saved;
}

bool TFormMain::SyncBackupFolder(const std::string& backup)
{
    try {
        platform::SyncFolderOf(backup);
        return true;
    } catch (const std::system_error& failure) {
        Trace(std::string("!!Exception: folder of the backup not synced: ") + failure.what());
        platform::MessageBox(NotSavedText(backup, failure.code()), Spredit::Text9017, platform::MB_OK);
        return false;
    }
}

bool TFormMain::SaveBackupAfter(std::uint64_t stamp)
{
    // The model itself still follows the block it read: only the backup follows the other one.
    const std::uint64_t read = AktDevInst->BlockStore().StoredStamp;
    AktDevInst->BlockStore().StoredStamp = stamp;
    const bool saved = SaveToFile("0");
    AktDevInst->BlockStore().StoredStamp = read;
    return saved;
}

bool TFormMain::WriteBack()
{
    if (AktDevInst == nullptr)
        return false;
    TakeGridValues();
    const bool stored = AktDevInst->WriteBlob();
    AktDevInst->GrpAdrLoaded = false;
    return stored;
}

void TFormMain::OpenPreview(bool rebuild)
{
    LOG_FKT_START("TFormMain::OpenPreview");
    if (AktDevInst == nullptr || FormVerw == nullptr || DM == nullptr)
        return;
    try {
        const platform::TCursorHourGlass hourGlass;
        const bool onTop = DM->PreviewZOrder == -1;
        if (PreviewManager) {
            if (!rebuild) {
                PreviewManager->BringToFront();
                PreviewManager->StayOnTop(onTop);
                return;
            }
            PreviewManager.reset();
        }
        const int deviceType = AktDevInst->GetDeviceEtsInfo().TypeNumber;
        if (Factories.Previews == nullptr)
            return;
        PreviewManager = Factories.Previews->Create(this, GetHandle(), AktDevInst, DM->PreviewImagesDir, deviceType);
        if (!PreviewManager || AktDevInst->CharSetStream.Size() == 0)
            return;
        AktDevInst->CharSetStream.SetPosition(0);
        if (!LoadS19StreamToMap(&AktDevInst->CharSetStream, AktDevInst->CharTable))
            return;
        if (TDataBasis* object = FormVerw->GetSelData()) {
            const bool built = DM->APreviewShowDisplayOnly->isChecked() ? PreviewManager->InitSmall(object)
                                                                        : PreviewManager->Init(object);
            if (!built)
                return;
        }
        PreviewManager->StayOnTop(onTop);
        PreviewManager->Show();
        FitWindowLayout();
    } catch (const std::exception& failure) {
        platform::MessageBox(failure.what(), Spredit::Text9099, platform::MB_OK);
        PreviewManager.reset();
    }
}

void TFormMain::TimerOpenPreviewTimer()
{
    LOG_FKT_START("TFormMain::TimerOpenPreviewTimer");
    TimerOpenPreview.SetEnabled(false);
    OpenPreview(false);
    // The user works in the configuration window: it stays the active one beside the preview.
    if (FormVerw != nullptr)
        for (QMdiSubWindow* sub : MdiArea->subWindowList())
            if (sub->widget() == FormVerw) {
                MdiArea->setActiveSubWindow(sub);
                break;
            }
    OpenDone();
}

void TFormMain::OpenDone()
{
    if (DM != nullptr)
        DM->EndSettingsDocument();
    // The model is made: the block it was read from is written anew by every save. The open's
    // temporaries are freed by now; the heap keeps freed memory for the next device, which an
    // edit that lasts does not need (see platform::KeepFreedHeap).
    if (AktDevInst != nullptr)
        AktDevInst->BlockStore().ReleaseBlockRead();
    platform::ReturnFreedHeap();
}
