/*
 * Checks TFormMain's answers to host events by calling its handlers directly, passing returnNow
 * and result by reference as a host would. Most events form one table: each case arranges the
 * fixture, raises one event, compares result and returnNow with the expected answers and then
 * checks the effects. The table is split into device events and host-version and trace-log cases;
 * Cases joins them, and one parameterized test runs them, naming each instance after its case.
 * Separate tests cover export, the edit with its window and end action, boxes under a road's write
 * lock, the start timer, a lost host, stop, and editing a single object.
 */
#include "tests/hostevents/HostEventFixture.h"

#include "app/AutomationEditing.h"
#include "outside/hostlink/HostRoad.h"
#include "platform/UiService.h"
#include "app/AutomationInput.h"
#include "app/RecoveryRules.h"
#include "settings/SettingKeys.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "platform/IniFile.h"
#include "platform/TraceLog.h"

#include <gtest/gtest-spi.h>

#include <QAction>
#include <QApplication>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

namespace hosttest {
namespace {

// One event under one condition: what is arranged, the event, its answers and what must hold.
struct EventCase {
    // Becomes the test instance's name, so each case needs a distinct name made only of letters,
    // digits and underscores.
    const char* Name;
    // Runs after Start and before the event, on the HostEvents object itself.
    std::function<void(HostEventFixture&)> Arrange;
    // Raises the event on the main window and returns the answers the handler left.
    std::function<Answers(TFormMain&)> Raise;
    Answers Expected;
    std::function<void(HostEventFixture&)> Check;
};

// Each case's lambdas receive the fixture as HostEventFixture&. They static_cast it to HostEvents,
// which holds because the test passes *this, and the using declarations make the protected members
// reachable from those lambdas.
class HostEvents : public HostEventFixture, public ::testing::WithParamInterface<EventCase> {
public:
    // Gives the test's body access to the fixture's members.
    using HostEventFixture::Block;
    using HostEventFixture::Folder;
    using HostEventFixture::Link;
    using HostEventFixture::Main;
    using HostEventFixture::Ui;
    // An older host: version 1.2 (major << 16 | minor), build 100. Every case arranged with it
    // expects the answers true and 0.
    void Old() const { HostVersion(0x00010002, 100); }
    // Writes the not-closed list into the options section of the data module's ini file, with
    // entries joined by commas.
    void NotClosed(const std::string& list) const
    {
        platform::WritePrivateProfileString(SECTION_OPTIONS, std::string(KEY_NOTCLOSED), list, Dm->IniFileName);
    }
    std::string NotClosedNow() const
    {
        // Reads the list back; it is empty when the key is missing, and 1024 is the buffer size.
        return platform::GetPrivateProfileString(SECTION_OPTIONS, std::string(KEY_NOTCLOSED), "", 1024,
                                                 Dm->IniFileName);
    }
    // Asks for the trace log to start; cases then check TTraceLog::IsOn to see whether the event
    // got far enough to start it.
    void LogStart() const { Dm->fLogStart = true; }
};

// The event as a host raises it, passing its returnNow.
template <class THandler, class... TArgs>
std::function<Answers(TFormMain&)> EventPassing(bool hostReturnNow, THandler handler, TArgs... args)
{
    // The lambda is mutable because the arguments are stored copies that the handler may take by
    // reference, such as the export's file list. result starts at -1, so a handler that sets
    // nothing shows -1; returnNow starts at what the host passed.
    return [=](TFormMain& form) mutable {
        Answers answers;
        std::int32_t result = -1;
        bool returnNow = hostReturnNow;
        (form.*handler)(returnNow, result, args...);
        answers.ReturnNow = returnNow;
        answers.Result = result;
        return answers;
    };
}

// The common case, in which the host passes returnNow true.
template <class THandler, class... TArgs>
std::function<Answers(TFormMain&)> Event(THandler handler, TArgs... args)
{
    return EventPassing(true, handler, args...);
}

// Answers starts at true and -1; the file list belongs to the caller, so repeated exports append
// to the same vector.
Answers Export(TFormMain& form, std::vector<std::string>& files)
{
    Answers answers;
    form.OnCdiExportDevice(answers.ReturnNow, answers.Result, 1, files);
    return answers;
}

const auto Nothing = [](HostEventFixture&) {};

TEST_P(HostEvents, AnswerAndEffect)
{
    // Order: the main window first, then the case's arrangement, the event, the two answers and
    // finally the case's checks.
    Start();
    const EventCase& event = GetParam();
    event.Arrange(*this);
    const Answers answers = event.Raise(*Main);
    EXPECT_EQ(answers.Result, event.Expected.Result);
    EXPECT_EQ(answers.ReturnNow, event.Expected.ReturnNow);
    event.Check(*this);
}

// The events on the device and its editor.
std::vector<EventCase> DeviceEventCases()
{
    using F = TFormMain;
    return {
        {"CreateKindMinus2MakesNothing",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Main->TimerTimeoutClose.SetEnabled(false); },
         Event(&F::OnCdiCreateDevice, -2, 9),
         {true, 1},
         [](HostEventFixture& f) {
             // Create with kind -2 answers 1 yet makes no model, and the close timer switched off
             // beforehand stays off.
             auto& t = static_cast<HostEvents&>(f);
             EXPECT_TRUE(t.Main->MapDevInst.empty());
             EXPECT_FALSE(t.Main->TimerTimeoutClose.Enabled());
         }},
        {"DeleteTakesTheIdOutOfNotClosed",
         [](HostEventFixture& f) {
             auto& t = static_cast<HostEvents&>(f);
             ASSERT_TRUE(t.Main->SetDevice(1, false));
             // Two not-closed entries, for devices 1 and 2, joined by a comma; deleting device 1
             // must leave only device 2's entry.
             t.NotClosed(NotClosedKey(t.Main->BackupFolderOf(1), 1) + "," + NotClosedKey(t.Main->BackupFolderOf(2), 2));
         },
         Event(&F::OnCdiDeleteDevice, 1),
         {true, 0},
         [](HostEventFixture& f) {
             auto& t = static_cast<HostEvents&>(f);
             // The delete answers 0, drops the model and clears the current device.
             EXPECT_FALSE(t.Main->MapDevInst.contains(1));
             EXPECT_EQ(t.Main->AktDevInst, nullptr);
             EXPECT_EQ(t.NotClosedNow(), NotClosedKey(t.Main->BackupFolderOf(2), 2));
         }},
        {"UnlinkOfTheDeletedDeviceTouchesNothing",
         [](HostEventFixture& f) {
             auto& t = static_cast<HostEvents&>(f);
             bool returnNow = true;
             std::int32_t result = 0;
             // Device 1 is deleted first, so the unlink that follows on it answers 1 without
             // reading any block.
             t.Main->OnCdiDeleteDevice(returnNow, result, 1);
         },
         Event(&F::OnCdiUnlinkObjFromSubGroup, 1, std::int16_t{5}, 7),
         {true, 1},
         [](HostEventFixture& f) {
             auto& t = static_cast<HostEvents&>(f);
             EXPECT_EQ(t.Link->BlobReads, 0);
             EXPECT_TRUE(t.Main->MapDevInst.empty());
         }},
        {"UnlinkOfAnotherDeviceWorksAsEver",
         [](HostEventFixture& f) {
             auto& t = static_cast<HostEvents&>(f);
             bool returnNow = true;
             std::int32_t result = 0;
             // Only device 2 is deleted here; the unlink on device 1 reads its block once, and
             // with object 999 missing its last write is not a block write.
             t.Main->OnCdiDeleteDevice(returnNow, result, 2);
         },
         Event(&F::OnCdiUnlinkObjFromSubGroup, 1, std::int16_t{999}, 7),
         {true, 1},
         [](HostEventFixture& f) {
             auto& t = static_cast<HostEvents&>(f);
             EXPECT_EQ(t.Link->BlobReads, 1);
             // The writes may be empty or end in a parameter write; only a trailing block write
             // fails the check.
             EXPECT_TRUE(t.Link->Writes.empty() || t.Link->Writes.back().rfind("blob", 0) != 0);
         }},
        {"LinkOfAMissingObjectNumber",
         Nothing,
         Event(&F::OnCdiLinkObjToSubGroup, 1, std::int16_t{999}, 7),
         {true, 0},
         [](HostEventFixture& f) {
             auto& t = static_cast<HostEvents&>(f);
             // A link to missing object 999 answers 0, makes no block write and leaves the stored
             // block as DemoBlock built it.
             for (const std::string& write : t.Link->Writes)
                 EXPECT_EQ(write.rfind("blob", 0), std::string::npos) << write;
             EXPECT_EQ(t.Block(1), DemoBlock());
         }},
        {"UnlinkOfAMissingObjectNumber",
         Nothing,
         Event(&F::OnCdiUnlinkObjFromSubGroup, 1, std::int16_t{999}, 7),
         {true, 1},
         [](HostEventFixture& f) {
             // The unlink of the same missing object answers 1 instead, still without any block
             // write.
             auto& t = static_cast<HostEvents&>(f);
             for (const std::string& write : t.Link->Writes)
                 EXPECT_EQ(write.rfind("blob", 0), std::string::npos) << write;
         }},
        {"FailedEditClosesTheLogAndRestoresTheCursor",
         [](HostEventFixture& f) {
             // The failing block read makes the edit fail after the log was asked for and the
             // close timer was switched off.
             auto& t = static_cast<HostEvents&>(f);
             t.LogStart();
             t.Main->TimerTimeoutClose.SetEnabled(false);
             t.Link->FailBlobRead = true;
         },
         Event(&F::OnCdiEditParameters, 1),
         {true, 0},
         [](HostEventFixture& f) {
             // After the failure, what the edit set up is undone: the log is closed, the cursor is
             // the default, the close timer runs again and the window stays hidden.
             auto& t = static_cast<HostEvents&>(f);
             EXPECT_FALSE(platform::TTraceLog::IsOn());
             EXPECT_EQ(t.Ui.ScreenCursor(), platform::crDefault);
             EXPECT_TRUE(t.Main->TimerTimeoutClose.Enabled());
             EXPECT_FALSE(t.Main->isVisible());
         }},
    };
}

// The rebuild, the events of an older host and the trace log's start.
std::vector<EventCase> HostAndLogCases()
{
    using F = TFormMain;
    // In the old-host cases the host passes returnNow false, yet each one answers true and 0. The
    // rebuild answers the same for a current host and starts no log.
    return {
        {"RebuildIsNeverDone",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).LogStart(); },
         Event(&F::OnCdiDoReconstruct, 1, 0, 2, std::string("image.s19")),
         {true, 0},
         [](HostEventFixture&) { EXPECT_FALSE(platform::TTraceLog::IsOn()); }},
        {"OldHostRefusesTheEdit",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiEditParameters, 1),
         {true, 0},
         [](HostEventFixture& f) { EXPECT_TRUE(static_cast<HostEvents&>(f).Main->MapDevInst.empty()); }},
        {"OldHostRefusesTheUnlink",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiUnlinkObjFromSubGroup, 1, std::int16_t{5}, 7),
         {true, 0},
         Nothing},
        {"OldHostRefusesTheEditObject",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiEditObject, 1),
         {true, 0},
         Nothing},
        {"OldHostRefusesTheExport",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiExportDevice, 1, std::vector<std::string>{}),
         {true, 0},
         Nothing},
        {"OldHostRefusesTheCreate",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiCreateDevice, 0, 1),
         {true, 0},
         Nothing},
        {"OldHostRefusesTheLink",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiLinkObjToSubGroup, 1, std::int16_t{3}, 2),
         {true, 0},
         Nothing},
        {"OldHostRefusesTheDownload",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiDoDownload2, 1, std::uint16_t{0x1101}, std::uint16_t{0x1101},
                      tagEIB_BASE_PROGRAMMING{}, std::int16_t{2}),
         {true, 0},
         Nothing},
        {"OldHostGetsReturnNowForTheDelete",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiDeleteDevice, 2),
         {true, 0},
         Nothing},
        {"OldHostGetsReturnNowForTheImport",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiImportDevice, 1),
         {true, 0},
         Nothing},
        {"OldHostGetsReturnNowForTheCopy",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiCopyDevice, 4, 1, false),
         {true, 0},
         Nothing},
        {"OldHostGetsReturnNowForTheRebuild",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).Old(); },
         EventPassing(false, &F::OnCdiDoReconstruct, 1, 0, 2, std::string("image.s19")),
         {true, 0},
         Nothing},
        {"LogStartPastTheCheck",
         [](HostEventFixture& f) { static_cast<HostEvents&>(f).LogStart(); },
         Event(&F::OnCdiLinkObjToSubGroup, 1, std::int16_t{999}, 7),
         {true, 0},
         [](HostEventFixture&) { EXPECT_TRUE(platform::TTraceLog::IsOn()); }},
        {"LogStartNotForARefusedEvent",
         [](HostEventFixture& f) {
             auto& t = static_cast<HostEvents&>(f);
             t.LogStart();
             // The same link that starts the log for a current host starts none when an old host's
             // event is refused, so the log starts only past the version check.
             t.Old();
         },
         Event(&F::OnCdiLinkObjToSubGroup, 1, std::int16_t{999}, 7),
         {true, 0},
         [](HostEventFixture&) { EXPECT_FALSE(platform::TTraceLog::IsOn()); }},
    };
}

