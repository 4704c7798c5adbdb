/*
 * Moves the program's settings between the INI file, the data module DM and the main window.
 * GetRegData restores the main window's place, falling back to a first-start place when the stored
 * one cannot be used. It then copies grid, auto-save, file, rebuild, log and serial options into
 * DM, rebuilds the tool menu and gathers the InfoEx module names; some keys are written straight
 * back as they are read. SetRegData writes the matching values through one TIniFileEdit, which the
 * parameterless overload saves once at the end. GetEtsRegData finds the ETS ini through the host
 * folder that Ets2Cdi reports and reads the group address level settings and one profile switch.
 */
#include "app/FormMain.h"

#include "app/DataModule.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "app/WindowLayout.h"
#include "outside/hostdata/EtsProfile.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwBase.h"
#include "views/PreviewManagerServices.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>

namespace {

// Below this a stored main window is replaced by the first-start place.
constexpr QSize MainWindowMinimum(400, 300);

bool FileExists(const std::string& path)
{
    return platform::IsFile(path);
}

// Appends every non-empty Extension + i of the file's InfoEx section, each followed by "\n".
void AppendInfoExModules(const TMyRegistry& settings, const std::string& file, std::string& modules)
{
    // The count defaults to 0 when the key is absent, and the loop then reads no Extension key; a
    // negative count also reads none.
    std::int32_t count = 0;
    settings.ReadIniInteger(file, SECTION_INFOEX, KEY_COUNT, 0, count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string module;
        // Keys run from index 0 to count-1. Empty entries are skipped without ending the loop,
        // unlike the tool menu, which stops at its first blank name.
        settings.ReadIniString(file, SECTION_INFOEX, IndexedKey(KEY_EXTENSION, i), "", module);
        if (!module.empty())
            modules += module + "\n";
    }
}

} // namespace

