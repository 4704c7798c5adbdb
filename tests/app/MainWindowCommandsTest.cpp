/*
 * Tests the main window's commands, menus and keys through the frame fixture. Each test calls
 * Start to build the main window and data module Dm, sometimes adds a device or writes settings,
 * then triggers actions and checks what was recorded: the per-method counters in First().Calls,
 * the dialogs, boxes and shell opens kept by the scripted Ui, or keys read back from the settings
 * file. MakeActive and Focus give keyboard tests an active main window with known focus before
 * QTest sends keys. Options is assigned before Start and FormVerw is cleared after it.
 */
#include "dialogs/options/OptionsDialogFactory.h"
#include "app/ProgressLibRecords.h"
#include "tests/app/FrameFixture.h"

#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace {

using frametest::RecordingFormVerw;
using testsupport::ScriptedUi;

class MainWindowCommandsTest : public frametest::FrameFixture {
protected:
    // The first window the fixture made; at throws std::out_of_range if Start made none.
    RecordingFormVerw& First() { return *Windows.Made.at(0); }

    // Shows the main window and makes it the active window itself, after the events its showing
    // posted: whatever the platform does with focus, nothing changes it afterwards.
    bool MakeActive()
    {
        Main->show();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(Main.get());
        // Reports whether the platform accepted the activation, so keyboard tests can stop instead
        // of sending keys to an inactive window.
        return QApplication::activeWindow() == Main.get();
    }

    // Shows the main window active with the focus in the widget; false when it does not come.
    bool Focus(QWidget& widget)
    {
        if (!MakeActive())
            return false;
        widget.setFocusPolicy(Qt::StrongFocus);
        widget.setFocus();
        // Focus may arrive only after further events, so qWaitFor keeps processing events and
        // polls hasFocus for up to five seconds instead of checking once.
        return QTest::qWaitFor([&widget] { return widget.hasFocus(); }, 5000);
    }
};

