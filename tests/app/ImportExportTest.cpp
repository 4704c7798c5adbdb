/*
 * Drives the main window's import, export and user-file commands on the demo project's device 1
 * (type 18) through the fixture's scripted UI. Each test queues answers for question boxes, file
 * dialogs and modal dialogs and triggers a command. It then checks the boxes shown, the dialog
 * settings, the settings file and what the model was handed. Most tests use ImportingDevice, which
 * records imports instead of changing data, so Main's steps around an import show alone.
 * ThreeDigitType changes the type number to test extensions and setting keys, and
 * DeviceDataRoundTrip uses the real model.
 */
#include "app/FDlgImport.h"
#include "app/ImportFailureText.h"
#include "device/InitSettingKey.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "host/HostDeviceRows.h"
#include "projectdb/ProjectDatabase.h"
#include "outside/datacore/EibHandle.h"
#include "outside/sysfunc/SysfuncFactory.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "tests/app/FrameFixture.h"
#include "tests/hostevents/HostEventFixture.h"
#include "tests/support/DeviceProject.h"

#include <regex>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <list>

namespace {

namespace fs = std::filesystem;
using frametest::RecordingFormVerw;
using testing::IsEmpty;
using CallKind = testsupport::ScriptedUi::CallKind;

// The template file's exact bytes, CRLF included; an import must deliver them unchanged.
constexpr char BlockBytes[] = "a data block\r\n";

// A device model whose import keeps what it was given and answers as the test says.
class ImportingDevice final : public TDeviceInstanzTalvo {
public:
    using TDeviceInstanzTalvo::TDeviceInstanzTalvo;

    struct Call {
        std::string Data;
        bool WithGroupAddresses;
    };
    // Keeps the bytes and the choice, notes whether the auto-save timer runs during the import,
    // and passes CancelCheck out as the cancelled flag; Answer is the result.
    bool SorvImport(platform::TMemoryStream* data, bool withGroupAddresses) override
    {
        Imports.push_back({data->Bytes(), withGroupAddresses});
        AutoSaveWhileImporting = DM->GetTimerAutoSave().Enabled();
        ImportCancelled = CancelCheck;
        return Answer;
    }

    std::vector<Call> Imports;
    bool Answer = true;
    bool CancelCheck = false;
    bool AutoSaveWhileImporting = true;
};

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Missing parent folders are made first, so nested template and export paths need no set-up.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void SetTypeNumber(const std::string& projectPath, int typeNumber)
{
    // Changes device 1's stored type number in the project; a model reads it when created, so this
    // must run before Device() builds one.
    host::TProjectDatabase project(projectPath);
    project.Sql().Execute(
        "UPDATE device_parameter SET value = " + std::to_string(typeNumber)
        + " WHERE device_id = 1 AND parameter_id IN (SELECT id FROM parameter WHERE name = 'Typnummer')");
}

// The commands on the demo project's device 1 (type 18), whose model imports as the test says.
class ImportExport : public frametest::FrameFixture {
protected:
    void SetUp() override
    {
        Start();
        File = Folder + "templates/flur.bu18";
        WriteFile(File, BlockBytes);
    }

    ImportingDevice& Device()
    {
        // Built once per test: the first call replaces the model under id 1 in Main's map and
        // makes it current, so commands reach it; later calls return the same one.
        if (Importing != nullptr)
            return *Importing;
        DAL_DEVICE record;
        record.DeviceId = 1;
        auto made = std::make_unique<ImportingDevice>(Main.get(), &record, FormVerw);
        made->NewHandleTable(std::list<int>{});
        Importing = made.get();
        Main->MapDevInst[1] = std::move(made);
        Main->AktDevInst = Importing;
        // As in FrameFixture::AddDevice: the system object is made for the model's name and id 1,
        // attached to its list, written into its data record, then set as its device.
        auto system = TSysfuncFactory::Default().CreateTalvoSystem(Main->GetHandle(), 0, 0, Importing->GetDeviceName(),
                                                                   1, -1, 0, false);
        TDataBasis* raw = system.get();
        EXPECT_TRUE(Importing->SetPointer2List(system.release()));
        raw->Write(*Importing->GetDatenSatz(raw));
        Importing->SetDevice(raw);
        return *Importing;
    }

