#include "app/AutomationInput.h"
#include "app/BackupCopy.h"
#include "app/RecoveryRules.h"
#include "tests/app/EditedDeviceFixture.h"
#include "tests/app/FrameFixture.h"

#include "texts/Spredit.h"
#include "device/BackupFolderName.h"
#include "device/BlobSection.h"
#include "records/CommaText.h"
#include "records/DatenManager.h"
#include "records/DatenStruktur.h"
#include "records/TextLines.h"
#include "projectdb/DemoProject.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/DeviceDump.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/GermanLanguage.h"
#include "platform/QtUiService.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/TempDir.h"
#include "views/ViewMessages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <utime.h>

namespace {

using testsupport::ScriptedUi;

std::vector<std::string> Ids(int first, int count)
{
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(std::to_string(first + i));
    return ids;
}

// --- The rules of the list of unfinished devices ---

TEST(NotClosedTest, AnIdNotInTheListIsAppended)
{
    const auto result = NotClosedOnOpen({"4", "5"}, "9");
    EXPECT_EQ(result.Found, 0);
    EXPECT_EQ(result.List, (std::vector<std::string>{"4", "5", "9"}));
}

TEST(NotClosedTest, AFullListDropsItsOldestEntryForANewId)
{
    const auto result = NotClosedOnOpen(Ids(100, 16), "9");
    ASSERT_EQ(result.List.size(), 16u);
    EXPECT_EQ(result.List.front(), "101");
    EXPECT_EQ(result.List.back(), "9");
}

TEST(NotClosedTest, AFullListHoldingTheOpenedIdDropsNothing)
{
    const auto result = NotClosedOnOpen(Ids(100, 16), "100");
    EXPECT_EQ(result.Found, 1);
    EXPECT_EQ(result.List, Ids(100, 16));
}

TEST(NotClosedTest, AnEntryOfTheEarlierFormCountsAndIsReplacedByTheKey)
{
    const auto result = NotClosedOnOpen({"4", "p-1-0/9", "9", "5"}, "q-1-0/9", {"9"});
    EXPECT_EQ(result.Found, 1);
    EXPECT_EQ(result.List, (std::vector<std::string>{"4", "p-1-0/9", "5", "q-1-0/9"}));
}

TEST(NotClosedTest, AnotherProjectsEntryOfTheSameDeviceIsNotFound)
{
    const auto result = NotClosedOnOpen({"p-1-0/9"}, "q-1-0/9", {"9"});
    EXPECT_EQ(result.Found, 0);
    EXPECT_EQ(result.List, (std::vector<std::string>{"p-1-0/9", "q-1-0/9"}));
}

TEST(NotClosedTest, EndingRemovesExactlyTheId)
{
    EXPECT_EQ(NotClosedOnEnd({"4", "14", "41"}, "4"), (std::vector<std::string>{"14", "41"}));
    EXPECT_EQ(NotClosedOnEnd({"14"}, "4"), (std::vector<std::string>{"14"}));
}

// --- The host version ---

struct VersionCase {
    const char* name;
    std::uint16_t versionMajor, versionMinor, buildMajor, buildMinor;
    bool accepted;
};

class HostVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(HostVersionTest, IsComparedNumberByNumber)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(HostVersionAtLeast(std::uint32_t{c.versionMajor} << 16 | c.versionMinor,
                                 std::uint32_t{c.buildMajor} << 16 | c.buildMinor, {1, 2, 0, 101}),
              c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostVersionTest,
    ::testing::Values(VersionCase{"Minimum", 1, 2, 0, 101, true}, VersionCase{"OneBuildBelow", 1, 2, 0, 100, false},
                      VersionCase{"NewerMinor", 1, 3, 0, 0, true}, VersionCase{"NewerMajor", 2, 0, 0, 0, true},
                      VersionCase{"NewerMajorAnyBuild", 2, 0, 65535, 65535, true},
                      VersionCase{"OlderMinor", 1, 1, 9, 999, false}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST(BackupDateTest, ShowsTheMonthInTheLocalesLanguage)
{
    EXPECT_EQ(BackupDateText(QDateTime(QDate(2007, 3, 2), QTime(9, 5)), QLocale(QLocale::German)),
              "\x20M\xE4rz 2, 2007 , 09:05");
}

// --- The main window's operations ---

class RecoveryFixture : public frametest::FrameFixture {
protected:
    void Edit()
    {
        Start();
        Device = AddDevice(1);
    }
    std::string Backup() const { return Device->AutoSaveFile; }
    // The device's entry in the list of unfinished devices.
    std::string Key(int id) const { return NotClosedKey(Main->BackupFolderOf(id), id); }
    TDeviceInstanzTalvo* Device = nullptr;
};

using SaveToFileTest = RecoveryFixture;

TEST_F(SaveToFileTest, ZeroAndEmptyWriteTheBackupCopyIntoAFolderMadeForIt)
{
    Edit();
    std::filesystem::remove_all(Folder + "Vantu/AutoSave");
    EXPECT_TRUE(Main->SaveToFile("0"));
    ASSERT_TRUE(std::filesystem::exists(Backup()));
    std::filesystem::remove(Backup());
    EXPECT_TRUE(Main->SaveToFile(""));
    EXPECT_TRUE(std::filesystem::exists(Backup()));
    std::ifstream file(Backup());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<Version>"), std::string::npos);
    EXPECT_NE(text.find("<CharSet>"), std::string::npos);
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(SaveToFileTest, ANamedFileIsWritten)
{
    Edit();
    EXPECT_TRUE(Main->SaveToFile(Folder + "export/1.bup"));
    EXPECT_TRUE(std::filesystem::exists(Folder + "export/1.bup"));
}

TEST_F(SaveToFileTest, WithoutADeviceNothingIsWritten)
{
    Start();
    EXPECT_FALSE(Main->SaveToFile("0"));
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(SaveToFileTest, AFolderThatCannotBeMadeIsNamedAndAnswersFalse)
{
    Edit();
    std::ofstream(Folder + "blocker") << "a file, no folder";
    const std::string target = Folder + "blocker/sub/1.bus";
    EXPECT_FALSE(Main->SaveToFile(target));
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Fehler beim Schreiben der Datei.\n" + target + "\n\nDer Ordner " + Folder
                                      + "blocker/sub kann nicht angelegt werden.");
    EXPECT_EQ(Ui.boxes()[0].caption, "Hinweis");
    EXPECT_EQ(Device->BlockStore().DataSrc, TDeviceBlockStore::dsDatabase);
}

TEST_F(SaveToFileTest, ATargetThatCannotBeWrittenAnswersFalse)
{
    Edit();
    std::filesystem::create_directories(Folder + "taken.bus");
    EXPECT_FALSE(Main->SaveToFile(Folder + "taken.bus"));
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].caption, "Hinweis");
}

TEST_F(SaveToFileTest, TheSaveCommandWritesTheBackupCopy)
{
    Edit();
    Dm->AAutoSave->trigger();
    EXPECT_TRUE(std::filesystem::exists(Backup()));
    EXPECT_EQ(Windows.Made[0]->Calls["DeleteZellenKomponente"], 0); // the open cell stays open
}

TEST_F(SaveToFileTest, TheAutoSaveTickWritesTheBackupCopy)
{
    Edit();
    Dm->TimerAutoSaveTimer();
    EXPECT_TRUE(std::filesystem::exists(Backup()));
}

using RecoveryCheckTest = RecoveryFixture;

TEST_F(RecoveryCheckTest, AnUnfinishedDeviceIsAskedAboutOnceAndNoKeepsIt)
{
    Edit();
    ASSERT_TRUE(Main->SaveToFile("0"));
    const std::string list = "3," + Key(1) + ",5";
    Setting("Options", "NotClosed", list);
    Ui.Answer({platform::IDNO});
    Main->RecoveryCheck(true, 1);
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].caption, "Best\xE4tigen");
    EXPECT_EQ(Ui.boxes()[0].style, platform::MB_YESNO | platform::MB_ICONINFORMATION);
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), list);
}

