// What OK stores: only what the user changed, and what the dialog showed.
#include "tests/dialogs/options/OptionsFixture.h"

#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <array>
#include <map>
#include <utility>

namespace optionstest {
namespace {

using TProfileRows = std::map<std::pair<std::string, std::string>, std::string>;

// Everything OK could change, taken before and after.
struct TStoredState {
    // Settings file text, or "(none)" when it cannot be read.
    std::string SettingsFile;
    TProfileRows Profile;
    std::string DeviceText;
    std::string CharSet;
    std::array<bool, 6> Flags{};
    std::int32_t Lcid = 0;
    std::string DeviceTextFileName;
    // The defaulted comparison checks all seven parts at once, as the second opening in
    // ChosenLanguageIsShownAtTheNextOpening does.
    bool operator==(const TStoredState&) const = default;
};

class StoresTest : public OptionsFixture {
protected:
    // Reads each part afresh from where it lives: the settings file, the profile table of the
    // project database (opened as an existing file), the device's two streams and six system
    // flags, the device text locale in the block marks, and the data module's device text file
    // name.
    TStoredState State() const
    {
        TStoredState state;
        std::error_code error;
        // A file that cannot be read becomes "(none)", so a file missing both before and after
        // still compares equal.
        state.SettingsFile = platform::ReadWholeFile(SettingsFile(), error).value_or("(none)");
        host::TSqlDatabase db(ProjectPath, host::TSqlDatabase::TOpenMode::Existing);
        host::TSqlStatement rows(db, "SELECT section, key, value FROM profile");
        // Rows are keyed by section and key, so the comparison does not depend on the order the
        // SELECT returns them in.
        while (rows.Step())
            state.Profile[{rows.Text(0), rows.Text(1)}] = rows.Text(2);
        state.DeviceText = Device->DeviceTextStream.Bytes();
        state.CharSet = Device->CharSetStream.Bytes();
        auto& f = state.Flags;
        Device->GetSystemFlags(f[0], f[1], f[2], f[3], f[4], f[5]);
        state.Lcid = Device->BlockRead().Marks.DeviceTextLcid;
        state.DeviceTextFileName = Dm->DeviceTextFileName;
        return state;
    }

    // The dialog shown and active, as a person meets it.
    std::unique_ptr<TDlgOptionen> Show()
    {
        // Unlike Open, the dialog is shown and made active, so mouse and key clicks reach it as
        // they would for a person.
        auto dialog = Open();
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get())) << "the options dialog did not become active";
        return dialog;
    }

    // Focuses the box and moves its choice with the arrow keys.
    static void ChooseWithKeys(QComboBox* combo, Qt::Key key, int times)
    {
        combo->setFocus(Qt::TabFocusReason);
        // Waits up to five seconds until the box has focus, so the key clicks go to a focused box.
        EXPECT_TRUE(QTest::qWaitFor([combo] { return combo->hasFocus(); }, 5000)) << "the box got no focus";
        for (int i = 0; i < times; ++i)
            QTest::keyClick(combo, key);
    }

    static void PressOk(TDlgOptionen& dialog)
    {
        // Clicks OK with the mouse instead of calling click(), then waits up to five seconds for
        // the dialog to hide.
        QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 5000)) << "OK did not close the dialog";
    }
};

struct TUntouchedCase {
    const char* name;
    bool storedMatches; // the profile's firmware and language entries name files the folders hold
};

class UntouchedOkTest : public StoresTest, public ::testing::WithParamInterface<TUntouchedCase> {};

TEST_P(UntouchedOkTest, LeavesSettingsProfileAndDeviceAsStored)
{
    // Non-default values in the settings file and the profile, which OK must leave exactly as they
    // are.
    Setting("Options", "AutoSaveMinuten", "25");
    Setting("Options", "GridAutoSize", "0");
    Setting("Options", "DlgOptRegKarte", "2");
    Profile("Download", "MaxRepeat", "5");
    // The MatchingNothing case overwrites the fixture's profile entries: version 0, and firmware
    // and language files the folders lack.
    if (!GetParam().storedMatches) {
        // As on a host that never stored them: the page falls back to the greatest listed id.
        Profile("Compiler", "UserFirmwareVersion", "0");
        Profile("UserFirmware", "2613", "Firmware\\gone.dat");
        Profile("DeviceText", "1031", "DeviceLanguage\\gone.dlg");
    }
    // Flags and a device text that no data file holds, so any rewrite by OK would show.
    Device->SetSystemFlags(true, false, true, false, true, false);
    Device->DeviceTextStream = platform::TMemoryStream(std::string("device text in use"));
    const TStoredState before = State();

    const auto dialog = Show();
    PressOk(*dialog);
    EXPECT_EQ(dialog->result(), platform::IDOK);
    // The OK path raised no message box.
    EXPECT_TRUE(Ui.boxes().empty());
    const TStoredState after = State();
    EXPECT_EQ(after.SettingsFile, before.SettingsFile);
    EXPECT_EQ(after.Profile, before.Profile);
    EXPECT_EQ(after.DeviceText, before.DeviceText);
    EXPECT_EQ(after.CharSet, before.CharSet);
    EXPECT_EQ(after.Flags, before.Flags);
    EXPECT_EQ(after.Lcid, before.Lcid);
    EXPECT_EQ(after.DeviceTextFileName, before.DeviceTextFileName);
}

