// Keys typed on a real X server reach the value they were typed for: after the backup timer took
// a half typed value, after the timer's box, after a host event, and after a refused number.

#include "tests/x11/Waiting.h"
#include "tests/x11/XFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

using xtest::RecordField;
using xtest::WaitUntil;

// The controller's set points (record 37).
constexpr int SetPointsRecord = 37;

struct TTypedOn {
    const char* Name;
    int Row;            // the grid's row of the set points
    const char* Keys;   // pressed first
    const char* Before; // typed before the timer
    const char* After;  // typed after it, then Enter
    std::size_t Field;  // of the set points' record
    const char* Backup; // the field in the timer's backup
    const char* Stored; // the field in the stored block
};

void PrintTo(const TTypedOn& typed, std::ostream* out)
{
    *out << typed.Name;
}

// The timer takes what is typed so far into its backup; the cell stays open with its caret, so
// that the keys typed after it finish the value and Enter stores all of it.
class TimerThenTypingOnX : public xtest::XFixture, public ::testing::WithParamInterface<TTypedOn> {
protected:
    void SetUp() override
    {
        xtest::TEditorOnX::TOptions options;
        options.AutoSaveSeconds = BackupSeconds;
        Start(options);
    }
};

TEST_P(TimerThenTypingOnX, TheWholeTypedValueIsStored)
{
    const TTypedOn& typed = GetParam();
    ASSERT_TRUE(screen_->ChooseNode("Sollw")) << "choosing the set points marked no grid row";
    ASSERT_TRUE(screen_->ClickRow(typed.Row)) << "the click did not open row " << typed.Row;
    if (*typed.Keys)
        person_.Keys(typed.Keys);
    person_.Type(typed.Before);
    EXPECT_TRUE(WaitUntil(BackupMs,
                          [&] { return RecordField(editor_->Backup(), SetPointsRecord, typed.Field) == typed.Backup; }))
        << "the backup did not come to hold " << typed.Backup << " within " << BackupMs / 1000 << " s; it holds "
        << RecordField(editor_->Backup(), SetPointsRecord, typed.Field).value_or("no set points");
    Picture("backed-up");
    person_.Type(typed.After);
    person_.Keys("Return");
    Picture("entered");
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    EXPECT_EQ(RecordField(editor_->StoredBlock(), SetPointsRecord, typed.Field), typed.Stored);
}

std::string KindName(const ::testing::TestParamInfo<TTypedOn>& info)
{
    return info.param.Name;
}

// One suite per kind: CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Spin, TimerThenTypingOnX,
                         ::testing::Values(TTypedOn{"Spin", 13, "ctrl+a", "-3", "5", 20, "-3", "-35"}), KindName);
INSTANTIATE_TEST_SUITE_P(Decimal, TimerThenTypingOnX,
                         ::testing::Values(TTypedOn{"Decimal", 1, "ctrl+a", "21", ",5", 8, "210", "215"}), KindName);
INSTANTIATE_TEST_SUITE_P(Combo, TimerThenTypingOnX,
                         ::testing::Values(TTypedOn{"Combo", 2, "", "J", "N", 28, "true", "false"}), KindName);

// The night setback opened and "-3" typed; then an event in the background, "5" typed and
// Enter: the whole -35 is stored.
class TypingAroundAnEventOnX : public xtest::XFixture {
protected:
    void TypeAround(const std::function<void()>& event)
    {
        ASSERT_TRUE(screen_->ChooseNode("Sollw")) << "choosing the set points marked no grid row";
        ASSERT_TRUE(screen_->ClickRow(13)) << "the click did not open the night setback";
        person_.Keys("ctrl+a");
        person_.Type("-3");
        event();
        if (HasFatalFailure())
            return;
        person_.Type("5");
        person_.Keys("Return");
        Picture("entered");
        screen_->DeviceMenu("z");
        ASSERT_TRUE(editor_->AwaitEnd(EndMs));
        EXPECT_EQ(RecordField(editor_->StoredBlock(), SetPointsRecord, Night), "-35");
    }

    static constexpr std::size_t Night = 20; // the night setback's field
};

// The backup timer's box (the backup could not be written) takes the keyboard while the person
// types; once they closed it, their keys go on into the open cell.
class TypingOnAfterTheTimersBoxOnX : public TypingAroundAnEventOnX {
protected:
    void SetUp() override
    {
        xtest::TEditorOnX::TOptions options;
        options.AutoSaveSeconds = BackupSeconds;
        Start(options);
    }
};