TEST_F(RecoveryCheckTest, OpeningAppendsAndTheFullListDropsItsOldest)
{
    Start();
    Setting("Options", "NotClosed", JoinCommaText(Ids(100, 16)));
    Main->RecoveryCheck(true, 7);
    auto expected = Ids(101, 15);
    expected.push_back(Key(7));
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), JoinCommaText(expected));
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(RecoveryCheckTest, AFullListHoldingTheOpenedDeviceLosesNothing)
{
    Start();
    std::vector<std::string> full = Ids(100, 15);
    full.insert(full.begin() + 3, Key(7));
    Setting("Options", "NotClosed", JoinCommaText(full));
    Main->RecoveryCheck(true, 7);
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), JoinCommaText(full));
}

TEST_F(RecoveryCheckTest, HidingRemovesExactlyTheDevice)
{
    Start();
    Setting("Options", "NotClosed", "11," + Key(1) + ",111," + Key(11));
    Main->RecoveryCheck(false, 1);
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), "11,111," + Key(11));
    Main->RecoveryCheck(false, 2);
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), "11,111," + Key(11));
}

using RestoreTest = RecoveryFixture;

TEST_F(RestoreTest, WithoutADeviceNothingIsRestored)
{
    Start();
    Main->RestoreSaveCopy();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Device not found!!!");
    EXPECT_EQ(Ui.boxes()[0].caption, "Wiederherstellen");
}

TEST_F(RestoreTest, AMissingBackupIsToldWithItsPath)
{
    Edit();
    std::filesystem::remove(Backup());
    Main->RestoreSaveCopy();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Datei nicht gefunden.:\n" + Backup());
    EXPECT_EQ(Ui.boxes()[0].style, platform::MB_ICONWARNING);
    EXPECT_TRUE(Dm->GetTimerAutoSave().Enabled());
}

TEST_F(RestoreTest, ADeclinedRestoreChangesNothingAndAutoSaveRunsAgain)
{
    Edit();
    ASSERT_TRUE(Main->SaveToFile("0"));
    Ui.Answer({platform::IDNO});
    Main->RestoreSaveCopy();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text.rfind("Letzte Datensicherung:", 0), 0u);
    EXPECT_TRUE(Dm->GetTimerAutoSave().Enabled());
    EXPECT_EQ(Windows.Made[0]->Calls["TreeBeginUpdate"], 0);
}

TEST_F(RestoreTest, AnAcceptedRestoreAsksWithTheBackupsDateAndImportsIt)
{
    Edit();
    ASSERT_TRUE(Main->SaveToFile("0"));
    const QDateTime written(QDate(2007, 3, 2), QTime(9, 5));
    const utimbuf times{written.toSecsSinceEpoch(), written.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(Backup().c_str(), &times), 0);
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    Main->RestoreSaveCopy();
    QLocale::setDefault(previous);
    ASSERT_GE(Ui.boxes().size(), 2u);
    EXPECT_EQ(Ui.boxes()[0].text.substr(0, 48), "Letzte Datensicherung: M\xE4rz 2, 2007 , 09:05\nBeim");
    EXPECT_EQ(Ui.boxes()[1].caption, "Import");
    EXPECT_EQ(Windows.Made[0]->Calls["TreeBeginUpdate"], 1);
    EXPECT_EQ(Windows.Made[0]->Calls["TreeEndUpdate"], 1);
    EXPECT_TRUE(Dm->GetTimerAutoSave().Enabled());
}

// A restored device is stored at once: the restore gave the project's communication objects new
// ids, so the block written before would not fit them at the next opening.
TEST_F(RestoreTest, TheRestoredDeviceOpensAgainWithTheSameObjects)
{
    testsupport::AddProductTemplate(ProjectPath);
    Start();
    platform::WriteFileAtomically(Dm->CharSetFileName, testsupport::DeviceProject::CharSet());
    platform::WriteFileAtomically(Dm->DeviceTextFileName, testsupport::DeviceProject::DeviceText());
    constexpr std::int32_t id = 3;
    ASSERT_TRUE(Main->SetDevice(id, false));
    const std::size_t objects = Main->AktDevInst->GetDataPointerMap().size();
    ASSERT_TRUE(Main->SaveToFile("0"));
    const std::size_t before = Ui.boxes().size();

    Main->RestoreSaveCopy();
    // The question, the import's end and the object check's summary.
    ASSERT_EQ(Ui.boxes().size(), before + 3);
    EXPECT_EQ(Ui.boxes()[before + 1].text, Spredit::Text9149);

    DAL_DEVICE record;
    record.DeviceId = id;
    ASSERT_TRUE(Main->DeleteDevice(&record));
    ASSERT_TRUE(Main->SetDevice(id, false));
    EXPECT_EQ(Main->AktDevInst->GetDataPointerMap().size(), objects);
    EXPECT_EQ(Ui.boxes().size(), before + 3) << Ui.boxes().back().caption << ": " << Ui.boxes().back().text;
}

// A cancelled check of the backup's group addresses restores nothing: the device, its block and
// its tree stay as they were, and no failure is reported.
TEST_F(RestoreTest, ACancelledAddressCheckLeavesTheDeviceAsItWasWithoutAFailure)
{
    testsupport::AddProductTemplate(ProjectPath);
    Start();
    platform::WriteFileAtomically(Dm->CharSetFileName, testsupport::DeviceProject::CharSet());
    platform::WriteFileAtomically(Dm->DeviceTextFileName, testsupport::DeviceProject::DeviceText());
    ASSERT_TRUE(Main->SetDevice(3, false));
    TDeviceInstanzTalvo& device = *Main->AktDevInst;
    // One object linked to an address the project lacks: the check shows its dialog, which
    // the user cancels (the scripted UI answers Cancel).
    TEtsObjekt* object = nullptr;
    for (const auto& [handle, data] : device.GetDataPointerMap())
        if (!object)
            object = dynamic_cast<TEtsObjekt*>(data);
    ASSERT_NE(object, nullptr);
    object->AddSubGroupLink(0, 0x2D05, false);
    object->Write(*device.GetDatenSatz(object));
    ASSERT_TRUE(Main->SaveToFile("0"));
    const auto records = [&device] {
        TDeviceInstanz::TRecordTable table("", 0);
        device.CopyStrukturDatenToDB(&table, nullptr);
        std::vector<std::string> lines;
        for (const auto& [key, record] : table.GetRecords())
            lines.push_back(record.ToString());
        return lines;
    };
    const std::vector<std::string> before = records();
    const auto objects = device.GetDataPointerMap();
    const std::string deviceText = device.DeviceTextStream.Bytes();
    const std::size_t boxes = Ui.boxes().size();

    Main->RestoreSaveCopy();
    EXPECT_EQ(Ui.calls(testsupport::ScriptedUi::CallKind::Modal).size(), 1u);
    EXPECT_TRUE(device.ImportCancelled);
    EXPECT_EQ(records(), before);
    EXPECT_EQ(device.GetDataPointerMap(), objects);
    EXPECT_EQ(device.DeviceTextStream.Bytes(), deviceText);
    // The tree emptied for the restore shows the device's objects again.
    EXPECT_EQ(Windows.Made[0]->Calls["TreeClear"], 1);
    EXPECT_EQ(Windows.Made[0]->Calls["DeleteTreeViewNodes"], 1);
    EXPECT_EQ(Windows.Made[0]->Calls["InitData"], 1);
    // The question alone: no failure, and no object check's success for a device left as it was.
    for (std::size_t i = boxes; i < Ui.boxes().size(); ++i)
        EXPECT_NE(Ui.boxes()[i].text, Spredit::Text9150);
    ASSERT_EQ(Ui.boxes().size(), boxes + 1);
    EXPECT_NE(Ui.boxes().back().text.find(Spredit::Text9041), std::string::npos) << Ui.boxes().back().text;
    EXPECT_TRUE(Dm->GetTimerAutoSave().Enabled());
}

