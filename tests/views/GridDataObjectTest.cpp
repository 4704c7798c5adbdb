/*
 * Drives a grid view through real mouse and key events and checks that edits land in the data
 * object's fields, in its stored record and in the messages it posts to the fixture's window. One
 * fixture fills the grid from a probe data object and the other from the library's controller
 * function. Each fixture sizes and shows a pane holding the view and its grid controller, then has
 * the object build its rows into the view's grid. Cells are found by tag through FindRow, so the
 * tests do not depend on row order. Posted messages wait until DeliverPosted, so a test can check
 * the state both before and after delivery.
 */
#include "tests/views/GridTestSupport.h"

#include "tests/climalib/ReglerFunktionFixture.h"
#include "tests/climalib/support/ProbeFixture.h"
#include "tests/support/ScriptedUi.h"
#include "views/CtrlGrid.h"
#include "views/DrawGridSEView.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using P = climatest::TProbeDataObject;

// A data object of the controller library's frame fills the view's grid; the user works the
// view's editors, and the object's change rules run as in the headless tests of the library.
class GridWithDataObject : public climatest::ProbeFixture {
protected:
    // Sizing and showing the pane before Fill gives the view a real layout, so the CellRect
    // centres the tests click lie on visible cells.
    GridWithDataObject()
    {
        pane.resize(420, 260);
        ctrl.LoadSize(true, 0);
        pane.show();
        Fill();
    }

    // Readies the grid, then lets the probe build its rows with -1, -1 for the active cell, unlike
    // the active-cell test, which passes a column and row. Calling it again after an update is
    // delivered rebuilds the rows from the object's current state.
    void Fill()
    {
        viewstest::PrepareForDataObject(view.Grid());
        probe->BuildInfoWindow(&view.Grid(), nullptr, false, -1, -1);
    }
    // Gives -1 when the tag has no row; the group test relies on this to see a hidden row.
    int ViewRow(int tag) const { return view.Grid().FindRow(tag); }
    // Centre of the value column (column 1) of the tagged row, the point clicked to open that
    // row's editor.
    QPoint ValueCell(int tag) const { return view.CellRect(1, ViewRow(tag)).center(); }

    // Lives for the whole test, so UI requests made by the code under test are answered by script.
    testsupport::ScriptedUi ui;
    // Declaration order matters: the pane is built before the view that is its child, and the view
    // before the controller working on it. Members are destroyed in reverse, so the pane goes
    // last.
    QWidget pane;
    TDrawGridSEView view{&pane};
    TCtrlGrid ctrl{&view};
};

// Down then Return moves the combo from Eins to the next choice, whose value 5 must reach Auswahl
// and the record's Param2. The update is posted, not sent: after delivery, wParam carries column 1
// and lParam the row of the changed cell.
TEST_F(GridWithDataObject, AChoiceInTheComboReachesTheHandlerAndTheRecord)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ValueCell(P::tagAuswahl));
    auto* combo = qobject_cast<QComboBox*>(view.EditorWidget());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->currentText(), QStringLiteral("Eins"));

    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);

    EXPECT_EQ(probe->Auswahl, 5);
    ASSERT_NE(StoredRecord(), nullptr);
    EXPECT_EQ(StoredRecord()->Param2, 5);
    EXPECT_EQ(window.Received(WM_USER_UPDATEALLVIEWS).size(), 0u) << "posted, not yet delivered";
    window.DeliverPosted();
    EXPECT_EQ(window.Received(WM_USER_UPDATEALLVIEWS).size(), 1u);
    EXPECT_EQ(window.Received(WM_USER_UPDATEALLVIEWS).front().wParam, 1u) << "column first";
    EXPECT_EQ(window.Received(WM_USER_UPDATEALLVIEWS).front().lParam, ViewRow(P::tagAuswahl));
}

// Typing changes only the editor; Zeit and the record's Param3 take the value when another cell,
// here the Freigabe value cell, is clicked.
TEST_F(GridWithDataObject, ASpinValueIsStoredWhenTheCellIsLeft)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ValueCell(P::tagZeit));
    auto* spin = qobject_cast<QDoubleSpinBox*>(view.EditorWidget());
    ASSERT_NE(spin, nullptr);
    // Selecting all lets the typed digits replace the shown 10 instead of being added to it.
    spin->selectAll();
    QTest::keyClicks(spin, "42");
    EXPECT_EQ(probe->Zeit, 10) << "nothing is taken before the cell is left";

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ValueCell(P::tagFreigabe));

    EXPECT_EQ(probe->Zeit, 42);
    ASSERT_NE(StoredRecord(), nullptr);
    EXPECT_EQ(StoredRecord()->Param3, 42);
}

