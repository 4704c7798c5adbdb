/*
 * Moves the options dialog's values between the settings file and plain structs. Both readers
 * start from a default-constructed struct and hand each field's default to TMyRegistry for a
 * missing key. The init-template keys come from InitSetting: ReadKey is given the file and the
 * type number, WriteKey only the type number. The writer compares every value with the snapshot
 * taken when the dialog opened and touches only the keys that differ.
 */
#include "dialogs/options/OptionSettings.h"

#include "device/InitSettingKey.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "dialogs/options/OptionRules.h"

TOptionSettings ReadOptionSettings(const std::string& iniFile, const std::string& typeNumberText)
{
    const TMyRegistry settings;
    TOptionSettings out;
    // The default-constructed struct supplies the fallback for each missing key, so the defaults
    // live only in the header's member initialisers.
    const TOptionSettings defaults;
    const std::string& options = SECTION_OPTIONS;
    settings.ReadIniBool(iniFile, options, KEY_ASKOVERWRITE, defaults.AskOverwrite, out.AskOverwrite);
    settings.ReadIniBool(iniFile, options, KEY_NOSYSFILE, defaults.NoSysFile, out.NoSysFile);
    settings.ReadIniBool(iniFile, options, KEY_AUTOSAVE, defaults.AutoSave, out.AutoSave);
    settings.ReadIniBool(iniFile, options, KEY_SHOWDLGABFRNAME, defaults.ShowDlgAbfrName, out.ShowDlgAbfrName);
    settings.ReadIniBool(iniFile, options, KEY_GRIDAUTOSIZE, defaults.GridAutoSize, out.GridAutoSize);
    settings.ReadIniInteger(iniFile, options, KEY_GRIDCOLDEFSIZE, defaults.GridColDefSize, out.GridColDefSize);
    settings.ReadIniBool(iniFile, options, KEY_TABLEAUTOCELLACTIVATE, defaults.TableAutoCellActivate,
                         out.TableAutoCellActivate);
    settings.ReadIniInteger(iniFile, options, KEY_TABELAUTOCELLACTIVATEROWNUMBER,
                            defaults.TabelAutoCellActivateRowNumber, out.TabelAutoCellActivateRowNumber);

    const std::string& init = SECTION_INITIALISIERUNG;
    // These three keys sit in the init section, and their names depend on the type number, so each
    // device type reads its own template.
    settings.ReadIniInteger(iniFile, init, InitSetting::ReadKey(iniFile, KEY_MODUS, typeNumberText), defaults.Modus,
                            out.Modus);
    // The two file names default to an empty string when their key is absent.
    settings.ReadIniString(iniFile, init, InitSetting::ReadKey(iniFile, KEY_INITFILECREATE, typeNumberText), "",
                           out.InitFileCreate);
    settings.ReadIniString(iniFile, init, InitSetting::ReadKey(iniFile, KEY_INITFILECREATEUSER, typeNumberText), "",
                           out.InitFileCreateUser);

    settings.ReadIniInteger(iniFile, options, KEY_AUTOSAVEMINUTEN, defaults.AutoSaveMinuten, out.AutoSaveMinuten);
    settings.ReadIniBool(iniFile, options, KEY_SHOWGLOBALPARAMETERTAG, defaults.ShowGlobalParameterTag,
                         out.ShowGlobalParameterTag);
    settings.ReadIniInteger(iniFile, options, KEY_DLGOPTREGKARTE, defaults.DlgOptRegKarte, out.DlgOptRegKarte);
    return out;
}

