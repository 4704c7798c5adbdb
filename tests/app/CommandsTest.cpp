/*
 * Tests the main window's further commands against a demo device with one communication object.
 * The commands are driven through actions, keys and direct calls, while the fixture's Ui spy
 * answers modal dialogs and records message boxes, shell opens and shown windows.
 * CommandsTest::SetUp starts the frame, adds a device and hangs the object on it, and each test
 * then inspects the spy or First, the first configuration window recorded. CharTableTest removes
 * the table after each test. The print fixtures give the first window a tree and reset Main in
 * TearDown. Some tests save screenshots under PANELCONF_SCREENSHOT_DIR "/commands".
 */
#include "app/DlgJumpToObj.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "views/DlgRaumtempSchaltuhrDaten.h"
#include "views/DlgSchaltuhrDaten.h"
#include "outside/viewkit/Zeichentabelle.h"
#include "tests/app/FrameFixture.h"
#include "tests/app/SpyReports.h"
#include "views/TreeView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

namespace {

using frametest::RecordingFormVerw;
using testing::IsEmpty;

// The further commands of the main window on the demo device with one communication object.
class CommandsTest : public frametest::FrameFixture {
protected:
    void SetUp() override
    {
        Start();
        device = AddDevice();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // with a null device.
        ASSERT_NE(device, nullptr);
        // The seventh argument, 57, is the number the go-to tests type to find this object; 58
        // finds nothing. The pointer is kept so that tests can compare selections and added nodes
        // against it.
        object = new TEtsObjekt(Main->GetHandle(), 1, 10, "Uhrzeit", 0, 0, 57, 0, 3300, 1, 0, 10, 2, 0, 500);
        ASSERT_TRUE(device->SetPointer2List(object));
    }

    // at(0) throws if no configuration window was recorded, so every test using First relies on
    // Start having made one.
    RecordingFormVerw& First() { return *Windows.Made.at(0); }

    // The go-to dialog answers with the entry typed, or is cancelled.
    void GoTo(const std::optional<QString>& entry)
    {
        // The handler's return value becomes the dialog result: 1 accepts after typing the entry,
        // and 2 cancels. Any dialog other than the go-to dialog is cancelled, and so is the go-to
        // dialog when entry is nullopt.
        Ui.OnModal([entry](QDialog& dialog) {
            auto* jump = dynamic_cast<TDlgJumpToObj*>(&dialog);
            if (jump == nullptr || !entry)
                return 2;
            QTest::keyClicks(jump->EditObjNr, *entry);
            return 1;
        });
        // The trigger runs the modal dialog, which the handler answers synchronously, so every box
        // and selection is in place when GoTo returns.
        Dm->ASearchCommObject->trigger();
    }

