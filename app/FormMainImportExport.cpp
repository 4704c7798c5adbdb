/*
 * Runs the import and export of the current device's data through file dialogs and a memory
 * stream. DatenImport reads the whole file first, then freezes the tree windows through
 * TImportBracket while the device imports it. On failure it restores the data-modified flag; on
 * success it writes everything and records the change. AskStartingSettings stores a chosen file
 * and group-address option in startingSettings_, so a later ImportUserDaten or DatenImport uses
 * them without opening its dialogs. Export copies the structure data into a stream and writes it
 * through SaveExport, which reports any failure as an error code.
 */
#include "app/FormMain.h"

#include "app/DataModule.h"
#include "app/DataSourceMark.h"
#include "app/FDlgImport.h"
#include "app/ImportFailureText.h"
#include "app/SaveFailureText.h"
#include "device/InitSettingKey.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "device/SharedTextConstants.h"
#include "product/DeviceInstanzTalvo.h"
#include "platform/FileIo.h"
#include "platform/CursorHourGlass.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwBase.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// Import and export of the current device's data, and the import of initialisation files for a
// new device.

namespace {

constexpr char DeviceNotFound[] = "Device not found!!!";

// Opening requires an existing file in an existing folder; saving asks before overwriting and
// refuses read-only targets.
constexpr std::uint32_t OpenOptions = platform::ofPathMustExist | platform::ofFileMustExist | platform::ofEnableSizing;
constexpr std::uint32_t SaveOptions =
    platform::ofOverwritePrompt | platform::ofNoReadOnlyReturn | platform::ofEnableSizing;

// One filter entry of the device's data files with the extension: "name (*.ext)|*.ext|".
std::string FilterEntry(const std::string& deviceName, const std::string& extension)
{
    return deviceName + " (*." + extension + ")|*." + extension + "|";
}

// Stops the auto-save for its own lifetime; the suspended trees resume sorted by data and the
// auto-save runs again on every way out.
class TImportBracket {
public:
    // DM is dereferenced here, so a bracket may only be made once DM is known to be non-null, as
    // DatenImport checks first.
    TImportBracket() { DM->StartTimerAutoSave(false); }
    ~TImportBracket()
    {
        // Each tree ends its update and is sorted again before the auto-save restarts, and the
        // destructor runs on every return from DatenImport, cancel and load failure included.
        for (TFormVerwBase* window : Suspended) {
            window->TreeEndUpdate();
            window->SetTreeSorted(true);
        }
        DM->StartTimerAutoSave(true);
    }
    TImportBracket(const TImportBracket&) = delete;
    TImportBracket& operator=(const TImportBracket&) = delete;

    void Suspend(TFormVerwBase* window)
    {
        // The cell editor goes before the tree stops updating, so no open editor stays on a frozen
        // tree.
        window->DeleteZellenKomponente();
        window->TreeBeginUpdate();
        window->SetTreeSorted(false);
        Suspended.push_back(window);
    }

private:
    std::vector<TFormVerwBase*> Suspended;
};

// Saves the stream as the file, its folder made with every missing parent; why not when the
// folder cannot be made or the file cannot be written (no error when saved).
std::error_code SaveExport(const platform::TMemoryStream& stream, const std::string& file)
{
    std::error_code error;
    const std::string folder = std::filesystem::path(file).parent_path().string();
    // An empty error_code means saved, so a folder that could not be made but left no code still
    // returns io_error rather than success.
    if (!folder.empty() && !platform::IsFolder(folder) && !platform::MakeFolders(folder, error))
        return error ? error : std::make_error_code(std::errc::io_error);
    // A system_error keeps its own code; any other exception becomes io_error, so nothing escapes
    // to the caller.
    try {
        stream.SaveToFile(file);
    } catch (const std::system_error& failure) {
        return failure.code();
    } catch (const std::exception&) {
        return std::make_error_code(std::errc::io_error);
    }
    return {};
}

} // namespace