std::vector<EventCase> Cases()
{
    // The device cases come first, then the host and log cases, moved in so that their function
    // objects are not copied.
    std::vector<EventCase> cases = DeviceEventCases();
    for (EventCase& event : HostAndLogCases())
        cases.push_back(std::move(event));
    return cases;
}

// The last argument names each instance after its case's Name.
INSTANTIATE_TEST_SUITE_P(Table, HostEvents, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.Name); });

class HostExport : public HostEventFixture {};

TEST_F(HostExport, TwiceWritesTheFileAndAppendsItsPathTwice)
{
    Start();
    std::vector<std::string> files;
    // Two exports into one list: both answer 1, and the list holds the same path twice, a file
    // named 1.bup that exists.
    const Answers first = Export(*Main, files);
    const Answers second = Export(*Main, files);
    EXPECT_EQ(first.Result, 1);
    EXPECT_EQ(second.Result, 1);
    EXPECT_TRUE(second.ReturnNow);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(std::filesystem::path(files[0]).filename(), "1.bup");
    EXPECT_TRUE(std::filesystem::is_regular_file(files[0]));
}

class HostEdit : public HostEventFixture {};

TEST_F(HostEdit, OpensTheEditorOnTheDevice)
{
    Start();
    Answers answers;
    // A successful edit answers 1 with returnNow false, shows the window with a model and a
    // configuration window for device 1, and stops the close timer.
    Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
    EXPECT_EQ(answers.Result, 1);
    EXPECT_FALSE(answers.ReturnNow);
    EXPECT_TRUE(Main->isVisible());
    ASSERT_NE(Main->AktDevInst, nullptr);
    EXPECT_EQ(Main->AktDevInst, Main->MapDevInst.at(1).get());
    ASSERT_EQ(Windows.Made.size(), 1u);
    EXPECT_EQ(Windows.Made[0]->Device, Main->AktDevInst);
    EXPECT_FALSE(Main->TimerTimeoutClose.Enabled());
}

