// Focus and keys of single windows: a box or dialog gives the activation and the focus back to
// where the user worked; Enter in a switching-time editor's time field adds the row; the printed
// preview keeps its size at any printer resolution.

#include "platform/QtUiService.h"
#include "platform/UiService.h"
#include "tests/support/ScriptedUi.h"
#include "tests/views/SchaltuhrTestSupport.h"
#include "views/DlgSchaltuhrDaten.h"
#include "views/PreviewPrintSize.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Acts on the box or dialog as soon as it runs its own loop.
void WhenShown(const std::function<void(QWidget&)>& act)
{
    // A zero-delay timer fires once the event loop turns, which is inside the box's own loop after
    // it has started.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            // This repeats on every turn until a modal widget exists; there is no limit.
            WhenShown(act); // not up yet: try again on the next turn
            return;
        }
        act(*modal);
    });
}

void CloseWhenShown()
{
    WhenShown([](QWidget& modal) {
        // Only a QDialog is closed, and it returns IDCANCEL; any other modal widget stays open.
        if (auto* dialog = qobject_cast<QDialog*>(&modal))
            dialog->done(platform::IDCANCEL);
    });
}

// A window with two fields, the second one focused, active as the user has it.
class FocusAfterBox : public ::testing::Test {
protected:
    FocusAfterBox()
    {
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(first_);
        layout->addWidget(second_);
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        // MouseFocusReason gives the focus as a click on the second field would.
        second_->setFocus(Qt::MouseFocusReason);
    }

    void ExpectBackWhereTheUserWorked()
    {
        // qWaitFor keeps processing events until the condition holds or its timeout runs out.
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window_; }))
            << "the window is not active again";
        EXPECT_EQ(QApplication::focusWidget(), second_) << "the focus is not where it was";
    }

    // Declared before scope_, so the service is built first and outlives the scope that installs
    // it.
    platform::TQtUiService service_;
    platform::TScopedUiService scope_{service_};
    // Shown only by the test where no window is active.
    QMainWindow frame_;
    QWidget window_;
    // Children of window_, which is declared earlier and so exists when these are built; window_
    // destroys them.
    QLineEdit* first_ = new QLineEdit(&window_);
    QLineEdit* second_ = new QLineEdit(&window_);
};

TEST_F(FocusAfterBox, AMessageBoxGivesTheFocusBack)
{
    CloseWhenShown();
    // Blocks until CloseWhenShown has closed the box from within its loop.
    platform::MessageBox("Import beendet", "Import", platform::MB_OK);
    ExpectBackWhereTheUserWorked();
}

TEST_F(FocusAfterBox, AModalDialogGivesTheFocusBack)
{
    QDialog dialog(&window_);
    new QLineEdit(&dialog);
    CloseWhenShown();
    platform::Ui().ShowModal(dialog);
    ExpectBackWhereTheUserWorked();
}

TEST_F(FocusAfterBox, ABoxInADialogGivesTheFocusBackToTheDialog)
{
    QDialog dialog(&window_);
    auto* field = new QLineEdit(&dialog);
    // Runs inside the dialog's loop and opens a box on top of it; the box's own loop is closed by
    // the second CloseWhenShown, then the dialog must have the activation and focus back before it
    // is closed with IDOK.
    WhenShown([field](QWidget& modal) {
        field->setFocus(Qt::MouseFocusReason);
        CloseWhenShown();
        platform::MessageBox("Es wurde eine ungültige Gruppenadresse eingegeben!", "Fehler", platform::MB_OK);
        EXPECT_TRUE(QTest::qWaitFor([&modal] { return QApplication::activeWindow() == &modal; }))
            << "the dialog is not active again";
        EXPECT_EQ(QApplication::focusWidget(), field);
        static_cast<QDialog&>(modal).done(platform::IDOK);
    });
    platform::Ui().ShowModal(dialog);
    ExpectBackWhereTheUserWorked();
}

TEST_F(FocusAfterBox, ABoxWhenNoWindowIsActiveLeavesTheMainWindowActive)
{
    frame_.show();
    // Hiding the window and clearing the active window leave nothing active before the box
    // appears.
    window_.hide(); // the window of the last step went away: nothing is active
    QApplication::setActiveWindow(nullptr);
    CloseWhenShown();
    platform::MessageBox("Import beendet", "Import", platform::MB_OK);
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &frame_; }))
        << "no window is active after the box";
}

