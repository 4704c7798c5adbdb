/*
 * Drives the editor's main window in-process through its message hub. Each test starts the
 * HostEventFixture, sends a numbered message to the main window's handle, and checks both the
 * value returned and the state the message changed. Most cases are rows of a table: a HubCase
 * holds a setup step, the message, wParam and lParam computed after setup, the expected answer and
 * a check. HubRecords covers the record lookups, whose answer is a pointer to a record. FormVerw
 * names the active window at namespace level, so setups and checks set and read it directly.
 */
#include "tests/hostevents/HostEventFixture.h"

#include "app/FrameMessages.h"
#include "device/HubMessages.h"
#include "records/DatenStruktur.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/progresslib/DlgProgress.h"
#include "views/PreviewMessages.h"
#include "views/ViewMessages.h"

#include <functional>

namespace hosttest {
namespace {

class Hub : public HostEventFixture {
public:
    using HostEventFixture::Dm;
    using HostEventFixture::Ended;
    using HostEventFixture::Main;
    using HostEventFixture::Pump;
    using HostEventFixture::Windows;
    // The return value is the main window's answer to the message, which the rows compare with
    // Expected.
    platform::LRESULT Send(platform::UINT message, platform::WPARAM wParam = 0, platform::LPARAM lParam = 0)
    {
        return platform::SendMessage(Main->GetHandle(), message, wParam, lParam);
    }
    // Pointers travel in lParam as integers, so a window is converted to the form in which the hub
    // receives it.
    static platform::LPARAM Window(TFormVerwBase* window) { return reinterpret_cast<platform::LPARAM>(window); }
    // Three windows, in the list and none active.
    void ThreeWindows()
    {
        // NewFormVerw adds each window to the list and Pump lets pending events settle. FormVerw
        // is then reset, so no window is active, whichever one creation made active.
        for (int i = 0; i < 3; ++i)
            Main->NewFormVerw();
        Pump();
        FormVerw = nullptr;
    }
};

// A row of the hub under one condition: arranged, sent, answered, checked.
struct HubCase {
    const char* Name;
    // Runs on the fixture after Start and before the message is sent.
    std::function<void(Hub&)> Arrange;
    platform::UINT Message;
    // These are functions rather than values, so a parameter can name a window that only exists
    // once Arrange has run.
    std::function<platform::WPARAM(Hub&)> WParam;
    std::function<platform::LPARAM(Hub&)> LParam;
    platform::LRESULT Expected;
    std::function<void(Hub&)> Check;
};

// Each HubCase becomes one instance of AnswerAndEffect.
class HubRows : public Hub, public ::testing::WithParamInterface<HubCase> {};

TEST_P(HubRows, AnswerAndEffect)
{
    // Start must come first, because Arrange and the message both need the main window it creates.
    Start();
    const HubCase& row = GetParam();
    row.Arrange(*this);
    // Both parameters are computed only after Arrange, so they can refer to what it created.
    EXPECT_EQ(Send(row.Message, row.WParam(*this), row.LParam(*this)), row.Expected);
    row.Check(*this);
}

// None arranges or checks nothing, and Zero passes 0 as a parameter.
const auto None = [](Hub&) {};
const auto Zero = [](Hub&) { return 0; };
// Returns a parameter function that yields the captured value every time; for example, Value(1)
// always gives 1.
auto Value(std::int64_t value)
{
    return [value](Hub&) { return value; };
}
// An ASSERT inside a lambda returns only from the lambda, so if SetDevice fails, the test still
// sends its message and reports that failure.
const auto WithDevice = [](Hub& h) { ASSERT_TRUE(h.Main->SetDevice(1, false)); };
// The check for messages that must leave no trace: no active window, no abort flag, and no skipped
// preview.
const auto NothingChanged = [](Hub& h) {
    EXPECT_EQ(FormVerw, nullptr);
    EXPECT_FALSE(h.Main->fAbbruch);
    EXPECT_FALSE(h.Main->fSkipPreviewUpdate);
};

std::vector<HubCase> Rows()
{
    std::vector<HubCase> rows;
    // Without a loaded device, each of these eight record and transport messages answers 0 and
    // changes nothing, even with nonzero parameters.
    for (const platform::UINT message :
         {WM_USER_GETDATAPOINTER, WM_USER_GETDATENSATZ, WM_USER_GETEIBHANDLE, WM_USER_GETDATENSATZANYPARENT,
          WM_USER_FINDDATENSATZ, WM_USER_LOADGRPADR, WM_USER_USERDEVICEMESSAGE, WM_USER_DATENTRANSPORT})
        rows.push_back({"NoDeviceAnswers0", None, message, Value(1), Value(1), 0, NothingChanged});
    // These five messages answer 0 and change nothing, even with device 1 loaded.
    for (const platform::UINT message :
         {WM_USER_IGNORED100, WM_USER_IGNORED104, WM_USER_INFOWINDOWBUILT, WM_USER_IGNORED147, WM_USER_IGNORED160})
        rows.push_back({"Swallowed", WithDevice, message, Value(1), Value(1), 0, NothingChanged});
    // After ThreeWindows, SetActiveCell activates the first window made, Made.at(0).
    rows.push_back({"SetActiveCellMakesTheOldestWindowActive", [](Hub& h) { h.ThreeWindows(); }, WM_USER_SETACTIVECELL,
                    Zero, Zero, 0, [](Hub& h) { EXPECT_EQ(FormVerw, h.Windows.Made.at(0)); }});
    rows.push_back({"SetActiveCellWithoutWindowsDoesNothing", None, WM_USER_SETACTIVECELL, Zero, Zero, 0,
                    [](Hub&) { EXPECT_EQ(FormVerw, nullptr); }});
    // CREATED for window 1, which is already listed, must not add a second entry; the list stays
    // exactly the three windows in creation order.
    rows.push_back({"CreatedTwiceLeavesOneEntry", [](Hub& h) { h.ThreeWindows(); }, WM_USER_FORMVERWCREATED, Zero,
                    [](Hub& h) { return Hub::Window(h.Windows.Made.at(1)); }, 0,
                    [](Hub& h) {
                        EXPECT_EQ(h.Main->ListFormVerw,
                                  (std::vector<TFormVerwBase*>{h.Windows.Made.begin(), h.Windows.Made.end()}));
                    }});
    // 0x1234 is not the address of any of the three windows, so the active window and the list of
    // three stay as they were.
    rows.push_back({"DestroyedUnknownChangesNothing",
                    [](Hub& h) {
                        h.ThreeWindows();
                        FormVerw = h.Windows.Made.at(2);
                    },
                    WM_USER_FORMVERWDESTROYED, Zero, Value(0x1234), 0,
                    [](Hub& h) {
                        EXPECT_EQ(FormVerw, h.Windows.Made.at(2));
                        EXPECT_EQ(h.Main->ListFormVerw.size(), 3u);
                    }});
    // The device's config window follows the active window, moving from the destroyed first window
    // to the second.
    rows.push_back({"DestroyingTheActiveGivesTheDeviceAnother",
                    [](Hub& h) {
                        h.ThreeWindows();
                        ASSERT_TRUE(h.Main->SetDevice(1, false));
                        FormVerw = h.Windows.Made.at(0);
                    },
                    WM_USER_FORMVERWDESTROYED, Zero, [](Hub& h) { return Hub::Window(h.Windows.Made.at(0)); }, 0,
                    [](Hub& h) {
                        EXPECT_EQ(FormVerw, h.Windows.Made.at(1));
                        EXPECT_EQ(h.Main->AktDevInst->ConfigWindow, h.Windows.Made.at(1));
                    }});
    // With only one window, destroying it clears both the active window and the device's config
    // window.
    rows.push_back({"DestroyingTheLastLeavesNone",
                    [](Hub& h) {
                        FormVerw = h.Main->NewFormVerw();
                        Hub::Pump();
                        ASSERT_TRUE(h.Main->SetDevice(1, false));
                    },
                    WM_USER_FORMVERWDESTROYED, Zero, [](Hub& h) { return Hub::Window(h.Windows.Made.at(0)); }, 0,
                    [](Hub& h) {
                        EXPECT_EQ(FormVerw, nullptr);
                        EXPECT_EQ(h.Main->AktDevInst->ConfigWindow, nullptr);
                    }});
    // The node sent, 0x10, equals the window's Selected, so selecting it again leaves
    // fSkipPreviewUpdate false.
    rows.push_back({"SelectTreeNodeOfTheSelectedDoesNothing",
                    [](Hub& h) {
                        FormVerw = h.Main->NewFormVerw();
                        h.Windows.Made.at(0)->Selected = reinterpret_cast<TDataBasis*>(0x10);
                    },
                    WM_USER_SELECTTREENODE, Zero, Value(0x10), 0,
                    [](Hub& h) { EXPECT_FALSE(h.Main->fSkipPreviewUpdate); }});
    // Arrange sets fSkipPreviewUpdate and creates no preview; UPDATEPREVIEW must still clear the
    // flag.
    rows.push_back({"UpdatePreviewWithoutPreviewClearsTheSkip", [](Hub& h) { h.Main->fSkipPreviewUpdate = true; },
                    WM_USER_UPDATEPREVIEW, Zero, Zero, 0, [](Hub& h) { EXPECT_FALSE(h.Main->fSkipPreviewUpdate); }});
    // The two rows differ only in lParam: 0 leaves fAbbruch clear, and 1 sets it.
    rows.push_back(
        {"ProgressCancelWithoutCancelDoesNothing", None, WM_USER_PROGRESSCANCEL, Zero, Zero, 0, NothingChanged});
    rows.push_back({"ProgressCancelSetsTheAbort", None, WM_USER_PROGRESSCANCEL, Zero, Value(1), 0,
                    [](Hub& h) { EXPECT_TRUE(h.Main->fAbbruch); }});
    // Object 999 is not found. Only the answer 0 is required, with nothing checked afterwards.
    rows.push_back({"NumberSelectableOfAnUnknownObject", WithDevice, WM_USER_SETNUMBERSELECTABLEGRPADR, Value(3),
                    Value(999), 0, [](Hub&) {}});
    // WM_CLOSE answers 1 and hides the window, but Ended stays false, so the program keeps running
    // for its host.
    rows.push_back({"CloseHidesAndKeepsTheProgram", [](Hub& h) { h.Main->show(); }, WM_CLOSE, Zero, Zero, 1,
                    [](Hub& h) {
                        // The window goes once the end has answered.
                        Hub::Pump();
                        EXPECT_FALSE(h.Main->isVisible());
                        EXPECT_FALSE(h.Ended);
                    }});
    // With no windows, only the answer 0 is checked.
    rows.push_back({"QueryOpenWithoutWindows", None, WM_QUERYOPEN, Zero, Zero, 0, [](Hub&) {}});
    rows.push_back({"SetModified", [](Hub& h) { h.Dm->fDataModified = false; }, WM_USER_SETMODIFIED, Zero, Zero, 0,
                    [](Hub& h) { EXPECT_TRUE(h.Dm->fDataModified); }});
    return rows;
}

std::string RowName(const ::testing::TestParamInfo<HubCase>& info)
{
    // The message number is appended so rows that share a name, such as the eight NoDeviceAnswers0
    // rows, get distinct test names.
    return std::string(info.param.Name) + "_" + std::to_string(info.param.Message);
}

// Rows() is evaluated when the suite is registered, before any test runs; its lambdas run only
// inside each test.
INSTANTIATE_TEST_SUITE_P(Table, HubRows, ::testing::ValuesIn(Rows()), RowName);

class HubRecords : public Hub {};

TEST_F(HubRecords, GetDatensatzOfParent65535FindsTheRecordUnderItsParent)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    // wParam is 0xFFFF, as in the test's name, and lParam is handle 2. The answer is a pointer to
    // record 2, whose parent is 1.
    const auto* record = reinterpret_cast<const TDatenStruktur*>(Send(WM_USER_GETDATENSATZ, 0xFFFF, 2));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Handle, 2);
    EXPECT_EQ(record->Parent, 1);
    // GETDATENSATZANYPARENT must return the very same record object at the same address.
    EXPECT_EQ(reinterpret_cast<const TDatenStruktur*>(Send(WM_USER_GETDATENSATZANYPARENT, 0, 2)), record);
}

TEST_F(HubRecords, FindDatensatzFindsWithoutCreating)
{
    Start();
    ASSERT_TRUE(Main->SetDevice(1, false));
    const auto* record = reinterpret_cast<const TDatenStruktur*>(Send(WM_USER_FINDDATENSATZ, 0, 2));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Handle, 2);
    // Handle 0x7FFE has no record, so FIND answers 0. Asking a second time still answers 0, which
    // shows the first call created nothing.
    EXPECT_EQ(Send(WM_USER_FINDDATENSATZ, 0, 0x7FFE), 0);
    EXPECT_EQ(Send(WM_USER_FINDDATENSATZ, 0, 0x7FFE), 0);
}

} // namespace
} // namespace hosttest