void TFormMain::GetRegData()
{
    LOG_FKT_START("TFormMain::GetRegData");
    if (DM == nullptr)
        return;
    const std::string& ini = DM->IniFileName;
    TMyRegistry settings;
    // The value is preset to the default as well as passed as the default, so it holds the default
    // if the read leaves it untouched.
    auto readInt = [&](const std::string& section, std::string_view key, std::int32_t defaultValue) {
        std::int32_t value = defaultValue;
        settings.ReadIniInteger(ini, section, key, defaultValue, value);
        return value;
    };
    auto readBool = [&](const std::string& section, std::string_view key, bool defaultValue) {
        bool value = defaultValue;
        settings.ReadIniBool(ini, section, key, defaultValue, value);
        return value;
    };

    // A missing key follows the screen; a place off the screens or too small is not used again.
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen, the first-start place is derived from a fixed 800 by 600 area.
    const QRect first = FirstMainWindowPlace(primary != nullptr ? primary->availableGeometry() : QRect(0, 0, 800, 600));
    // Each coordinate falls back to its own part of the first-start place. A file holding only
    // some of the keys therefore mixes stored and computed values before the usability check.
    QRect place(readInt(SECTION_WINDOW, KEY_MAINLEFT, first.left()), readInt(SECTION_WINDOW, KEY_MAINTOP, first.top()),
                readInt(SECTION_WINDOW, KEY_MAINWIDTH, first.width()),
                readInt(SECTION_WINDOW, KEY_MAINHEIGHT, first.height()));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    // A rejected place is replaced whole by the first-start place, not clipped to a screen.
    if (!UsablePlace(place, screens, MainWindowMinimum))
        place = first;
    move(place.topLeft());
    resize(place.size());
    // The state is only stored here; this method does not change the window's state.
    SavedWindowState = static_cast<std::uint8_t>(readInt(SECTION_WINDOW, KEY_MAINSTATE, 0));

    DM->GridColorCommon = readInt(SECTION_OPTIONS, KEY_COLORGRIDCOMMMON, clBtnShadow);
    DM->GridColorTitle = readInt(SECTION_OPTIONS, KEY_COLORGRIDTITLE, clBtnFace);
    DM->GridColorCell = readInt(SECTION_OPTIONS, KEY_COLORGRIDCELL, clInfoBk);
    DM->GridColorCellReadOnly = readInt(SECTION_OPTIONS, KEY_COLORGRIDCELLREADONLY, clBtnFace);
    DM->GridLineWidth = readInt(SECTION_OPTIONS, KEY_GITTERNETZLINIEN, 1);
    DM->fGridAutoSize = readBool(SECTION_OPTIONS, KEY_GRIDAUTOSIZE, true);
    DM->GridColDefWidth = readInt(SECTION_OPTIONS, KEY_GRIDCOLDEFSIZE, 150);
    DM->AutoSaveMinutes = readInt(SECTION_OPTIONS, KEY_AUTOSAVEMINUTEN, 10);
    DM->fAutoSave = readBool(SECTION_OPTIONS, KEY_AUTOSAVE, true);
    DM->AutoSaveSeconds = readInt(SECTION_DEBUG, KEY_AUTOSAVESEKUNDEN, 0);
    // Called only when auto-save is enabled, with false, the same argument the reset bracket
    // passes while it holds the auto-save off.
    if (DM->fAutoSave)
        DM->StartTimerAutoSave(false);
    DM->fTableAutoCellActivate = readBool(SECTION_OPTIONS, KEY_TABLEAUTOCELLACTIVATE, true);
    // A negative stored row is raised to 0.
    DM->TableAutoCellActivateRow = std::max(0, readInt(SECTION_OPTIONS, KEY_TABELAUTOCELLACTIVATEROWNUMBER, 0));
    DM->SetHighAccess(readBool(SECTION_OPTIONS, KEY_HIGHACCESS, false));
    std::string name;
    // name is reused for both reads. Each value is appended to a folder held in DM, so only a bare
    // file name gives a path inside that folder.
    settings.ReadIniString(ini, SECTION_OPTIONS, KEY_FILECHARSET, "Cs01252.ezs", name);
    DM->CharSetFileName = DM->CharacterSetDir + name;
    settings.ReadIniString(ini, SECTION_OPTIONS, KEY_FILEDEVICETEXT, "Dl0407.dlg", name);
    DM->DeviceTextFileName = DM->DeviceLanguageDir + name;
    fShowPreview = readBool(SECTION_WINDOW, KEY_SHOWPREVIEW, true);
    DM->VersionDigits = readInt(SECTION_OPTIONS, KEY_VERSIONANZAHLSTELLEN, 3);

    DM->fEnableRebuild = readBool(SECTION_OPTIONS, KEY_ENABLERECONSTRUCTION, false);
    // The reconstruction keys are read only when rebuild is enabled. Otherwise fSaveRecoDataInFile
    // and fMenuRebuildDeviceImage keep whatever DM already held.
    if (DM->fEnableRebuild) {
        DM->fSaveRecoDataInFile = readBool(SECTION_RECONSTRUCTION, KEY_SAVERECODATAINFILE, true);
        // The value just read is written back, so a missing key is created with its default, true.
        settings.WriteIniBool(ini, SECTION_RECONSTRUCTION, KEY_SAVERECODATAINFILE, DM->fSaveRecoDataInFile);
        DM->fMenuRebuildDeviceImage = readBool(SECTION_RECONSTRUCTION, KEY_MENUEREADANDRECONSTRUCTDEVICEIMAGE, false);
    }
    DM->fEnableGlobalParameter = readBool(SECTION_OPTIONS, KEY_ENABLEGLOBALPARAMETER, false);
    // The tag flag is read only while global parameters are enabled, otherwise it keeps its
    // earlier value.
    if (DM->fEnableGlobalParameter)
        DM->fShowGlobalParameterTag = readBool(SECTION_OPTIONS, KEY_SHOWGLOBALPARAMETERTAG, false);

    DM->LogPriority = readInt(SECTION_DEBUG, KEY_PRIORITY, 1024);
    // Each debug value is written back right after it is read. A missing key is thereby stored
    // with its default, for example a priority of 1024.
    settings.WriteIniInteger(ini, SECTION_DEBUG, KEY_PRIORITY, DM->LogPriority);
    DM->fLogStart = readBool(SECTION_DEBUG, KEY_LOGSTART, false);
    settings.WriteIniBool(ini, SECTION_DEBUG, KEY_LOGSTART, DM->fLogStart);
    DM->LogMask = readInt(SECTION_DEBUG, KEY_LOGFREIGABE, -1);
    settings.WriteIniInteger(ini, SECTION_DEBUG, KEY_LOGFREIGABE, DM->LogMask);
    DM->fLogTime = readBool(SECTION_DEBUG, KEY_LOGTIME, true);
    settings.WriteIniBool(ini, SECTION_DEBUG, KEY_LOGTIME, DM->fLogTime);

    // BuildToolMenu reads the ini through its own TMyRegistry, so the tool list is rebuilt from
    // the file as it stands.
    BuildToolMenu();

    bool printFileEnabled = false;
    // The print-to-file switch comes from the machine-wide registry, not from the ini. Only the
    // enable is ever called; a false value turns nothing off here.
    settings.ReadRegBool(HKEY_LOCAL_MACHINE, std::string(REG_KEY_PATH), false, printFileEnabled,
                         std::string(REG_VALUE_PRINTFILEENABLED));
    if (printFileEnabled)
        DM->EnableDruckeInDatei();

    // Cleared first so that a repeated call does not append the modules twice. The main ini's
    // modules come before those of the serial ini.
    DM->InfoExModules.clear();
    AppendInfoExModules(settings, ini, DM->InfoExModules);

    // Reset before the check, so a missing DLL or serial ini leaves the serial download off.
    DM->fRs232Enabled = false;
    if (FileExists(DM->Rs232DllFileName) && FileExists(DM->Rs232IniFileName)) {
        const std::string& serial = DM->Rs232IniFileName;
        auto serialBool = [&](std::string_view key, bool defaultValue) {
            bool value = defaultValue;
            settings.ReadIniBool(serial, SECTION_DOWNLOADRS232OPTIONS, key, defaultValue, value);
            return value;
        };
        auto serialInt = [&](std::string_view key, std::int32_t defaultValue) {
            std::int32_t value = defaultValue;
            settings.ReadIniInteger(serial, SECTION_DOWNLOADRS232OPTIONS, key, defaultValue, value);
            return value;
        };
        DM->fRs232Enabled = serialBool(KEY_DOWNLOADRS232ENABLED, false);
        DM->fRs232ContinueMode = serialBool(KEY_DOWNLOADRS232CONTINUEMODE, false);
        DM->fRs232AskForConnection = serialBool(KEY_DOWNLOADRS232ASKFORDEVICECONNECTION, true);
        DM->fRs232Sound = serialBool(KEY_DOWNLOADRS232SOUND, false);
        // Both values are narrowed with static_cast and no range check.
        DM->Rs232ComPort = static_cast<std::uint16_t>(serialInt(KEY_DOWNLOADRS232COMPORT, 1));
        DM->Rs232Key = static_cast<std::int16_t>(serialInt(KEY_DOWNLOADRS232KEY, 123));
        AppendInfoExModules(settings, serial, DM->InfoExModules);
    }
}