// The time switch editor with a scene time switch, Friday ticked, the time field focused.
class EnterInTheTimeField : public ::testing::Test {
protected:
    // switch1_ is declared before dialog_, so it exists when the dialog is given pointers into it.
    EnterInTheTimeField()
        : switch1_(schaltzeit::MachSchaltuhr(1, T_DB_EnumSchaltuhr::dfSzenenabruf, T_DB_EnumSchaltuhr::wtyByte)),
          dialog_(nullptr, nullptr, nullptr, {{1, switch1_.get()}}, {{1, switch1_->GetPointerMapSchaltDaten()}}, false)
    {
        dialog_.show();
        dialog_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog_));
        auto* friday = dialog_.findChild<QCheckBox*>(QStringLiteral("ChkBoxFreitag"));
        QTest::mouseClick(friday, Qt::LeftButton, {}, friday->rect().center());
        time_ = dialog_.findChild<QLineEdit*>(QStringLiteral("EdtUhrzeit"));
        // A click at x 3 puts the cursor at the start of the text, so the typed digits fill the
        // field from its first position.
        QTest::mouseClick(time_, Qt::LeftButton, {}, QPoint(3, time_->height() / 2));
    }
    int Rows() const { return dialog_.findChild<QTreeView*>(QStringLiteral("LvSchaltzeiten"))->model()->rowCount(); }
    QString Time(int row) const
    {
        // Column 1 of the switching-time list holds the time shown for each row.
        const QAbstractItemModel* rows = dialog_.findChild<QTreeView*>(QStringLiteral("LvSchaltzeiten"))->model();
        return rows->index(row, 1).data().toString();
    }

    // Declared first, so it outlives the dialog; it records the boxes shown, which the
    // invalid-time test reads.
    testsupport::ScriptedUi ui_;
    std::unique_ptr<TSchaltuhr> switch1_;
    TDlgSchaltuhrDaten dialog_;
    QLineEdit* time_ = nullptr;
};

TEST_F(EnterInTheTimeField, AddsTheRowAsTheButtonDoes)
{
    ASSERT_EQ(QApplication::focusWidget(), time_);
    // The four digits become "09:30" in the field.
    QTest::keyClicks(time_, QStringLiteral("0930"));
    QTest::keyClick(time_, Qt::Key_Return);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Time(0), QStringLiteral("09:30"));
    EXPECT_TRUE(dialog_.isVisible()) << "Enter does not close the editor";
    EXPECT_EQ(QApplication::focusWidget(), time_);
}

TEST_F(EnterInTheTimeField, AnInvalidTimeIsReportedAndAddsNothing)
{
    QTest::keyClicks(time_, QStringLiteral("9999"));
    QTest::keyClick(time_, Qt::Key_Return);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "99:99 ist keine g\xfcltige Zeitangabe!");
    EXPECT_EQ(Rows(), 0);
}

struct TPrintCase {
    int Dpi;
    QSize Expected;
};

class PreviewPrint : public ::testing::TestWithParam<TPrintCase> {};

TEST_P(PreviewPrint, KeepsTheScreensSizeOnPaper)
{
    const TPrintCase& print = GetParam();
    // The size grows with the resolution against 96: at 150 dpi 400*150/96 = 625 and 300*150/96 =
    // 468.75, rounded to 469; the 5000x7000 page is large enough for every case.
    EXPECT_EQ(PreviewPrintSize(QSize(400, 300), print.Dpi, QSize(5000, 7000)), print.Expected);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PreviewPrint,
                         ::testing::Values(TPrintCase{96, QSize(400, 300)}, TPrintCase{150, QSize(625, 469)},
                                           TPrintCase{300, QSize(1250, 938)}, TPrintCase{72, QSize(300, 225)},
                                           TPrintCase{600, QSize(2500, 1875)}),
                         [](const ::testing::TestParamInfo<TPrintCase>& info) {
                             // Gives names such as Dpi150.
                             return "Dpi" + std::to_string(info.param.Dpi);
                         });

TEST(PreviewPrintOnASmallPage, ShrinksToThePageKeepingItsShape)
{
    // At 600 dpi the size would be 2500x1875, wider than the page; scaling by 1000/2500 = 0.4
    // gives 1000x750, which keeps the shape and fits the height of 1400.
    EXPECT_EQ(PreviewPrintSize(QSize(400, 300), 600, QSize(1000, 1400)), QSize(1000, 750));
}

} // namespace
