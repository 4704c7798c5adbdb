#include "app/FrameMessages.h"
#include "outside/datacore/MainWindowMessages.h"
#include "app/RecoveryRules.h"
#include "tests/app/FrameFixture.h"
#include "tests/support/WaitFor.h"
#include "platform/FileIo.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <functional>

namespace {

using frametest::RecordingFormVerw;
using testsupport::ScriptedUi;

constexpr std::int32_t EditedId = 1;

class EndOfEditFixture : public frametest::FrameFixture {
protected:
    // The main window shown with the demo project's first device being edited; it was opened
    // (its id is in the list of unfinished devices) and the host takes the return.
    void Edit()
    {
        Start();
        TDeviceInstanzTalvo* device = AddDevice(EditedId);
        Backup = device->AutoSaveFile;
        Key = NotClosedKey(device->BackupNames().Folder.Name, EditedId);
        Setting("Options", "NotClosed", "7," + Key);
        Main->ShowMainWindow();
        Link->AnswerReturnToEts(true);
    }
    RecordingFormVerw& First() { return *Windows.Made.at(0); }
    bool BackupExists() const { return std::filesystem::exists(Backup); }
    std::string Backup;
    // The device's entry in the list of unfinished devices.
    std::string Key;
};

struct Road {
    const char* name;
    bool close;
    bool discard;
    bool rememberWindowState;
    bool showProgress;
    bool returnToHost;
    // What it does:
    bool writesBlob;
    std::vector<int> returns;
    bool ends;
    bool opensProgress;
    bool keepsTheDeviceUnfinished;
};

class EndOfEditRoadTest : public EndOfEditFixture, public ::testing::WithParamInterface<Road> {};

TEST_P(EndOfEditRoadTest, DoesWhatItsRoadSays)
{
    const Road& road = GetParam();
    Edit();
    Main->ApplCloseOrHide(road.close, road.discard, road.rememberWindowState, road.showProgress, road.returnToHost);
    // What the end leaves to the idle program (the settings file) is done.
    Pump();

    EXPECT_EQ(Link->BlobWrites(), road.writesBlob ? 1 : 0);
    EXPECT_EQ(BackupExists(), road.writesBlob);
    EXPECT_EQ(Link->ReturnsToEts(), road.returns);
    EXPECT_EQ(Ended, road.ends);
    EXPECT_FALSE(Main->isVisible());
    EXPECT_EQ(Ui.calls(ScriptedUi::CallKind::ProgressStart).size(), road.opensProgress ? 1u : 0u);
    EXPECT_FALSE(Ui.progressOpen());
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), road.keepsTheDeviceUnfinished ? "7," + Key : "7");
    EXPECT_EQ(Main->AktDevInst, nullptr);
    EXPECT_EQ(Main->MapDevInst.size(), road.close ? 1u : 0u); // the close road leaves the model to the end
    EXPECT_TRUE(Ui.boxes().empty());
    if (!road.close) {
        EXPECT_TRUE(Main->TimerTimeoutClose.Enabled());
        EXPECT_EQ(Main->TimerTimeoutClose.Interval(), 1800000);
        EXPECT_FALSE(Dm->GetTimerAutoSave().Enabled());
        EXPECT_EQ(Ui.ScreenCursor(), platform::crDefault);
        EXPECT_EQ(First().Calls["DeleteTreeViewNodes"], 1);
        EXPECT_EQ(First().Device, nullptr);
    }
    // Each step is reported, the dialog open or not.
    const auto steps = Ui.calls(ScriptedUi::CallKind::ProgressStep);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().value, road.close ? 7 : 9);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, EndOfEditRoadTest,
    ::testing::Values(Road{"BackToTheHost", false, false, true, true, true, true, {1}, false, true, false},
                      Road{"Discard", true, true, true, true, true, false, {0}, true, false, true},
                      Road{"NewDevice", false, false, false, false, false, true, {}, false, false, false}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

class EndOfEditTest : public EndOfEditFixture {};

TEST_F(EndOfEditTest, WithoutChangesTheDeviceIdParameterIsUntouched)
{
    Edit();
    Dm->ABeenden->trigger();
    EXPECT_EQ(Link->Writes(TCoCall::SetParameter), 0);
}

TEST_F(EndOfEditTest, AChangeMarksTheDeviceInTheHostAndPutsTheIdBack)
{
    Edit();
    platform::SendMessage(Main->GetHandle(), WM_USER_SETMODIFIED, 0, 0);
    Dm->ABeenden->trigger();
    EXPECT_EQ(Link->Writes(TCoCall::SetParameter), 2);
    int value = 0;
    EXPECT_TRUE(Main->GetParamDeviceIdFromEts(EditedId, &value));
    EXPECT_EQ(value, EditedId);
}

TEST_F(EndOfEditTest, ADiscardedChangeDoesNotMarkTheDevice)
{
    Edit();
    platform::SendMessage(Main->GetHandle(), WM_USER_SETMODIFIED, 0, 0);
    Dm->AVerwerfen->trigger();
    EXPECT_TRUE(Ended);
    EXPECT_EQ(Link->Writes(TCoCall::SetParameter), 0) << "the discarded edit marked the device changed";
}

TEST_F(EndOfEditTest, AClosedPreviewIsStoredAsClosed)
{
    Edit();
    Dm->ABeenden->trigger();
    Pump();
    EXPECT_EQ(ReadSetting("Window", "ShowPreview"), "0");
}

TEST_F(EndOfEditTest, AnOpenPreviewIsStoredAndClosed)
{
    Edit();
    Main->OpenPreview(false);
    ASSERT_NE(Main->PreviewManager, nullptr);
    Dm->ABeenden->trigger();
    Pump();
    EXPECT_EQ(ReadSetting("Window", "ShowPreview"), "1");
    EXPECT_EQ(Main->PreviewManager, nullptr);
    EXPECT_GE(Previews.Calls["SetRegData"], 1);
    EXPECT_EQ(Previews.Calls["deleted"], 1);
}

TEST_F(EndOfEditTest, AfterALanguageChangeLeavingSavesReturnsAndEnds)
{
    Edit();
    Dm->fLanguageChanged = true;
    Dm->ABeenden->trigger();
    EXPECT_EQ(Link->BlobWrites(), 1);
    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{1});
    EXPECT_TRUE(Ended);
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), "7");
}