    // The import dialog answers Cancel, or OK after the choice with group addresses is taken
    // when asked; it counts how often it was shown.
    void Choose(std::optional<bool> withGroupAddresses)
    {
        // Replaces any earlier modal answer; 2 closes a dialog as cancelled and 1 as accepted
        // (Escape gives 2, see TheImportDialogAsItOpens); other dialogs are cancelled and not
        // counted.
        Ui.OnModal([this, withGroupAddresses](QDialog& dialog) {
            auto* choice = dynamic_cast<TFDlgImport*>(&dialog);
            if (choice == nullptr)
                return 2;
            ++Shown;
            // nullopt means shown and cancelled.
            if (!withGroupAddresses)
                return 2;
            // Without the click the preset choice, without group addresses, stays.
            if (*withGroupAddresses)
                QTest::mouseClick(choice->RBWithGroupAddress, Qt::LeftButton);
            return 1;
        });
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : Ui.boxes())
            texts.push_back(box.text);
        return texts;
    }

    RecordingFormVerw& First() { return *Windows.Made.at(0); }

    std::string File;
    ImportingDevice* Importing = nullptr;
    int Shown = 0;
};

TEST_F(ImportExport, DecliningTheQuestionOfTheCommandDoesNothing)
{
    ImportingDevice& device = Device();
    Ui.Answer({platform::IDNO});
    // The menu action asks the same question as Import; No stops before any file dialog.
    Dm->AImport->trigger();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Beim Import werden alle aktuellen Daten verworfen.\nFortfahren?");
    EXPECT_EQ(Ui.boxes()[0].caption, "Import");
    EXPECT_EQ(Ui.boxes()[0].style, platform::MB_YESNO | platform::MB_ICONINFORMATION);
    EXPECT_THAT(Ui.fileDialogs(), IsEmpty());
    EXPECT_THAT(device.Imports, IsEmpty());
}

TEST_F(ImportExport, TheImportOffersTheDeviceFilesOfItsType)
{
    ImportingDevice& device = Device();
    Ui.Answer({platform::IDYES});
    // nullopt cancels the file dialog.
    Ui.AnswerFile(std::nullopt);
    Main->Import();
    ASSERT_EQ(Ui.fileDialogs().size(), 1u);
    const platform::TFileDialogInfo& dialog = Ui.fileDialogs()[0];
    const std::string name = device.GetDeviceName();
    EXPECT_EQ(dialog.Title, "Import");
    // Label and pattern alternate, split by "|": device files with "bu" and "bd" plus the type
    // number, then all files.
    EXPECT_EQ(dialog.Filter, name + " (*.bu18)|*.bu18|" + name + " (*.bd18)|*.bd18|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(dialog.InitialDir, Main->DatenPfad);
    EXPECT_EQ(dialog.DefaultExt, "bu18");
    EXPECT_EQ(dialog.FileName, "");
    EXPECT_EQ(dialog.Options, platform::ofPathMustExist | platform::ofFileMustExist | platform::ofEnableSizing);
    // Cancelled: nothing more.
    EXPECT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Shown, 0);
    EXPECT_THAT(device.Imports, IsEmpty());
}

class ImportChoice : public ImportExport, public testing::WithParamInterface<bool> {};

TEST_P(ImportChoice, PassesTheFileAndTheChoiceAndSaysItIsDone)
{
    ImportingDevice& device = Device();
    Ui.Answer({platform::IDYES});
    Ui.AnswerFile(File);
    Choose(GetParam());
    Main->Import();
    EXPECT_EQ(Shown, 1);
    ASSERT_EQ(device.Imports.size(), 1u);
    EXPECT_EQ(device.Imports[0].Data, BlockBytes);
    EXPECT_EQ(device.Imports[0].WithGroupAddresses, GetParam());
    ASSERT_EQ(Ui.boxes().size(), 2u);
    EXPECT_EQ(Ui.boxes()[1].text, "Import beendet");
    EXPECT_EQ(Ui.boxes()[1].caption, "Import");
    EXPECT_EQ(Ui.boxes()[1].style, platform::MB_OK);
}

// false keeps the preset, true clicks the group address option.
INSTANTIATE_TEST_SUITE_P(PresetAndWithGroupAddresses, ImportChoice, testing::Values(false, true));