// --- Backups per project ---

// Two projects on one machine whose devices have the same ids, and one editor home.
class ProjectBackupTest : public frametest::FrameFixture {
protected:
    static constexpr std::int32_t Id = 3;

    ProjectBackupTest() : ProjectA(ProjectPath), ProjectB(Folder + "other/demo.ets")
    {
        std::filesystem::create_directories(Folder + "other");
        host::TProjectDatabase::CreateFile(
            ProjectB, [this](host::TSqlDatabase& db) { host::FillDemoProject(db, Folder + "other/"); });
        testsupport::AddProductTemplate(ProjectA);
        testsupport::AddProductTemplate(ProjectB);
    }

    // The host of that project raises the edit event for the device in a new editor; whatever
    // editor ran before went without a word.
    void OpenIn(const std::string& project)
    {
        StartIn(project);
        ASSERT_TRUE(Main->OpenSorvVisible(Id));
    }
    // A new editor for that project's host.
    void StartIn(const std::string& project)
    {
        Main.reset();
        ProjectPath = project;
        Start();
        platform::WriteFileAtomically(Dm->CharSetFileName, testsupport::DeviceProject::CharSet());
        platform::WriteFileAtomically(Dm->DeviceTextFileName, testsupport::DeviceProject::DeviceText());
        Link->AnswerReturnToEts(true);
        FirstBox = Ui.boxes().size();
    }
    bool Offered() const
    {
        return std::any_of(Ui.boxes().begin() + static_cast<std::ptrdiff_t>(FirstBox), Ui.boxes().end(),
                           [](const auto& box) { return box.text == Spredit::Text9042; });
    }
    std::string LegacyBackup() const { return Folder + "Vantu/AutoSave/" + std::to_string(Id) + ".bus"; }
    // Turns the project into one older than projects' identities: it got its identity later.
    static void MakeOlderThanIdentities(const std::string& project)
    {
        host::TProjectDatabase database(project);
        database.Sql().Execute("UPDATE project SET made_before_identity = 1");
    }

    const std::string ProjectA;
    const std::string ProjectB;
    std::size_t FirstBox = 0;
};

// A person at the screen: once a box with the text shows, its button with the caption is clicked
// as a person clicks it; a click the screen does not let through (the box covered or behind
// another dialog) is refused, and the box is then closed unanswered so that the test goes on.
class PersonAtTheBox {
public:
    PersonAtTheBox(QWidget& mainWindow, QString text, QString caption)
        : input_(mainWindow), text_(std::move(text)), caption_(std::move(caption))
    {
        Look();
    }

    bool Asked() const { return asked_; }
    // What went wrong; empty when the button was clicked.
    const std::string& Failure() const { return failure_; }

private:
    void Look()
    {
        QTimer::singleShot(10, &context_, [this] {
            QMessageBox* box = ShownBox();
            if (box == nullptr) {
                Look();
                return;
            }
            asked_ = true;
            failure_ = Answer(*box);
            if (!failure_.empty())
                box->done(QMessageBox::No);
        });
    }
    std::string Answer(QMessageBox& box)
    {
        // A progress dialog still there can come up over the box with its pending show.
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (std::any_of(windows.begin(), windows.end(),
                        [](const QWidget* window) { return qobject_cast<const QProgressDialog*>(window) != nullptr; }))
            return "a progress dialog is left that can come up over the box";
        for (QAbstractButton* button : box.buttons())
            if (QString(button->text()).remove(QLatin1Char('&')) == caption_)
                return input_.Click(*button);
        return "the box has no button \"" + caption_.toStdString() + "\"";
    }
    QMessageBox* ShownBox() const
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window);
                box != nullptr && box->isVisible() && box->text().startsWith(text_))
                return box;
        return nullptr;
    }

    TAutomationInput input_;
    const QString text_;
    const QString caption_;
    QObject context_; // ends the looking with the person
    std::string failure_;
    bool asked_ = false;
};

// The restore question comes up where a person can answer it: no progress of the opening lies
// over it or is left to come up over it later, its buttons take a person's click.
TEST_F(ProjectBackupTest, ThePersonAnswersTheRestoreQuestionOnTheScreen)
{
    OpenIn(ProjectA);
    Main->AktDevInst->GetDevice()->SetName("Flur A");
    ASSERT_TRUE(Main->SaveToFile("0"));
    StartIn(ProjectA);

    // The screen's own boxes and progress, in German.
    const platform::TGermanLanguage german;
    ASSERT_TRUE(german.Loaded()) << "Qt's German texts are missing";
    platform::TQtUiService screen;
    const platform::TScopedUiService onScreen(screen);
    const PersonAtTheBox person(*Main, platform::ToQString(Spredit::Text9042).section(QLatin1Char('\n'), 0, 0),
                                QStringLiteral("Nein"));
    // Opened from the program's event loop, as the host's event arrives.
    bool opened = false;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        opened = Main->OpenSorvVisible(Id);
        loop.quit();
    });
    loop.exec();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(person.Asked()) << "the restore question was not asked";
    EXPECT_EQ(person.Failure(), "");
    EXPECT_NE(Main->AktDevInst->GetDevice()->GetName(false), "Flur A") << "answered No, the backup was restored";
}

TEST_F(ProjectBackupTest, ACrashIsOfferedOnlyForTheProjectItHappenedIn)
{
    OpenIn(ProjectA);
    const std::string backupA = Main->AktDevInst->AutoSaveFile;
    Main->AktDevInst->GetDevice()->SetName("Flur A");
    ASSERT_TRUE(Main->SaveToFile("0"));

    Ui.Answer({platform::IDYES});
    OpenIn(ProjectB);
    EXPECT_FALSE(Offered());
    EXPECT_NE(Main->AktDevInst->AutoSaveFile, backupA);
    Dm->ABeenden->trigger();
    ASSERT_EQ(Link->ReturnsToEts(), std::vector<int>{1});

    Ui.Answer({platform::IDNO});
    OpenIn(ProjectA);
    EXPECT_TRUE(Offered());
}