void TFormMain::Import()
{
    LOG_FKT_START("TFormMain::Import");
    if (ShowMessageBox(Spredit::Text9151, Spredit::Text9018, platform::MB_YESNO | platform::MB_ICONINFORMATION)
        != platform::IDYES)
        return;
    if (AktDevInst == nullptr) {
        ShowMessageBox(DeviceNotFound, Spredit::Text9099, platform::MB_ICONWARNING);
        return;
    }
    const std::string type = AktDevInst->GetDeviceEtsInfo().TypeNumberText;
    const std::string name = AktDevInst->GetDeviceName();
    platform::TFileDialogInfo dialog;
    dialog.InitialDir = DatenPfad;
    const std::string extension = InitSetting::Word(type);
    dialog.DefaultExt = extension;
    // The filter joins three entries: a device named D with type T offers D (*.ext) for the
    // InitSetting word, D (*.EXT_BD+T), then the general entry.
    dialog.Filter = FilterEntry(name, extension) + FilterEntry(name, EXT_BD + type) + Sprsysfunc::Text11071;
    dialog.Title = Spredit::Text9018;
    dialog.Options = OpenOptions;
    if (!platform::Ui().OpenFileDialog(dialog))
        return;
    // cancelled separates a user's cancel from a failure, so only a real failure shows the
    // warning.
    bool cancelled = false;
    if (DatenImport(dialog.FileName, cancelled))
        ShowMessageBox(Spredit::Text9149, Spredit::Text9018, platform::MB_OK);
    else if (!cancelled)
        ShowMessageBox(ImportFailedText(AktDevInst != nullptr ? AktDevInst->ImportWriteFailure : std::string()),
                       Spredit::Text9018, platform::MB_ICONWARNING);
}

// For callers that treat a cancel as a plain failure.
bool TFormMain::DatenImport(const std::string& file)
{
    bool cancelled = false;
    return DatenImport(file, cancelled);
}

bool TFormMain::DatenImport(const std::string& file, bool& cancelled)
{
    LOG_FKT_START("TFormMain::DatenImport");
    cancelled = false;
    if (AktDevInst == nullptr || DM == nullptr)
        return false;
    // Made before the options question, so the auto-save is already off while the user chooses.
    TImportBracket bracket;
    // Settings chosen at the device's start win over the dialog; when none are stored,
    // AskImportOptions asks.
    const std::optional<bool> withGroupAddresses =
        startingSettings_ ? startingSettings_->WithGroupAddresses : AskImportOptions();
    if (!withGroupAddresses) {
        cancelled = true;
        return false;
    }
    // From here on: not while the user chooses.
    const platform::TCursorHourGlass hourGlass;
    platform::TMemoryStream stream;
    try {
        stream.LoadFromFile(file);
    } catch (const std::exception&) {
        return false;
    }
    if (FormVerw != nullptr) {
        for (TFormVerwBase* window : ListFormVerw)
            bracket.Suspend(window);
        FormVerw->DeleteZellenKomponente();
    }
    AktDevInst->BlockRead().ImportFile = file;
    // Kept so a failed import leaves the flag as it was: false before and a failure after partial
    // changes gives false again.
    const bool modified = DM->fDataModified;
    bool imported = AktDevInst->SorvImport(&stream, *withGroupAddresses);
    // Only a failed import can count as cancelled, and only when the device reports its own
    // cancel.
    cancelled = !imported && AktDevInst->ImportCancelled;
    if (!imported)
        DM->fDataModified = modified; // the device is as it was
    // The views are matched to the device whether or not the import worked.
    if (FormVerw != nullptr) {
        AbgleichFormVerw(FormVerw);
        FormVerw->AktualisiereAnsicht(nullptr, 1, 0);
    }
    // A failed WriteAll returns false with cancelled still false, so Import shows the failure
    // text.
    if (imported)
        imported = AktDevInst->WriteAll();
    if (imported)
        KeptDataChange();
    return imported;
}

std::optional<bool> TFormMain::AskImportOptions()
{
    TFDlgImport choice(this);
    // The dialog is told the count of project links; any answer but OK gives no value, so the
    // caller treats it as a cancel.
    choice.SetLinksToGo(AktDevInst->ProjectLinks().CountProjectLinks());
    if (platform::Ui().ShowModal(choice) != platform::IDOK)
        return std::nullopt;
    return choice.WithGroupAddresses();
}