// One Up step takes 21,5 to 22,0, a step of 0.5, and leaving for the Zeit cell stores 22.0 in
// Temperatur.
TEST_F(GridWithDataObject, ADecimalSpinShowsAndTakesTheDecimalComma)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ValueCell(P::tagTemperatur));
    auto* spin = qobject_cast<QDoubleSpinBox*>(view.EditorWidget());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text(), QStringLiteral("21,5"));
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), QStringLiteral("22,0"));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ValueCell(P::tagZeit));
    EXPECT_DOUBLE_EQ(probe->Temperatur, 22.0);
}

// The click hits column 0 of the title row. The Extra row is asserted to exist first, so the -1
// afterwards shows that the rebuild dropped it from the closed group.
TEST_F(GridWithDataObject, AGroupTitleClickClosesTheGroupOnceThenTheViewsAreRebuilt)
{
    const int title = ViewRow(P::tagGruppe);
    ASSERT_GE(ViewRow(P::tagExtra), 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(0, title).center());

    EXPECT_EQ(probe->GruppeState, TCell::gtsClosed) << "press and release switch it once";
    window.DeliverPosted();
    Fill(); // what the window does on WM_USER_UPDATEALLVIEWS
    EXPECT_EQ(ViewRow(P::tagExtra), -1);
}

// Building with column 1 and the Zeit row must post exactly one WM_USER_SETACTIVECELL. Its wParam
// and lParam, used as column and row, open a spin on 10 that covers the cell's rectangle exactly.
TEST_F(GridWithDataObject, TheActiveCellAskedForByTheObjectOpensItsEditor)
{
    const int row = ViewRow(P::tagZeit);
    // Fill is not reused here because it passes -1, -1 and so asks for no active cell.
    viewstest::PrepareForDataObject(view.Grid());
    probe->BuildInfoWindow(&view.Grid(), nullptr, false, 1, row);
    window.DeliverPosted();
    const auto asked = window.Received(WM_USER_SETACTIVECELL);
    ASSERT_EQ(asked.size(), 1u);

    view.SetActiveCell(static_cast<int>(asked.front().wParam), static_cast<int>(asked.front().lParam));

    auto* spin = qobject_cast<QDoubleSpinBox*>(view.EditorWidget());
    ASSERT_NE(spin, nullptr);
    EXPECT_DOUBLE_EQ(spin->value(), 10);
    EXPECT_EQ(spin->geometry(), view.CellRect(1, row));
}

// The controller function of the library fills the grid as the configuration window shows it.
class GridWithController : public climatest::ReglerFunktionFixture {
protected:
    // Same setup as the probe fixture, with a larger pane and the controller function as the data
    // object.
    GridWithController()
    {
        pane.resize(700, 500);
        ctrl.LoadSize(true, 0);
        pane.show();
        viewstest::PrepareForDataObject(view.Grid());
        regler->BuildInfoWindow(&view.Grid(), nullptr, false, -1, -1);
    }

    testsupport::ScriptedUi ui;
    QWidget pane;
    TDrawGridSEView view{&pane};
    TCtrlGrid ctrl{&view};
};

// The controller starts on Heizen. The test asserts that the choice after the current one is
// Kuehlen, so one Down press must select it. After Return, the controller, its record's Param4 and
// the device requests show the change.
TEST_F(GridWithController, TheOperatingTypeChosenInTheComboReachesTheControllerAndItsRecord)
{
    using namespace T_DB_EnumReglerFunktion;
    const int row = view.Grid().FindRow(TReglerFunktion::tagBetriebsart);
    ASSERT_GE(row, 0);
    ASSERT_EQ(regler->ReglerBetriebsart, rbaHeizen);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(1, row).center());
    auto* combo = qobject_cast<QComboBox*>(view.EditorWidget());
    ASSERT_NE(combo, nullptr);
    const std::vector<TComboWert>& choices = view.Grid().GetCell(1, row)->Choices;
    ASSERT_GE(choices.size(), 2u);
    // Choices is indexed like the combo, so the entry one past currentIndex is what Down picks.
    ASSERT_EQ(choices[static_cast<std::size_t>(combo->currentIndex()) + 1].Value, rbaKuehlen);

    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);

    EXPECT_EQ(regler->ReglerBetriebsart, rbaKuehlen);
    ASSERT_NE(StoredRecord(), nullptr);
    EXPECT_EQ(StoredRecord()->Param4, rbaKuehlen);
    EXPECT_FALSE(Requests().empty()) << "the change rules asked the device";
}

} // namespace