TEST_F(ImportExport, AFailedImportIsReported)
{
    ImportingDevice& device = Device();
    device.Answer = false;
    Ui.Answer({platform::IDYES});
    Ui.AnswerFile(File);
    Choose(false);
    Main->Import();
    ASSERT_EQ(Ui.boxes().size(), 2u);
    // The model's false answer becomes a warning box with the shared failure text.
    EXPECT_EQ(Ui.boxes()[1].text, ImportFailedUnchangedText);
    EXPECT_EQ(Ui.boxes()[1].caption, "Import");
    EXPECT_EQ(Ui.boxes()[1].style, platform::MB_ICONWARNING);
}

TEST_F(ImportExport, AFileThatCannotBeReadIsAFailedImport)
{
    ImportingDevice& device = Device();
    bool cancelled = true;
    Choose(false);
    // The read fails before any dialog or import, and cancelled is set to false, not left true, so
    // callers can tell failure from cancel.
    EXPECT_FALSE(Main->DatenImport(Folder + "missing.bu18", cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_THAT(device.Imports, IsEmpty());
}

TEST_F(ImportExport, CancelInTheImportDialogImportsNothingAndSaysNothing)
{
    ImportingDevice& device = Device();
    Ui.Answer({platform::IDYES});
    Ui.AnswerFile(File);
    Choose(std::nullopt);
    Main->Import();
    EXPECT_EQ(Shown, 1);
    EXPECT_THAT(device.Imports, IsEmpty());
    EXPECT_EQ(Ui.boxes().size(), 1u);

    bool cancelled = false;
    // A cancelled dialog shows through the flag, with false returned.
    EXPECT_FALSE(Main->DatenImport(File, cancelled));
    EXPECT_TRUE(cancelled);

    Ui.AnswerFile(File);
    EXPECT_FALSE(Main->ImportUserDaten());
    EXPECT_THAT(device.Imports, IsEmpty());
    EXPECT_EQ(Ui.boxes().size(), 1u);
    // A cancelled user-file import leaves no setting behind.
    EXPECT_FALSE(ReadSetting(SECTION_INITIALISIERUNG, "InitFileCreateUser_bu18"));
}

TEST_F(ImportExport, CancelInTheCheckOfTheGroupAddressesSaysNothing)
{
    ImportingDevice& device = Device();
    device.Answer = false;
    // The model fails but reports the user cancelled its check; Main then shows no failure box,
    // only the opening question.
    device.CancelCheck = true;
    Ui.Answer({platform::IDYES});
    Ui.AnswerFile(File);
    Choose(true);
    Main->Import();
    EXPECT_EQ(device.Imports.size(), 1u);
    EXPECT_EQ(Ui.boxes().size(), 1u);
}

TEST_F(ImportExport, TheImportPausesTheAutoSaveAndTheTrees)
{
    ImportingDevice& device = Device();
    Dm->fAutoSave = true;
    // Auto-save on and its timer running, so its pause during the import can be seen.
    Dm->StartTimerAutoSave(true);
    Choose(false);
    EXPECT_TRUE(Main->DatenImport(File));
    EXPECT_FALSE(device.AutoSaveWhileImporting);
    EXPECT_TRUE(Dm->GetTimerAutoSave().Enabled());
    // One begin/end update pair, sorting off then on again, the cell editor removed twice and the
    // view refreshed once at column 1, row 0.
    EXPECT_EQ(First().Calls["TreeBeginUpdate"], 1);
    EXPECT_EQ(First().Calls["TreeEndUpdate"], 1);
    EXPECT_EQ(First().Calls["SortNone"], 1);
    EXPECT_EQ(First().Calls["SortByData"], 1);
    EXPECT_EQ(First().Calls["DeleteZellenKomponente"], 2);
    EXPECT_EQ(First().Calls["AktualisiereAnsicht(1,0)"], 1);

    // Cancelled, the auto-save runs again too.
    Choose(std::nullopt);
    // The timer comes back on when the import dialog is cancelled too.
    EXPECT_FALSE(Main->DatenImport(File));
    EXPECT_TRUE(Dm->GetTimerAutoSave().Enabled());
}

class WithoutDevice : public ImportExport, public testing::WithParamInterface<int> {};

TEST_P(WithoutDevice, EachCommandSaysTheDeviceIsNotFound)
{
    Main->AktDevInst = nullptr;
    // Yes covers an opening question, so the warning is checked as the last box.
    Ui.Answer({platform::IDYES});
    switch (GetParam()) {
    case 0:
        Main->Import();
        break;
    case 1:
        Main->Export();
        break;
    default:
        EXPECT_FALSE(Main->ImportUserDaten());
        break;
    }
    ASSERT_FALSE(Ui.boxes().empty());
    EXPECT_EQ(Ui.boxes().back().text, "Device not found!!!");
    EXPECT_EQ(Ui.boxes().back().caption, "Fehler");
    EXPECT_EQ(Ui.boxes().back().style, platform::MB_ICONWARNING);
    EXPECT_THAT(Ui.fileDialogs(), IsEmpty());
    bool cancelled = true;
    EXPECT_FALSE(Main->DatenImport(File, cancelled));
    EXPECT_FALSE(cancelled);
}

// 0 runs Import, 1 Export, 2 ImportUserDaten.
INSTANTIATE_TEST_SUITE_P(ImportExportAndUserFile, WithoutDevice, testing::Values(0, 1, 2));

TEST_F(ImportExport, TheUserFileIsOfferedAndRememberedForTheType)
{
    ImportingDevice& device = Device();
    // The type's last user file is offered as the dialog's file name.
    device.SetInitFileCreateUser(Folder + "last.bu18");
    Ui.AnswerFile(File);
    Choose(false);
    EXPECT_TRUE(Main->ImportUserDaten());
    ASSERT_EQ(Ui.fileDialogs().size(), 1u);
    const platform::TFileDialogInfo& dialog = Ui.fileDialogs()[0];
    EXPECT_EQ(dialog.Title, Sprsysfunc::Text11072);
    EXPECT_EQ(dialog.Filter, device.GetDeviceName() + " (*.bu18)|*.bu18|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(dialog.FileName, Folder + "last.bu18");
    EXPECT_EQ(dialog.InitialDir, Main->DatenPfad);
    EXPECT_EQ(dialog.DefaultExt, "bu18");
    // After success the chosen file replaces it in the model and in the settings under
    // "InitFileCreateUser_bu" plus the type number; no box is shown.
    EXPECT_EQ(device.GetInitFileCreateUser(), File);
    EXPECT_EQ(ReadSetting(SECTION_INITIALISIERUNG, "InitFileCreateUser_bu18"), File);
    EXPECT_THAT(Ui.boxes(), IsEmpty());
}

TEST_F(ImportExport, AFailedImportOfTheUserFileIsNotRemembered)
{
    ImportingDevice& device = Device();
    device.Answer = false;
    Ui.AnswerFile(File);
    Choose(false);
    EXPECT_FALSE(Main->ImportUserDaten());
    EXPECT_FALSE(ReadSetting(SECTION_INITIALISIERUNG, "InitFileCreateUser_bu18"));
    // The model keeps its earlier file too.
    EXPECT_NE(device.GetInitFileCreateUser(), File);
}

// A three-digit type number: everything is offered, written and read under "bu" + all of it.
class ThreeDigitType : public ImportExport {
protected:
    void SetUp() override
    {
        ImportExport::SetUp();
        // After Start but before Device() builds the model, so the model reads 123.
        SetTypeNumber(ProjectPath, 123);
    }
};

TEST_F(ThreeDigitType, FilesAreOfferedAndTheUserFileWrittenUnderTheWholeNumber)
{
    ImportingDevice& device = Device();
    ASSERT_EQ(device.GetDeviceEtsInfo().TypeNumberText, "123");
    const std::string name = device.GetDeviceName();
    Ui.Answer({platform::IDYES});
    Ui.AnswerFile(std::nullopt);
    Main->Import();
    Ui.AnswerFile(std::nullopt);
    Main->Export();
    Ui.AnswerFile(File);
    Choose(false);
    ASSERT_TRUE(Main->ImportUserDaten());
    ASSERT_EQ(Ui.fileDialogs().size(), 3u);
    // Import offers bu and bd files, export and the user file only bu, all with the whole number.
    EXPECT_EQ(Ui.fileDialogs()[0].Filter,
              name + " (*.bu123)|*.bu123|" + name + " (*.bd123)|*.bd123|Alle Dateien (*.*)|*.*");
    for (const platform::TFileDialogInfo& dialog : Ui.fileDialogs())
        EXPECT_EQ(dialog.DefaultExt, "bu123");
    EXPECT_EQ(Ui.fileDialogs()[1].Filter, name + " (*.bu123)|*.bu123|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(Ui.fileDialogs()[2].Filter, name + " (*.bu123)|*.bu123|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(ReadSetting(SECTION_INITIALISIERUNG, "InitFileCreateUser_bu123"), File);
    EXPECT_FALSE(ReadSetting(SECTION_INITIALISIERUNG, "InitFileCreateUser_bu23"));
}

TEST_F(ThreeDigitType, TheUserFileIsReadUnderTheWholeNumberAndElseUnderTheLastTwoDigits)
{
    ImportingDevice& device = Device();
    // With no key for 123 yet, the key under its last two digits is read: _bu23 gives
    // "/former.bu23".
    Setting(SECTION_INITIALISIERUNG, "InitFileCreateUser_bu23", "/former.bu23");
    Main->SetInitDataToDevice(&device);
    EXPECT_EQ(device.GetInitFileCreateUser(), "/former.bu23");

    Ui.AnswerFile(File);
    Choose(false);
    ASSERT_TRUE(Main->ImportUserDaten());
    // Cleared so the next value must come from the settings.
    device.SetInitFileCreateUser("");
    Main->SetInitDataToDevice(&device);
    // Now the whole-number key exists and wins over the two-digit one.
    EXPECT_EQ(device.GetInitFileCreateUser(), File);
    // Offered the next time.
    Ui.AnswerFile(std::nullopt);
    EXPECT_FALSE(Main->ImportUserDaten());
    EXPECT_EQ(Ui.fileDialogs().back().FileName, File);
}

TEST_F(ImportExport, TheExportOffersTheDeviceFilesOfItsTypeAndACancelWritesNothing)
{
    TDeviceInstanzTalvo* device = AddDevice();
    ASSERT_NE(device, nullptr);
    Ui.AnswerFile(std::nullopt);
    Dm->AExport->trigger();
    ASSERT_EQ(Ui.fileDialogs().size(), 1u);
    const platform::TFileDialogInfo& dialog = Ui.fileDialogs()[0];
    EXPECT_EQ(dialog.Title, "Export");
    EXPECT_EQ(dialog.Filter, device->GetDeviceName() + " (*.bu18)|*.bu18|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(dialog.InitialDir, Main->DatenPfad);
    EXPECT_EQ(dialog.DefaultExt, "bu18");
    EXPECT_EQ(dialog.FileName, "");
    // Export asks before overwriting and refuses read-only targets.
    EXPECT_EQ(dialog.Options, platform::ofOverwritePrompt | platform::ofNoReadOnlyReturn | platform::ofEnableSizing);
    EXPECT_THAT(Ui.boxes(), IsEmpty());
    // After a cancelled file dialog, no box and the cursor back to default.
    EXPECT_EQ(Ui.ScreenCursor(), platform::crDefault);
}

TEST_F(ImportExport, TheExportIntoANewFolderMakesItAndWritesTheBackupCopysContent)
{
    TDeviceInstanzTalvo* device = AddDevice();
    ASSERT_NE(device, nullptr);
    const std::string file = Folder + "exports/new/flur.bu18";
    Ui.AnswerFile(file);
    // Both files name the time they were made: the same for the export and the copy.
    const platform::TScopedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    Main->Export();
    ASSERT_TRUE(fs::exists(file));
    ASSERT_TRUE(Main->SaveToFile(Folder + "copy.bup"));
    EXPECT_EQ(platform::ReadWholeFile(file), platform::ReadWholeFile(Folder + "copy.bup"));
    // The export leaves the model reading blocks from the database.
    EXPECT_EQ(device->BlockStore().DataSrc, TDeviceBlockStore::dsDatabase);
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Export beendet");
    EXPECT_EQ(Ui.boxes()[0].caption, "Export");
    EXPECT_EQ(Ui.boxes()[0].style, platform::MB_OK);
}

TEST_F(ImportExport, AFolderThatCannotBeMadeWritesNothing)
{
    ASSERT_NE(AddDevice(), nullptr);
    // A regular file where the export's folder must go, so the folder cannot be made.
    WriteFile(Folder + "plain", "a file, not a folder");
    const std::string file = Folder + "plain/flur.bu18";
    Ui.AnswerFile(file);
    Main->Export();
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Can not create file :\n" + file);
    EXPECT_EQ(Ui.boxes()[0].caption, "Export");
    EXPECT_EQ(Ui.boxes()[0].style, platform::MB_ICONWARNING);
}

TEST_F(ImportExport, ANameTooLongForTheFileSystemIsToldInGerman)
{
    ASSERT_NE(AddDevice(), nullptr);
    // A 300-character name part; only the start of the box text is fixed, so rfind at 0 checks a
    // prefix.
    const std::string file = Folder + std::string(300, 'k') + ".bu18";
    Ui.AnswerFile(file);
    Main->Export();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    const std::string& text = Ui.boxes()[0].text;
    EXPECT_EQ(text.rfind("Der Name ist zu lang f\xFCr das Dateisystem: die Exportdatei kann nicht geschrieben werden.\n"
                             + file + "\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(Ui.boxes()[0].caption, "Export");
    EXPECT_EQ(Ui.boxes()[0].style, platform::MB_ICONWARNING);
}

TEST_F(ImportExport, TheChoiceNamesTheLinksAnImportWithoutGroupAddressesRemoves)
{
    // A device without links: the choice reads as it always did.
    ImportingDevice& device = Device();
    std::vector<QString> shown;
    // Every dialog is cancelled; the import dialog's label is kept first.
    Ui.OnModal([&shown](QDialog& dialog) {
        if (auto* choice = dynamic_cast<TFDlgImport*>(&dialog))
            shown.push_back(choice->LabelOhneGa->text());
        return 2;
    });
    EXPECT_FALSE(Main->DatenImport(File));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], platform::ToQString(Spredit::Text9316));
    EXPECT_TRUE(device.Imports.empty());

    // With links, their number is added to the choice that removes them.
    TFDlgImport dialog(Main.get());
    // One link gives the singular sentence and three the plural, each added after the base text.
    dialog.SetLinksToGo(1);
    EXPECT_EQ(dialog.LabelOhneGa->text(),
              platform::ToQString(Spredit::Text9316
                                  + " 1 Verkn\xFCpfung des Ger\xE4ts mit einer Gruppenadresse wird entfernt."));
    dialog.SetLinksToGo(3);
    EXPECT_EQ(dialog.LabelOhneGa->text(),
              platform::ToQString(Spredit::Text9316
                                  + " 3 Verkn\xFCpfungen des Ger\xE4ts mit Gruppenadressen werden entfernt."));
    EXPECT_EQ(dialog.LabelMitGa->text(), platform::ToQString(Spredit::Text9315));
    EXPECT_TRUE(dialog.RBWithoutGroupAddress->isChecked());
    dialog.show();
    // The screenshot folder is set at build time and made when missing.
    const QString folder = QStringLiteral(IMPORTEXPORT_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/import_dialog_links.png")));
}

TEST_F(ImportExport, TheImportDialogAsItOpens)
{
    TFDlgImport dialog(Main.get());
    EXPECT_EQ(dialog.size(), QSize(452, 258));
    EXPECT_EQ(dialog.windowTitle(), "Vorlage importieren");
    EXPECT_EQ(dialog.RBWithoutGroupAddress->text(), "&Import ohne ETS-Gruppenadressen");
    EXPECT_EQ(dialog.RBWithGroupAddress->text(), "Import &mit ETS-Gruppenadressen");
    EXPECT_TRUE(dialog.RBWithoutGroupAddress->isChecked());
    EXPECT_TRUE(dialog.RBWithoutGroupAddress->font().bold());
    EXPECT_TRUE(dialog.RBWithGroupAddress->font().bold());
    EXPECT_FALSE(dialog.WithGroupAddresses());
    EXPECT_FALSE(dialog.ButtonHelp->isEnabled());
    EXPECT_EQ(dialog.ButtonOk->text(), "&Ok");
    EXPECT_EQ(dialog.ButtonCancel->text(), "Abbre&chen");
    EXPECT_TRUE(dialog.ButtonOk->isDefault());
    dialog.show();
    EXPECT_FALSE(dialog.ButtonHelp->isVisible());
    const QString folder = QStringLiteral(IMPORTEXPORT_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/import_dialog.png")));
    QTest::mouseClick(dialog.RBWithGroupAddress, Qt::LeftButton);
    EXPECT_TRUE(dialog.WithGroupAddresses());
    // Escape closes with result 2, the value Choose returns for Cancel.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), 2);
}

// The real device model of the demo project's device 1.
class DeviceDataRoundTrip : public hosttest::HostEventFixture {};

TEST_F(DeviceDataRoundTrip, AnExportImportedIntoTheSameDeviceGivesTheSameBlock)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    // Every modal dialog, the import choice included, is accepted with its preset.
    Ui.OnModal([](QDialog&) { return 1; });
    // The first import stores the block anew; from then on an export imported again gives the
    // same block.
    std::vector<std::string> files;
    // Three export-then-import rounds; the export makes the folder.
    for (const char* name : {"first", "second", "third"}) {
        files.push_back(Folder + "Vantu/export/" + name + ".bu18");
        Ui.AnswerFile(files.back());
        Main->Export();
        Ui.Answer({platform::IDYES});
        Ui.AnswerFile(files.back());
        Main->Import();
    }
    std::vector<std::string> texts;
    for (const auto& box : Ui.boxes())
        texts.push_back(box.text);
    EXPECT_THAT(texts, testing::Each(testing::AnyOf("Export beendet", Spredit::Text9151, "Import beendet")));
    // Three boxes a round: export done, the question answered Yes, import done.
    EXPECT_EQ(texts.size(), 9u);
    // Each import stores the block, so each export carries the next write stamp, and a second
    // boundary between two exports changes their creation time; nothing else differs.
    const std::regex stamp("WriteStamp=[0-9]+\r\n");
    // Strips write stamp and creation lines so the rest of the second and third exports compare.
    const std::regex stamps("(WriteStamp|Create)=[^\r]*\r\n");
    const std::string second = platform::ReadWholeFile(files[1]);
    EXPECT_NE(second.find("DeviceId=1\r\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(second, stamp));
    EXPECT_EQ(std::regex_replace(platform::ReadWholeFile(files[2]), stamps, ""),
              std::regex_replace(second, stamps, ""));
}

TEST_F(DeviceDataRoundTrip, ANewDeviceWhoseImportIsCancelledGetsItsDefaults)
{
    const std::string file = Folder + "user.bu18";
    WriteFile(file, BlockBytes);
    Start();
    platform::WritePrivateProfileString(SECTION_INITIALISIERUNG, "Modus_bu18", "1", Dm->IniFileName);
    // A new device takes its character set and device texts from the program's files.
    WriteFile(Dm->GetCharSetFileName(), testsupport::DeviceProject::CharSet());
    WriteFile(Dm->GetDeviceTextFileName(), testsupport::DeviceProject::DeviceText());
    std::int32_t id = 0;
    {
        host::TProjectDatabase project(ProjectPath);
        // The device is added to the project database as the host would, then created in the
        // program by OnCdiCreateDevice.
        id = *host::AddDevice(project.Sql(), 1, false);
    }
    Ui.AnswerFile(file);
    int shown = 0;
    Ui.OnModal([&shown](QDialog& dialog) {
        if (dynamic_cast<TFDlgImport*>(&dialog) != nullptr)
            ++shown;
        return 2;
    });
    hosttest::Answers answers;
    Main->OnCdiCreateDevice(answers.ReturnNow, answers.Result, 0, id);
    // Result is 1 although the import dialog was cancelled; one box follows with Text9152.
    EXPECT_EQ(answers.Result, 1);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, Spredit::Text9152);
    EXPECT_EQ(Ui.boxes()[0].caption, Spredit::Text9047);
    // The block written for the new device holds the default display.
    EXPECT_NE(Block(id).find(",6551,"), std::string::npos);
}

} // namespace
