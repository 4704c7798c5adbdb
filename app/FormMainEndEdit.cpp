#include "app/FormMain.h"

#include "app/DataModule.h"
#include "app/RecoveryRules.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/addrlink/SorvEtsDevice.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/progresslib/DlgProgress.h"
#include "outside/viewkit/Zeichentabelle.h"
#include "platform/BoxesCloseProgress.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwBase.h"
#include "views/PreviewManagerServices.h"

#include <QFileInfo>

#include <exception>
#include <optional>
#include <system_error>

namespace {

// Why an edit whose data could be written nowhere stays open, and the way to leave all the same.
constexpr char TextEditKeptOpen[] =
    "Die Daten konnten weder in die ETS-Datenbank noch in die automatische Sicherung geschrieben werden.\n"
    "Das Ger\xE4t bleibt ge\xF6"
    "ffnet, damit nichts verloren geht: Schaffen Sie Speicherplatz und beenden Sie "
    "erneut, oder exportieren Sie die Daten.";
constexpr char TextEditKeptOpenWays[] = "\n\nJa: weiter bearbeiten; das Ger\xE4t bleibt mit Ihren Daten ge\xF6"
                                        "ffnet.\nNein: ";

// The end's question when the program's own judge refused the edit's data: its ways forward,
// each with what it drops.
constexpr char TextEditRefusedNothingWritten[] =
    "Die Daten wurden weder in die ETS-Datenbank noch in die automatische Sicherung geschrieben.";
constexpr char TextEditRefusedBackup[] = "Ja: die letzte intakte Datensicherung laden und damit beenden. Dabei gehen "
                                         "die \xC4nderungen seit dieser Sicherung verloren.\n";
constexpr char TextEditRefusedLeave[] =
    "beenden, ohne zu speichern. Dabei gehen alle \xC4nderungen dieser Sitzung verloren.\n";
constexpr char TextEditRefusedStay[] =
    "weiter bearbeiten: das Ger\xE4t bleibt ge\xF6"
    "ffnet. Sie k\xF6nnen die Daten korrigieren, eine Datensicherung wiederherstellen oder Daten importieren.";
constexpr char TextNoSoundBackup[] = "Es gibt keine intakte Datensicherung des Ger\xE4ts.";

// The configuration window stops following its size and hides its quick-help pane for the end.
TFormVerwBase& HideForEnd(TFormVerwBase& window)
{
    window.BindResize(false);
    if (window.HasMeldeFenster())
        if (QWidget* host = window.MeldeFensterHost())
            host->hide();
    return window;
}

} // namespace

TFormMain::TRefusedEndWay TFormMain::AskRefusedEndWay(const std::string& refusal, std::string& backup)
{
    const std::optional<std::string> copy =
        AktDevInst != nullptr ? AktDevInst->CopyJudge().SoundCopies().NewestSoundBackupFile() : std::nullopt;
    backup = copy.value_or(std::string());
    std::string text = TDeviceDataJudge::OwnWriteRefusalText(TextEditRefusedNothingWritten, refusal) + "\n\n";
    if (copy) {
        text += std::string(Spredit::Text9172) + ":"
                + BackupDateText(QFileInfo(platform::ToQString(*copy)).lastModified()) + "\n" + *copy + "\n\n"
                + TextEditRefusedBackup + "Nein: " + TextEditRefusedLeave + "Abbrechen: " + TextEditRefusedStay;
        switch (platform::MessageBox(text, Spredit::Text9048, platform::MB_YESNOCANCEL | platform::MB_ICONERROR)) {
        case platform::IDYES:
            return TRefusedEndWay::TakeBackup;
        case platform::IDNO:
            return TRefusedEndWay::LeaveUnwritten;
        default:
            return TRefusedEndWay::KeepEditing;
        }
    }
    text += std::string(TextNoSoundBackup) + "\n\nJa: " + TextEditRefusedLeave + "Nein: " + TextEditRefusedStay;
    return platform::MessageBox(text, Spredit::Text9048,
                                platform::MB_YESNO | platform::MB_ICONERROR | platform::MB_DEFBUTTON2)
                   == platform::IDYES
               ? TRefusedEndWay::LeaveUnwritten
               : TRefusedEndWay::KeepEditing;
}

