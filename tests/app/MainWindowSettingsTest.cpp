/*
 * Starts the main window against a settings file set up for each test, then checks what the start
 * reads into the data module and main window and what it writes back, both at start and through
 * SetRegData. A test that needs stored values calls Prepare, then Setting for each key, then
 * Start. The other tests call Start alone and so begin with no settings at all. After Start a test
 * reads keys back with ReadSetting, where std::nullopt means the key is absent and an empty string
 * means it is present but empty.
 */
#include "tests/app/FrameFixture.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>

#include "outside/hostdata/EtsProfile.h"
#include "platform/IniFile.h"

#include <filesystem>
#include <fstream>

namespace {

using testsupport::ScriptedUi;

// Adds only Prepare to the frame fixture; Start, Setting, ReadSetting, Pump and the Main, Dm, Link
// and Ui members the tests use come from the base.
class MainWindowSettingsTest : public frametest::FrameFixture {
protected:
    // Makes the data module first, so that the settings can be written before the start.
    void Prepare() { Dm = std::make_unique<TDM>(nullptr); }
};

// Four fifths of the screen's available area, centred.
QRect FirstPlace()
{
    // QSize times 4 and then divided by 5 rounds to the nearest integer at each step, so an area
    // 1366 wide gives 5464 / 5 = 1092.8, rounded to 1093.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect place(QPoint(), screen.size() * 4 / 5);
    // moveCenter keeps the size; for an available area of 1920 by 1040 at the origin, the centre
    // is (959, 519) and the 1536 by 832 rectangle lands at (192, 104).
    place.moveCenter(screen.center());
    return place;
}

TEST_F(MainWindowSettingsTest, AFirstStartWritesTheDebugKeysAndTakesFourFifthsOfTheScreen)
{
    // Started without Prepare, so no settings exist and every key read below is one the start
    // itself wrote.
    Start();
    EXPECT_EQ(Main->size(), FirstPlace().size());
    EXPECT_EQ(Main->pos(), FirstPlace().topLeft());
    EXPECT_EQ(ReadSetting("Debug", "Priority"), "1024");
    EXPECT_EQ(ReadSetting("Debug", "LogStart"), "0");
    EXPECT_EQ(ReadSetting("Debug", "LogFreigabe"), "-1");
    EXPECT_EQ(ReadSetting("Debug", "LogTime"), "1");
    // The backup timer's seconds, for tests, are no key a first start writes.
    EXPECT_EQ(ReadSetting("Debug", "AutoSaveSekunden"), std::nullopt);
    // With no seconds key the data module keeps a seconds value of zero.
    EXPECT_EQ(Dm->AutoSaveSeconds, 0);
    // Without EnableReconstruction the reconstruction switch is not written, unlike in the next
    // test.
    EXPECT_EQ(ReadSetting("Reconstruction", "SaveRecoDataInFile"), std::nullopt);
}

TEST_F(MainWindowSettingsTest, WithRebuildEnabledTheRecoSwitchIsWrittenAndTheMenuShown)
{
    Prepare();
    Setting("Options", "EnableReconstruction", "1");
    Start();
    // Enabling reconstruction makes the start write SaveRecoDataInFile=1, show the reconstruction
    // menu and enable its device action, while the read-device-image action stays hidden.
    EXPECT_EQ(ReadSetting("Reconstruction", "SaveRecoDataInFile"), "1");
    EXPECT_TRUE(Main->GetMenu("MRekonstruktion")->menuAction()->isVisible());
    EXPECT_TRUE(Dm->AReconstructDevice->isEnabled());
    EXPECT_FALSE(Dm->AReadDeviceImage->isVisible());
}

TEST_F(MainWindowSettingsTest, TheRebuildMenuIsHiddenByDefault)
{
    // Without the option the menu's action is hidden and the device action is disabled.
    Start();
    EXPECT_FALSE(Main->GetMenu("MRekonstruktion")->menuAction()->isVisible());
    EXPECT_FALSE(Dm->AReconstructDevice->isEnabled());
}

TEST_F(MainWindowSettingsTest, TheStoredValuesReachTheDataModule)
{
    Prepare();
    Setting("Window", "MainTop", "20");
    Setting("Window", "MainLeft", "30");
    Setting("Window", "MainHeight", "400");
    Setting("Window", "MainWidth", "500");
    Setting("Window", "MainState", "2");
    // A negative row number is stored here; the data module ends with 0 for it.
    Setting("Options", "TabelAutoCellActivateRowNumber", "-4");
    Setting("Options", "AutoSaveMinuten", "7");
    Setting("Debug", "AutoSaveSekunden", "3");
    // Only the file name is stored; the data module joins it to CharacterSetDir.
    Setting("Options", "FileCharSet", "Cs01250.ezs");
    // Count is 3 but only entries 0 and 2 exist; the missing entry 1 leaves no gap, and each
    // present name is followed by a newline in InfoExModules.
    Setting("InfoEx", "Count", "3");
    Setting("InfoEx", "Extension0", "keyplan.so");
    Setting("InfoEx", "Extension2", "sysfunc.so");
    Start();
    // The stored width 500 and height 400 reach the window; MainTop and MainLeft are set too, but
    // only the size is checked.
    EXPECT_EQ(Main->size(), QSize(500, 400));
    EXPECT_EQ(Main->SavedWindowState, 2);
    EXPECT_EQ(Dm->TableAutoCellActivateRow, 0);
    EXPECT_EQ(Dm->AutoSaveMinutes, 7);
    EXPECT_EQ(Dm->AutoSaveSeconds, 3);
    // With 7 minutes and 3 seconds stored, autosave is on.
    EXPECT_TRUE(Dm->fAutoSave);
    EXPECT_EQ(Dm->CharSetFileName, Dm->CharacterSetDir + "Cs01250.ezs");
    // No key names the device text file, so this is the start's default name joined to
    // DeviceLanguageDir.
    EXPECT_EQ(Dm->DeviceTextFileName, Dm->DeviceLanguageDir + "Dl0407.dlg");
    EXPECT_EQ(Dm->InfoExModules, "keyplan.so\nsysfunc.so\n");
    // No colour key is stored, so the grid cell colour is clInfoBk.
    EXPECT_EQ(Dm->GridColorCell, clInfoBk);
}

TEST_F(MainWindowSettingsTest, AMaximisedWindowWritesItsStateAndKeepsTheGeometry)
{
    Prepare();
    // Only MainTop and MainWidth are stored, so MainLeft starts absent.
    Setting("Window", "MainTop", "11");
    Setting("Window", "MainWidth", "600");
    Start();
    Main->showMaximized();
    Pump();
    // The test stops here if the window did not end up maximised, since the checks below would
    // then mean nothing.
    ASSERT_TRUE(Main->isMaximized());
    // While the window is maximised, SetRegData writes MainState 2 but none of the geometry:
    // MainTop and MainWidth keep their stored values and MainLeft is still absent.
    Main->SetRegData();
    EXPECT_EQ(ReadSetting("Window", "MainState"), "2");
    EXPECT_EQ(ReadSetting("Window", "MainTop"), "11");
    EXPECT_EQ(ReadSetting("Window", "MainWidth"), "600");
    EXPECT_EQ(ReadSetting("Window", "MainLeft"), std::nullopt);
}

TEST_F(MainWindowSettingsTest, AMinimisedWindowIsStoredAsNormal)
{
    Start();
    Main->showMinimized();
    Pump();
    ASSERT_TRUE(Main->isMinimized());
    // A minimised window is written with state 0, the same as a normal one.
    Main->SetRegData();
    EXPECT_EQ(ReadSetting("Window", "MainState"), "0");
}

TEST_F(MainWindowSettingsTest, ANormalWindowStoresItsPlace)
{
    Start();
    // A window left where the first start placed it stores state 0 and the FirstPlace geometry,
    // compared as decimal text.
    Main->SetRegData();
    EXPECT_EQ(ReadSetting("Window", "MainState"), "0");
    EXPECT_EQ(ReadSetting("Window", "MainHeight"), std::to_string(FirstPlace().height()));
    EXPECT_EQ(ReadSetting("Window", "MainWidth"), std::to_string(FirstPlace().width()));
    EXPECT_EQ(ReadSetting("Window", "MainLeft"), std::to_string(FirstPlace().left()));
}

TEST_F(MainWindowSettingsTest, TheActiveWindowsPlaceIsStored)
{
    Start();
    // ShowMainWindow brings up FormVerw; the Verw keys record its parent widget's geometry, so x
    // 10 goes to VerwLeft, y 20 to VerwTop and width 300 to VerwWidth.
    Main->ShowMainWindow();
    FormVerw->parentWidget()->setGeometry(10, 20, 300, 200);
    Main->SetRegData();
    EXPECT_EQ(ReadSetting("Window", "VerwState"), "0");
    EXPECT_EQ(ReadSetting("Window", "VerwTop"), "20");
    EXPECT_EQ(ReadSetting("Window", "VerwLeft"), "10");
    EXPECT_EQ(ReadSetting("Window", "VerwWidth"), "300");
}

TEST_F(MainWindowSettingsTest, TheHostProfileKeepsWhatIsWrittenIntoIt)
{
    Start();
    // A profile over the running link: a written switch reads back true, and a key never written
    // reads as the given default 3 while Read still returns true.
    const TEtsProfile profile(Link);
    EXPECT_TRUE(profile.Write("[Switches]", "CdiLinkToSubGroup", true));
    bool value = false;
    EXPECT_TRUE(profile.Read("[Switches]", "CdiLinkToSubGroup", false, value));
    EXPECT_TRUE(value);
    std::int32_t number = 0;
    EXPECT_TRUE(profile.Read("[Download]", "MaxRepeat", 3, number));
    EXPECT_EQ(number, 3);
    // Without a link, both Read and Write here return false.
    const TEtsProfile offline(nullptr);
    EXPECT_FALSE(offline.Read("[Download]", "MaxRepeat", 3, number));
    EXPECT_FALSE(offline.Write("[Download]", "MaxRepeat", 4));
}

TEST_F(MainWindowSettingsTest, TwoToolNamesGiveTwoEntriesThatOpenTheirFiles)
{
    Prepare();
    Setting("Options", "ToolAccess", "1");
    // Tool 0 has only a name; tool 1 also has a file and parameters.
    Setting("Tools", "ToolName0", "Editor");
    Setting("Tools", "ToolName1", "Rechner");
    Setting("Tools", "ToolFile1", "/usr/bin/calc");
    Setting("Tools", "ToolParam1", "-x");
    Start();
    // Entries exist for indexes 0 and 1 and none for 2, as only two names are set.
    ASSERT_NE(Main->GetToolEntry(1), nullptr);
    EXPECT_EQ(Main->GetToolEntry(2), nullptr);
    EXPECT_EQ(Main->GetToolEntry(0)->text(), "Editor");
    EXPECT_TRUE(Main->GetMenu("MTool")->menuAction()->isVisible());

    Main->GetToolEntry(0)->trigger(); // no ToolFile0: nothing
    Main->GetToolEntry(1)->trigger();
    // shellOpens records each open as a file and parameter pair; only tool 1's trigger adds one.
    ASSERT_EQ(Ui.shellOpens().size(), 1u);
    EXPECT_EQ(Ui.shellOpens()[0], std::make_pair(std::string("/usr/bin/calc"), std::string("-x")));
}

TEST_F(MainWindowSettingsTest, ABlankFirstToolNameGivesNoEntry)
{
    Prepare();
    Setting("Options", "ToolAccess", "1");
    // A name of one space counts as blank and gives no entry at index 0.
    Setting("Tools", "ToolName0", " ");
    Setting("Tools", "ToolName1", "Rechner");
    Start();
    EXPECT_EQ(Main->GetToolEntry(0), nullptr);
}

TEST_F(MainWindowSettingsTest, WithoutToolAccessTheToolMenuIsHidden)
{
    Start();
    // Without ToolAccess the tool menu's action is hidden.
    EXPECT_FALSE(Main->GetMenu("MTool")->menuAction()->isVisible());
}

TEST_F(MainWindowSettingsTest, AnEmptyToolsSectionGetsTheTemplateThatReadsBackEmpty)
{
    Start();
    // With no Tools section, SetRegData writes ToolName0, ToolFile0 and ToolParam0 present but
    // empty, and ToolAccess 0.
    Main->SetRegData();
    EXPECT_EQ(ReadSetting("Tools", "ToolName0"), "");
    EXPECT_EQ(ReadSetting("Tools", "ToolFile0"), "");
    EXPECT_EQ(ReadSetting("Tools", "ToolParam0"), "");
    EXPECT_EQ(ReadSetting("Options", "ToolAccess"), "0");
}

TEST_F(MainWindowSettingsTest, APresentToolsSectionIsLeftAlone)
{
    Prepare();
    // Any Tools key, here ToolName3, makes the section present, so SetRegData writes no template
    // entries and keeps ToolAccess 1.
    Setting("Tools", "ToolName3", "Mein Werkzeug");
    Setting("Options", "ToolAccess", "1");
    Start();
    Main->SetRegData();
    EXPECT_EQ(ReadSetting("Tools", "ToolName0"), std::nullopt);
    EXPECT_EQ(ReadSetting("Options", "ToolAccess"), "1");
}

TEST_F(MainWindowSettingsTest, WithoutTheSerialFilesNoSerialKeyIsTouched)
{
    Start();
    // Without the serial ini and library, serial support stays off and SetRegData does not create
    // Rs232IniFileName at all.
    EXPECT_FALSE(Dm->fRs232Enabled);
    Main->SetRegData();
    EXPECT_FALSE(std::filesystem::exists(Dm->Rs232IniFileName));
}

TEST_F(MainWindowSettingsTest, WithTheSerialFilesTheSerialKeysAreReadAndWritten)
{
    Prepare();
    // Both the serial ini and a file at Rs232DllFileName exist before Start, which enables serial
    // support.
    platform::WritePrivateProfileString("DownloadRs232Options", "DownloadRs232Enabled", "1", Dm->Rs232IniFileName);
    platform::WritePrivateProfileString("DownloadRs232Options", "DownloadRs232Key", "122", Dm->Rs232IniFileName);
    std::ofstream(Dm->Rs232DllFileName) << "library";
    Start();
    EXPECT_TRUE(Dm->fRs232Enabled);
    EXPECT_EQ(Dm->Rs232Key, 122);
    // No ComPort key was written, so the port is 1, and SetRegData writes that 1 back into the
    // serial ini.
    EXPECT_EQ(Dm->Rs232ComPort, 1);
    Main->SetRegData();
    EXPECT_EQ(
        platform::GetPrivateProfileString("DownloadRs232Options", "DownloadRs232ComPort", "", 64, Dm->Rs232IniFileName),
        "1");
}

TEST_F(MainWindowSettingsTest, TheRegistrySwitchMakesPrintingIntoAFileAvailable)
{
    // The registry file in the test folder holds the machine-wide PrintFileEnabled=1, which makes
    // the print-to-file action visible.
    std::ofstream(Folder + "registry.ini") << "[HKEY_LOCAL_MACHINE\\Software\\Kestrow Elektronik GmbH]\r\n"
                                              "PrintFileEnabled=1\r\n";
    Start();
    EXPECT_TRUE(Dm->APrintFile->isVisible());
}

TEST_F(MainWindowSettingsTest, ThePreviewSwitchFollowsTheOpenPreview)
{
    Start();
    // No preview is opened, so ShowPreview is written as 0.
    Main->SetRegData();
    EXPECT_EQ(ReadSetting("Window", "ShowPreview"), "0");
}

TEST_F(MainWindowSettingsTest, WithoutHostInformationTheHostReadsGoOnAfterAMessage)
{
    Start();
    // After FailEtsInfo, GetEtsRegData shows one box captioned Fehler and still goes on to set the
    // values checked below.
    Link->FailEtsInfo();
    Main->GetEtsRegData();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].caption, "Fehler");
    // rfind with a start of 0 can only match at position 0, so this checks that the text begins
    // with the message, function and file; the rest of the text is printed on failure but not
    // pinned.
    EXPECT_EQ(
        Ui.boxes()[0].text.rfind("Can't read EtsInfo\n\nTFormMain::GetEtsRegData\nFile: app/FormMainSettings.cpp\n", 0),
        0u)
        << Ui.boxes()[0].text;
    // These values remain when the host info cannot be read.
    EXPECT_EQ(Dm->GrpAdrLevels, 3);
    EXPECT_EQ(Dm->EtsIniFileName, "/Ets20.ini");
}