    TDeviceInstanzTalvo* device = nullptr;
    TEtsObjekt* object = nullptr;
};

// The parameter is the text typed into the go-to dialog.
class GoToNothing : public CommandsTest, public testing::WithParamInterface<const char*> {};

TEST_P(GoToNothing, SaysTheObjectWasNotFound)
{
    GoTo(QString::fromLatin1(GetParam()));
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Objekt nicht gefunden.");
    EXPECT_EQ(Ui.boxes()[0].caption, "Gehe zu Objekt");
    EXPECT_EQ(Ui.boxes()[0].style, 0u);
    EXPECT_EQ(First().SelectedNode, nullptr);
}

// Empty, non-numeric, negative, and 58, a number no object has: each gives exactly one "not found"
// box with style 0 and leaves nothing selected.
INSTANTIATE_TEST_SUITE_P(Entries, GoToNothing, testing::Values("", "x", "-3", "58"));

TEST_F(CommandsTest, GoToSelectsTheObjectOfTheNumber)
{
    GoTo(QStringLiteral("57"));
    EXPECT_EQ(First().SelectedNode, object);
    EXPECT_THAT(Ui.boxes(), IsEmpty());
}

TEST_F(CommandsTest, GoToCancelledDoesNothing)
{
    GoTo(std::nullopt);
    EXPECT_EQ(First().SelectedNode, nullptr);
    EXPECT_THAT(Ui.boxes(), IsEmpty());
}

TEST_F(CommandsTest, GoToWithoutAnActiveWindowFindsNothingToSelect)
{
    // With no active configuration window even 57, the object's number, ends in the "not found"
    // box.
    FormVerw = nullptr;
    GoTo(QStringLiteral("57"));
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Objekt nicht gefunden.");
}

TEST_F(CommandsTest, TheGoToDialog)
{
    // Built directly, without the modal handler. ObjectNumber gives -1 while the edit is empty and
    // 57 once "57" is typed.
    TDlgJumpToObj dialog(Main.get());
    EXPECT_EQ(dialog.size(), QSize(194, 98));
    EXPECT_EQ(dialog.windowTitle(), "Gehe zu Objekt");
    EXPECT_EQ(dialog.LblObjectNumber->text(), "Objektnummer:");
    EXPECT_EQ(dialog.BtnOk->text(), "&Ok");
    EXPECT_EQ(dialog.BtnCancel->text(), "Abbre&chen");
    EXPECT_EQ(dialog.ObjectNumber(), -1);
    dialog.show();
    QTest::keyClicks(dialog.EditObjNr, "57");
    EXPECT_EQ(dialog.ObjectNumber(), 57);
    EXPECT_TRUE(dialog.BtnOk->isDefault());
    const QString folder = QStringLiteral(PANELCONF_SCREENSHOT_DIR "/commands");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/jump_to_object.png")));
    // reject sets result 2, the same code the GoTo handler returns to cancel.
    dialog.reject();
    EXPECT_EQ(dialog.result(), 2);
}

TEST_F(CommandsTest, LinkingNeedsACommunicationObject)
{
    int shown = 0;
    // The comma operator counts the dialog and still answers 2. shown staying 0 proves that
    // neither the device node nor an empty selection opens the link dialog.
    Ui.OnModal([&shown](QDialog&) { return ++shown, 2; });
    First().Selected = device->GetDevice();
    Dm->ALinkObjToGrpAddrExecute();
    First().Selected = nullptr;
    Dm->ALinkObjToGrpAddrExecute();
    EXPECT_EQ(shown, 0);
}

class LinkLevels : public CommandsTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LinkLevels, OnlyTwoAndThreeLevelsOpenTheDialog)
{
    // With levels 1 and 4 the dialog never opens; with 2 and 3 it opens exactly once, as the
    // instantiation's pairs state.
    Dm->GrpAdrLevels = GetParam().first;
    int shown = 0;
    Ui.OnModal([&shown](QDialog&) { return ++shown, 2; });
    First().Selected = object;
    Main->CreateDlgLinkToGrpAddr();
    EXPECT_EQ(shown, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Levels, LinkLevels,
                         testing::Values(std::pair(1, 0), std::pair(2, 1), std::pair(3, 1), std::pair(4, 0)));

TEST_F(CommandsTest, TheRebuildOperationsAnswerFalse)
{
    EXPECT_FALSE(Main->ReadDeviceCommunicationImage("image.bin", 3));
    EXPECT_FALSE(Main->ReadDeviceImage(true, ""));
    EXPECT_FALSE(Main->ReconstructDeviceImage(true, "", 0));
    EXPECT_FALSE(Main->RecoDataPrintToFile());
    Dm->AReconstructDevice->setEnabled(true);
    Dm->AReconstructDevice->trigger();
    for (const int mode : {1, 2, 3}) {
        bool returnNow = false;
        // result starts at -1 so that a call leaving it untouched fails the check for 0; returnNow
        // starts false for the same reason.
        std::int32_t result = -1;
        Main->OnCdiDoReconstruct(returnNow, result, 1, 3, mode, "image.bin");
        EXPECT_TRUE(returnNow) << mode;
        EXPECT_EQ(result, 0) << mode;
    }
}

TEST_F(CommandsTest, F1OnTheMainWindowRunsTheHelp)
{
    Dm->HelpFileName = "/hilfe/Vantu.chm";
    QTest::keyClick(Main.get(), Qt::Key_F1);
    ASSERT_EQ(Ui.shellOpens().size(), 1u);
    EXPECT_EQ(Ui.shellOpens()[0].first, "/hilfe/Vantu.chm");
    // Passed by reference to FormKeyDown. The checks require the value to come back unchanged and
    // no second shell open to be recorded.
    std::uint16_t other = 113;
    Main->FormKeyDown(other, Qt::NoModifier);
    EXPECT_EQ(other, 113);
    EXPECT_EQ(Ui.shellOpens().size(), 1u);
}

TEST_F(CommandsTest, F1InAConfigurationWindowIsTheWindowsOwn)
{
    // F1 on the configuration window is handled by that window and opens nothing through the
    // shell.
    QTest::keyClick(&First(), Qt::Key_F1);
    EXPECT_THAT(Ui.shellOpens(), IsEmpty());
}

TEST_F(CommandsTest, TheShortcutOfAnotherKeyIsNotHandled)
{
    // Starts true so that the test can see FormShortCut clear it for Ctrl+Q.
    bool handled = true;
    Main->FormShortCut(QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier), handled);
    EXPECT_FALSE(handled);
}