void TFormMain::BuildToolMenu()
{
    QMenu* tools = Menus["MTool"];
    // The old entries are deleted before the rebuild, so a second call replaces the tool list
    // instead of adding to it.
    for (QAction* entry : ToolEntries)
        delete entry;
    ToolEntries.clear();
    const TMyRegistry settings;
    bool toolAccess = false;
    settings.ReadIniBool(DM->IniFileName, SECTION_OPTIONS, KEY_TOOLACCESS, false, toolAccess);
    // Without tool access the whole menu is hidden and no entries are made.
    if (!toolAccess) {
        tools->menuAction()->setVisible(false);
        return;
    }
    // There is no upper bound: the loop stops at the first name that is empty or all spaces, so
    // entries after a gap are never shown.
    for (int i = 0;; ++i) {
        std::string name;
        settings.ReadIniString(DM->IniFileName, SECTION_TOOLS, IndexedKey(KEY_TOOLNAME, i), "", name);
        // The template of a blank name reads back empty.
        if (name.find_first_not_of(' ') == std::string::npos)
            break;
        auto* entry = new QAction(platform::ToQString(name), this);
        // The index is stored as the action's data and captured by the lambda, so ClickMenuTool
        // receives the same i whose name key was read.
        entry->setData(i);
        connect(entry, &QAction::triggered, this,
                [this, i] { RunGuarded("QMenuItem", [this, i] { ClickMenuTool(i); }); });
        tools->addAction(entry);
        ToolEntries.push_back(entry);
    }
    tools->menuAction()->setVisible(true);
}