TEST_F(TypingOnAfterTheTimersBoxOnX, TheKeysAfterTheBoxGoOnTheValue)
{
    TypeAround([&] {
        ASSERT_TRUE(WaitUntil(BackupMs, [&] { return RecordField(editor_->Backup(), SetPointsRecord, Night) == "-3"; }))
            << "the backup did not come to hold -3 within " << BackupMs / 1000 << " s";
        // A folder in the backup's place: the next backup cannot be written, and a box says so.
        const std::filesystem::path backup = editor_->BackupPath();
        std::filesystem::remove(backup);
        ASSERT_TRUE(std::filesystem::create_directory(backup)) << backup << " could not be made a folder";
        std::optional<std::string> box;
        ASSERT_TRUE(WaitUntil(BackupMs,
                              [&] {
                                  box = person_.ShownWindow("^Hinweis$");
                                  return box && person_.ActiveWindow() == *box;
                              }))
            << "no active box said within " << BackupMs / 1000 << " s that the backup was not written";
        Picture("box");
        std::filesystem::remove(backup);
        person_.Keys("Return");
        ASSERT_TRUE(WaitUntil(30000, [&] { return person_.ActiveWindow() == editor_->MainWindow(); }))
            << "the main window was not active again within 30 s of the box's end";
    });
}

// A host event answered while a cell is open (the host links an object of device 2 to a group
// address, which the editor refuses during an edit): the cell keeps the keyboard, and the keys
// typed after it go on into the value.
class TypingOnAfterAHostEventOnX : public TypingAroundAnEventOnX {
protected:
    void SetUp() override
    {
        xtest::TEditorOnX::TOptions options;
        options.HandHost = true;
        Start(options);
    }
};

TEST_F(TypingOnAfterAHostEventOnX, TheKeysAfterTheEventGoOnTheValue)
{
    TypeAround([&] {
        const auto reply = editor_->RaiseDuringEdit(QStringLiteral("LinkObjToSubGroup"), {2, 3, 2});
        ASSERT_TRUE(reply) << "the editor did not answer the host's link event";
        // Out of turn during the edit: refused at once, the reply saying why.
        EXPECT_EQ(reply->value("result").toInt(), 0);
        EXPECT_EQ(reply->value("returnNow").toInt(), 1);
        EXPECT_NE(reply->value("refused").toString().indexOf(QStringLiteral("out of turn")), -1)
            << reply->value("refused").toString().toStdString();
        Picture("answered");
    });
}

class TypingOnAfterARefusalOnX : public xtest::XFixture {
protected:
    // A click on the set points' base temperature after a reset (row 1), Ctrl+A, the number and
    // Return.
    void EnterBaseTemperature(const char* number)
    {
        ASSERT_TRUE(screen_->ClickRow(1)) << "the click did not open the base temperature";
        person_.Keys("ctrl+a");
        person_.Type(number);
        person_.Keys("Return");
    }
    // The end of the edit; the base temperature the block then holds, in tenths.
    void ExpectStored(const char* tenths)
    {
        screen_->DeviceMenu("z");
        ASSERT_TRUE(editor_->AwaitEnd(EndMs));
        EXPECT_EQ(RecordField(editor_->StoredBlock(), SetPointsRecord, 8), tenths);
    }
};

// A number beyond the row's limits (7,0 to 40,0) is refused and the old value (25,0) comes back
// selected: what is typed next replaces it, rather than go behind it (25,021).
TEST_F(TypingOnAfterARefusalOnX, TheNextNumberReplacesTheOldValue)
{
    ASSERT_TRUE(screen_->ChooseNode("Sollw")) << "choosing the set points marked no grid row";
    ASSERT_NO_FATAL_FAILURE(EnterBaseTemperature("25"));
    ASSERT_NO_FATAL_FAILURE(EnterBaseTemperature("45"));
    Picture("refused");
    person_.Type("21");
    person_.Keys("Return");
    ExpectStored("210");
}

// After Return took the value the grid keeps the keyboard: the next number typed, without a
// click, goes into the row's value in place of the one taken.
TEST_F(TypingOnAfterARefusalOnX, TheNumberTypedAfterReturnReplacesTheValueTaken)
{
    ASSERT_TRUE(screen_->ChooseNode("Sollw")) << "choosing the set points marked no grid row";
    ASSERT_NO_FATAL_FAILURE(EnterBaseTemperature("25"));
    person_.Type("21");
    person_.Keys("Return");
    Picture("typed-after-return");
    ExpectStored("210");
}

} // namespace