TEST_F(EndOfEditTest, TheBackupHoldsTheSectionsOfTheStoredBlock)
{
    Edit();
    Dm->ABeenden->trigger();
    ASSERT_EQ(Link->BlobWrites(), 1);
    const char* data = nullptr;
    std::int32_t size = 0;
    ASSERT_TRUE(Link->BlobRead(data, size, EditedId));
    const std::string block(data, static_cast<std::size_t>(size));
    Link->ReleaseBlob();
    const std::string backup = platform::ReadWholeFile(Backup);
    ASSERT_FALSE(backup.empty());
    EXPECT_LT(backup.size(), block.size()) << "the block begins with its information block";
    EXPECT_TRUE(block.ends_with(backup)) << "the stored block's sections are the backup's";
}

TEST_F(EndOfEditTest, AFailedBlobWriteKeepsTheDeviceInTheList)
{
    Edit();
    Link->FailBlobWrite();
    Dm->ABeenden->trigger();
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), "7," + Key);
    EXPECT_FALSE(Ended);
}

TEST_F(EndOfEditTest, AFailedReturnIsToldAndTheEditEndsAllTheSame)
{
    Edit();
    Link->AnswerReturnToEts(false);
    Dm->ABeenden->trigger();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "return fehlgeschlagen");
    EXPECT_EQ(Ui.boxes()[0].caption, "Close");
    // The windows go once the end has answered.
    Pump();
    EXPECT_FALSE(Main->isVisible());
}

TEST_F(EndOfEditTest, AFailedReturnOnDiscardIsTold)
{
    Edit();
    Link->AnswerReturnToEts(false);
    Dm->AVerwerfen->trigger();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "Error return to ETS");
    EXPECT_TRUE(Ended);
}

// A step of the end that throws, before the block is stored or after it.
struct ThrowingStep {
    const char* name;
    bool RecordingFormVerw::*throws;
    bool storedAndReturned;
};

class EndOfEditThrowingStepTest : public EndOfEditFixture, public ::testing::WithParamInterface<ThrowingStep> {};

TEST_P(EndOfEditThrowingStepTest, StillRunsTheClosingSteps)
{
    const ThrowingStep& step = GetParam();
    Edit();
    First().*step.throws = true;
    EXPECT_THROW(Main->ApplCloseOrHide(false, false, true, true, true), std::runtime_error);
    // What the end leaves to the idle program (the settings file) is done.
    Pump();
    EXPECT_FALSE(Ui.progressOpen());
    EXPECT_EQ(Ui.ScreenCursor(), platform::crDefault);
    EXPECT_TRUE(Main->TimerTimeoutClose.Enabled());
    EXPECT_EQ(Link->BlobWrites(), step.storedAndReturned ? 1 : 0);
    EXPECT_EQ(Link->ReturnsToEts(), step.storedAndReturned ? std::vector<int>{1} : std::vector<int>{});
    // Only data that reached the host take the device off the unfinished ones.
    EXPECT_EQ(ReadSetting("Options", "NotClosed"), step.storedAndReturned ? "7" : "7," + Key);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EndOfEditThrowingStepTest,
    ::testing::Values(
        // The open cell's value is taken before the block is written.
        ThrowingStep{"TheOpenCellBeforeTheBlock", &RecordingFormVerw::ThrowOnDeleteZellenKomponente, false},
        // The windows' settings are taken while the host takes the return in.
        ThrowingStep{"TheWindowSettingsWhileTheHostTakesTheReturn", &RecordingFormVerw::ThrowOnSetRegData, true}),
    [](const ::testing::TestParamInfo<ThrowingStep>& info) { return std::string(info.param.name); });