std::optional<std::string> TFormMain::ChooseUserFile()
{
    const std::string type = AktDevInst->GetDeviceEtsInfo().TypeNumberText;
    const std::string extension = InitSetting::Word(type);
    platform::TFileDialogInfo dialog;
    dialog.InitialDir = DatenPfad;
    dialog.DefaultExt = extension;
    dialog.Filter = FilterEntry(AktDevInst->GetDeviceName(), extension) + Sprsysfunc::Text11071;
    // The last user initialisation file is offered as the preset name.
    dialog.FileName = AktDevInst->GetInitFileCreateUser();
    dialog.Title = Sprsysfunc::Text11072;
    dialog.Options = OpenOptions;
    if (!platform::Ui().OpenFileDialog(dialog))
        return std::nullopt;
    return dialog.FileName;
}

bool TFormMain::ImportUserDaten()
{
    LOG_FKT_START("TFormMain::ImportUserDaten");
    if (AktDevInst == nullptr) {
        ShowMessageBox(DeviceNotFound, Spredit::Text9099, platform::MB_ICONWARNING);
        return false;
    }
    // A stored starting file takes the place of the chooser; with no file or a failed import
    // nothing is remembered.
    const std::optional<std::string> file = startingSettings_ ? startingSettings_->File : ChooseUserFile();
    if (!file || !DatenImport(*file))
        return false;
    // The file is remembered on the device and in the ini file under a key made per type number,
    // only after a successful import.
    AktDevInst->SetInitFileCreateUser(*file);
    const std::string type = AktDevInst->GetDeviceEtsInfo().TypeNumberText;
    TMyRegistry().WriteIniString(DM->IniFileName, SECTION_INITIALISIERUNG,
                                 InitSetting::WriteKey(KEY_INITFILECREATEUSER, type), *file);
    return true;
}

void TFormMain::AskStartingSettings(TDeviceInstanzTalvo& device)
{
    LOG_FKT_START("TFormMain::AskStartingSettings");
    // Cleared on every call, so settings from an earlier device never reach this one.
    startingSettings_.reset();
    const int mode = device.GetInitModus();
    // Only the current device in user-data or data-import mode needs starting settings.
    if (&device != AktDevInst || (mode != INIT_MODUS_USER_DATEN && mode != INIT_MODUS_DATEN_IMPORT))
        return;
    const std::string named = device.GetInitFileCreate();
    // Data-import mode with an existing named file uses it directly; a missing file or user-data
    // mode opens the chooser.
    const std::optional<std::string> file =
        mode == INIT_MODUS_DATEN_IMPORT && platform::IsFile(named) ? named : ChooseUserFile();
    const std::optional<bool> withGroupAddresses = file ? AskImportOptions() : std::nullopt;
    if (withGroupAddresses) {
        startingSettings_ = TStartingSettings{*file, *withGroupAddresses};
        return;
    }
    // Either dialog cancelled drops the device back to the default mode, with a warning.
    device.SetInitModus(INIT_MODUS_DEFAULT);
    ShowMessageBox(Spredit::Text9152, Spredit::Text9047, platform::MB_ICONWARNING);
}

void TFormMain::Export()
{
    LOG_FKT_START("TFormMain::Export");
    if (AktDevInst == nullptr) {
        ShowMessageBox(DeviceNotFound, Spredit::Text9099, platform::MB_ICONWARNING);
        return;
    }
    // The active grid cell is ended before the data are copied out.
    DeactivateActiveGridCell();
    const std::string extension = InitSetting::Word(AktDevInst->GetDeviceEtsInfo().TypeNumberText);
    platform::TFileDialogInfo dialog;
    dialog.InitialDir = DatenPfad;
    dialog.DefaultExt = extension;
    dialog.Filter = FilterEntry(AktDevInst->GetDeviceName(), extension) + Sprsysfunc::Text11071;
    dialog.Title = Spredit::Text9136;
    dialog.Options = SaveOptions;
    if (!platform::Ui().SaveFileDialog(dialog))
        return;
    const platform::TCursorHourGlass hourGlass;
    platform::TMemoryStream stream;
    {
        // The block limits the record table and the database data-source mark to the copy, before
        // the file is written.
        TDeviceInstanz::TRecordTable records("", 0);
        const TDataSourceMark mark(*AktDevInst, TDeviceBlockStore::dsDatabase);
        AktDevInst->CopyStrukturDatenToDB(&records, &stream);
    }
    if (const std::error_code error = SaveExport(stream, dialog.FileName))
        ShowMessageBox(ExportFailureText(dialog.FileName, error), Spredit::Text9136, platform::MB_ICONWARNING);
    else
        ShowMessageBox(Sprsysfunc::Text11075, Spredit::Text9136, platform::MB_OK);
}