// As the editor left them before backups were kept per project: the backup named by the device
// id alone, the bare id in the list, block and backup without write stamps.
TEST_F(ProjectBackupTest, TheEarlierLayoutsBackupIsOfferedOnceAndMovedIntoTheProjectsFolder)
{
    MakeOlderThanIdentities(ProjectA);
    OpenIn(ProjectA);
    const std::string backup = Main->AktDevInst->AutoSaveFile;
    Dm->ABeenden->trigger();
    Pump();
    const std::regex stamp("WriteStamp=[0-9]+\r\n");
    const std::string earlier = std::regex_replace(platform::ReadWholeFile(backup), stamp, "");
    platform::WriteFileAtomically(LegacyBackup(), earlier);
    std::filesystem::remove(backup);
    {
        host::TProjectDatabase project(ProjectA);
        const std::string block = host::ReadDeviceBlob(project.Sql(), Id).value_or("");
        ASSERT_TRUE(host::WriteDeviceBlob(project.Sql(), Id, std::regex_replace(block, stamp, "")));
    }
    Setting("Options", "NotClosed", "2," + std::to_string(Id));

    Ui.Answer({platform::IDNO});
    OpenIn(ProjectA);
    EXPECT_TRUE(Offered());
    EXPECT_FALSE(std::filesystem::exists(LegacyBackup()));
    EXPECT_EQ(platform::ReadWholeFile(backup), earlier);
    EXPECT_EQ(ReadSetting("Options", "NotClosed"),
              "2," + NotClosedKey(Main->AktDevInst->BackupNames().Folder.Name, Id));
    Dm->ABeenden->trigger();

    OpenIn(ProjectB);
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(std::filesystem::exists(Main->AktDevInst->AutoSaveFile));
    EXPECT_EQ(ReadSetting("Options", "NotClosed").value_or("").find("2," + std::to_string(Id)), std::string::npos);
}

TEST_F(ProjectBackupTest, AnEarlierBackupBesideANewerOneIsKept)
{
    MakeOlderThanIdentities(ProjectA);
    OpenIn(ProjectA);
    const std::string backup = Main->AktDevInst->AutoSaveFile;
    ASSERT_TRUE(Main->SaveToFile("0"));
    platform::WriteFileAtomically(LegacyBackup(), "earlier");
    Main.reset();

    OpenIn(ProjectA);
    EXPECT_FALSE(std::filesystem::exists(LegacyBackup()));
    EXPECT_EQ(platform::ReadWholeFile(std::filesystem::path(backup).replace_extension(".earlier.bus").string()),
              "earlier");
}

// The project deleted and made anew at its path: the same project id and device ids, and the
// editor's copies of the one before (its backup, its recovery mark) still on disk.
TEST_F(ProjectBackupTest, AProjectMadeAnewAtThePathOpensItsDevicesAsNeverEdited)
{
    OpenIn(ProjectA);
    Main->AktDevInst->GetDevice()->SetName("Flur A");
    Dm->fDataModified = true;
    Dm->ABeenden->trigger();
    Pump();
    OpenIn(ProjectA);
    ASSERT_EQ(Main->AktDevInst->GetDevice()->GetName(false), "Flur A");
    ASSERT_TRUE(Main->SaveToFile("0"));
    const std::string before = Main->AktDevInst->AutoSaveFile;
    Main.reset(); // the editor dies: its mark stays
    ASSERT_TRUE(std::filesystem::exists(before));

    for (const char* side : {"", "-wal", "-shm"})
        std::filesystem::remove(ProjectA + side);
    host::TProjectDatabase::CreateFile(ProjectA, [this](host::TSqlDatabase& db) { host::FillDemoProject(db, Folder); });
    testsupport::AddProductTemplate(ProjectA);

    // Whatever were asked would be answered Yes.
    Ui.Answer({platform::IDYES, platform::IDYES, platform::IDYES});
    OpenIn(ProjectA);
    for (auto box = Ui.boxes().begin() + static_cast<std::ptrdiff_t>(FirstBox); box != Ui.boxes().end(); ++box)
        ADD_FAILURE() << "asked: " << box->text;
    EXPECT_FALSE(Offered());
    EXPECT_NE(Main->AktDevInst->GetDevice()->GetName(false), "Flur A");
    EXPECT_NE(Main->AktDevInst->AutoSaveFile, before);
    EXPECT_FALSE(Main->AktDevInst->CopyJudge().SoundCopies().CopyOfThisDevice(before));
    EXPECT_TRUE(std::filesystem::exists(before)) << "the other project's backup is its own";
}

// The block without the records first picks among its records (by their handles) and the records
// below them: every line left reads.
std::string RecordsRemoved(const std::string& block,
                           const std::function<std::set<std::int32_t>(const std::vector<TDatenStruktur>&)>& first)
{
    const auto db = TBlobSection::Find(block, "DB");
    if (!db) {
        ADD_FAILURE() << "no record section";
        return block;
    }
    const std::vector<std::string_view> lines =
        SplitRecordTextLines(std::string_view(block).substr(db->ContentBegin, db->ContentSize()));
    std::vector<TDatenStruktur> records;
    for (const std::string_view line : lines)
        if (!line.empty() && line.front() != '#') {
            records.emplace_back();
            records.back().Fill(std::string(line));
        }
    std::set<std::int32_t> gone = first(records);
    if (gone.empty()) {
        ADD_FAILURE() << "no record to remove";
        return block;
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const TDatenStruktur& record : records)
            if (gone.contains(record.Parent) && gone.insert(record.Handle).second)
                grew = true;
    }
    std::string content;
    for (const std::string_view line : lines)
        if (line.empty() || line.front() == '#' || !gone.contains(RecordLineHandle(line)))
            content += std::string(line) + "\r\n";
    content.resize(content.size() - 2);
    return block.substr(0, db->ContentBegin) + content + block.substr(db->ContentEnd);
}

// The first communication object of a function (not of the device itself).
std::vector<TDatenStruktur>::const_iterator FirstFunctionObject(const std::vector<TDatenStruktur>& records)
{
    constexpr std::int32_t DeviceRecord = 1;
    return std::find_if(records.begin(), records.end(),
                        [](const TDatenStruktur& r) { return r.Typ == DT_ETS_OBJEKT && r.Parent != DeviceRecord; });
}

// The block without the communication objects of its first function that has any (and without
// the records below them): every line reads, but the function lacks its objects.
std::string FunctionObjectsRemoved(const std::string& block)
{
    return RecordsRemoved(block, [](const std::vector<TDatenStruktur>& records) {
        std::set<std::int32_t> gone;
        const auto first = FirstFunctionObject(records);
        if (first != records.end())
            for (const TDatenStruktur& record : records)
                if (record.Typ == DT_ETS_OBJEKT && record.Parent == first->Parent)
                    gone.insert(record.Handle);
        return gone;
    });
}

// The block without the record of one communication object of a function: every line reads, but
// the function lacks that object.
std::string OneObjectRecordRemoved(const std::string& block)
{
    return RecordsRemoved(block, [](const std::vector<TDatenStruktur>& records) {
        const auto first = FirstFunctionObject(records);
        return first == records.end() ? std::set<std::int32_t>() : std::set<std::int32_t>{first->Handle};
    });
}

// The device in the project as a person reads it: record, parameters, objects and links.
std::string DeviceInProject(const std::string& project, std::int32_t id)
{
    host::TProjectDatabase database(project);
    std::ostringstream out;
    host::DumpDevice(database.Sql(), id, out);
    return out.str();
}