TEST_F(MainWindowSettingsTest, TheHostSettingsComeFromItsIniFileAndProfile)
{
    Start();
    // The host ini and profile are set after Start, which works because GetEtsRegData reads them
    // when it is called.
    platform::WritePrivateProfileString("Common", "GroupAddressLevels", "2", Folder + "host.ini");
    Setting("Ets", "Ets20Ini", Folder + "host.ini");
    Link->SetProfileString("[Switches]", "CdiLinkToSubGroup", "1");
    Main->GetEtsRegData();
    // GroupAddressLevels 2 from the host ini replaces the 3 seen without it, and no box appears.
    EXPECT_EQ(Dm->GrpAdrLevels, 2);
    EXPECT_TRUE(Main->fCdiLinkToSubGroup);
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(MainWindowSettingsTest, TheObjectCountShowsOnlyWithAMaximum)
{
    Start();
    // A maximum of 0 leaves pane 2 empty, and 5 of 40 shows as 5/40; a later call with maximum 0
    // leaves that text unchanged rather than clearing it.
    Main->UpdateObjektAnzahl(5, 0);
    EXPECT_EQ(Main->GetStatusText(2), "");
    Main->UpdateObjektAnzahl(5, 40);
    EXPECT_EQ(Main->GetStatusText(2), "5/40");
    Main->UpdateObjektAnzahl(6, 0);
    EXPECT_EQ(Main->GetStatusText(2), "5/40");
}

} // namespace