TEST_F(CommandsTest, LoadingTheGroupAddressesNeedsADevice)
{
    EXPECT_TRUE(Main->LoadGrpAdr());
    Main->AktDevInst = nullptr;
    EXPECT_FALSE(Main->LoadGrpAdr());
}

// The save takes the open cells' values and leaves their editors open (tests/focus).
TEST_F(CommandsTest, AutoSaveLeavesEveryCellEditorOpen)
{
    // The second window is counted only after Pump has processed the events that register it,
    // which gives the size of 2.
    Main->CreateFormVerw();
    Pump();
    ASSERT_EQ(Main->GetFormVerwList().size(), 2u);
    Dm->AAutoSave->trigger();
    // Calls counts invocations by name; 0 on both windows means the auto-save deleted no cell
    // editor.
    EXPECT_EQ(First().Calls["DeleteZellenKomponente"], 0);
    EXPECT_EQ(Windows.Made.at(1)->Calls["DeleteZellenKomponente"], 0);
}

TEST_F(CommandsTest, TheInfoGridShowsTheSystemObjectsCellsAsText)
{
    // The one box has an empty caption; its text ends in '\n' and contains ",\n". After the device
    // is removed, a second click adds no box, so the count stays 1.
    Main->t1Click();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].caption, "");
    const std::string& text = Ui.boxes()[0].text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find(",\n"), std::string::npos);
    Main->AktDevInst = nullptr;
    Main->t1Click();
    EXPECT_EQ(Ui.boxes().size(), 1u);
}

} // namespace

namespace {

TEST_F(CommandsTest, ANodeIsMadeInTheActiveWindowOnly)
{
    Main->CreateFormVerw();
    Pump();
    // Making the first window the active one directs MakeNode there only; the second window gets
    // no node, and the false MakeVisible flag is passed through unchanged.
    FormVerw = &First();
    EXPECT_TRUE(Main->MakeNode(object, device->GetDevice(), false));
    ASSERT_EQ(First().AddedNodes.size(), 1u);
    EXPECT_EQ(First().AddedNodes[0].Parent, device->GetDevice());
    EXPECT_EQ(First().AddedNodes[0].Object, object);
    EXPECT_FALSE(First().AddedNodes[0].MakeVisible);
    EXPECT_THAT(Windows.Made.at(1)->AddedNodes, IsEmpty());
    FormVerw = nullptr;
    // Without an active window MakeNode still returns true but adds no node, so the first window
    // keeps its single entry.
    EXPECT_TRUE(Main->MakeNode(object, device->GetDevice(), true));
    EXPECT_EQ(First().AddedNodes.size(), 1u);
}

} // namespace

namespace {

TEST_F(CommandsTest, TheTimeSwitchEditorWritesTheRecordsOnOkOnly)
{
    // False while the device has no time switch, and true once CreateSchaltuhr has made switch 1.
    EXPECT_FALSE(Main->NeedDlgSchaltuhr());
    ASSERT_TRUE(device->CreateSchaltuhr(Main->GetHandle(), device->GetDevice(), false, 1));
    TSchaltuhr* uhr = device->GetPointerSchaltuhr(device->GetPointerFromSystem(), 1);
    ASSERT_NE(uhr, nullptr);
    EXPECT_TRUE(Main->NeedDlgSchaltuhr());
    // The record's text is captured before either edit. The handler sets hour 7 in entry 1 in
    // place, but only answer 1 (OK) makes the stored record differ; answer 2 leaves it equal to
    // before.
    const std::string before = device->GetDatenSatz(uhr)->ToString();
    int answer = 2;
    int shown = 0;
    // The editor changes the switching times in place, then the user answers.
    Ui.OnModal([&](QDialog& dialog) {
        ++shown;
        if (dynamic_cast<TDlgSchaltuhrDaten*>(&dialog) == nullptr)
            return 2;
        (*uhr->GetPointerMapSchaltDaten())[1].Stunde = 7;
        return answer;
    });
    Main->ShowDlgSchaltuhr();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(device->GetDatenSatz(uhr)->ToString(), before);
    answer = 1;
    Main->ShowDlgSchaltuhr();
    EXPECT_EQ(shown, 2);
    EXPECT_NE(device->GetDatenSatz(uhr)->ToString(), before);
}

} // namespace

