#include "app/FormMain.h"

#include "app/BackupCopy.h"
#include "app/DataModule.h"
#include "platform/IniFile.h"
#include "app/ImportFailureText.h"
#include "app/LinksTheCopyRemoves.h"
#include "device/WriteStamp.h"
#include "settings/MyRegistry.h"
#include "app/RecoveryRules.h"
#include "app/SaveFailureText.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "device/ProjectBackupFolder.h"
#include "device/KeptTreePlaces.h"
#include "records/CommaText.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/progresslib/DlgProgress.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostRoad.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwBase.h"

#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr const char* DeviceIdParameter = TEtsDeviceParam::DeviceIdName;
constexpr char OlderBackupText[] = "Die Datensicherung ist \xE4lter als die Daten des Ger\xE4ts im Projekt.";
// A box lists so many links; more are counted.
constexpr std::size_t LinksNamedAtMost = 30;
constexpr char LinksRemovedText[] =
    "Die Wiederherstellung entfernt diese Verkn\xFCpfungen, die die Datensicherung nicht enth\xE4lt:";

// Restarts the auto-save timer on every way out of a restore.
class TAutoSavePause {
public:
    TAutoSavePause()
    {
        if (DM != nullptr)
            DM->StartTimerAutoSave(false);
    }
    ~TAutoSavePause()
    {
        if (DM != nullptr)
            DM->StartTimerAutoSave(true);
    }
    TAutoSavePause(const TAutoSavePause&) = delete;
    TAutoSavePause& operator=(const TAutoSavePause&) = delete;
};

// The device parameter named "DeviceId" of the host device: its device-parameter record, or none
// when the device has no such parameter or a parameter cannot be read.
std::optional<DAL_DEVICE_PARAM> FindDeviceIdParameter(TEts2Cdi& link, int deviceId)
{
    std::vector<DAL_DEVICE_PARAM> records;
    DAL_DEVICE_PARAM record;
    for (int mode = DAL_GET_FIRST; link.DalGetDeviceParamData(mode, DAL_ANY, deviceId, &record) == DAL_OK;
         mode = DAL_GET_NEXT)
        records.push_back(record);
    for (const DAL_DEVICE_PARAM& candidate : records) {
        DAL_PARAMETER parameter;
        if (link.DalGetParameterData(DAL_GET_BY_ID, candidate.ParameterId, DAL_ANY, DAL_ANY, &parameter) != DAL_OK)
            return std::nullopt;
        if (parameter.Name == DeviceIdParameter)
            return candidate;
    }
    return std::nullopt;
}

std::string DeviceIdMessage(const std::string& text)
{
    return text + "\n\n" + DeviceIdParameter;
}

// The links a copy's restore or alignment removes, after their heading, one on a line; none
// without any.
std::string LinksNamed(const char* heading, const std::vector<std::string>& gone)
{
    if (gone.empty())
        return {};
    std::string text = std::string("\n\n") + heading;
    const std::size_t shown = gone.size() > LinksNamedAtMost + 1 ? LinksNamedAtMost : gone.size();
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + gone[i];
    if (shown < gone.size())
        text += "\n... und " + std::to_string(gone.size() - shown) + " weitere";
    return text + "\n";
}

} // namespace

void TFormMain::RecoveryCheck(bool open, int deviceId)
{
    RecoveryCheck(open, deviceId, BackupFolderOf(deviceId));
}

void TFormMain::RecoveryCheck(bool open, int deviceId, const std::string& projectFolder)
{
    LOG_FKT_START("TFormMain::RecoveryCheck");
    if (DM == nullptr)
        return;
    // The list read and written back in one edit of the settings file: the open's document when
    // an open is under way.
    std::optional<platform::TIniFileEdit> own;
    platform::TIniFileEdit* const of = DM->SettingsDocument();
    platform::TIniFileEdit& settingsFile = of != nullptr ? *of : own.emplace(DM->IniFileName);
    if (!open) {
        // The file is written whole, but its rename need not wait for the disk: a mark a crash
        // kept offers only a backup newer than the stored block, and none is after the end that
        // stored it (nor for a deleted device, whose id no device takes again).
        TakeRecoveryMarkBack(deviceId, projectFolder, settingsFile);
        settingsFile.Save(platform::TDurability::Whole);
        return;
    }
    const TMyRegistry settings(settingsFile);
    std::string stored;
    settings.ReadIniString(DM->IniFileName, SECTION_OPTIONS, KEY_NOTCLOSED, "", stored);
    std::vector<std::string> list = stored.empty() ? std::vector<std::string>() : SplitCommaText(stored);
    const std::string key = NotClosedKey(projectFolder, deviceId);
    TNotClosedOpen result = NotClosedOnOpen(std::move(list), key, EarlierNotClosedKeys(deviceId));
    // Without the mark a crash would go unnoticed: the user learns that recovery is off.
    if (!settings.WriteIniString(DM->IniFileName, SECTION_OPTIONS, KEY_NOTCLOSED, JoinCommaText(result.List))
        || !settingsFile.Save())
        platform::MessageBox(SettingsFailureText(DM->IniFileName), Spredit::Text9017,
                             platform::MB_OK | platform::MB_ICONWARNING);
    // Only a backup that holds more than the stored block is offered: never one that would
    // replace newer data.
    const bool current = AktDevInst != nullptr && AktDevInst->EtsDeviceId == deviceId;
    if (current)
        TakeOverLegacyBackup(AktDevInst->BackupNames().LegacyFile, AktDevInst->AutoSaveFile);
    const bool asked = std::exchange(backupAskedOnOpen_, 0) == deviceId;
    const bool newer =
        !asked && current && BackupNewerThanStored(AktDevInst->AutoSaveFile, AktDevInst->BlockStore().StoredStamp);
    for (int i = 0; newer && i < result.Found; ++i)
        if (platform::MessageBox(Spredit::Text9042, Spredit::Text9043,
                                 platform::MB_YESNO | platform::MB_ICONINFORMATION)
            == platform::IDYES)
            RestoreSaveCopy();
}

