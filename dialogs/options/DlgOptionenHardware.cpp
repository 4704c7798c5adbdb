// The hardware page's stores: the host's profile and the sections of the host's ini file.
#include "dialogs/options/DlgOptionen.h"

#include "device/DataModuleWindowServices.h"
#include "device/SharedTextConstants.h"
#include "dialogs/options/HardwareLookups.h"
#include "outside/hostdata/EtsProfile.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <stdexcept>
#include <string>

namespace {

// Section and key names used with TEtsProfile below; Default holds the values that
// ButtonDefaultClick restores, Compiler and Download the values that OK stores.
inline constexpr char SECTION_COMPILER[] = "Compiler";
inline constexpr char SECTION_DOWNLOAD[] = "Download";
inline constexpr char SECTION_DEFAULT[] = "Default";
inline constexpr char KEY_USERFIRMWAREVERSION[] = "UserFirmwareVersion";
inline constexpr char KEY_BCUFIRMWAREVERSION[] = "BcuFirmwareVersion";
inline constexpr char KEY_LCIDDEVICELANGUAGE[] = "LCIDDeviceLanguage";
inline constexpr char KEY_MAXREPEAT[] = "MaxRepeat";
inline constexpr char KEY_SHOWFWUPGRADEMESSAGE[] = "ShowFwUpgradeMessage";
inline constexpr char KEY_DODOWNLOADALL[] = "DoDownloadAll";
inline constexpr char KEY_AKTDATENUSERDEVICEPARAM[] = "AktDatenUserDeviceParam";
inline constexpr char KEY_AKTDATENSZENENFUNKTION[] = "AktDatenSzenenfunktion";
// Prefixes of the step text shown in the error box; BLANK is the default passed when a numbered
// entry is read as text.
inline constexpr char CANT_READ[] = "Can't read: ";
inline constexpr char CANT_WRITE[] = "Can't write: ";
inline constexpr char BLANK[] = " ";

// A failed step: the error box with the step's text and where it failed, then the exception
// that ends the operation.
class TStepFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each operation builds one report and runs all its steps inside a single try, so the first Fail
// shows its box and skips every later step, while the catch stays silent.
class TErrorReport {
public:
    explicit TErrorReport(std::string operation) : Operation(std::move(operation)) {}

    // The caller's file and line (std::source_location is not there with every compiler).
    [[noreturn]] void Fail(const std::string& step, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE()) const
    {
        const std::string text = step + "\n" + "File: " + file + "\n" + "Line: " + std::to_string(line) + "\n";
        // The box is shown before the throw because the callers' catch blocks report nothing
        // themselves.
        platform::MessageBox(text, Operation + "-Error", platform::MB_ICONERROR | platform::MB_OK);
        throw TStepFailure(text);
    }

private:
    std::string Operation;
};

} // namespace

// Each of these four readers fills its map with one section of the host's ini file and passes on
// ReadHostIniSection's result.
bool TDlgOptionen::ReadFirmwareFileDataFromProfile(TIntTextMap& map) const
{
    return ReadHostIniSection(fLink, SECTION_USERFIRMWARE, map);
}

bool TDlgOptionen::ReadDeviceTextFileDataFromProfile(TIntTextMap& map) const
{
    return ReadHostIniSection(fLink, SECTION_DEVICETEXT, map);
}

bool TDlgOptionen::ReadCharSetFileDataFromProfile(TIntTextMap& map) const
{
    return ReadHostIniSection(fLink, SECTION_CHARACTERSET, map);
}

bool TDlgOptionen::ReadCharSetToLanguageData(TIntIntMap& map) const
{
    return ReadHostIniSection(fLink, SECTION_LOCALEID_2_CODEPAGEID, map);
}