bool TFormMain::LoadBackupFile(const std::string& file, platform::TMemoryStream& stream)
{
    try {
        stream.LoadFromFile(file);
        return true;
    } catch (const std::system_error&) {
        platform::MessageBox(Spredit::Text9125 + "\n" + file, Spredit::Text9090, platform::MB_ICONWARNING);
        return false;
    }
}

int HostDeviceIdOf(const TDeviceInstanz* device)
{
    if (device == nullptr)
        return 0;
    const auto* etsDevice = dynamic_cast<const TSorvEtsDevice*>(device->GetDevice());
    return etsDevice != nullptr ? etsDevice->GetEtsDeviceId() : 0;
}

void TFormMain::KeptDataChange()
{
    if (DM != nullptr)
        DM->fDataModified = true;
}

void TFormMain::ApplCloseOrHide(bool close, bool discard, bool rememberWindowState, bool showProgress,
                                bool returnToHost)
{
    LOG_FKT_START("TFormMain::ApplCloseOrHide");
    EndWork.Finish();
    // The end's one document of the settings file (an open whose preview has not come yet is
    // over): the windows' settings and the recovery mark, read once and written once, once the
    // program is idle after the end (the host waits only for the block and the backup).
    platform::TIniFileEdit* settingsFile = nullptr;
    if (DM != nullptr) {
        DM->BeginSettingsDocument();
        settingsFile = DM->SettingsDocument();
    }
    // The windows' settings: taken while the host takes the return in, where the end returns.
    const auto rememberSettings = [this, settingsFile] { TakeWindowSettings(settingsFile); };
    // No box of the end of the edit lies under its progress dialog.
    const platform::TBoxesCloseProgress boxesFirst;
    platform::SetScreenCursor(platform::crHourGlass);
    const int id = HostDeviceIdOf(AktDevInst);
    const std::string backupFolder = AktDevInst != nullptr ? AktDevInst->BackupNames().Folder.Name : BackupFolderOf(id);
    const RecDlgProgress progress = MakeDlgProgress(Spredit::Text9022, Spredit::Text9238, 9, GetHandle(), 1);
    fAbbruch = false;
    TEndOutcome end;
    std::exception_ptr failure;
    try {
        if (!close && showProgress)
            StartDlgProgress(progress);
        SetDlgProgress(1, progress);
        // The expanded tree nodes of every window go into the block as it is written.
        if (AktDevInst != nullptr)
            AktDevInst->GetStatusFormAllFormVerw();
        // Whatever ends the edit, the open cell editor's value counts.
        DeactivateActiveGridCell();
        SetDlgProgress(2, progress);
        // The changed mark: with the block where the end writes one (one road), else alone; a
        // discarded edit changed nothing for the host.
        const bool markChanged = DM != nullptr && DM->fDataModified && !discard;
        if (markChanged && close)
            MarkDeviceChangedInEts();
        if (rememberWindowState)
            SavedWindowState = WindowStateNumber();
        SetDlgProgress(3, progress);
        if (close) {
            rememberSettings();
            PreviewManager.reset();
            DeleteZeichentabelle(GetHandle());
        }
        SetDlgProgress(4, progress);
        if (close) {
            if (!Ets2Cdi || !Ets2Cdi->ReturnToEts(discard ? 0 : 1, {}))
                platform::MessageBox("Error return to ETS", "Close", platform::MB_OK);
            SetDlgProgress(5, progress);
            SetDlgProgress(6, progress);
            AktDevInst = nullptr;
            SetDlgProgress(7, progress);
        } else {
            end = WriteAtEnd(markChanged);
        }
        if (end.KeptOpen) {
            rememberSettings();
            KeepEditOpen();
        } else if (!close) {
            ReturnEditToHost(end.BlobWritten, returnToHost, rememberSettings, progress);
        }
        if (!end.KeptOpen) {
            if (DM != nullptr && DM->fLanguageChanged) {
                EndWork.Finish();
                CloseProgram();
            } else if (close) {
                HideMainWindow();
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    StopDlgProgress();
    if (settingsFile != nullptr && DM != nullptr)
        EndSettingsDocumentOfEnd(*settingsFile, close, end, id, backupFolder);
    AfterEndOfEdit(close, end, settingsFile != nullptr, id, backupFolder);
    // The edit's entries are on disk before the host goes on.
    platform::SyncLogFkt();
    if (failure)
        std::rethrow_exception(failure);
}

TFormMain::TEndOutcome TFormMain::WriteAtEnd(bool markChanged)
{
    TEndOutcome end;
    // The backup first: cut off between the two, the backup is the newer and is offered.
    TEditSaved saved = SaveBackupThenBlob(markChanged);
    // Refused by the program's own judge, nothing was written: the person chooses the way.
    bool leaveUnwritten = false;
    if (!saved.Refusal.empty()) {
        StopDlgProgress();
        std::string backup;
        const TRefusedEndWay way = AskRefusedEndWay(saved.Refusal, backup);
        leaveUnwritten = way == TRefusedEndWay::LeaveUnwritten;
        platform::TMemoryStream copy;
        if (way == TRefusedEndWay::TakeBackup && LoadBackupFile(backup, copy) && RestoreCopy(backup, copy))
            saved = SaveBackupThenBlob(true); // the restored model, written as every end writes it
        else
            end.RefusalTold = true; // the question or the restore's box said it
    }
    end.Refusal = saved.Refusal;
    end.BlobWritten = saved.BlockStored;
    end.KeptOpen = !leaveUnwritten && !saved.BlockStored && !saved.BackupSaved;
    // Written nowhere (a full disk): the person stays with the data, or leaves without them.
    if (end.KeptOpen && end.Refusal.empty()) {
        StopDlgProgress();
        platform::SetScreenCursor(platform::crDefault);
        end.KeptOpen = platform::MessageBox(std::string(TextEditKeptOpen) + TextEditKeptOpenWays + TextEditRefusedLeave,
                                            Spredit::Text9048, platform::MB_YESNO | platform::MB_ICONERROR)
                       != platform::IDNO;
        end.RefusalTold = true;
    }
    return end;
}

void TFormMain::ReturnEditToHost(bool blobWritten, bool returnToHost, const std::function<void()>& rememberSettings,
                                 const RecDlgProgress& progress)
{
    SetDlgProgress(5, progress);
    SetDlgProgress(6, progress);
    SetDlgProgress(7, progress);
    // The host keeps the device's data only when they reached its project.
    if (!returnToHost || !Ets2Cdi)
        rememberSettings();
    if (returnToHost && (!Ets2Cdi || !Ets2Cdi->ReturnToEts(blobWritten ? 1 : 0, rememberSettings)))
        platform::MessageBox("return fehlgeschlagen", "Close", platform::MB_OK);
    SetDlgProgress(8, progress);
    SetDlgProgress(9, progress);
    // The windows go as soon as the end has answered, which does not wait for them; their trees
    // and the model after them.
    EndWork.Defer([this] {
        HideEditWindows();
        TakeDownEdit();
    });
    if (!returnToHost)
        EndWork.Finish();
}

void TFormMain::EndSettingsDocumentOfEnd(platform::TIniFileEdit& settingsFile, bool close, const TEndOutcome& end,
                                         int id, const std::string& backupFolder)
{
    if (!close && !end.KeptOpen && end.BlobWritten)
        TakeRecoveryMarkBack(id, backupFolder, settingsFile);
    // Replaced whole and synced before the rename: a kill or a power cut keeps the settings before
    // this end or all of its own, never a part or an empty file; a mark a crash or a kill kept
    // offers only a backup newer than the stored block. Written once the end has answered (nobody
    // waits for the sync), unless the program ends now.
    if (close || end.KeptOpen || DM->fLanguageChanged) {
        DM->EndSettingsDocument(platform::TDurability::Whole);
    } else {
        DM->DeferSettingsDocument(platform::TDurability::Whole);
        EndWork.Append([] {
            if (DM != nullptr)
                DM->EndDeferredSettingsDocument();
        });
    }
}

void TFormMain::AfterEndOfEdit(bool close, const TEndOutcome& end, bool settingsDocument, int id,
                               const std::string& backupFolder)
{
    if (close) {
        CloseProgram();
    } else if (end.KeptOpen) {
        StopDlgProgress();
        platform::SetScreenCursor(platform::crDefault);
        if (!end.RefusalTold)
            platform::MessageBox(end.Refusal.empty()
                                     ? std::string(TextEditKeptOpen)
                                     : TDeviceDataJudge::OwnWriteRefusalText(std::string(TextEditRefusedNothingWritten)
                                                                                 + "\n" + TextEditRefusedStay,
                                                                             end.Refusal),
                                 Spredit::Text9048, platform::MB_OK | platform::MB_ICONERROR);
    } else {
        if (DM != nullptr)
            DM->StartTimerAutoSave(false);
        StopDlgProgress();
        platform::SetScreenCursor(platform::crDefault);
        TimerTimeoutCloseStart(-1);
        if (end.BlobWritten && !settingsDocument)
            RecoveryCheck(false, id, backupFolder);
    }
}

void TFormMain::TakeWindowSettings(platform::TIniFileEdit* settingsFile)
{
    if (settingsFile != nullptr) {
        SetRegData(*settingsFile);
        if (FormVerw != nullptr)
            HideForEnd(*FormVerw).SetRegData(*settingsFile);
        const TMyRegistry settings(*settingsFile);
        settings.WriteIniInteger(DM->IniFileName, SECTION_WINDOW, KEY_SHOWPREVIEW, PreviewManager ? 1 : 0);
        if (PreviewManager)
            PreviewManager->SetRegData(*settingsFile);
    } else if (FormVerw != nullptr) {
        HideForEnd(*FormVerw).SetRegData();
    }
}

void TFormMain::HideEditWindows()
{
    LOG_FKT_START("TFormMain::HideEditWindows");
    PreviewManager.reset();
    DeleteZeichentabelle(GetHandle());
    HideMainWindow();
}

void TFormMain::TakeDownEdit()
{
    LOG_FKT_START("TFormMain::TakeDownEdit");
    for (TFormVerwBase* window : ListFormVerw) {
        if (FormVerw != nullptr)
            FormVerw->ClearGrid();
        window->DeleteTreeViewNodes();
    }
    if (AktDevInst == nullptr)
        return;
    const auto entry = MapDevInst.find(AktDevInst->EtsDevice.DeviceId);
    if (entry == MapDevInst.end())
        return;
    // No window keeps the model that goes now.
    for (TFormVerwBase* window : ListFormVerw)
        window->SetDeviceInstanz(nullptr);
    AktDevInst = nullptr;
    MapDevInst.erase(entry);
    // The pages the end's store left in the link's cache go with the model.
    if (Ets2Cdi)
        Ets2Cdi->ReleaseCachedPages();
}

void TFormMain::KeepEditOpen()
{
    // What the steps before the write took from the open edit is given back.
    if (FormVerw == nullptr)
        return;
    FormVerw->BindResize(true);
    if (FormVerw->HasMeldeFenster())
        if (QWidget* host = FormVerw->MeldeFensterHost())
            host->show();
}

void TFormMain::TimerStartEditTimer()
{
    LOG_FKT_START("TFormMain::TimerStartEditTimer");
    TimerStartEdit.SetEnabled(false);
    HideMainWindow();
}

void TFormMain::TimeOutStart(int code, int /*timeOut*/)
{
    LOG_FKT_START("TFormMain::TimeOutStart");
    // The code is recorded; nothing watches the time-out (0 or less would be TimeOutDefault).
    TimeOutCode = code;
}

void TFormMain::TimeOutStop()
{
    LOG_FKT_START("TFormMain::TimeOutStop");
}