void TFormMain::TakeRecoveryMarkBack(int deviceId, const std::string& projectFolder,
                                     platform::TIniFileEdit& settingsFile)
{
    if (DM == nullptr)
        return;
    const TMyRegistry settings(settingsFile);
    std::string stored;
    settings.ReadIniString(DM->IniFileName, SECTION_OPTIONS, KEY_NOTCLOSED, "", stored);
    std::vector<std::string> list = stored.empty() ? std::vector<std::string>() : SplitCommaText(stored);
    list = NotClosedOnEnd(std::move(list), NotClosedKey(projectFolder, deviceId));
    settings.WriteIniString(DM->IniFileName, SECTION_OPTIONS, KEY_NOTCLOSED, JoinCommaText(list));
}

bool TFormMain::TakeNewerBackupFirst(std::int32_t deviceId, const std::string& backupFile, std::uint64_t storedStamp,
                                     const std::function<bool(const std::string& file)>& sound)
{
    LOG_FKT_START("TFormMain::TakeNewerBackupFirst");
    backupAskedOnOpen_ = 0;
    if (DM == nullptr)
        return false;
    const TMyRegistry settings = TDataModuleServices::SettingsStore();
    std::string stored;
    settings.ReadIniString(DM->IniFileName, SECTION_OPTIONS, KEY_NOTCLOSED, "", stored);
    const std::vector<std::string> list = stored.empty() ? std::vector<std::string>() : SplitCommaText(stored);
    const std::string key = NotClosedKey(BackupFolderOf(deviceId), deviceId);
    if (NotClosedOnOpen(list, key, EarlierNotClosedKeys(deviceId)).Found == 0)
        return false;
    if (AktDevInst != nullptr && AktDevInst->EtsDeviceId == deviceId)
        TakeOverLegacyBackup(AktDevInst->BackupNames().LegacyFile, backupFile);
    if (!BackupNewerThanStored(backupFile, storedStamp))
        return false;
    backupAskedOnOpen_ = deviceId;
    // A damaged backup is never offered: the stored block opens.
    if (!sound(backupFile)) {
        LOG_FKT_START_TEXT("TFormMain::TakeNewerBackupFirst", platform::LOG_LEVEL_NORMAL,
                           "damaged backup not offered: " + backupFile);
        return false;
    }
    // The question comes in the middle of the hand-over: its progress gives way, never over the box.
    StopDlgProgress();
    return platform::MessageBox(Spredit::Text9042, Spredit::Text9043, platform::MB_YESNO | platform::MB_ICONINFORMATION)
           == platform::IDYES;
}

std::string TFormMain::BackupFolderOf(int deviceId)
{
    const auto model = MapDevInst.find(deviceId);
    if (model != MapDevInst.end() && model->second)
        return model->second->BackupNames().Folder.Name;
    const DAL_DEVICE record = ReadDeviceRecord(deviceId, nullptr);
    return ProjectBackupFolder(Ets2Cdi.get(), record.ProjectId).Name;
}

std::vector<std::string> TFormMain::EarlierNotClosedKeys(int deviceId)
{
    std::string earlierFolder;
    bool mayOwnEarlier = true;
    const auto model = MapDevInst.find(deviceId);
    if (model != MapDevInst.end() && model->second) {
        earlierFolder = model->second->BackupNames().Folder.EarlierName;
        mayOwnEarlier = model->second->BackupNames().Folder.MayOwnEarlier;
    } else {
        const TProjectBackupFolder folder =
            ProjectBackupFolder(Ets2Cdi.get(), ReadDeviceRecord(deviceId, nullptr).ProjectId);
        earlierFolder = folder.EarlierName;
        mayOwnEarlier = folder.MayOwnEarlier;
    }
    std::vector<std::string> keys;
    if (mayOwnEarlier)
        keys.push_back(std::to_string(deviceId));
    if (!earlierFolder.empty())
        keys.push_back(NotClosedKey(earlierFolder, deviceId));
    return keys;
}