void TDlgOptionen::GetEtsRegData()
{
    const TErrorReport report("TDlgOptionen::GetEtsRegData");
    const TEtsProfile profile(fLink);
    try {
        // The firmware map comes first: the id check and the combo fill both look up files in it.
        if (!ReadFirmwareFileDataFromProfile(fMapUserFirmware))
            report.Fail(std::string(CANT_READ) + "ReadFirmwareFileDataFromProfile()");
        if (!profile.Read(SECTION_COMPILER, KEY_USERFIRMWAREVERSION, std::int32_t{0}, fLoadedIdUserFirm))
            report.Fail(std::string(CANT_READ) + KEY_USERFIRMWAREVERSION);
        // A stored id with no file in the map falls back to the last valid id; -1 means the map
        // has none, which ends the load.
        if (GetFileUserFirmFromMap(fLoadedIdUserFirm, fMapUserFirmware).empty()) {
            fLoadedIdUserFirm = GetLastValidIdUserFirmFromMap(fMapUserFirmware);
            if (fLoadedIdUserFirm == -1)
                report.Fail(std::string(CANT_READ) + "GetLastValidFirmwareId()");
        }
        SetIdUserFirm(fLoadedIdUserFirm);
        // The file comes from the profile's firmware section keyed by the id, not from the map; a
        // missing entry yields the blank " ".
        if (!profile.Read(SECTION_USERFIRMWARE, std::to_string(fLoadedIdUserFirm), std::string(BLANK),
                          fLoadedFileUserFirm))
            report.Fail(CANT_READ + std::to_string(fLoadedIdUserFirm));
        SetFileUserFirm(fLoadedFileUserFirm);
        // Lists the .dat files of the firmware folder that the map knows, preselecting the one
        // whose name matches the loaded file's name part.
        if (!FillCbxWithIdUserFirm(CbxIdUserFirm, fFirmwareFolder + "*." + EXT_DAT, FileNamePart(fLoadedFileUserFirm)))
            report.Fail(std::string(CANT_READ) + "FillCbxWithIdUserFirm()");
        // Clears the file panel when the fill selected no entry.
        ShowFirmwareEntry();

        // FillCbxWithLanguages looks up fMapDeviceText; the code-page and character-set maps serve
        // the language checks that a selection runs.
        if (!ReadDeviceTextFileDataFromProfile(fMapDeviceText))
            report.Fail(std::string(CANT_READ) + "ReadDeviceTextFileDataFromProfile()");
        if (!ReadCharSetToLanguageData(fMapLocaleIdToCodePageId))
            report.Fail(std::string(CANT_READ) + "ReadCharSetToLanguageData()");
        if (!ReadCharSetFileDataFromProfile(fMapCharacterSet))
            report.Fail(std::string(CANT_READ) + "ReadCharSetFileDataFromProfile()");

        // Same fallback as for the firmware: the device's text language when the map has a file
        // for it, otherwise the last valid language id; a negative id ends the load.
        std::int32_t lcid = DeviceTextLcid();
        if (GetFileDeviceTextFromMap(lcid, fMapDeviceText).empty()) {
            lcid = GetLastValidLCIDDeviceTextFromMap(fMapDeviceText);
            if (lcid < 0)
                report.Fail(std::string(CANT_READ) + "GetLastValidLCIDDeviceTextFromMap()");
        }
        SetLCIDSelectedLanguage(lcid);
        std::string deviceText;
        if (!profile.Read(SECTION_DEVICETEXT, std::to_string(lcid), std::string(BLANK), deviceText))
            report.Fail(CANT_READ + std::to_string(lcid));
        SetFileDeviceText(deviceText);
        if (!FillCbxWithLanguages(CbxDeviceLanguageName, fDeviceLanguageFolder + "*." + EXT_DLG,
                                  FileNamePart(deviceText), fMapLanguageName))
            report.Fail(std::string(CANT_READ) + "FillCbxWithLanguages()");

        // MaxRepeat defaults to 3; the value read is kept in fStoredMaxRepeat so that
        // SetEtsRegData writes only a change.
        if (!profile.Read(SECTION_DOWNLOAD, KEY_MAXREPEAT, std::int32_t{3}, fMaxRepeat))
            report.Fail(std::string(CANT_READ) + KEY_MAXREPEAT);
        fStoredMaxRepeat = fMaxRepeat;
        EditRepeat->setText(QString::number(fMaxRepeat));
        if (!profile.Read(SECTION_DOWNLOAD, KEY_SHOWFWUPGRADEMESSAGE, true, fShowFwUpgradeMessage))
            report.Fail(std::string(CANT_READ) + KEY_SHOWFWUPGRADEMESSAGE);
        fStoredShowFwUpgradeMessage = fShowFwUpgradeMessage;
        CheckBoxShowFwUpgradeMessage->setChecked(fShowFwUpgradeMessage);
    } catch (const std::exception&) {
        // Reported by the failing step; what was loaded before it stays.
    }
}