TEST_F(MainWindowCommandsTest, TheCommandListHoldsTheFortyFiveCommandsInOrder)
{
    Start();
    const auto& actions = Dm->ActionList1.Actions();
    // 45 actions, from APrint at the front to ARecoDataPrintToFile at the back.
    ASSERT_EQ(actions.size(), 45u);
    EXPECT_EQ(actions.front()->objectName(), "APrint");
    EXPECT_EQ(actions.back()->objectName(), "ARecoDataPrintToFile");
    EXPECT_EQ(TActionList::Category(Dm->ASchaltuhrEditor), "SchaltuhrEditoren");
    EXPECT_EQ(Dm->APrint->text(), "&Drucken...");
    EXPECT_EQ(Dm->APrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(Dm->AExpand->shortcut(), QKeySequence(Qt::Key_Plus));
    EXPECT_EQ(Dm->APreview->text(), "&Vorschau");
    // The expected text equals the object name here, not a readable caption.
    EXPECT_EQ(Dm->ADownloadRs232Start->text(), "ADownloadRs232Start");
    EXPECT_FALSE(Dm->AVerwerfen->isVisible());
    EXPECT_FALSE(Dm->ADeviceHelp->isEnabled());
    EXPECT_FALSE(Dm->APrintFile->isVisible());
}

TEST_F(MainWindowCommandsTest, TheFileMenuHoldsItsCommandsInOrder)
{
    Start();
    QStringList names;
    for (QAction* action : Main->GetMenu("MDatei")->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(names, QStringList({"AExport", "AImport", "-", "APrint", "APrintFile", "APrintPreview", "-",
                                  "ARestoreSaveCopy", "AAutoSave", "-", "AVerwerfen", "ABeenden"}));
    EXPECT_EQ(Main->GetMenu("MDatei")->title(), "&Gerät");
}

TEST_F(MainWindowCommandsTest, FullAccessTwiceRebuildsTwiceAndComesBack)
{
    Start();
    AddDevice();
    Dm->AVollzugriff->trigger();
    EXPECT_TRUE(Dm->HighAccess());
    Dm->AVollzugriff->trigger();
    EXPECT_FALSE(Dm->HighAccess());
    EXPECT_FALSE(Dm->AVollzugriff->isChecked());
    // Each trigger flips the access and rebuilds the system node between one TreeBeginUpdate and
    // one TreeEndUpdate, so two triggers give two of each count.
    EXPECT_EQ(First().Calls["UpdateSystemNode"], 2);
    EXPECT_EQ(First().Calls["TreeBeginUpdate"], 2);
    EXPECT_EQ(First().Calls["TreeEndUpdate"], 2);
}

TEST_F(MainWindowCommandsTest, SettingTheCurrentAccessDoesNothing)
{
    Start();
    AddDevice();
    // Access is already low after Start, so setting false again must not rebuild: UpdateSystemNode
    // stays at 0.
    Dm->SetHighAccess(false);
    EXPECT_EQ(First().Calls["UpdateSystemNode"], 0);
}

TEST_F(MainWindowCommandsTest, ALanguageListedTwiceIsOfferedOnceWithTheLowerIndexsName)
{
    Start();
    Setting("Sprache", "Count", "3");
    Setting("Sprache", "Sprache0", "Deutsch");
    Setting("Sprache", "SprachExt0", "DEU");
    Setting("Sprache", "Sprache1", "Englisch");
    Setting("Sprache", "SprachExt1", "ENU");
    Setting("Sprache", "Sprache2", "Deutsch (alt)");
    Setting("Sprache", "SprachExt2", "DEU");
    // Index 2 repeats the extension DEU, and the map keeps the name from index 0, so three entries
    // give two map entries.
    const RecDlgDprache record = MakeRecDlgDprache(SettingsFile());
    EXPECT_EQ(record.Languages, (std::map<std::string, std::string>{{"DEU", "Deutsch"}, {"ENU", "Englisch"}}));
    EXPECT_EQ(record.Caption, "Spracheinstellung \xE4ndern");
}

TEST_F(MainWindowCommandsTest, TheLanguageReadWritesMissingKeysBack)
{
    Start();
    Setting("Sprache", "Count", "1");
    // Count is 1 but Sprache0 and SprachExt0 are absent; reading them writes both back as empty
    // strings.
    MakeRecDlgDprache(SettingsFile());
    EXPECT_EQ(ReadSetting("Sprache", "Sprache0"), "");
    EXPECT_EQ(ReadSetting("Sprache", "SprachExt0"), "");
}

TEST_F(MainWindowCommandsTest, ChoosingAnotherLanguageIsStoredAndMarksTheChange)
{
    Start();
    Setting("Sprache", "Count", "2");
    Setting("Sprache", "Sprache0", "Deutsch");
    Setting("Sprache", "SprachExt0", "DEU");
    Setting("Sprache", "Sprache1", "Englisch");
    Setting("Sprache", "SprachExt1", "ENU");
    // The scripted modal handler selects row 1 (Englisch) and confirms with IDOK, so ENU is stored
    // as Current.
    Ui.OnModal([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        list->setCurrentRow(1);
        return platform::IDOK;
    });
    Dm->UpdateSprache(); // as opening the menu does: the languages were listed after the start
    ASSERT_TRUE(Dm->ASprache->isEnabled());
    Dm->ASprache->trigger();
    EXPECT_TRUE(Dm->fLanguageChanged);
    EXPECT_EQ(ReadSetting("Sprache", "Current"), "ENU");
}

TEST_F(MainWindowCommandsTest, CancellingTheLanguageChangesNothing)
{
    Start();
    Setting("Sprache", "Count", "1");
    Setting("Sprache", "Sprache0", "Deutsch");
    Setting("Sprache", "SprachExt0", "DEU");
    Dm->UpdateSprache();
    Dm->ASprache->trigger(); // the scripted service cancels
    EXPECT_FALSE(Dm->fLanguageChanged);
}

TEST_F(MainWindowCommandsTest, TheAboutBoxIsShownModally)
{
    Start();
    QString title;
    Ui.OnModal([&](QDialog& dialog) {
        title = dialog.windowTitle();
        return platform::IDOK;
    });
    Dm->AAbout->trigger();
    EXPECT_EQ(title, "Info");
}

TEST_F(MainWindowCommandsTest, HelpOpensTheHelpFileThroughTheShell)
{
    Start();
    // The execute handler is called directly rather than through the action's trigger.
    Dm->A_DeviceHelpExecute();
    ASSERT_EQ(Ui.shellOpens().size(), 1u);
    EXPECT_EQ(Ui.shellOpens()[0].first, Dm->HelpFileName);
}

TEST_F(MainWindowCommandsTest, OptionsWithoutADeviceDoNothing)
{
    Start();
    Dm->AOption->trigger();
    // Without a device the options command opens no modal dialog.
    EXPECT_TRUE(Ui.calls(ScriptedUi::CallKind::Modal).empty());
}

// An options dialog that only tells what it was made for.
class RecordingOptions final : public TOptionsDialogFactory {
public:
    // Records the device and link it was given; the fields are mutable because Create is const.
    // The returned empty dialog is what the scripted Ui runs modally.
    std::unique_ptr<QDialog> Create(QWidget*, TDeviceInstanzTalvo* device, TEts2Cdi* link) const override
    {
        Device = device;
        Link = link;
        return std::make_unique<QDialog>();
    }
    mutable TDeviceInstanzTalvo* Device = nullptr;
    mutable TEts2Cdi* Link = nullptr;
};

TEST_F(MainWindowCommandsTest, OptionsAreShownModallyForTheCurrentDevice)
{
    RecordingOptions options;
    // The factory is a local, so it outlives only this test body.
    Options = &options;
    Start();
    TDeviceInstanzTalvo* device = AddDevice();
    Dm->AOption->trigger();
    EXPECT_EQ(options.Device, device);
    EXPECT_EQ(options.Link, Main->GetEts2Cdi());
    EXPECT_EQ(Ui.calls(ScriptedUi::CallKind::Modal).size(), 1u);
}

TEST_F(MainWindowCommandsTest, PreviewStackingFollowsTheCheckMark)
{
    Start();
    Dm->APreviewAlwaysOnTop->trigger();
    // The first trigger checks the action and gives -1; the second unchecks it and gives -2.
    EXPECT_EQ(Dm->PreviewZOrder, -1);
    Dm->APreviewAlwaysOnTop->trigger();
    EXPECT_EQ(Dm->PreviewZOrder, -2);
}

TEST_F(MainWindowCommandsTest, TheSmallPreviewSetsTheDisplayOnlyMark)
{
    Start();
    Dm->APreviewSmall->trigger();
    EXPECT_TRUE(Dm->APreviewShowDisplayOnly->isChecked());
}

TEST_F(MainWindowCommandsTest, TheTimeSwitchEditorsAreEnabledOnlyWhenTheDeviceNeedsThem)
{
    Start();
    // No device was added, so both editors stay disabled after the editors command runs.
    Dm->ASchaltuhrEditoren->trigger();
    EXPECT_FALSE(Dm->ARaumtempSchaltuhrEditor->isEnabled());
    EXPECT_FALSE(Dm->ASchaltuhrEditor->isEnabled());
}

TEST_F(MainWindowCommandsTest, CtrlPInAChildWindowPrints)
{
    // In the active main window Qt's shortcuts take the key; the inactive case is the next test.
    Start();
    // With the main window active, Qt's own shortcut handling delivers Ctrl+P to APrint.
    ASSERT_TRUE(MakeActive()) << "the main window did not become the active window";
    QSignalSpy printed(Dm->APrint, &QAction::triggered);
    QTest::keyClick(&First(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed.count(), 1);
}

TEST_F(MainWindowCommandsTest, CtrlPInAnInactiveChildWindowPrintsThroughTheShortcutHandler)
{
    Start();
    QSignalSpy printed(Dm->APrint, &QAction::triggered);
    // The main window is never made active, so the one trigger must come from the frame's shortcut
    // handler.
    QTest::keyClick(&First(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed.count(), 1);
}

TEST_F(MainWindowCommandsTest, PlusInALineEditIsTypedAndDoesNotExpand)
{
    Start();
    // The edit and layout are parented to the first window, which owns and deletes them.
    auto* edit = new QLineEdit(&First());
    auto* layout = new QVBoxLayout(&First());
    layout->addWidget(edit);
    ASSERT_TRUE(Focus(*edit));
    // A Plus typed into the focused line edit is taken as text; it must not reach AExpand, so
    // TreeExpand stays at 0.
    QTest::keyClick(edit, Qt::Key_Plus, Qt::NoModifier, 0);
    EXPECT_EQ(edit->text(), "+");
    EXPECT_EQ(First().Calls["TreeExpand"], 0);

    ASSERT_TRUE(Focus(First()));
    // With focus on the window itself, the same key reaches AExpand and expands the tree once.
    QTest::keyClick(&First(), Qt::Key_Plus);
    EXPECT_EQ(First().Calls["TreeExpand"], 1);
}

TEST_F(MainWindowCommandsTest, TheShortcutTestRunsTheEnabledCommandOfTheKey)
{
    Start();
    QSignalSpy printed(Dm->APrint, &QAction::triggered);
    bool handled = false;
    // OnShortCut matches the key against the actions' shortcuts and runs the matching enabled one,
    // setting handled.
    Dm->OnShortCut(QKeyEvent(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(printed.count(), 1);
    // handled is still true from the first call, so this call must itself set it back to false.
    Dm->OnShortCut(QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier), handled);
    EXPECT_FALSE(handled); // the help command is disabled
}

TEST_F(MainWindowCommandsTest, TreeCommandsAndQuickHelpNeedAnActiveWindow)
{
    Start();
    // With no active form window the tree and quick help commands return without touching the
    // first window.
    FormVerw = nullptr;
    Dm->AExpand->trigger();
    Dm->AQuickHelp->trigger();
    EXPECT_EQ(First().Calls["TreeExpand"], 0);
    EXPECT_EQ(First().Calls["CreateMeldeFenster"], 0);
}

TEST_F(MainWindowCommandsTest, QuickHelpIsMadeOnce)
{
    Start();
    Dm->AQuickHelp->trigger();
    Dm->AQuickHelp->trigger();
    // The second trigger reuses the help window the first one made.
    EXPECT_EQ(First().Calls["CreateMeldeFenster"], 1);
}

TEST_F(MainWindowCommandsTest, ANewWindowJoinsTheListAndTakesTheDevice)
{
    Start();
    TDeviceInstanzTalvo* device = AddDevice();
    Dm->AProjektierungsfenster->trigger();
    // Pump runs the queued events so the new window is created and registered before the checks.
    Pump();
    ASSERT_EQ(Windows.Made.size(), 2u);
    EXPECT_EQ(Windows.Made[1]->Number, 1);
    EXPECT_EQ(Windows.Made[1]->Device, device);
    EXPECT_EQ(Main->GetFormVerwList().size(), 2u);
    // Aligning from window 1 calls Abgleich on the other windows, here only First, and not on the
    // sender.
    Main->AbgleichFormVerw(Windows.Made[1]);
    EXPECT_EQ(First().Calls["Abgleich"], 1);
    EXPECT_EQ(Windows.Made[1]->Calls["Abgleich"], 0);
}

TEST_F(MainWindowCommandsTest, AligningWithTheOnlyWindowChangesNothing)
{
    Start();
    // With a single window there is no other to align.
    Main->AbgleichFormVerw(&First());
    EXPECT_EQ(First().Calls["Abgleich"], 0);
}

TEST_F(MainWindowCommandsTest, AClosedFurtherWindowLeavesTheListTheFirstStays)
{
    Start();
    Dm->AProjektierungsfenster->trigger();
    Pump();
    ASSERT_EQ(Main->GetFormVerwList().size(), 2u);
    // Every sub window is closed, the first included; only the further window leaves the list.
    for (QMdiSubWindow* sub : Main->GetMdiArea()->subWindowList())
        sub->close();
    Pump();
    ASSERT_EQ(Main->GetFormVerwList().size(), 1u);
    EXPECT_EQ(Main->GetFormVerwList()[0], &First());
}

TEST_F(MainWindowCommandsTest, AnExceptionInACommandIsShownAndEndsTheProgram)
{
    Start();
    // TreeExpand now throws std::runtime_error("tree broken"); the frame catches it, shows one box
    // with the message, error type, sending class and time, and sets Ended.
    First().ThrowOnTreeExpand = true;
    Dm->AExpand->trigger();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_THAT(Ui.boxes()[0].text,
                testing::MatchesRegex("tree broken\n\nErrorType: std::runtime_error\nSender: QAction\nDate/Time: "
                                      "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8},0[0-9]{2}"));
    EXPECT_TRUE(Ended);
}

} // namespace