std::string TFormMain::RestoreQuestion(std::string_view backup, const std::string& written)
{
    std::string question = Spredit::Text9172 + ":" + written;
    // A backup older than the stored block misses what was stored since: said, and every link
    // of the project that its restore removes named.
    const std::uint64_t stamp = ReadWriteStamp(backup);
    if (stamp > 0 && stamp < AktDevInst->BlockStore().StoredStamp)
        question += std::string("\n") + OlderBackupText;
    question += LinksNamed(LinksRemovedText, LinksTheCopyRemoves(Ets2Cdi.get(), *AktDevInst, backup));
    return question + "\n" + Spredit::Text9041;
}

void TFormMain::RestoreSaveCopy()
{
    LOG_FKT_START("TFormMain::RestoreSaveCopy");
    const TAutoSavePause pause;
    if (AktDevInst == nullptr) {
        platform::MessageBox("Device not found!!!", Spredit::Text9090, platform::MB_ICONWARNING);
        return;
    }
    const std::string& file = AktDevInst->AutoSaveFile;
    if (file.empty() || !platform::IsFile(file)) {
        platform::MessageBox(Spredit::Text9137 + ":\n" + file, Spredit::Text9090, platform::MB_ICONWARNING);
        return;
    }
    platform::TMemoryStream stream;
    try {
        stream.LoadFromFile(file);
    } catch (const std::system_error&) {
        platform::MessageBox(Spredit::Text9125 + "\n" + file, Spredit::Text9090, platform::MB_ICONWARNING);
        return;
    }
    // A copy the judge refuses is refused before the question, as the import would refuse it:
    // nothing of it is offered, and no link is named as going.
    AktDevInst->BlockRead().ImportFile = file;
    bool refused = AktDevInst->Open().Damage().RefuseDamagedBlock(stream, Spredit::Text9018);
    if (const std::string damage = refused ? std::string() : AktDevInst->CopyJudge().CopyDamage(stream);
        !damage.empty()) {
        platform::MessageBox(Spredit::Text9125 + file + "\n" + damage, Spredit::Text9018, platform::MB_ICONWARNING);
        refused = true;
    }
    if (refused) {
        platform::MessageBox(ImportFailedText({}), Spredit::Text9018, platform::MB_ICONWARNING);
        return;
    }
    const QDateTime written = QFileInfo(platform::ToQString(file)).lastModified();
    if (platform::MessageBox(RestoreQuestion(stream.Bytes(), BackupDateText(written)), Spredit::Text9043,
                             platform::MB_YESNO | platform::MB_ICONINFORMATION)
        != platform::IDYES)
        return;
    RestoreCopy(file, stream);
}

bool TFormMain::RestoreCopy(const std::string& file, platform::TMemoryStream& stream)
{
    LOG_FKT_START("TFormMain::RestoreCopy");
    if (AktDevInst == nullptr)
        return false;
    // The import's messages name the copy.
    AktDevInst->BlockRead().ImportFile = file;
    bool imported = false;
    const bool modified = DM != nullptr && DM->fDataModified;
    const TKeptTreePlaces places(this);
    {
        if (FormVerw != nullptr) {
            for (TFormVerwBase* window : ListFormVerw) {
                window->DeleteZellenKomponente();
                window->TreeBeginUpdate();
                window->SetTreeSorted(false);
            }
            FormVerw->DeleteZellenKomponente();
            FormVerw->TreeClear();
        }
        imported = AktDevInst->SorvImport(&stream, true);
    }
    if (!imported) {
        if (DM != nullptr)
            DM->fDataModified = modified; // the device is as it was
        // Refused, cancelled or failed on the way: the trees show the device's objects again.
        for (TFormVerwBase* window : ListFormVerw)
            window->ClearTree();
        AktDevInst->ReinitConfigWindows(GetHandle());
        places.PutBack();
    }
    AbgleichFormVerw(FormVerw);
    if (FormVerw != nullptr)
        FormVerw->AktualisiereAnsicht(nullptr, -1, -1);
    if (imported) {
        KeptDataChange();
        platform::MessageBox(Spredit::Text9149, Spredit::Text9018, platform::MB_OK);
    } else if (!AktDevInst->ImportCancelled) // a cancel is no failure
        platform::MessageBox(ImportFailedText(AktDevInst->ImportWriteFailure), Spredit::Text9018,
                             platform::MB_ICONWARNING);
    if (FormVerw != nullptr) {
        for (TFormVerwBase* window : ListFormVerw) {
            window->TreeEndUpdate();
            window->SetTreeSorted(true);
        }
    }
    // A restore refused or taken back left the device as it was: nothing to check, and no
    // check's success after the refusal.
    if (imported)
        AktDevInst->EtsObjektCheck();
    return imported;
}