void TFormMain::SetRegData()
{
    if (DM == nullptr)
        return;
    // One edit collects every write of the overload, and Save stores them in one step; a caller
    // holding its own TIniFileEdit can call the overload and save it itself.
    platform::TIniFileEdit settingsFile(DM->IniFileName);
    SetRegData(settingsFile);
    settingsFile.Save();
}

void TFormMain::SetRegData(platform::TIniFileEdit& settingsFile)
{
    LOG_FKT_START("TFormMain::SetRegData");
    if (DM == nullptr)
        return;
    const std::string& ini = DM->IniFileName;
    const TMyRegistry settings(settingsFile);
    // Place and size are written only for state 0; any other state leaves the last stored place in
    // the file.
    const std::uint8_t state = WindowStateNumber();
    if (state == 0) {
        // As GetRegData puts it back: the frame's position, the size inside the frame.
        settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_MAINTOP, pos().y());
        settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_MAINLEFT, pos().x());
        settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_MAINHEIGHT, height());
        settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_MAINWIDTH, width());
    }
    // State 1 is stored as 0 and every other state as it is, so this write never leaves a 1 for
    // GetRegData to read.
    settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_MAINSTATE, state == 1 ? 0 : state);

    settings.WriteIniInteger(ini, SECTION_OPTIONS, KEY_COLORGRIDCOMMMON, DM->GridColorCommon);
    settings.WriteIniInteger(ini, SECTION_OPTIONS, KEY_COLORGRIDTITLE, DM->GridColorTitle);
    settings.WriteIniInteger(ini, SECTION_OPTIONS, KEY_COLORGRIDCELL, DM->GridColorCell);
    settings.WriteIniInteger(ini, SECTION_OPTIONS, KEY_COLORGRIDCELLREADONLY, DM->GridColorCellReadOnly);
    settings.WriteIniInteger(ini, SECTION_OPTIONS, KEY_GITTERNETZLINIEN, DM->GridLineWidth);
    settings.WriteIniBool(ini, SECTION_OPTIONS, KEY_HIGHACCESS, DM->HighAccess());

    // When the tools section cannot be read, a template of one blank entry is written.
    // BuildToolMenu stops at its single-space name, so the template adds no menu entry.
    if (!settings.ReadIniSection(ini, SECTION_TOOLS)) {
        settings.WriteIniString(ini, SECTION_TOOLS, IndexedKey(KEY_TOOLNAME, 0), " ");
        settings.WriteIniString(ini, SECTION_TOOLS, IndexedKey(KEY_TOOLFILE, 0), " ");
        settings.WriteIniString(ini, SECTION_TOOLS, IndexedKey(KEY_TOOLPARAM, 0), " ");
    }
    // Tool access is seeded as 0 only when absent, so a value set by hand is kept.
    if (!settings.IniValueExists(ini, SECTION_OPTIONS, KEY_TOOLACCESS))
        settings.WriteIniInteger(ini, SECTION_OPTIONS, KEY_TOOLACCESS, 0);

    if (FormVerw != nullptr) {
        // The window's state and place are those of its MDI frame.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(FormVerw->parentWidget());
        if (frame == nullptr)
            frame = FormVerw;
        // Minimized is checked first: 1 for minimized, 2 for maximized, 0 otherwise. Only 0 stores
        // the frame's geometry.
        const int windowState = frame->isMinimized() ? 1 : frame->isMaximized() ? 2 : 0;
        settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_VERWSTATE, windowState);
        if (windowState == 0) {
            const QRect place = frame->geometry();
            settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_VERWTOP, place.top());
            settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_VERWLEFT, place.left());
            settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_VERWHEIGHT, place.height());
            settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_VERWWIDTH, place.width());
        }
    }

    // The preview flag follows whether a preview manager exists now, not fShowPreview; the manager
    // then adds its own keys to the same edit.
    if (PreviewManager) {
        settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_SHOWPREVIEW, 1);
        PreviewManager->SetRegData(settingsFile);
    } else {
        settings.WriteIniInteger(ini, SECTION_WINDOW, KEY_SHOWPREVIEW, 0);
    }

    // Written only while serial download is enabled. The enabled flag and Rs232Key are read by
    // GetRegData but not written here.
    if (DM->fRs232Enabled) {
        // One write of the serial settings, replaced whole and synced as the settings file is;
        // a file that holds them already is not written.
        const std::string& serial = DM->Rs232IniFileName;
        platform::TIniFileEdit serialFile(serial);
        const TMyRegistry serialSettings(serialFile);
        serialSettings.WriteIniBool(serial, SECTION_DOWNLOADRS232OPTIONS, KEY_DOWNLOADRS232CONTINUEMODE,
                                    DM->fRs232ContinueMode);
        serialSettings.WriteIniBool(serial, SECTION_DOWNLOADRS232OPTIONS, KEY_DOWNLOADRS232ASKFORDEVICECONNECTION,
                                    DM->fRs232AskForConnection);
        serialSettings.WriteIniBool(serial, SECTION_DOWNLOADRS232OPTIONS, KEY_DOWNLOADRS232SOUND, DM->fRs232Sound);
        serialSettings.WriteIniInteger(serial, SECTION_DOWNLOADRS232OPTIONS, KEY_DOWNLOADRS232COMPORT,
                                       DM->Rs232ComPort);
        // The serial file is saved here on its own, with whole durability, apart from the main
        // file's save.
        serialFile.Save(platform::TDurability::Whole);
    }
}