// The editor's opens and ends beside another process's busy writer of the project: the host's
// edit event opens the device, the person changes it and ends the edit; every end is kept.
TEST_F(HostEdit, FortyOpensAndEndsBesideAWriterAreAllKept)
{
    Start();
    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    // The writer uses its own connection. Each round holds an immediate transaction for 2 ms, so
    // the editor's writes meet a busy project.
    std::thread writer([this, &stop, &written] {
        host::TProjectDatabase project(ProjectPath);
        while (!stop) {
            project.Sql().Execute("BEGIN IMMEDIATE");
            project.Sql().Execute("UPDATE project SET name = name");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            project.Sql().Execute("COMMIT");
            ++written;
            // A writer that takes the project again at once would starve any waiter: SQLite
            // queues none.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    // ABeenden is the end action triggered after each edit.
    QAction* end = Dm->ActionList1.Find(QStringLiteral("ABeenden"));
    ASSERT_NE(end, nullptr);
    int kept = 0;
    for (int turn = 1; turn <= 40; ++turn) {
        Answers answers;
        Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
        ASSERT_EQ(answers.Result, 1) << "turn " << turn << ": the open failed";
        ASSERT_NE(Main->AktDevInst, nullptr) << "turn " << turn;
        const std::string name = "Runde " + std::to_string(turn);
        // The name differs on each turn, so finding it in device 1's stored block proves that this
        // turn's end was written.
        Main->AktDevInst->GetDevice()->SetName(name);
        end->trigger();
        // The window goes once the end has answered.
        Pump();
        EXPECT_FALSE(Main->isVisible()) << "turn " << turn << ": the edit did not end";
        const bool stored = Block(1).find(name) != std::string::npos;
        EXPECT_TRUE(stored) << "turn " << turn << ": the end's block is not in the project";
        kept += stored ? 1 : 0;
    }
    stop = true;
    writer.join();
    // All 40 ends must be kept, and a written count above zero shows that the writer really ran
    // alongside them.
    EXPECT_EQ(kept, 40);
    EXPECT_GT(written, 0);
    // No host takes the returns here: that box only.
    for (const auto& box : Ui.boxes())
        EXPECT_EQ(box.text, "return fehlgeschlagen");
}

// A box raised while a road holds the project's write lock fails the test: questions come
// before a road's first write. Before the first write and after the road it is a box as any.
TEST_F(HostEdit, ABoxRaisedWhileARoadHoldsTheWriteLockFailsTheTest)
{
    Start();
    {
        // The road lasts until the end of this block. The first box comes before any write and is
        // recorded as an ordinary box.
        THostRoad road = BeginRoad(Main->Ets2Cdi.get());
        platform::MessageBox("Vor dem Schreiben", "Frage", platform::MB_YESNO);
        // The group-address write takes the write lock; on failure WriteFailure gives the reason.
        ASSERT_GT(Main->Ets2Cdi->CoCreateGroupAddress(1, 7, 1, 1, "neu"), 0) << Main->Ets2Cdi->WriteFailure();
        ASSERT_TRUE(Main->Ets2Cdi->HoldsWriteLock());
        // Each box raised under the lock must report a non-fatal failure whose message contains
        // "write lock: " followed by the box text.
        EXPECT_NONFATAL_FAILURE(platform::MessageBox("Unter der Sperre", "Frage", platform::MB_YESNO),
                                "write lock: Unter der Sperre");
        EXPECT_NONFATAL_FAILURE(platform::ShowDetailMessageBox("Unter der Sperre", "Fehler", "", "", 0, "", 0),
                                "write lock: Unter der Sperre");
    }
    // The road's scope has ended, so this box raises no failure.
    platform::MessageBox("Nach dem Weg", "Frage", platform::MB_YESNO);
    EXPECT_EQ(Ui.boxes().size(), 3u);
}

TEST_F(HostEdit, AnEditBeforeTheStartTimerFiredStaysShown)
{
    Start();
    // The start timer is running when the edit arrives; the loop waits until the timer has
    // stopped, and the window must still be shown afterwards.
    Main->TimerStartEdit.SetEnabled(true);
    Answers answers;
    Main->OnCdiEditParameters(answers.ReturnNow, answers.Result, 1);
    ASSERT_EQ(answers.Result, 1);
    while (Main->TimerStartEdit.Running())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(Main->isVisible());
}

// Without its host the editor cannot hand anything back: it ends, also while shown (the edit of
// a device ends as a failed hand-back first, see the one-editor tests).
TEST_F(HostEdit, ALostHostEndsTheProgramAlsoWhileShown)
{
    Start();
    // The main window must have set OnHostLost on its link; calling it while the window is shown
    // must still end the program, which the Ended signal reports.
    ASSERT_TRUE(Main->Ets2Cdi->OnHostLost);
    Main->show();
    Main->Ets2Cdi->OnHostLost();
    EXPECT_TRUE(Ended);
}

TEST_F(HostEdit, StopEndsTheProgramWithoutWriting)
{
    Start();
    // Stop ends the program and leaves device 1's stored block exactly as it was.
    const std::string before = Block(1);
    Main->OnWmUserSvStop();
    EXPECT_TRUE(Ended);
    EXPECT_EQ(Block(1), before);
}

} // namespace
} // namespace hosttest

namespace hosttest {
namespace {

class HostEditObject : public HostEventFixture {
protected:
    // Adds to the device a device object taken from the comm object with the lowest id, then
    // returns the device's lowest device-object id, or -1 when there is none. Each call inserts
    // another row.
    std::int32_t FirstDeviceObject(std::int32_t device) const
    {
        Sql("INSERT INTO device_object (device_id, comm_object_id, number) SELECT " + std::to_string(device)
            + ", id, number FROM comm_object ORDER BY id LIMIT 1");
        host::TProjectDatabase project(ProjectPath);
        host::TSqlStatement query(project.Sql(), "SELECT id FROM device_object WHERE device_id = ?1 ORDER BY id");
        query.Bind(1, device);
        return query.Step() ? query.Int(0) : -1;
    }
};

TEST_F(HostEditObject, AnObjectWithoutANodeStillOpensTheEditor)
{
    Start();
    // The object has no node, yet the edit still opens device 1 with result 1 and returnNow false.
    const std::int32_t object = FirstDeviceObject(1);
    ASSERT_GT(object, 0);
    Answers answers;
    Main->OnCdiEditObject(answers.ReturnNow, answers.Result, object);
    EXPECT_EQ(answers.Result, 1);
    EXPECT_FALSE(answers.ReturnNow);
    ASSERT_NE(Main->AktDevInst, nullptr);
    EXPECT_TRUE(Main->MapDevInst.contains(1));
    EXPECT_TRUE(Main->isVisible());
}

TEST_F(HostEditObject, AnUnknownObjectAnswersZeroWithoutABoxOrAModel)
{
    Start();
    Answers answers;
    // An object id that is not in the project answers 0 with returnNow true, raises no box, makes
    // no model, leaves the window hidden and the close timer running, and does not end the
    // program.
    Main->OnCdiEditObject(answers.ReturnNow, answers.Result, 999999);
    EXPECT_EQ(answers.Result, 0);
    EXPECT_TRUE(answers.ReturnNow);
    EXPECT_TRUE(Ui.boxes().empty());
    EXPECT_TRUE(Main->MapDevInst.empty());
    EXPECT_FALSE(Main->isVisible());
    EXPECT_TRUE(Main->TimerTimeoutClose.Enabled());
    EXPECT_FALSE(Ended);
}

// The link and export events hand the device over without showing it: the hidden editor edits
// nothing until the host opens it.
TEST_F(HostEditObject, ADeviceHandedOverHiddenIsNotEdited)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    // SetDevice without show hands device 1 over hidden; selecting its first data point by name
    // and setting a cell both answer NotEditing.
    ASSERT_FALSE(Main->AktDevInst->GetDataPointerMap().empty());
    const std::string name = Main->AktDevInst->GetDataPointerMap().begin()->second->GetName(false);
    EXPECT_EQ(AutomationEditing::SelectObject(*Main, name), AutomationEditing::NotEditing);
    TAutomationInput input(*Main);
    EXPECT_EQ(AutomationEditing::SetCell(*Main, input, "Anzahl Tasten=4"), AutomationEditing::NotEditing);
}

TEST_F(HostEditObject, ACreateWhoseDeviceCannotBeMadeSaysSo)
{
    Start();
    Answers answers;
    // Create with 0 and 2 cannot make the device: it answers 0 with returnNow true, raises an
    // error box naming the failed call, and leaves the close timer running.
    Main->OnCdiCreateDevice(answers.ReturnNow, answers.Result, 0, 2);
    EXPECT_EQ(answers.Result, 0);
    EXPECT_TRUE(answers.ReturnNow);
    ASSERT_FALSE(Ui.boxes().empty());
    EXPECT_EQ(Ui.boxes().back().text, "TFormMain::OnCdiCreateDevice()::CreateDevice(DalDevice) == 0");
    EXPECT_EQ(Ui.boxes().back().style, platform::MB_ICONERROR);
    EXPECT_TRUE(Main->TimerTimeoutClose.Enabled());
}

} // namespace
} // namespace hosttest