bool TFormMain::EtsVersionCheck()
{
    LOG_FKT_START_LEVEL("TFormMain::EtsVersionCheck", 256);
    tagETSINFO info;
    if (!Ets2Cdi || !Ets2Cdi->GetEtsInfo(info))
        return false;
    return HostVersionAtLeast(info.Version, info.Build, MinEtsVersion);
}

bool TFormMain::SetParamDeviceIdToEts(int deviceId)
{
    LOG_FKT_START("TFormMain::SetParamDeviceIdToEts");
    const auto found = Ets2Cdi ? FindDeviceIdParameter(*Ets2Cdi, deviceId) : std::nullopt;
    if (!found) {
        platform::MessageBox(DeviceIdMessage(Spredit::Text9106), "SetDeviceParameter", platform::MB_ICONERROR);
        return false;
    }
    const std::int32_t answer = Ets2Cdi->CoSetDeviceParameterValueLong(found->DeviceParamId, deviceId, false, false);
    if (answer != CO_PARAMETER_SET && answer != CO_PARAMETER_SET_OBJECTS_CHANGED) {
        platform::MessageBox(WithWriteFailure(DeviceIdMessage(Spredit::Text9108), Ets2Cdi.get()), "SetDeviceParameter",
                             platform::MB_ICONERROR);
        return false;
    }
    return true;
}

bool TFormMain::GetParamDeviceIdFromEts(int deviceId, int* value)
{
    LOG_FKT_START("TFormMain::GetParamDeviceIdFromEts");
    const auto found = Ets2Cdi ? FindDeviceIdParameter(*Ets2Cdi, deviceId) : std::nullopt;
    if (!found) {
        platform::MessageBox(DeviceIdMessage(Spredit::Text9106), "GetDeviceParameter", platform::MB_ICONERROR);
        return false;
    }
    if (value != nullptr)
        *value = found->Value;
    return true;
}

bool TFormMain::MarkDeviceChangedInEts()
{
    LOG_FKT_START("TFormMain::MarkDeviceChangedInEts");
    // The two writes are one road: a kill between them leaves neither.
    TChangedMark mark;
    {
        THostRoad road = BeginRoad(Ets2Cdi.get());
        mark = WriteChangedMark();
        if (mark.Answer == DEVICE_PARAM_OK && !road.Commit())
            mark = {DEVICE_PARAM_CREATE_ERROR, "SetDeviceParameter"};
    }
    return TellChangedMark(mark);
}

TFormMain::TChangedMark TFormMain::WriteChangedMark()
{
    const int id = HostDeviceIdOf(AktDevInst);
    if (id < 1)
        return {};
    return TEtsDeviceParam(Ets2Cdi.get(), id).MarkChanged();
}

bool TFormMain::TellChangedMark(const TChangedMark& mark)
{
    if (mark.Answer == DEVICE_PARAM_OK)
        return true;
    const std::string text =
        DeviceIdMessage(mark.Answer == DEVICE_PARAM_NOT_FOUND ? Spredit::Text9106 : Spredit::Text9107);
    platform::MessageBox(mark.Answer == DEVICE_PARAM_NOT_FOUND ? text : WithWriteFailure(text, Ets2Cdi.get()),
                         mark.Caption, platform::MB_ICONERROR);
    return false;
}

void TFormMain::TimerTimeoutCloseStart(int interval)
{
    LOG_FKT_START("TFormMain::TimerTimeoutCloseStart");
    TimerTimeoutClose.SetInterval(interval < 0 ? TimeoutCloseInterval : interval);
    TimerTimeoutClose.SetEnabled(true);
}

void TFormMain::TimerTimeoutCloseTimer()
{
    LOG_FKT_START("TFormMain::TimerTimeoutCloseTimer");
    if (!isVisible())
        CloseProgram();
}

void TFormMain::HideMainWindow()
{
    LOG_FKT_START("TFormMain::HideMainWindow");
    hide();
}

void TFormMain::ShowMainWindow()
{
    LOG_FKT_START("TFormMain::ShowMainWindow");
    // A device shown before the start-up timer fired must not be hidden by it.
    TimerStartEdit.SetEnabled(false);
    fApplySavedState = true;
    showNormal();
    raise();
    repaint();
    switch (SavedWindowState) {
    case 1:
        showMinimized();
        break;
    case 2:
        showMaximized();
        break;
    default:
        showNormal();
        break;
    }
    FitWindowLayout();
}
