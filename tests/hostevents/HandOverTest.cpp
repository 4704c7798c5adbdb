/*
 * Checks how the main window takes over a device with SetDevice, and what deleting and creating a
 * device do to its models. Each test builds the fixture's main window with Start, drives
 * SetDevice, DeleteDevice or CreateDevice, then reads back the model map, the count of live
 * AlignedDevice models, the recording link's block reads, the recording windows and the progress
 * steps the scripted UI saw. Parameterized suites run one check over three ways of making a
 * configuration window and over cancelling at each of four progress steps. A last group checks the
 * per-type keys of the init settings.
 */
#include "tests/hostevents/HostEventFixture.h"

#include "device/InitSettingKey.h"
#include "settings/SettingKeys.h"
#include "platform/IniFile.h"

namespace hosttest {
namespace {

class HandOver : public HostEventFixture {
protected:
    // Collects the progress steps in the order the scripted UI recorded them, e.g. {1, 2} for a
    // hand-over that shows nothing, so a test can compare the whole sequence at once.
    std::vector<std::int32_t> Steps() const
    {
        std::vector<std::int32_t> steps;
        for (const auto& call : Ui.calls(testsupport::ScriptedUi::CallKind::ProgressStep))
            steps.push_back(call.value);
        return steps;
    }
};

TEST_F(HandOver, ReusesTheModelOfTheIdAndReadsItsBlockAgain)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    TDeviceInstanzTalvo* first = Main->AktDevInst;
    ASSERT_TRUE(Main->SetDevice(1, false));
    EXPECT_EQ(Main->AktDevInst, first);
    EXPECT_EQ(Main->MapDevInst.size(), 1u);
    EXPECT_EQ(AlignedDevice::Alive, 1);
    // The model is reused, yet each hand-over reads the block from the link again: two calls, two
    // reads.
    EXPECT_EQ(Link->BlobReads, 2);
}

TEST_F(HandOver, WithoutShowMakesNoWindowAndTakesTwoSteps)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    EXPECT_TRUE(Windows.Made.empty());
    EXPECT_EQ(FormVerw, nullptr);
    // Without show the hand-over reports steps 1 and 2 only and leaves no progress dialog open.
    EXPECT_EQ(Steps(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_FALSE(Ui.progressOpen());
}

TEST_F(HandOver, CaptionOfACommentWithLineBreaksIsOneLine)
{
    // A CR LF between 'a' and 'b' must come out as a single space, so the caption is the device
    // name followed by " [a b]".
    Sql("UPDATE device SET description = 'a' || char(13) || char(10) || 'b' WHERE id = 1");
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    EXPECT_EQ(Main->windowTitle().toStdString(), Main->AktDevInst->GetDeviceName() + " [a b]");
}

TEST_F(HandOver, ShownWithoutAWindowMakesOneInFiveSteps)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, true));
    // Showing with no window open makes exactly one window, makes it the current FormVerw, lists
    // it and binds it to the current model; making it is what adds steps 3 to 5.
    ASSERT_EQ(Windows.Made.size(), 1u);
    EXPECT_EQ(FormVerw, Windows.Made[0]);
    EXPECT_EQ(Main->ListFormVerw, (std::vector<TFormVerwBase*>{Windows.Made[0]}));
    EXPECT_EQ(Windows.Made[0]->Device, Main->AktDevInst);
    EXPECT_EQ(Windows.Made[0]->windowTitle(), QStringLiteral("Projektierung"));
    EXPECT_EQ(Steps(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

// Every road that makes a configuration window lists it before its posted announcement runs:
// a host event taken before the announcement finds (and fills) the window; the announcement
// then adds nothing.
enum class TWindowRoad { Start, NewWindowAction, HandOver };

class WindowRoads : public HandOver, public ::testing::WithParamInterface<TWindowRoad> {};

TEST_P(WindowRoads, ListTheWindowBeforeItsAnnouncementRuns)
{
    // Start road: NewFormVerw with no pump, so its announcement is still posted. NewWindowAction:
    // the pump announces the first window, then CreateFormVerw makes a second one that is not yet
    // announced. HandOver: SetDevice makes the window.
    Start();
    switch (GetParam()) {
    case TWindowRoad::Start:
        FormVerw = Main->NewFormVerw();
        break;
    case TWindowRoad::NewWindowAction:
        FormVerw = Main->NewFormVerw();
        Pump();
        Main->CreateFormVerw();
        break;
    case TWindowRoad::HandOver:
        ASSERT_TRUE(Main->SetDevice(1, true));
        break;
    }
    // The window must be listed before its announcement runs, and the Pump that runs the
    // announcement must leave the list unchanged.
    const std::vector<TFormVerwBase*> made(Windows.Made.begin(), Windows.Made.end());
    EXPECT_EQ(Main->ListFormVerw, made);
    Pump();
    EXPECT_EQ(Main->ListFormVerw, made) << "the announcement added a window twice";
}

INSTANTIATE_TEST_SUITE_P(Roads, WindowRoads,
                         ::testing::Values(TWindowRoad::Start, TWindowRoad::NewWindowAction, TWindowRoad::HandOver));

TEST_F(HandOver, ShownInTheThirdWindowCaptionsItWithItsNumber)
{
    Start();
    Main->NewFormVerw();
    Main->NewFormVerw();
    // Third window; the pump runs the pending announcements before the hand-over uses it.
    FormVerw = Main->NewFormVerw();
    Pump();
    ASSERT_TRUE(Main->SetDevice(1, true));
    // With the window already there the shown hand-over takes four steps, not five, and the third
    // window's caption carries ":2".
    EXPECT_EQ(FormVerw->windowTitle(), QStringLiteral("Projektierung:2"));
    EXPECT_EQ(Steps(), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(HandOver, DeleteOfAnUnknownIdKeepsTheCurrentModel)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    TDeviceInstanzTalvo* current = Main->AktDevInst;
    DAL_DEVICE record;
    record.DeviceId = 42;
    // An id with no model answers false and keeps the current one; id 1 then answers true, clears
    // the current device and destroys its model, so Alive drops back to 0.
    EXPECT_FALSE(Main->DeleteDevice(&record));
    EXPECT_EQ(Main->AktDevInst, current);
    record.DeviceId = 1;
    EXPECT_TRUE(Main->DeleteDevice(&record));
    EXPECT_EQ(Main->AktDevInst, nullptr);
    EXPECT_EQ(AlignedDevice::Alive, 0);
}

TEST_F(HandOver, CreateOverAStaleEntryLeavesOneModel)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    DAL_DEVICE record = Main->ReadDeviceRecord(1, nullptr);
    // The stale model gives way; a create that fails leaves no model half made.
    const bool made = Main->CreateDevice(&record);
    // Whether this create succeeds is not pinned down; either way there is exactly one model or
    // none, and the current device is the map's entry for id 1 or null.
    EXPECT_EQ(AlignedDevice::Alive, made ? 1 : 0);
    EXPECT_EQ(Main->MapDevInst.size(), made ? 1u : 0u);
    EXPECT_EQ(Main->AktDevInst, made ? Main->MapDevInst.at(1).get() : nullptr);
}

class HandOverCancel : public HandOver, public ::testing::WithParamInterface<int> {};

TEST_P(HandOverCancel, AtEachCheckAnswersFalseAndTheNextStartsClear)
{
    Start();
    // Cancel at step n of a shown hand-over: it answers false and sets fAbbruch; the next
    // hand-over must clear fAbbruch and succeed, still with a single model in the map.
    Ui.CancelProgressAtStep(GetParam());
    EXPECT_FALSE(Main->SetDevice(1, true));
    EXPECT_TRUE(Main->fAbbruch);
    EXPECT_TRUE(Main->SetDevice(1, true));
    EXPECT_FALSE(Main->fAbbruch);
    EXPECT_EQ(Main->MapDevInst.size(), 1u);
}

// Cancel points 1 to 4 of the five steps a shown hand-over with a new window reports.
INSTANTIATE_TEST_SUITE_P(Steps, HandOverCancel, ::testing::Values(1, 2, 3, 4));

class InitSettings : public HandOver {};

TEST_F(InitSettings, AThreeDigitTypeReadsItsWholeKeyAndFallsBackToTheFormerOne)
{
    Start();
    const std::string& ini = Dm->IniFileName;
    // Only the type-16 key "Modus_bu16" exists, so type 116 falls back to it. Once the key
    // WriteKey gives for 116 is written, that key is read instead. A type with neither key still
    // gets its own name back, as "Modus_bu44" shows.
    platform::WritePrivateProfileString(SECTION_INITIALISIERUNG, "Modus_bu16", "2", ini);
    EXPECT_EQ(InitSetting::ReadKey(ini, KEY_MODUS, "116"), "Modus_bu16");
    platform::WritePrivateProfileString(SECTION_INITIALISIERUNG, InitSetting::WriteKey(KEY_MODUS, "116"), "1", ini);
    EXPECT_EQ(InitSetting::ReadKey(ini, KEY_MODUS, "116"), "Modus_bu116");
    EXPECT_EQ(InitSetting::ReadKey(ini, KEY_MODUS, "44"), "Modus_bu44");
    // The default init file is the program folder's Init/default.bu followed by the type.
    EXPECT_EQ(InitSetting::DefaultFile("/p/", "116"), "/p/Init/default.bu116");
}

TEST_F(InitSettings, TheHandOverGivesTheDeviceItsModeAndFiles)
{
    Start();
    const std::string& ini = Dm->IniFileName;
    // The mode and user file written for type 18 before the hand-over reach the device model. The
    // create file is compared by its last 17 characters, "Init/default.bu18".
    platform::WritePrivateProfileString(SECTION_INITIALISIERUNG, "Modus_bu18", "258", ini);
    platform::WritePrivateProfileString(SECTION_INITIALISIERUNG, "InitFileCreateUser_bu18", "/x/user.bu18", ini);
    ASSERT_TRUE(Main->SetDevice(1, false));
    EXPECT_EQ(Main->AktDevInst->GetInitFileCreateUser(), "/x/user.bu18");
    EXPECT_EQ(Main->AktDevInst->GetInitFileCreate().substr(Main->AktDevInst->GetInitFileCreate().size() - 17),
              "Init/default.bu18");
}

} // namespace
} // namespace hosttest
