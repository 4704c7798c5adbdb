// The auto-save timer while a value is typed into an open cell editor: the backup copy it writes
// holds the typed value, as the menu command's does.

#include "tests/focus/FocusTour.h"

#include "app/DataModule.h"
#include "app/FormMain.h"
#include "app/Timer.h"
#include "records/DatenStruktur.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/DataBasis.h"
#include "outside/funcbase/DeviceRequests.h"
#include "platform/FileIo.h"
#include "platform/UiService.h"
#include "tests/support/RecordLineFields.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tour::TTour;

constexpr char NightCaption[] = "Absenken der Solltemperatur im Nacht-Betrieb (Heizen)";
constexpr int NightParam = 15; // the record's field of the night setback, in tenths of a kelvin

// The night setback in the set points' line of a block.
std::optional<std::int32_t> NightInBlock(const std::string& block)
{
    // Handle, name, type, system, parent, next, then the integer fields.
    const auto fields = testsupport::RecordLineFields(block, "Sollwerte");
    if (!fields || fields->size() <= 6 + NightParam)
        return std::nullopt;
    return std::stoi((*fields)[5 + NightParam]);
}

class AutoSaveTimer : public ::testing::Test {
protected:
    AutoSaveTimer() { program_.tour.Select("Sollwerte"); }

    std::int32_t NightInRecord()
    {
        TDataBasis* setPoints = program_.tour.Object("Sollwerte");
        const TDatenStruktur* record = setPoints ? TDeviceRequests(*setPoints).GetOwnRecord() : nullptr;
        return record ? record->ParamAt(NightParam) : 0;
    }

    focustest::TFocusTour program_;
};

TEST_F(AutoSaveTimer, TheBackupOfTheTimerHoldsTheValueTypedIntoTheOpenEditor)
{
    TTour& tour = program_.tour;
    ASSERT_EQ(NightInRecord(), -40);
    QWidget* editor = program_.Open(NightCaption);
    ASSERT_NE(qobject_cast<QDoubleSpinBox*>(editor), nullptr);
    program_.Key(Qt::Key_A, Qt::ControlModifier);
    program_.Type(QStringLiteral("-30"));
    ASSERT_EQ(qobject_cast<QDoubleSpinBox*>(editor)->cleanText(), QStringLiteral("-30"));

    const TTimer& timer = tour.Dm().GetTimerAutoSave();
    ASSERT_TRUE(timer.Running()) << "the auto-save timer runs while the device is edited";
    ASSERT_TRUE(timer.OnTimer);
    timer.OnTimer(); // its tick, as it comes after the interval
    TTour::Pump();

    EXPECT_EQ(NightInRecord(), -30) << "the editor's value was taken";
    const std::string saved = platform::ReadWholeFile(tour.Main().AktDevInst->AutoSaveFile);
    EXPECT_EQ(NightInBlock(saved), -30) << "the timer's backup copy holds the typed value";
}

// The timer fires while a value is half typed: it takes what is typed so far into its backup, and
// the editor stays open as the person has it, so that the keys typed after it finish the value.
struct TTypedOn {
    const char* Name;
    const char* Caption;
    const char* Before; // typed before the timer (after Ctrl+A into a number)
    const char* After;  // typed after it; none: the Up key
    std::size_t Field;  // of the set points' line in a block
    const char* Backup; // the field in the timer's backup
    const char* Stored; // the field once Enter took the whole value
};

std::optional<std::string> SetPointsField(const std::string& block, std::size_t field)
{
    const auto fields = testsupport::RecordLineFields(block, "Sollwerte");
    if (!fields || fields->size() <= field)
        return std::nullopt;
    return (*fields)[field];
}

class AutoSaveTimerTypingOn : public AutoSaveTimer, public ::testing::WithParamInterface<TTypedOn> {};

