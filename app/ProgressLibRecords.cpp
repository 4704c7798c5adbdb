/*
 * Fills the records that two progress-library dialogs take. Captions and labels come from the text
 * tables and values from the data module. For the language dialog, the language list is read from
 * the [Sprache] section of the settings file, and each value read is written back.
 * HasProgramLanguages reads the same section without writing and only looks for a non-empty
 * extension.
 */
#include "app/ProgressLibRecords.h"

#include "app/DataModule.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"

RecDlgInfoEx MakeRecDlgInfoEx(const TDM& dm)
{
    using namespace Spredit;
    RecDlgInfoEx info;
    info.Caption = Text9039;
    info.Title = Sprsysfunc::Text11098;
    info.ShowSystemInfo = false;
    info.VersionLabel = Text9243;
    info.Modules = dm.InfoExModules;
    // The folder and file name are joined directly, so the folder has to carry its own trailing
    // separator.
    info.ImageFile = dm.AboutImageDir + "Vantu" + ".bmp";
    info.OkButton = Text9011;
    info.InfoButton = Text9273;
    info.ShowModules = true;
    info.ShowVersion = true;
    // Only the low byte fits the record's 8-bit field, so 0x103 becomes 3.
    info.VersionDigits = static_cast<std::uint8_t>(dm.VersionDigits & 0xFF);
    info.ModulesCaption = Text9274;
    info.NameColumn = Text9276;
    info.VersionColumn = Text9279;
    info.SizeColumn = Text9277;
    info.DateColumn = Text9275;
    info.TimeColumn = Text9278;
    info.SaveAsButton = Text9282;
    info.AllFilesFilter = Text9280;
    info.TextFilesFilter = Text9281;
    dm.GetSwVersion(info.ProgramVersion);
    return info;
}

RecDlgDprache MakeRecDlgDprache(const std::string& settingsFile)
{
    using namespace Spredit;
    RecDlgDprache record;
    record.Caption = Text9092;
    record.OkButton = Text9011;
    record.CancelButton = Text9008;
    record.Prompt = Text9153;
    record.RestartText = Text9093;
    record.ChangedText = Text9094;
    record.FailedText = Text9126;
    record.ErrorCaption = Text9048;
    record.WriteFailedText = Text9131;
    record.OpenFailedText = Text9123;
    record.SettingsFile = settingsFile;

    // Each value read is written straight back, so a missing Count or entry key exists afterwards
    // with its default, 0 or empty.
    const TMyRegistry settings;
    std::int32_t count = 0;
    // A missing Count reads as 0, and then no languages are listed; a negative one runs the loop
    // zero times.
    settings.ReadIniInteger(settingsFile, SECTION_SPRACHE, KEY_COUNT, 0, count);
    settings.WriteIniInteger(settingsFile, SECTION_SPRACHE, KEY_COUNT, count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        std::string extension;
        settings.ReadIniString(settingsFile, SECTION_SPRACHE, IndexedKey(KEY_SPRACHE, i), "", name);
        settings.WriteIniString(settingsFile, SECTION_SPRACHE, IndexedKey(KEY_SPRACHE, i), name);
        settings.ReadIniString(settingsFile, SECTION_SPRACHE, IndexedKey(KEY_SPRACHEXT, i), "", extension);
        settings.WriteIniString(settingsFile, SECTION_SPRACHE, IndexedKey(KEY_SPRACHEXT, i), extension);
        // An entry with no extension is inserted too, under the empty key, whereas
        // HasProgramLanguages ignores such entries.
        record.Languages.emplace(extension, name); // the first one inserted stays
    }
    return record;
}

bool HasProgramLanguages(const std::string& settingsFile)
{
    const TMyRegistry settings;
    std::int32_t count = 0;
    settings.ReadIniInteger(settingsFile, SECTION_SPRACHE, KEY_COUNT, 0, count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string extension;
        settings.ReadIniString(settingsFile, SECTION_SPRACHE, IndexedKey(KEY_SPRACHEXT, i), "", extension);
        // The first non-empty extension ends the search; the names are never read.
        if (!extension.empty())
            return true;
    }
    return false;
}