void TDlgOptionen::SetEtsRegData()
{
    // The data module is needed only for the device-text step; the other steps run without it.
    TDataModuleWindowServices* const DM = CurrentDataModule();
    const TErrorReport report("TDlgOptionen::SetEtsRegData");
    const TEtsProfile profile(fLink);
    try {
        // Only what the user changed is stored: an untouched page, or one whose load failed,
        // keeps the profile's entries.
        if (fFirmwareChosen && fIdUserFirm >= 0) {
            // The id goes to Compiler; its file goes to the firmware section only when known, so
            // an id without a file leaves the old file entry.
            if (!profile.Write(SECTION_COMPILER, KEY_USERFIRMWAREVERSION, fIdUserFirm))
                report.Fail(std::string(CANT_WRITE) + KEY_USERFIRMWAREVERSION);
            if (!fFileUserFirm.empty()
                && !profile.Write(SECTION_USERFIRMWARE, std::to_string(fIdUserFirm), fFileUserFirm))
                report.Fail(std::string(CANT_WRITE) + SECTION_USERFIRMWARE);
        }
        // Text that is not a whole number falls back to the loaded value: with "abc", fMaxRepeat 3
        // and fStoredMaxRepeat 3, nothing is written. Negative values are never written.
        const std::int32_t repeat = WholeNumber(platform::FromQString(EditRepeat->text())).value_or(fMaxRepeat);
        if (repeat >= 0 && repeat != fStoredMaxRepeat && !profile.Write(SECTION_DOWNLOAD, KEY_MAXREPEAT, repeat))
            report.Fail(std::string(CANT_WRITE) + KEY_MAXREPEAT);
        // Written only when it differs from the profile's value at load.
        const bool upgradeMessage = CheckBoxShowFwUpgradeMessage->isChecked();
        if (upgradeMessage != fStoredShowFwUpgradeMessage
            && !profile.Write(SECTION_DOWNLOAD, KEY_SHOWFWUPGRADEMESSAGE, upgradeMessage))
            report.Fail(std::string(CANT_WRITE) + KEY_SHOWFWUPGRADEMESSAGE);
        // The device text loaded for a new language becomes that language's file, so the next
        // opening shows the language chosen.
        if (fDeviceTextChanged && DM != nullptr) {
            // Keyed by the device's current text language, which ChangeDeviceText sets to the
            // language it loaded; nothing is written when the map has no file for it.
            const std::string file = GetFileDeviceTextFromMap(DeviceTextLcid(), fMapDeviceText);
            if (!file.empty() && !profile.Write(SECTION_DEVICETEXT, std::to_string(DeviceTextLcid()), file))
                report.Fail(std::string(CANT_WRITE) + SECTION_DEVICETEXT);
        }
    } catch (const std::exception&) {
        // Reported by the failing step; the entries written before it stay.
    }
}