INSTANTIATE_TEST_SUITE_P(Profiles, UntouchedOkTest,
                         ::testing::Values(TUntouchedCase{"Matching", true}, TUntouchedCase{"MatchingNothing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stored files listed nowhere leave both boxes with their three listed entries but no current one
// and empty text, instead of a guessed selection.
TEST_F(StoresTest, StoredFilesMatchingNothingShowNoEntry)
{
    Profile("UserFirmware", "2613", "Firmware\\gone.dat");
    Profile("DeviceText", "1031", "DeviceLanguage\\gone.dlg");
    const auto dialog = Open();
    EXPECT_EQ(dialog->CbxIdUserFirm->count(), 3);
    EXPECT_EQ(dialog->CbxIdUserFirm->currentIndex(), -1);
    EXPECT_EQ(dialog->CbxIdUserFirm->currentText(), "");
    EXPECT_EQ(dialog->PanelFileUserFirm->text(), "");
    EXPECT_EQ(dialog->CbxDeviceLanguageName->count(), 3);
    EXPECT_EQ(dialog->CbxDeviceLanguageName->currentIndex(), -1);
    EXPECT_EQ(dialog->CbxDeviceLanguageName->currentText(), "");
}

TEST_F(StoresTest, FirmwareChosenWithKeysIsShownAndStored)
{
    const auto dialog = Show();
    ChooseWithKeys(dialog->CbxIdUserFirm, Qt::Key_Down, 1);
    // One Down step from the stored 2613 lands on 2816; the panel shows that entry's file name
    // after a leading blank.
    EXPECT_EQ(dialog->CbxIdUserFirm->currentText(), "vB.0 [2816]");
    EXPECT_EQ(dialog->PanelFileUserFirm->text(), " user_b00.dat");
    PressOk(*dialog);
    // OK stores the chosen version and, under that id, its file path in the profile.
    EXPECT_EQ(ProfileValue("Compiler", "UserFirmwareVersion"), "2816");
    EXPECT_EQ(ProfileValue("UserFirmware", "2816"), "Firmware\\user_b00.dat");
}

TEST_F(StoresTest, FirmwareChosenFromAnEmptyBoxIsStored)
{
    Profile("UserFirmware", "2613", "Firmware\\gone.dat");
    const auto dialog = Show();
    // From a box with no current entry, one Down selects some entry; which one is not fixed here,
    // so the test only ties the stored file to the shown one.
    ChooseWithKeys(dialog->CbxIdUserFirm, Qt::Key_Down, 1);
    ASSERT_GE(dialog->CbxIdUserFirm->currentIndex(), 0);
    const std::string shown = platform::FromQString(dialog->PanelFileUserFirm->text());
    PressOk(*dialog);
    const auto id = ProfileValue("Compiler", "UserFirmwareVersion");
    ASSERT_TRUE(id);
    const std::string file = ProfileValue("UserFirmware", *id).value_or("");
    // The stored path's part after its last backslash, with the panel's leading blank put in
    // front, must equal what the panel showed.
    EXPECT_EQ(" " + file.substr(file.find_last_of('\\') + 1), shown);
}

TEST_F(StoresTest, ChosenLanguageIsShownAtTheNextOpening)
{
    {
        const auto dialog = Show();
        // One Down from the stored 1031 entry gives Englisch.
        ChooseWithKeys(dialog->CbxDeviceLanguageName, Qt::Key_Down, 1);
        EXPECT_EQ(dialog->CbxDeviceLanguageName->currentText(), "Englisch");
        PressOk(*dialog);
    }
    // OK loaded the chosen data file's bytes into the device text stream, set locale id 1033 and
    // stored the file in the profile under that id.
    EXPECT_EQ(Device->DeviceTextStream.Bytes(), "device text b_en.dlg");
    EXPECT_EQ(Device->BlockRead().Marks.DeviceTextLcid, 1033);
    EXPECT_EQ(ProfileValue("DeviceText", "1033"), "DeviceLanguage\\b_en.dlg");

    // New stream contents mark the device text, so a reload on the second OK would show; reopening
    // and pressing OK with the same language must change no stored part.
    Device->DeviceTextStream = platform::TMemoryStream(std::string("english in use"));
    const TStoredState before = State();
    const auto again = Show();
    EXPECT_EQ(again->CbxDeviceLanguageName->currentText(), "Englisch");
    PressOk(*again);
    EXPECT_EQ(State(), before);
}

} // namespace
} // namespace optionstest