void TFormMain::GetEtsRegData()
{
    LOG_FKT_START("TFormMain::GetEtsRegData");
    if (DM == nullptr)
        return;
    const std::string& ini = DM->IniFileName;
    // Reads go through the data module's settings store, not through a freshly made TMyRegistry.
    const TMyRegistry settings = TDataModuleServices::SettingsStore();
    tagETSINFO info;
    std::string hostFolder;
    // Without Ets2Cdi, or when its info read fails, a box is shown and hostFolder stays empty, so
    // the default ETS ini path begins with a slash.
    if (Ets2Cdi && Ets2Cdi->GetEtsInfo(info)) {
        hostFolder = info.HostFolder;
    } else {
        platform::MessageBox("Can't read EtsInfo\n\nTFormMain::GetEtsRegData\nFile: " + std::string(__FILE__)
                                 + "\nLine: 255",
                             Spredit::Text9048, platform::MB_OK);
    }
    std::string iniName;
    // Read first, because the default full path for KEY_ETS20INI is built from the host folder and
    // this name.
    settings.ReadIniString(ini, SECTION_ETS, KEY_ETSININAME, "Ets20.ini", iniName);
    settings.ReadIniString(ini, SECTION_ETS, KEY_ETS20INI, hostFolder + "/" + iniName, DM->EtsIniFileName);
    settings.ReadIniString(ini, SECTION_ETS, KEY_GRPADRLEVELSECTION, "Common", DM->GrpAdrLevelSection);
    settings.ReadIniString(ini, SECTION_ETS, KEY_GRPADRLEVELNAME, "GroupAddressLevels", DM->GrpAdrLevelName);
    // The level count comes from the ETS ini itself, in the section and key just read from the
    // program's ini; it is 3 when absent.
    settings.ReadIniInteger(DM->EtsIniFileName, DM->GrpAdrLevelSection, DM->GrpAdrLevelName, 3, DM->GrpAdrLevels);

    // Reset before the read, so a missing Ets2Cdi or a failed profile read leaves the sub-group
    // link off.
    fCdiLinkToSubGroup = false;
    if (Ets2Cdi) {
        const TEtsProfile profile(Ets2Cdi.get());
        bool value = false;
        // The value is taken only when Read reports success.
        if (profile.Read("[Switches]", std::string(KEY_CDILINKTOSUBGROUP), false, value))
            fCdiLinkToSubGroup = value;
    }
}
