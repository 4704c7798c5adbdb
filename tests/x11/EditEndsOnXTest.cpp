// Every road a person takes out of an open cell editor on a real X server stores what was typed
// or chosen: Enter, Tab, a click into the tree, a click on another program's window, the main
// window's close button, "Zurück zur Ets" and the backup timer.

#include "tests/x11/XFixture.h"
#include "tests/x11/Waiting.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using xtest::RecordField;
using xtest::WaitUntil;

// The controller's set points (record 37): the night setback while heating, a spin box, and
// whether a change of the base set-point shift is kept, a combo box ("Nein", "Ja").
constexpr int SetPoints = 37;

struct TKind {
    const char* Name;
    int Row;           // the grid's row of the set points
    const char* Typed; // keys, then the text typed
    const char* Text;
    std::size_t Field; // of the set points' record
    const char* Stored;
};

const TKind Spin{"Spin", 13, "ctrl+a", "-30", 20, "-30"};
const TKind Combo{"Combo", 2, "", "J", 28, "true"};

enum class TRoad { Enter, Tab, TreeClick, OtherWindow, CloseButton, BackToHost };

const char* Name(TRoad road)
{
    static constexpr const char* Names[] = {"Enter", "Tab", "TreeClick", "OtherWindow", "CloseButton", "BackToHost"};
    return Names[static_cast<int>(road)];
}

void PrintTo(const TKind& kind, std::ostream* out)
{
    *out << kind.Name;
}

void PrintTo(TRoad road, std::ostream* out)
{
    *out << Name(road);
}

using TCase = std::tuple<TKind, TRoad>;

class EditEndsOnX : public xtest::XFixture, public ::testing::WithParamInterface<TCase> {
protected:
    // Opens the set points and types the kind's value into its row.
    void TypeValue(const TKind& kind)
    {
        ASSERT_TRUE(screen_->ChooseNode("Sollw")) << "choosing the set points marked no grid row";
        ASSERT_TRUE(screen_->ClickRow(kind.Row)) << "the click did not open row " << kind.Row;
        if (*kind.Typed)
            person_.Keys(kind.Typed);
        person_.Type(kind.Text);
    }
    // A click on another program's window: the editor's window is no longer active.
    void ClickOtherWindow()
    {
        QProcess other;
        other.setProcessEnvironment(server_.Environment());
        xtest::StartTiedToTest(
            other, QStringLiteral("xmessage"),
            {QStringLiteral("-geometry"), QStringLiteral("+1250+870"), QStringLiteral("Ein anderes Programm")});
        std::optional<std::string> window;
        ASSERT_TRUE(WaitUntil(30000, [&] { return (window = person_.ShownWindow("^xmessage$")).has_value(); }))
            << "the other program's window was not shown";
        // On its text, not on its button, which would close it.
        person_.Click(person_.Inside(*window).topLeft() + QPoint(20, 10));
        EXPECT_TRUE(WaitUntil(30000, [&] { return person_.ActiveWindow() == *window; }))
            << "the other program's window did not become active";
        Picture("other-window");
        // Back to the editor by its title bar, then the menu.
        screen_->ClickTitleBar();
        EXPECT_TRUE(WaitUntil(30000, [&] { return person_.ActiveWindow() == editor_->MainWindow(); }))
            << "the editor's window did not become active again";
        xtest::EndProcess(other);
    }
};

TEST_P(EditEndsOnX, WhatWasTypedIsStored)
{
    const auto& [kind, road] = GetParam();
    TypeValue(kind);
    Picture("typed");
    switch (road) {
    case TRoad::Enter:
        person_.Keys("Return");
        break;
    case TRoad::Tab:
        person_.Keys("Tab");
        break;
    case TRoad::TreeClick:
        screen_->ClickTreeNode();
        break;
    case TRoad::OtherWindow:
        ClickOtherWindow();
        break;
    case TRoad::CloseButton:
        screen_->ClickCloseButton();
        break;
    case TRoad::BackToHost:
        screen_->DeviceMenu("z");
        break;
    }
    if (road != TRoad::CloseButton && road != TRoad::BackToHost) {
        Picture("left");
        screen_->DeviceMenu("z");
    }
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    EXPECT_NE(editor_->Output().find("kept"), std::string::npos) << editor_->Output();
    EXPECT_EQ(RecordField(editor_->StoredBlock(), SetPoints, kind.Field), kind.Stored);
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& info)
{
    return std::string(std::get<0>(info.param).Name) + Name(std::get<1>(info.param));
}

// One suite per kind: CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Spin, EditEndsOnX,
                         ::testing::Combine(::testing::Values(Spin),
                                            ::testing::Values(TRoad::Enter, TRoad::Tab, TRoad::TreeClick,
                                                              TRoad::OtherWindow, TRoad::CloseButton,
                                                              TRoad::BackToHost)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Combo, EditEndsOnX,
                         ::testing::Combine(::testing::Values(Combo),
                                            ::testing::Values(TRoad::Enter, TRoad::Tab, TRoad::TreeClick,
                                                              TRoad::OtherWindow, TRoad::CloseButton,
                                                              TRoad::BackToHost)),
                         CaseName);

// The backup timer while the cell editor is still open: the backup holds what was typed.
class TimerOnX : public xtest::XFixture, public ::testing::WithParamInterface<TKind> {
protected:
    void SetUp() override
    {
        xtest::TEditorOnX::TOptions options;
        options.AutoSaveSeconds = BackupSeconds;
        Start(options);
    }
};

TEST_P(TimerOnX, TheBackupHoldsWhatWasTyped)
{
    const TKind& kind = GetParam();
    ASSERT_TRUE(screen_->ChooseNode("Sollw")) << "choosing the set points marked no grid row";
    ASSERT_TRUE(screen_->ClickRow(kind.Row)) << "the click did not open row " << kind.Row;
    if (*kind.Typed)
        person_.Keys(kind.Typed);
    person_.Type(kind.Text);
    EXPECT_TRUE(
        WaitUntil(BackupMs, [&] { return RecordField(editor_->Backup(), SetPoints, kind.Field) == kind.Stored; }))
        << "the backup did not come to hold " << kind.Stored << " within " << BackupMs / 1000 << " s; it holds "
        << RecordField(editor_->Backup(), SetPoints, kind.Field).value_or("no set points");
    Picture("backed-up");
    person_.Keys("Escape");
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
}

INSTANTIATE_TEST_SUITE_P(Spin, TimerOnX, ::testing::Values(Spin),
                         [](const ::testing::TestParamInfo<TKind>& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Combo, TimerOnX, ::testing::Values(Combo),
                         [](const ::testing::TestParamInfo<TKind>& info) { return std::string(info.param.Name); });

} // namespace