// An edit that did not end left a newer backup, damaged on disk since: the open does not offer
// it (nor does the recovery check after it), changes nothing and opens the stored block.
TEST_F(ProjectBackupTest, ADamagedNewerBackupIsNotOfferedAndTheStoredBlockOpens)
{
    OpenIn(ProjectA);
    Main->AktDevInst->GetDevice()->SetName("Flur A");
    ASSERT_TRUE(Main->SaveToFile("0"));
    const std::string backup = Main->AktDevInst->AutoSaveFile;
    Main.reset(); // the editor dies: its mark stays
    const std::string damaged = FunctionObjectsRemoved(platform::ReadWholeFile(backup));
    platform::WriteFileAtomically(backup, damaged);
    const std::string storedBefore = [this] {
        host::TProjectDatabase project(ProjectA);
        return host::ReadDeviceBlob(project.Sql(), Id).value_or("");
    }();
    const std::string projectBefore = DeviceInProject(ProjectA, Id);

    // Whatever were asked would be answered Yes.
    Ui.Answer({platform::IDYES, platform::IDYES, platform::IDYES});
    OpenIn(ProjectA);
    EXPECT_FALSE(Offered()) << "the damaged backup was offered";
    EXPECT_NE(Main->AktDevInst->GetDevice()->GetName(false), "Flur A");
    EXPECT_EQ(platform::ReadWholeFile(backup), damaged);
    EXPECT_EQ(DeviceInProject(ProjectA, Id), projectBefore);
    {
        host::TProjectDatabase project(ProjectA);
        EXPECT_EQ(host::ReadDeviceBlob(project.Sql(), Id).value_or(""), storedBefore);
    }
    // The damage is one the line check alone lets through, and the judge finds.
    EXPECT_EQ(Main->AktDevInst->DataJudge().WholeBlockProblem(damaged), "");
    EXPECT_NE(Main->AktDevInst->CopyJudge().CopyDamage(platform::TMemoryStream(damaged)), "");
}

// The judge builds the model of a copy beside the one being edited: whatever the copy, sound or
// damaged, the edited model, its block and the box count are as they were, and the end writes the
// edit.
TEST_F(ProjectBackupTest, TheJudgeOfACopyLeavesTheModelBeingEditedAsItWas)
{
    OpenIn(ProjectA);
    TDeviceInstanz& device = *Main->AktDevInst;
    device.GetDevice()->SetName("Flur A");
    ASSERT_TRUE(Main->SaveToFile("0"));
    const std::string sound = platform::ReadWholeFile(device.AutoSaveFile);
    const std::string damaged = FunctionObjectsRemoved(sound);
    device.GetDevice()->SetName("Flur B");
    const TDataBasis* deviceObject = device.GetDevice();
    const auto objects = device.GetDataPointerMap();
    const std::string blockHeld = device.BlobStream.Bytes();
    const std::size_t boxes = Ui.boxes().size();

    EXPECT_EQ(device.CopyJudge().CopyDamage(platform::TMemoryStream(sound)), "");
    EXPECT_NE(device.CopyJudge().CopyDamage(platform::TMemoryStream(damaged)), "");
    EXPECT_NE(device.CopyJudge().StoredBlockDamage(platform::TMemoryStream(damaged)), "");

    EXPECT_EQ(device.GetDevice(), deviceObject) << "the judge replaced the edited model";
    EXPECT_EQ(device.GetDevice()->GetName(false), "Flur B");
    EXPECT_EQ(device.GetDataPointerMap(), objects);
    EXPECT_EQ(device.BlobStream.Bytes(), blockHeld);
    EXPECT_EQ(Ui.boxes().size(), boxes) << "the judge told the person";
    EXPECT_EQ(device.DataJudge().OwnWriteRefusal(), "");
    ASSERT_TRUE(Main->SaveToFile("0"));
    EXPECT_NE(platform::ReadWholeFile(device.AutoSaveFile).find("Flur B"), std::string::npos);
}

// A project older than identities kept its backups in the folder named by its id, and its marks
// by that folder: they are its own, and move into the folder of its identity.
TEST_F(ProjectBackupTest, AProjectOlderThanItsIdentityKeepsItsBackups)
{
    MakeOlderThanIdentities(ProjectA);
    OpenIn(ProjectA);
    Main->AktDevInst->GetDevice()->SetName("Flur A");
    ASSERT_TRUE(Main->SaveToFile("0"));
    const std::string folder = Main->AktDevInst->AutoSaveDir;
    Main.reset();
    const std::string earlierName = BackupFolderName(1, ProjectA);
    const std::string earlier = Folder + "Vantu/AutoSave/" + earlierName;
    std::filesystem::rename(folder, earlier);
    Setting("Options", "NotClosed", NotClosedKey(earlierName, Id));

    Ui.Answer({platform::IDYES});
    OpenIn(ProjectA);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(Main->AktDevInst->GetDevice()->GetName(false), "Flur A");
    EXPECT_EQ(Main->AktDevInst->AutoSaveDir, folder);
    EXPECT_TRUE(std::filesystem::exists(Main->AktDevInst->AutoSaveFile));
    EXPECT_FALSE(std::filesystem::exists(earlier));
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), NotClosedKey(Main->AktDevInst->BackupNames().Folder.Name, Id));
}

TEST_F(ProjectBackupTest, TheHostsExportFilesLandInTheProjectsFolder)
{
    StartIn(ProjectB);
    bool returnNow = false;
    std::int32_t result = 0;
    std::vector<std::string> files;
    Main->OnCdiExportDevice(returnNow, result, Id, files);
    ASSERT_EQ(files.size(), 1u) << (Ui.boxes().empty() ? std::string() : Ui.boxes().back().text);
    const std::string folder = Folder + "Vantu/AutoSave/" + Main->BackupFolderOf(Id) + "/";
    EXPECT_EQ(files[0].rfind(folder, 0), 0u) << files[0];
    EXPECT_TRUE(std::filesystem::is_regular_file(files[0]));
    EXPECT_NE(Main->BackupFolderOf(Id), BackupFolderName(1, ProjectA));
}

using DeviceIdParameterTest = RecoveryFixture;