TEST_F(EndOfEditTest, AThrowingStepFromTheMenuIsShownAndEndsTheProgram)
{
    Edit();
    First().ThrowOnSetRegData = true;
    Dm->ABeenden->trigger();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text.rfind("settings broken\n\nErrorType: std::runtime_error\nSender: QAction\n", 0), 0u);
    EXPECT_TRUE(Ended);
}

// One way the main window is closed.
struct CloseWay {
    const char* name;
    std::function<void(TFormMain&)> close;
};

class ClosingTheMainWindowTest : public EndOfEditFixture, public ::testing::WithParamInterface<CloseWay> {};

// Every close of the main window leaves the editor: the block is stored, the window hidden and
// the host gets its answer; the program stays.
TEST_P(ClosingTheMainWindowTest, StoresHidesAndReturns)
{
    Edit();
    GetParam().close(*Main);
    EXPECT_EQ(Link->BlobWrites(), 1);
    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{1});
    // The window goes once the end has answered.
    Pump();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_FALSE(Ended);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfEdit, ClosingTheMainWindowTest,
    ::testing::Values(CloseWay{"TheUserClosingTheMainWindow", [](TFormMain& main) { main.close(); }},
                      // The window manager's close button: the close comes through the window system.
                      CloseWay{"TheWindowsCloseButton",
                               [](TFormMain& main) {
                                   ASSERT_NE(main.windowHandle(), nullptr);
                                   main.windowHandle()->close();
                               }},
                      CloseWay{"TheCloseMessage",
                               [](TFormMain& main) {
                                   EXPECT_EQ(platform::SendMessage(main.GetHandle(), WM_CLOSE, 0, 0), 1);
                               }}),
    [](const ::testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

// The end answers before its windows go and its model is taken down; the host's next edit may
// come before the program is idle again: that work is done first, and the new edit keeps its
// window and its model.
TEST_F(EndOfEditTest, TheEndAnswersBeforeItsModelGoesAndTheNextEditKeepsItsOwn)
{
    Edit();
    const TDeviceInstanzTalvo* ended = Main->AktDevInst;
    // "Gerät", "Zurück zur Ets", clicked as a person ends the edit.
    QMenuBar* bar = Main->menuBar();
    QAction* device = nullptr;
    for (QAction* title : bar->actions())
        if (title->menu() != nullptr && title->menu()->actions().contains(Dm->ABeenden))
            device = title;
    ASSERT_NE(device, nullptr) << "no menu holds Zurück zur Ets";
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(device).center());
    ASSERT_TRUE(
        testsupport::WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 10000))
        << "the menu Gerät did not open";
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Dm->ABeenden).center());
    ASSERT_EQ(Link->ReturnsToEts(), std::vector<int>{1}) << "the end did not answer the host";
    EXPECT_EQ(Main->AktDevInst, ended) << "the model goes after the end's answer";
    EXPECT_EQ(First().Calls["DeleteTreeViewNodes"], 0);
    bool returnNow = true;
    std::int32_t result = 0;
    Main->OnCdiEditParameters(returnNow, result, EditedId);
    ASSERT_EQ(result, 1);
    const TDeviceInstanzTalvo* opened = Main->AktDevInst;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(First().Calls["DeleteTreeViewNodes"], 1);
    Pump();
    EXPECT_TRUE(Main->isVisible());
    EXPECT_EQ(Main->AktDevInst, opened);
    EXPECT_EQ(Main->MapDevInst.size(), 1u);
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(EndOfEditTest, AnOpenCellEditorIsTakenFirst)
{
    Edit();
    First().GridFocus = true;
    Dm->ABeenden->trigger();
    EXPECT_EQ(First().Calls["DeleteZellenKomponente"], 1);
    EXPECT_EQ(First().Calls["UnbindResize"], 1);
    EXPECT_EQ(First().Calls["SetRegData"], 1);
}

TEST_F(EndOfEditTest, TheStartTimerHidesTheMainWindowOnce)
{
    Start();
    Main->show();
    Main->TimerStartEditTimer();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_FALSE(Main->TimerStartEdit.Enabled());
}

TEST_F(EndOfEditTest, ATimeOutAnnouncementRecordsItsCode)
{
    Start();
    platform::SendMessage(Main->GetHandle(), WM_USER_TIMEOUTSTART, 2101, 0);
    EXPECT_EQ(Main->TimeOutCode, 2101);
    EXPECT_TRUE(Ui.boxes().empty());
}

} // namespace