namespace {

TEST_F(CommandsTest, TheRoomTemperatureEditorWritesTheRecordOnOkOnly)
{
    EXPECT_FALSE(Main->NeedDlgRaumtempSchaltuhr());
    ASSERT_TRUE(device->CreateReglerFunktion(device->GetPointerFromSystem(), false));
    TRaumtemperaturSchaltuhr* uhr = device->GetPointerRaumtempSchaltuhr();
    ASSERT_NE(uhr, nullptr);
    const std::string before = device->GetDatenSatz(uhr)->ToString();
    int answer = 2;
    int shown = 0;
    Ui.OnModal([&](QDialog& dialog) {
        ++shown;
        if (dynamic_cast<TDlgRaumtempSchaltuhrDaten*>(&dialog) == nullptr)
            return 2;
        auto& times = *uhr->GetPointerMapSchaltDaten();
        if (times.empty())
            return 2;
        // The hour is toggled between 7 and 8, so whatever its first value the OK pass is a real
        // change. An empty map cancels, and the final EXPECT_NE would then fail.
        times.begin()->second.Stunde = static_cast<std::int16_t>(times.begin()->second.Stunde == 7 ? 8 : 7);
        return answer;
    });
    Main->ShowDlgRaumtempSchaltuhr();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(device->GetDatenSatz(uhr)->ToString(), before);
    answer = 1;
    Main->ShowDlgRaumtempSchaltuhr();
    EXPECT_EQ(shown, 2);
    EXPECT_NE(device->GetDatenSatz(uhr)->ToString(), before);
}

} // namespace

namespace {

// The character table of the device's character set and the print commands in the running
// main window.
class CharTableTest : public CommandsTest {
protected:
    void TearDown() override
    {
        // Deleting by this main window's handle removes its table; Pump runs the deletion before
        // the next test looks at top-level widgets.
        DeleteZeichentabelle(Main->GetHandle());
        Pump();
    }

    // Scans every top-level widget, so tables are found whether or not the main window has
    // recorded them yet.
    static std::vector<TZeichentabelle*> Tables()
    {
        std::vector<TZeichentabelle*> tables;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* table = qobject_cast<TZeichentabelle*>(window))
                tables.push_back(table);
        return tables;
    }
};

TEST_F(CharTableTest, TheCommandOpensTheTableWhichAnnouncesItself)
{
    Dm->AZeichensatz->trigger();
    ASSERT_EQ(Tables().size(), 1u);
    TZeichentabelle* table = Tables()[0];
    // A readable character set gives 256 entries. ZeichentabelleFenster stays null until Pump,
    // because the table announces itself through a posted event.
    EXPECT_EQ(table->Characters().size(), 256u);
    EXPECT_EQ(table->MainWindow(), Main->GetHandle());
    EXPECT_TRUE(Main->ZeichentabelleFenster.isNull()); // posted
    Pump();
    EXPECT_EQ(Main->ZeichentabelleFenster.data(), table);
    const QString folder = QStringLiteral(PANELCONF_SCREENSHOT_DIR "/commands");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(table->grab().save(folder + QStringLiteral("/char_table.png")));
}

TEST_F(CharTableTest, ASecondCommandOnlyRaisesTheOpenTable)
{
    Main->OpenCharTab();
    Pump();
    TZeichentabelle* table = Tables().at(0);
    // Lowered first, so that the second command has something to raise; the checks require the
    // same single table afterwards, not a new one.
    table->lower();
    Main->OpenCharTab();
    Pump();
    EXPECT_EQ(Tables(), std::vector<TZeichentabelle*>{table});
    EXPECT_EQ(Main->ZeichentabelleFenster.data(), table);
}