TGridLook ReadGridLook(const std::string& iniFile)
{
    const TMyRegistry settings;
    const TGridLook defaults;
    TGridLook out;
    const std::string& options = SECTION_OPTIONS;
    // Colours are read as plain integers and cast to TColor, and each default goes the other way,
    // as an int32.
    const auto readColor = [&](std::string_view key, TColor defaultValue, TColor& value) {
        std::int32_t number = 0;
        settings.ReadIniInteger(iniFile, options, std::string(key), static_cast<std::int32_t>(defaultValue), number);
        value = static_cast<TColor>(number);
    };
    readColor(KEY_COLORGRIDCOMMMON, defaults.Common, out.Common);
    readColor(KEY_COLORGRIDTITLE, defaults.Title, out.Title);
    readColor(KEY_COLORGRIDCELL, defaults.Cell, out.Cell);
    readColor(KEY_COLORGRIDCELLREADONLY, defaults.CellReadOnly, out.CellReadOnly);
    // The grid-line width is an integer key, so it skips the colour cast.
    settings.ReadIniInteger(iniFile, options, std::string(KEY_GITTERNETZLINIEN), defaults.GridLines, out.GridLines);
    return out;
}

void WriteOptionSettings(const std::string& iniFile, const std::string& typeNumberText, const TOptionSettings& values,
                         const TGridLook& look, bool writeInitFile, const TStoredOptions& stored)
{
    const TMyRegistry settings;
    const auto writeBool = [&](const std::string& section, const auto& key, bool value, bool old) {
        if (value != old)
            settings.WriteIniBool(iniFile, section, key, value);
    };
    const auto writeInt = [&](const std::string& section, const auto& key, std::int32_t value, std::int32_t old) {
        if (value != old)
            settings.WriteIniInteger(iniFile, section, key, value);
    };
    const TOptionSettings& was = stored.Settings;
    const TGridLook& lookWas = stored.Look;
    const std::string& options = SECTION_OPTIONS;
    writeBool(options, KEY_ASKOVERWRITE, values.AskOverwrite, was.AskOverwrite);
    writeBool(options, KEY_NOSYSFILE, values.NoSysFile, was.NoSysFile);
    writeBool(options, KEY_SHOWDLGABFRNAME, values.ShowDlgAbfrName, was.ShowDlgAbfrName);
    writeBool(options, KEY_GRIDAUTOSIZE, values.GridAutoSize, was.GridAutoSize);
    writeInt(options, KEY_GRIDCOLDEFSIZE, values.GridColDefSize, was.GridColDefSize);
    writeBool(options, KEY_TABLEAUTOCELLACTIVATE, values.TableAutoCellActivate, was.TableAutoCellActivate);
    writeInt(options, KEY_TABELAUTOCELLACTIVATEROWNUMBER, values.TabelAutoCellActivateRowNumber,
             was.TabelAutoCellActivateRowNumber);
    // The colours are compared and written as integers, the same form readColor reads them in.
    writeInt(options, KEY_COLORGRIDCOMMMON, look.Common, lookWas.Common);
    writeInt(options, KEY_COLORGRIDTITLE, look.Title, lookWas.Title);
    writeInt(options, KEY_COLORGRIDCELL, look.Cell, lookWas.Cell);
    writeInt(options, KEY_COLORGRIDCELLREADONLY, look.CellReadOnly, lookWas.CellReadOnly);
    writeInt(options, KEY_GITTERNETZLINIEN, look.GridLines, lookWas.GridLines);

    const std::string& init = SECTION_INITIALISIERUNG;
    // Modus is written under the write key for the type number, which may differ from the key it
    // was read under.
    writeInt(init, InitSetting::WriteKey(KEY_MODUS, typeNumberText), values.Modus, was.Modus);
    // The file name is stored only when OK decided to write it and it changed. InitFileCreateUser
    // is read but has no write here.
    if (writeInitFile && values.InitFileCreate != was.InitFileCreate)
        settings.WriteIniString(iniFile, init, InitSetting::WriteKey(KEY_INITFILECREATE, typeNumberText),
                                values.InitFileCreate);

    writeBool(options, KEY_AUTOSAVE, values.AutoSave, was.AutoSave);
    writeInt(options, KEY_AUTOSAVEMINUTEN, values.AutoSaveMinuten, was.AutoSaveMinuten);
    writeBool(options, KEY_SHOWGLOBALPARAMETERTAG, values.ShowGlobalParameterTag, was.ShowGlobalParameterTag);
    writeInt(options, KEY_DLGOPTREGKARTE, values.DlgOptRegKarte, was.DlgOptRegKarte);
}