TEST_F(DeviceIdParameterTest, TheIdIsWrittenAndReadBack)
{
    Start();
    EXPECT_TRUE(Main->SetParamDeviceIdToEts(1));
    int value = 0;
    EXPECT_TRUE(Main->GetParamDeviceIdFromEts(1, &value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(DeviceIdParameterTest, ADeviceWithoutTheParameterIsToldOnEveryWriteAndRead)
{
    Start();
    EXPECT_FALSE(Main->SetParamDeviceIdToEts(9999));
    int value = 42;
    EXPECT_FALSE(Main->GetParamDeviceIdFromEts(9999, &value));
    EXPECT_EQ(value, 42);
    ASSERT_EQ(Ui.boxes().size(), 2u);
    EXPECT_EQ(Ui.boxes()[0].text, "Fehler: Paramater wurde nicht in der ETS-Datenbank gefunden.\n\nDeviceId");
    EXPECT_EQ(Ui.boxes()[0].caption, "SetDeviceParameter");
    EXPECT_EQ(Ui.boxes()[0].style, platform::MB_ICONERROR);
    EXPECT_EQ(Ui.boxes()[1].caption, "GetDeviceParameter");
}

TEST_F(DeviceIdParameterTest, AnswerTwoCountsAsWritten)
{
    Start();
    Link->FailWrites(TCoCall::SetParameter, 2);
    EXPECT_TRUE(Main->SetParamDeviceIdToEts(1));
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(DeviceIdParameterTest, AValueNotWrittenIsTold)
{
    Start();
    Link->FailWrites(TCoCall::SetParameter, 0);
    EXPECT_FALSE(Main->SetParamDeviceIdToEts(1));
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text,
              "Fehler: Parameter konnte nicht in die ETS-Datenbank geschrieben werden.\n\nDeviceId");
}

TEST_F(DeviceIdParameterTest, MarkingWithoutADeviceDoesNothing)
{
    Start();
    EXPECT_TRUE(Main->MarkDeviceChangedInEts());
    EXPECT_EQ(Link->Writes(TCoCall::SetParameter), 0);
}

using HostVersionCheckTest = RecoveryFixture;

TEST_F(HostVersionCheckTest, WithoutHostInformationTheHostIsRefused)
{
    Start();
    Link->FailEtsInfo();
    EXPECT_FALSE(Main->EtsVersionCheck());
    EXPECT_TRUE(Ui.boxes().empty());
}

using InactivityTest = RecoveryFixture;

TEST_F(InactivityTest, TheTickEndsTheProgramOnlyWhileHidden)
{
    Start();
    Main->ShowMainWindow();
    Main->TimerTimeoutCloseTimer();
    EXPECT_FALSE(Ended);
    EXPECT_TRUE(Main->TimerTimeoutClose.Enabled());
    Main->HideMainWindow();
    Main->TimerTimeoutCloseTimer();
    EXPECT_TRUE(Ended);
}

TEST_F(InactivityTest, RestartingTakesTheFullInterval)
{
    Start();
    Main->TimerTimeoutClose.SetEnabled(false);
    Main->TimerTimeoutCloseStart(-1);
    EXPECT_TRUE(Main->TimerTimeoutClose.Enabled());
    EXPECT_EQ(Main->TimerTimeoutClose.Interval(), 1800000);
}

} // namespace

namespace {

class OpenPreviewTest : public RecoveryFixture {
protected:
    void SetUp() override { Edit(); }
    std::map<std::string, int>& Calls() { return Previews.Calls; }
};

TEST_F(OpenPreviewTest, WithoutASelectedNodeThePreviewShowsItsBasicState)
{
    Main->OpenPreview(false);
    EXPECT_EQ(Calls()["Create"], 1);
    EXPECT_EQ(Calls()["Init"], 0);
    EXPECT_EQ(Calls()["StayOnTop(false)"], 1);
    EXPECT_EQ(Calls()["Show"], 1);
    EXPECT_FALSE(Device->CharTable.empty());
}

TEST_F(OpenPreviewTest, AnOpenPreviewIsOnlyBroughtToTheFront)
{
    Main->OpenPreview(false);
    Dm->APreviewAlwaysOnTop->trigger();
    EXPECT_EQ(Calls()["Create"], 1);
    EXPECT_EQ(Calls()["BringToFront"], 1);
    EXPECT_EQ(Calls()["StayOnTop(true)"], 1);
}

TEST_F(OpenPreviewTest, RebuildingMakesItAnewForTheSelectedObjectInItsSize)
{
    Windows.Made[0]->Selected = Device->GetDevice();
    Main->OpenPreview(false);
    EXPECT_EQ(Calls()["Init"], 1);
    Dm->APreviewSmall->trigger();
    EXPECT_EQ(Calls()["Create"], 2);
    EXPECT_EQ(Calls()["deleted"], 1);
    EXPECT_EQ(Calls()["InitSmall"], 1);
}

TEST_F(OpenPreviewTest, TheClosedPreviewIsLetGo)
{
    Main->OpenPreview(false);
    platform::SendMessage(Main->GetHandle(), WM_USER_PREVIEWCLOSED, 0, 0);
    EXPECT_EQ(Main->PreviewManager, nullptr);
    EXPECT_EQ(Calls()["deleted"], 1);
}

TEST_F(OpenPreviewTest, TheOneShotTimerOpensThePreviewOnce)
{
    Main->TimerOpenPreview.SetEnabled(true);
    Main->TimerOpenPreviewTimer();
    EXPECT_FALSE(Main->TimerOpenPreview.Enabled());
    EXPECT_EQ(Calls()["Show"], 1);
}

} // namespace

// --- The copy kept beside the backup ---

namespace {

using frametest::EditedDeviceFixture;
using frametest::EditedId;

constexpr char BackupInsteadQuestion[] = "Soll stattdessen die Datensicherung geladen werden?";

enum class Copy { Sound, Damaged, Missing };
enum class Kept { TheBackupFound, TheCopyBefore, None };

// The copies a session begun from a damaged block finds (a line of the block set aside, the person
// declines any sound copy offered in its place), and which copy the session's first auto-save
// leaves beside its own backup.
struct KeptCopyCase {
    const char* Name;
    Copy Earlier;
    Copy Backup;
    Kept After;
};

class KeptCopyTest : public EditedDeviceFixture {
protected:
    // Two sound copies of the device, named "Frueher" and "Gesichert", in that order; the project
    // holds the second.
    void EditTwice()
    {
        for (std::string* copy : {&Earlier, &Found}) {
            ASSERT_NO_FATAL_FAILURE(Open());
            Change(copy == &Earlier ? "Frueher" : "Gesichert");
            Dm->ABeenden->trigger();
            ASSERT_EQ(Link->ReturnsToEts().back(), 1);
            *copy = BackupBytes();
        }
        ASSERT_NE(Found.find("DeviceName=Gesichert"), std::string::npos);
        DamagedFound = OneObjectRecordRemoved(Found);
        DamagedEarlier = OneObjectRecordRemoved(Earlier);
    }
    // The copies as the case has them, and the project's block with a line set aside.
    void Lay(Copy earlier, Copy backup)
    {
        const std::string kept = EarlierBackupName(Backup);
        std::filesystem::remove(kept);
        if (earlier != Copy::Missing)
            platform::WriteFileAtomically(kept, earlier == Copy::Sound ? Earlier : DamagedEarlier);
        platform::WriteFileAtomically(Backup, backup == Copy::Sound ? Found : DamagedFound);
        ASSERT_NO_FATAL_FAILURE(StoreBlock(WithLineSetAside(StoredBlock())));
    }
    // The session: opened from the damaged block, the copy offered declined, a value typed, one
    // tick of the auto-save, and the editor dies.
    void Session(bool offered)
    {
        if (offered)
            Ui.Answer({platform::IDNO});
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_FALSE(Main->AktDevInst->BlockRead().Whole);
        EXPECT_EQ(Offers(), offered ? 1u : 0u);
        // The damage is one the line check alone lets through.
        ASSERT_EQ(Main->AktDevInst->DataJudge().WholeBlockProblem(DamagedFound), "");
        Change("Sitzung");
        Dm->TimerAutoSaveTimer();
        Main.reset();
        Link = nullptr;
        ASSERT_NE(BackupBytes().find("DeviceName=Sitzung"), std::string::npos);
    }
    // The next open of a block that cannot be opened at all, where the person takes the copy kept
    // beside the backup when it is offered (else nothing): the device's name after the open;
    // none when that copy was not offered.
    std::optional<std::string> NextOpenTakes(bool offerAwaited)
    {
        StoreBlock("");
        Start();
        platform::WriteFileAtomically(Dm->CharSetFileName, testsupport::DeviceProject::CharSet());
        platform::WriteFileAtomically(Dm->DeviceTextFileName, testsupport::DeviceProject::DeviceText());
        Link->AnswerReturnToEts(true);
        FirstBox = Ui.boxes().size();
        // The session's own backup first, declined; then the copy kept beside it, taken.
        Ui.Answer({platform::IDNO, offerAwaited ? platform::IDYES : platform::IDNO});
        const bool opened = Main->OpenSorvVisible(EditedId);
        EXPECT_TRUE(Offered()) << "the session's backup was not offered";
        if (Offers(EarlierBackupName(Backup)) != 1 || !opened || Main->AktDevInst == nullptr)
            return std::nullopt;
        return Main->AktDevInst->GetDevice()->GetName(false);
    }
    // Which of the copies the file holds, as the failures name it.
    std::string Holds(const std::string& file) const
    {
        if (!std::filesystem::exists(file))
            return "nothing";
        const std::string bytes = platform::ReadWholeFile(file);
        if (bytes == Earlier)
            return "the sound copy kept before";
        if (bytes == DamagedEarlier)
            return "the damaged copy kept before";
        if (bytes == Found)
            return "the sound backup found";
        if (bytes == DamagedFound)
            return "the damaged backup found";
        return "another copy";
    }
    // The boxes since the latest opening that offer a copy (the one in that file) in the damaged
    // block's place.
    std::size_t Offers(const std::string& file = "") const
    {
        const std::string offer = file.empty() ? BackupInsteadQuestion : file + "\n" + BackupInsteadQuestion;
        return static_cast<std::size_t>(
            std::count_if(Ui.boxes().begin() + static_cast<std::ptrdiff_t>(FirstBox), Ui.boxes().end(),
                          [&](const auto& box) { return box.text.find(offer) != std::string::npos; }));
    }

    std::string Earlier;
    std::string Found;
    std::string DamagedEarlier;
    std::string DamagedFound;
};

// The sound copy kept beside a backup that lacks one object record: the person declines the copy
// offered in the damaged block's place, the auto-save ticks once, the editor dies. The sound copy
// is still beside the session's backup, and the next open offers it.
TEST_F(KeptCopyTest, ASoundCopyKeptBesideOutlivesADamagedBackupAndIsOfferedNext)
{
    ASSERT_NO_FATAL_FAILURE(EditTwice());
    ASSERT_NO_FATAL_FAILURE(Lay(Copy::Sound, Copy::Damaged));
    ASSERT_NO_FATAL_FAILURE(Session(true));

    EXPECT_EQ(Offers(EarlierBackupName(Backup)), 1u) << "the session's open did not offer the sound copy";
    EXPECT_EQ(Holds(EarlierBackupName(Backup)), "the sound copy kept before");
    EXPECT_EQ(NextOpenTakes(true), std::optional<std::string>("Frueher"));
}

// A backup that a much smaller copy replaces goes beside it in place of the copy kept there,
// unless that one is sound as the judge said and the backup is not.
TEST(KeptCopy, ALargerBackupTakesThePlaceOfASoundCopyKeptBesideOnlyWhenSound)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("3.bus");
    const std::string earlier = dir.file("3.earlier.bus");
    const std::string sound = "sound kept";
    const std::string soundBackup = "sound backup, larger";
    const std::string damagedBackup = "damaged backup, larger";
    const TCopyJudged judged = [&](std::string_view copy) -> std::optional<bool> {
        if (copy == sound || copy == soundBackup)
            return true;
        if (copy == damagedBackup)
            return false;
        return std::nullopt;
    };

    platform::WriteFileAtomically(earlier, sound);
    platform::WriteFileAtomically(file, damagedBackup);
    KeepLargerBackupAside(file, 1, judged);
    EXPECT_EQ(platform::ReadWholeFile(earlier), sound) << "a damaged backup replaced the sound copy";
    EXPECT_EQ(platform::ReadWholeFile(file), damagedBackup);

    platform::WriteFileAtomically(file, soundBackup);
    KeepLargerBackupAside(file, 1, judged);
    EXPECT_EQ(platform::ReadWholeFile(earlier), soundBackup);
    EXPECT_FALSE(std::filesystem::exists(file));
}

class KeptCopyTable : public KeptCopyTest, public ::testing::WithParamInterface<KeptCopyCase> {};

// What the session's first auto-save leaves beside its own backup: the backup it found when the
// judge calls that sound, else the copy kept there before. A sound copy is never lost, and the next
// open offers the one kept.
TEST_P(KeptCopyTable, TheCopyKeptBesideIsReplacedOnlyByASoundOne)
{
    const KeptCopyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(EditTwice());
    ASSERT_NO_FATAL_FAILURE(Lay(c.Earlier, c.Backup));
    ASSERT_NO_FATAL_FAILURE(Session(c.Earlier == Copy::Sound || c.Backup == Copy::Sound));

    const std::string kept = Holds(EarlierBackupName(Backup));
    switch (c.After) {
    case Kept::TheBackupFound:
        EXPECT_EQ(kept, "the sound backup found");
        break;
    case Kept::TheCopyBefore:
        EXPECT_EQ(kept, c.Earlier == Copy::Sound ? "the sound copy kept before" : "the damaged copy kept before");
        break;
    case Kept::None:
        EXPECT_EQ(kept, "nothing");
        break;
    }
    const bool soundKept =
        c.After == Kept::TheBackupFound || (c.After == Kept::TheCopyBefore && c.Earlier == Copy::Sound);
    const std::optional<std::string> taken = NextOpenTakes(soundKept);
    if (soundKept)
        EXPECT_EQ(taken, std::optional<std::string>(c.After == Kept::TheBackupFound ? "Gesichert" : "Frueher"));
    else
        EXPECT_EQ(taken, std::nullopt) << "a damaged copy was offered";
}

// The copy offered in a damaged block's place says what taking it drops: its date and the stored
// block's, that it is older. It names no link as going: taken, the device keeps the project's
// links. Taken, and the editor killed before anything is stored, the next open offers it again,
// never the damaged block silently.
TEST_F(KeptCopyTest, TheCopyOfferedForADamagedBlockSaysWhatItDropsAndIsOfferedAgainAfterAKill)
{
    ASSERT_NO_FATAL_FAILURE(EditTwice());
    // The host links an object after the edits: the block holds the link, the older copy not.
    ASSERT_NO_FATAL_FAILURE(Open());
    TEtsObjekt* object = nullptr;
    for (const auto& [handle, data] : Main->AktDevInst->GetDataPointerMap())
        if (auto* candidate = dynamic_cast<TEtsObjekt*>(data); candidate != nullptr && object == nullptr)
            object = candidate;
    ASSERT_NE(object, nullptr);
    std::int32_t subGroup = 0;
    {
        host::TProjectDatabase project(ProjectPath);
        host::TSqlStatement group(project.Sql(), "SELECT id FROM sub_group ORDER BY id");
        ASSERT_TRUE(group.Step()) << "the project has no group address";
        subGroup = group.Int(0);
    }
    ASSERT_TRUE(Main->AktDevInst->LinkToSubGroup(subGroup, object->GetHandle(), true));
    const std::string linked = object->GetName(true);
    const std::int32_t number = object->GetObjectNumber();
    Dm->ABeenden->trigger();
    ASSERT_EQ(Link->ReturnsToEts().back(), 1);
    platform::WriteFileAtomically(Backup, Earlier);
    std::filesystem::remove(EarlierBackupName(Backup));
    ASSERT_NO_FATAL_FAILURE(StoreBlock(WithLineSetAside(StoredBlock())));

    Ui.Answer({platform::IDYES});
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(Offers(Backup), 1u);
    const auto offer =
        std::find_if(Ui.boxes().begin() + static_cast<std::ptrdiff_t>(FirstBox), Ui.boxes().end(),
                     [](const auto& box) { return box.text.find(BackupInsteadQuestion) != std::string::npos; });
    const std::string question = offer->text;
    EXPECT_NE(question.find(Spredit::Text9172 + ":"), std::string::npos) << question;
    EXPECT_NE(question.find("Datenblock im Projekt gespeichert: "), std::string::npos) << question;
    EXPECT_NE(question.find("Die Datensicherung ist \xE4lter als der Datenblock im Projekt"), std::string::npos)
        << question;
    EXPECT_EQ(question.find("entfernt diese Verkn\xFCpfungen"), std::string::npos) << question;
    EXPECT_EQ(question.find(linked + ": "), std::string::npos) << question;
    EXPECT_EQ(Main->AktDevInst->GetDevice()->GetName(false), "Frueher");
    const TEtsObjekt* taken = Main->AktDevInst->GetObjectFromObjectNr(number);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->ExistSubGroupId(subGroup)) << "the link went from the device";
    {
        host::TProjectDatabase project(ProjectPath);
        host::TSqlStatement link(project.Sql(), "SELECT count(*) FROM sub_to_object WHERE sub_group_id = ?1");
        link.Bind(1, subGroup);
        ASSERT_TRUE(link.Step());
        EXPECT_EQ(link.Int(0), 1) << "the link went from the project";
    }

    // The editor dies before anything is stored.
    Main.reset();
    Link = nullptr;
    Ui.Answer({platform::IDNO});
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Offers(), 1u) << "the next open used the damaged block without offering the copy";
}