TEST_F(CharTableTest, ClosingTheTableTellsTheMainWindow)
{
    Main->OpenCharTab();
    Pump();
    ASSERT_FALSE(Main->ZeichentabelleFenster.isNull());
    // A handle one higher belongs to no table of this window, so the table must survive.
    DeleteZeichentabelle(Main->GetHandle() + 1); // another main window's: not this one
    Pump();
    EXPECT_EQ(Tables().size(), 1u);
    DeleteZeichentabelle(Main->GetHandle());
    Pump();
    EXPECT_THAT(Tables(), IsEmpty());
    EXPECT_TRUE(Main->ZeichentabelleFenster.isNull());
    Main->OpenCharTab(); // a new one after the close
    Pump();
    EXPECT_EQ(Tables().size(), 1u);
}

TEST_F(CharTableTest, NoDeviceOrNoCharacterSetOpensNone)
{
    device->CharSetStream.Clear();
    Main->OpenCharTab();
    Main->AktDevInst = nullptr;
    Main->OpenCharTab();
    // The Pump lets any posted creation happen before the check, so an empty list means neither
    // call made a table.
    Pump();
    EXPECT_THAT(Tables(), IsEmpty());
}

TEST_F(CharTableTest, AnUnreadableCharacterSetGivesAnEmptyTable)
{
    // Unlike an empty stream, an unparsable one still opens a table, with no characters; it is
    // present without a Pump.
    device->CharSetStream = platform::TMemoryStream(std::string("not a character set"));
    Main->OpenCharTab();
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_THAT(Tables()[0]->Characters(), IsEmpty());
}

class PrintCommandsTest : public CommandsTest {
protected:
    void SetUp() override
    {
        // Assigned before the base SetUp starts the frame, so that reports made through the window
        // reach the spies.
        Reports = &Spies;
        CommandsTest::SetUp();
        TTreeNode* node = Tree.Add(device->GetDeviceName());
        node->SetData(device->GetDevice());
        First().Tree = &Tree;
    }
    // The main window goes before the tree and the reports' log of the test.
    void TearDown() override { Main.reset(); }

    frametest::SpyReports Spies;
    TTreeView Tree;
};

TEST_F(PrintCommandsTest, CtrlPInAConfigurationWindowPrints)
{
    QTest::keyClick(&First(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(Spies.Log.Reports.size(), 1u);
    EXPECT_FALSE(Spies.Log.Reports[0].Info.Preview);
    EXPECT_EQ(Spies.Log.Calls.back(), "Start 0");
}

TEST_F(PrintCommandsTest, TheMenuCommandsReachTheReport)
{
    Dm->APrintPreview->trigger();
    Dm->APrint->trigger();
    // The queued answer is the path without an extension; the report's output file ends in ".pdf",
    // so the command adds it.
    Ui.AnswerFile(Folder + "bericht");
    Dm->APrintFile->trigger();
    ASSERT_EQ(Spies.Log.Reports.size(), 3u);
    EXPECT_TRUE(Spies.Log.Reports[0].Info.Preview);
    EXPECT_FALSE(Spies.Log.Reports[1].Info.Preview);
    EXPECT_EQ(Spies.Log.Reports[2].Info.OutputFile, Folder + "bericht.pdf");
}

// The preview of the library's own report, offscreen: shown, grabbed and closed.
class PrintPreviewTest : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        TTreeNode* node = Tree.Add(device->GetDeviceName());
        node->SetData(device->GetDevice());
        node->SetImageIndex(0);
        // A device root with one child holding the object; the preview's report ends with two
        // content items.
        TTreeNode* child = Tree.AddChild(node, "Uhrzeit");
        child->SetData(object);
        First().Tree = &Tree;
    }
    void TearDown() override { Main.reset(); }

    TTreeView Tree;
};

TEST_F(PrintPreviewTest, ThePreviewShowsTheReport)
{
    // The preview is recorded as the single shown window. It is resized to 700 by 800 and shown
    // before the grab, and Pump lets it lay out.
    Main->SeitenVorschau();
    ASSERT_EQ(Ui.shownWindows().size(), 1u);
    auto* preview = qobject_cast<QPrintPreviewDialog*>(Ui.shownWindows()[0].data());
    ASSERT_NE(preview, nullptr);
    preview->resize(700, 800);
    preview->show();
    Pump();
    const QString folder = QStringLiteral(PANELCONF_SCREENSHOT_DIR "/commands");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(preview->grab().save(folder + QStringLiteral("/print_preview.png")));
    preview->close();
    EXPECT_EQ(Main->GetReport()->Content().Items.size(), 2u);
}

} // namespace