void TDlgOptionen::ButtonDefaultClick()
{
    const TErrorReport report("TDlgOptionen::ButtonDefaultClick");
    const TEtsProfile profile(fLink);
    // Reads the Default entry and writes it back at once, so a missing one is stored with its
    // default value.
    const auto readBack = [&](const char* key, auto defaultValue, auto& value) {
        if (!profile.Read(SECTION_DEFAULT, key, defaultValue, value))
            report.Fail(std::string(CANT_READ) + key);
        if (!profile.Write(SECTION_DEFAULT, key, value))
            report.Fail(std::string(CANT_WRITE) + key);
    };
    try {
        std::int32_t bcuFirmware = 0;
        // The BCU firmware entry is only read and stored back; its value is not used here.
        readBack(KEY_BCUFIRMWAREVERSION, std::int32_t{0}, bcuFirmware);

        // Same fallback as in GetEtsRegData; the substituted id is then written back, so Default
        // holds a valid id afterwards.
        if (!profile.Read(SECTION_DEFAULT, KEY_USERFIRMWAREVERSION, std::int32_t{0}, fLoadedIdUserFirm))
            report.Fail(std::string(CANT_READ) + KEY_USERFIRMWAREVERSION);
        if (GetFileUserFirmFromMap(fLoadedIdUserFirm, fMapUserFirmware).empty()) {
            fLoadedIdUserFirm = GetLastValidIdUserFirmFromMap(fMapUserFirmware);
            if (fLoadedIdUserFirm == -1)
                report.Fail(std::string(CANT_READ) + "GetLastValidFirmwareId()");
        }
        if (!profile.Write(SECTION_DEFAULT, KEY_USERFIRMWAREVERSION, fLoadedIdUserFirm))
            report.Fail(std::string(CANT_WRITE) + KEY_USERFIRMWAREVERSION);
        SetIdUserFirm(fLoadedIdUserFirm);
        // With no combo entry for the id, nothing stays selected.
        if (!SelectFirmwareIdFromId(CbxIdUserFirm, fLoadedIdUserFirm))
            CbxIdUserFirm->setCurrentIndex(-1);
        // Unlike GetEtsRegData, the file is taken from the map, not from the profile's firmware
        // section.
        fLoadedFileUserFirm = GetFileUserFirmFromMap(fLoadedIdUserFirm, fMapUserFirmware);
        SetFileUserFirm(fLoadedFileUserFirm);
        // OK stores the reset firmware only when the combo shows it.
        fFirmwareChosen = CbxIdUserFirm->currentIndex() >= 0;
        ShowFirmwareEntry();

        std::int32_t lcid = 0;
        if (!profile.Read(SECTION_DEFAULT, KEY_LCIDDEVICELANGUAGE, std::int32_t{0}, lcid))
            report.Fail(std::string(CANT_READ) + KEY_LCIDDEVICELANGUAGE);
        // A negative language id in Default ends the reset before any fallback.
        if (lcid < 0)
            report.Fail(std::string(CANT_READ) + "Profile.Read(\"Default\", \"LCIDDeviceLanguage\", ...)");
        if (GetFileDeviceTextFromMap(lcid, fMapDeviceText).empty()) {
            lcid = GetLastValidLCIDDeviceTextFromMap(fMapDeviceText);
            if (lcid < 0)
                report.Fail(std::string(CANT_READ) + "GetLastValidLCIDDeviceTextFromMap()");
        }
        // Stored as unsigned long; the checks above leave lcid non-negative.
        if (!profile.Write(SECTION_DEFAULT, KEY_LCIDDEVICELANGUAGE, static_cast<unsigned long>(lcid)))
            report.Fail(std::string(CANT_WRITE) + KEY_LCIDDEVICELANGUAGE);
        SetLCIDSelectedLanguage(lcid);
        // A successful selection also runs ChangeLanguageSetting, which may delete the character
        // table when the code page differs.
        if (!SelectLanguageFromLCID(CbxDeviceLanguageName, lcid))
            CbxDeviceLanguageName->setCurrentIndex(-1);

        std::string deviceText;
        if (!profile.Read(SECTION_DEVICETEXT, std::to_string(lcid), std::string(BLANK), deviceText))
            report.Fail(CANT_READ + std::to_string(lcid));
        SetFileDeviceText(deviceText);

        // These values come from Default while fStoredMaxRepeat and fStoredShowFwUpgradeMessage
        // keep the profile's, so OK writes them to Download wherever they differ.
        readBack(KEY_MAXREPEAT, std::int32_t{3}, fMaxRepeat);
        EditRepeat->setText(QString::number(fMaxRepeat));
        readBack(KEY_SHOWFWUPGRADEMESSAGE, true, fShowFwUpgradeMessage);
        CheckBoxShowFwUpgradeMessage->setChecked(fShowFwUpgradeMessage);
        readBack(KEY_DODOWNLOADALL, false, fShownFlags.DownloadAll);
        CheckBoxAllTransfer->setChecked(fShownFlags.DownloadAll);
        // The Keep boxes show the inverted flags; a disabled box leaves both its flag and its
        // Default entry untouched.
        if (CheckBoxKeepUserParameter->isEnabled()) {
            readBack(KEY_AKTDATENUSERDEVICEPARAM, true, fShownFlags.UserDeviceParam);
            CheckBoxKeepUserParameter->setChecked(!fShownFlags.UserDeviceParam);
        }
        if (CheckBoxKeepScenesParameter->isEnabled()) {
            readBack(KEY_AKTDATENSZENENFUNKTION, true, fShownFlags.Szenenfunktion);
            CheckBoxKeepScenesParameter->setChecked(!fShownFlags.Szenenfunktion);
        }
        // Applies the shown flags; whether a switch changed is ignored here.
        SetSystemFlags();
    } catch (const std::exception&) {
        // Reported by the failing step; what the steps before it did stays.
    }
}