INSTANTIATE_TEST_SUITE_P(
    Copies, KeptCopyTable,
    ::testing::Values(KeptCopyCase{"SoundBesideSoundBackup", Copy::Sound, Copy::Sound, Kept::TheBackupFound},
                      KeptCopyCase{"SoundBesideDamagedBackup", Copy::Sound, Copy::Damaged, Kept::TheCopyBefore},
                      KeptCopyCase{"DamagedBesideSoundBackup", Copy::Damaged, Copy::Sound, Kept::TheBackupFound},
                      KeptCopyCase{"DamagedBesideDamagedBackup", Copy::Damaged, Copy::Damaged, Kept::TheCopyBefore},
                      KeptCopyCase{"NoneBesideSoundBackup", Copy::Missing, Copy::Sound, Kept::TheBackupFound},
                      KeptCopyCase{"NoneBesideDamagedBackup", Copy::Missing, Copy::Damaged, Kept::None}),
    [](const ::testing::TestParamInfo<KeptCopyCase>& info) { return std::string(info.param.Name); });

// --- A backup of the predecessor program ---

// A backup the predecessor program wrote names some objects by their former numbers (the time's
// 52, now 57); its restore renumbers them as the import does. Its question names as going only
// the links that go: the time's link, which the backup holds under the former number, is neither
// named nor taken away.
class PredecessorBackup : public EditedDeviceFixture {
protected:
    static constexpr std::int32_t TimeObject = 57;
    static constexpr std::int32_t FormerTimeObject = 52;