TEST_P(AutoSaveTimerTypingOn, TheKeysAfterTheTimerGoOnTheValue)
{
    const TTypedOn& typed = GetParam();
    TTour& tour = program_.tour;
    QWidget* editor = program_.Open(typed.Caption);
    ASSERT_NE(editor, nullptr);
    const bool combo = qobject_cast<QComboBox*>(editor) != nullptr;
    if (!combo)
        program_.Key(Qt::Key_A, Qt::ControlModifier);
    program_.Type(QString::fromUtf8(typed.Before));

    const TTimer& timer = tour.Dm().GetTimerAutoSave();
    ASSERT_TRUE(timer.OnTimer);
    timer.OnTimer();
    TTour::Pump();
    const std::string saved = platform::ReadWholeFile(tour.Main().AktDevInst->AutoSaveFile);
    EXPECT_EQ(SetPointsField(saved, typed.Field), typed.Backup) << "the backup holds what was typed so far";
    EXPECT_EQ(program_.Grid().EditorWidget(), editor) << "the timer closed the editor";
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the timer took the focus from the editor";

    // (A letter so soon after the first would continue the list's search for an item.)
    if (*typed.After)
        program_.Type(QString::fromUtf8(typed.After));
    else
        program_.Key(Qt::Key_Up);
    program_.Key(Qt::Key_Return);
    tour.Dm().AAutoSaveExecute();
    const std::string after = platform::ReadWholeFile(tour.Main().AktDevInst->AutoSaveFile);
    EXPECT_EQ(SetPointsField(after, typed.Field), typed.Stored) << "the whole typed value is stored";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AutoSaveTimerTypingOn,
    ::testing::Values(TTypedOn{"Spin", NightCaption, "-3", "5", 20, "-3", "-35"},
                      TTypedOn{"Decimal", "Basistemperatur nach Reset", "21", ",5", 8, "210", "215"},
                      TTypedOn{"Combo", "\xC4nderung der Basis-Sollwertverschiebung", "J", "", 28, "true", "false"}),
    [](const ::testing::TestParamInfo<TTypedOn>& info) { return std::string(info.param.Name); });

// The timer's box (its backup could not be written) takes the focus while a value is typed: the
// editor stays open, and once the box is closed the keys go on into it. A tick while the box is
// open shows no second one.
TEST_F(AutoSaveTimer, TheKeysAfterTheTimersBoxGoOnTheValue)
{
    TTour& tour = program_.tour;
    QWidget* editor = program_.Open(NightCaption);
    program_.Key(Qt::Key_A, Qt::ControlModifier);
    program_.Type(QStringLiteral("-3"));
    // A folder in the backup's place: the backup cannot be written.
    const std::string backup = tour.Main().AktDevInst->AutoSaveFile;
    std::filesystem::remove(backup);
    ASSERT_TRUE(std::filesystem::create_directories(backup));
    int boxes = 0;
    tour.Ui().OnModal([&](QWidget& shown) {
        ++boxes;
        EXPECT_NE(qobject_cast<QMessageBox*>(&shown), nullptr) << "the timer showed another window than its box";
        shown.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown)) << "the box did not become active";
        TTour::Pump();
        EXPECT_TRUE(shown.isAncestorOf(QApplication::focusWidget())) << "the box has no focus";
        EXPECT_EQ(program_.Grid().EditorWidget(), editor) << "the box closed the editor";
        if (boxes == 1) {
            tour.Dm().GetTimerAutoSave().OnTimer();
            TTour::Pump();
        }
        return static_cast<int>(platform::IDOK);
    });
    tour.Dm().GetTimerAutoSave().OnTimer();
    TTour::Pump();
    EXPECT_EQ(boxes, 1) << "the timer's boxes";
    std::filesystem::remove(backup);
    // The window manager gives the keyboard back to the main window.
    tour.Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tour.Main()));
    TTour::Pump();
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor did not get the focus back";

    program_.Type(QStringLiteral("5"));
    program_.Key(Qt::Key_Return);
    EXPECT_EQ(NightInRecord(), -35) << "the whole typed value is taken";
}

// Escape after the timer took a half typed value puts back the value the cell had when it was
// opened, as it does without the timer.
TEST_F(AutoSaveTimer, EscapeAfterTheTimerPutsBackTheOldValue)
{
    TTour& tour = program_.tour;
    program_.Open(NightCaption);
    program_.Key(Qt::Key_A, Qt::ControlModifier);
    program_.Type(QStringLiteral("-30"));
    tour.Dm().GetTimerAutoSave().OnTimer();
    TTour::Pump();
    ASSERT_EQ(NightInRecord(), -30);
    program_.Key(Qt::Key_Escape);
    EXPECT_EQ(NightInRecord(), -40);
}

} // namespace