    // The time object linked in the host to the first sub group that takes it, and the link event
    // raised; the sub group's address as the project names it.
    std::string LinkTheTime()
    {
        std::int32_t object = 0;
        std::vector<std::int32_t> groups;
        {
            host::TProjectDatabase project(ProjectPath);
            host::TSqlStatement query(project.Sql(), "SELECT id FROM device_object "
                                                     "WHERE device_id = ?1 AND number = ?2 AND active = 1");
            query.Bind(1, EditedId).Bind(2, TimeObject);
            if (query.Step())
                object = query.Int(0);
            host::TSqlStatement group(project.Sql(), "SELECT id FROM sub_group ORDER BY id");
            while (group.Step())
                groups.push_back(group.Int(0));
        }
        EXPECT_GT(object, 0) << "the device has no time object";
        for (const std::int32_t group : groups) {
            {
                host::TProjectDatabase project(ProjectPath);
                if (host::LinkObjectToSubGroup(project.Sql(), object, group, host::TSendingLink::WhenNoneYet)
                    != host::TLinkResult::Linked)
                    continue;
            }
            bool returnNow = false;
            std::int32_t result = -1;
            Main->OnCdiLinkObjToSubGroup(returnNow, result, EditedId, TimeObject, group);
            EXPECT_EQ(result, 1);
            const std::string links = TimeLinks();
            return links.substr(0, links.find('\n'));
        }
        ADD_FAILURE() << "no sub group takes the time object";
        return {};
    }
    // The addresses the time object is linked to in the host's dump, one a line.
    std::string TimeLinks() const
    {
        host::TProjectDatabase project(ProjectPath);
        std::ostringstream dump;
        host::DumpDevice(project.Sql(), EditedId, dump);
        std::istringstream lines(dump.str());
        const std::string head = "  object " + std::to_string(TimeObject) + " -> ";
        std::string links;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(head, 0) == 0)
                links += line.substr(head.size(), line.find(' ', head.size()) - head.size()) + "\n";
        return links;
    }
    // The block as the predecessor wrote it: its version, and the time under its former number.
    static std::string AsPredecessorWroteIt(const std::string& block)
    {
        std::string old = block;
        const std::string current = "SX Version:0.05 Typ:SORV/Vantu_";
        const std::size_t version = old.find(current);
        EXPECT_NE(version, std::string::npos);
        if (version != std::string::npos)
            old.replace(version, current.size(), "SX Version:0.01 Typ:sorv/Talvo_");
        std::string renumbered;
        std::istringstream lines(old);
        for (std::string line; std::getline(lines, line);) {
            const bool cr = !line.empty() && line.back() == '\r';
            std::string text = cr ? line.substr(0, line.size() - 1) : line;
            TDatenStruktur record;
            if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0) {
                record.Fill(text);
                if (record.Param4 == TimeObject && record.Param16 == 3300) {
                    record.Param4 = FormerTimeObject;
                    text = record.ToString();
                }
            }
            renumbered += text + (cr ? "\r\n" : "\n");
        }
        if (!old.empty() && old.back() != '\n')
            renumbered.pop_back(), renumbered.pop_back();
        return renumbered;
    }
};

TEST_F(PredecessorBackup, TheRestoreNamesOnlyTheLinksThatGo)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string address = LinkTheTime();
    ASSERT_FALSE(address.empty());
    // The end takes the link into the block and the backup.
    Dm->ABeenden->trigger();
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string predecessor = AsPredecessorWroteIt(BackupBytes());
    ASSERT_NE(predecessor.find("sorv/Talvo_"), std::string::npos);
    platform::WriteFileAtomically(Backup, predecessor);
    const std::string before = TimeLinks();
    ASSERT_EQ(before, address + "\n");
    const std::size_t from = Ui.boxes().size();
    Ui.Answer({platform::IDYES});

    Main->RestoreSaveCopy();

    ASSERT_GT(Ui.boxes().size(), from);
    const std::string& question = Ui.boxes()[from].text;
    EXPECT_EQ(question.find(": " + address + "\n"), std::string::npos) << question;
    EXPECT_EQ(TimeLinks(), before) << "the restore took the time's link away";
}

} // namespace
