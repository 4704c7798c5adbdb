// The grid's in-place editors as a person uses them: whatever closes an editor, its value is the
// one the row keeps, except Escape.

#include "tests/views/GridTestSupport.h"

#include "outside/tablebox/DrawGridSEEdit.h"
#include "outside/tablebox/LkSpinEdit.h"
#include "views/CtrlGrid.h"
#include "views/DrawGridSEView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using viewstest::ComboCell;
using viewstest::SpinCell;
using viewstest::TextCell;

// Chooses which value cell a closing case opens: the line edit of EditRow, the spin box of SpinRow
// or the combo box of ComboRow.
enum class TKind { Edit, Spin, Combo };
// Each way is carried out by Close; in the instantiations below only Escape expects the row to
// keep its old value.
enum class TClose { Enter, Tab, OtherCell, ClickElsewhere, DeleteZellenKomponente, Escape };

// Each row number is also the Tag of that row's value cell, so the handlers can write
// stored[cell.Tag] and the tests can read stored[row] with the same number.
constexpr int EditRow = 0;
constexpr int SpinRow = 1;
constexpr int ComboRow = 2;
// OtherRow holds a second spin cell, so the OtherCell case has a cell to click that opens an
// editor of its own.
constexpr int OtherRow = 3;

// A text cell turned into a writable edit cell; the tag becomes the key under which the exit
// handler stores its text.
TCell EditCell(int tag, const std::string& text)
{
    TCell cell = TextCell(text);
    cell.Kind = TCell::ckEdit;
    cell.ReadOnly = false;
    cell.Tag = tag;
    return cell;
}

// A window with a tree beside the grid, as a configuration window has, and a grid filled as a
// data object fills it: it keeps a spin or edit value when the cell is left and a combo box's
// choice when it is chosen.
class GridEditors : public ::testing::Test {
protected:
    // Column 0 holds captions and column 1 the values. stored starts with the same texts the cells
    // show, which is why every Escape case expects "alt", "22" or "Aus".
    GridEditors()
    {
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        // QMainWindow::statusBar creates the status bar when there is none; the range test later
        // reads its message.
        window.statusBar();
        auto* layout = new QHBoxLayout(central);
        layout->addWidget(tree);
        layout->addWidget(pane);
        new QTreeWidgetItem(tree, QStringList{QStringLiteral("Sollwerte")});
        window.resize(700, 300);
        viewstest::PrepareForDataObject(grid());
        ctrl.LoadSize(false, 150);
        grid().SetCell(0, EditRow, TextCell("Name"));
        grid().SetCell(1, EditRow, EditCell(EditRow, "alt"));
        grid().SetCell(0, SpinRow, TextCell("Basistemperatur"));
        grid().SetCell(1, SpinRow, SpinCell(SpinRow, 7, 40, 22));
        grid().SetCell(0, ComboRow, TextCell("Betriebsart"));
        grid().SetCell(1, ComboRow, ComboCell(ComboRow, {{"Aus", 0}, {"Ein", 1}, {"Auto", 2}}, 0));
        grid().SetCell(0, OtherRow, TextCell("Zyklisch senden"));
        grid().SetCell(1, OtherRow, SpinCell(OtherRow, 0, 255, 0));
        stored = {{EditRow, "alt"}, {SpinRow, "22"}, {ComboRow, "Aus"}, {OtherRow, "0"}};
        // The sender tells which editor was left. A spin value goes through the cell's
        // FormatValue, so 35 becomes "35", and an edit's text is taken as it is. Combo boxes are
        // not handled here; their value reaches stored only through OnComboBoxChange.
        grid().OnExitCell.Bind([this](TDrawGridSE*, TObject* sender, TCell& cell, int, int) {
            if (const auto* spin = dynamic_cast<const TLkSpinEdit*>(sender))
                stored[cell.Tag] = cell.FormatValue(spin->Value);
            else if (const auto* edit = dynamic_cast<const TDrawGridSEEdit*>(sender))
                stored[cell.Tag] = edit->Text;
        });
        grid().OnComboBoxChange.Bind([this](TObject*, TCell& cell, int, int) {
            // Every call is counted, including refused ones, so the tests can check that a choice
            // was asked for exactly once.
            ++changes;
            if (refuseChoice) {
                // As after a question answered No: the row keeps its choice.
                grid().GetCell(1, cell.Tag)->Text = stored[cell.Tag];
                return;
            }
            stored[cell.Tag] = cell.Text;
        });
        // Open checks that the editor has the focus, which needs the window to be active, so the
        // constructor waits for activation.
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window did not become active";
    }

    TDrawGridSE& grid() { return view.Grid(); }
    // The centre is in the view's viewport coordinates, which is where Open and Close send their
    // clicks.
    QPoint CellCentre(int column, int row) const { return view.CellRect(column, row).center(); }
    // A click on the value cell of the row; its editor has the focus then.
    QWidget* Open(int row)
    {
        // Column 1 is the value column; column 0 only holds the caption.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CellCentre(1, row));
        QWidget* editor = view.EditorWidget();
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(editor && editor->hasFocus()) << "the editor has no focus";
        return editor;
    }
    void Close(TClose how, QWidget* editor)
    {
        switch (how) {
        case TClose::Enter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case TClose::Tab:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case TClose::OtherCell:
            // The click lands on OtherRow's value, which opens that row's editor, so the test does
            // not expect the editor to be gone afterwards.
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CellCentre(1, OtherRow));
            break;
        case TClose::ClickElsewhere:
            // The click on the tree's only item moves the focus out of the grid altogether.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(tree->topLevelItem(0)).center());
            break;
        case TClose::DeleteZellenKomponente:
            // Closes the editor from the program side, with no key press or click.
            ctrl.DeactivateActiveGridCell();
            break;
        case TClose::Escape:
            QTest::keyClick(editor, Qt::Key_Escape);
            break;
        }
        // Lets the work queued by the key or click run before the test reads stored and the cell.
        QApplication::processEvents();
    }

    // The members are declared so that each one is built after the object it is given: the window,
    // then its tree and pane, then the view on the pane, then the control on the view.
    QMainWindow window;
    QTreeWidget* tree = new QTreeWidget(&window);
    QWidget* pane = new QWidget(&window);
    TDrawGridSEView view{pane};
    TCtrlGrid ctrl{&view};
    std::map<int, std::string> stored;
    int changes = 0;           // the combo box's change events, each one a question at most
    bool refuseChoice = false; // the change handler keeps the row's choice
};

struct TClosing {
    TKind Kind;
    TClose How;
    // Both the value in stored and the text the grid shows must equal this after closing.
    const char* Expected;
};

class GridEditorClosing : public GridEditors, public ::testing::WithParamInterface<TClosing> {};

TEST_P(GridEditorClosing, TheRowKeepsWhatTheEditorShowedUnlessEscapeClosedIt)
{
    const TClosing closing = GetParam();
    int row = EditRow;
    QWidget* editor = nullptr;
    switch (closing.Kind) {
    case TKind::Edit:
        editor = Open(row = EditRow);
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        // Ctrl+A selects the whole text, so "neu" replaces "alt" instead of being appended to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "neu");
        break;
    case TKind::Spin:
        editor = Open(row = SpinRow);
        ASSERT_TRUE(qobject_cast<QDoubleSpinBox*>(editor));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "35");
        break;
    case TKind::Combo:
        editor = Open(row = ComboRow);
        // Down on the closed combo box moves the shown choice from "Aus" to "Ein".
        QTest::keyClick(editor, Qt::Key_Down);
        break;
    }
    ASSERT_NE(editor, nullptr);

    Close(closing.How, editor);

    EXPECT_EQ(stored[row], closing.Expected);
    EXPECT_EQ(grid().GetCell(1, row)->Text, closing.Expected) << "the grid shows what the row keeps";
    // Tab moves to the row below: from EditRow 0 to 1, from SpinRow 1 to 2, from ComboRow 2 to
    // OtherRow 3, each opening that row's editor.
    if (closing.How == TClose::Tab) {
        int column = -1;
        int active = -1;
        EXPECT_TRUE(grid().GetActiveCell(column, active)) << "Tab opens the next row's editor";
        EXPECT_EQ(active, row + 1) << "Tab goes on to the next row";
        EXPECT_TRUE(view.EditorWidget() && view.EditorWidget()->hasFocus()) << "the next row's editor has the focus";
    } else if (closing.How != TClose::OtherCell) {
        EXPECT_EQ(view.EditorWidget(), nullptr) << "the editor closed";
    }
}

// Three kinds times six ways of closing make eighteen cases; the three Escape cases expect the
// values the constructor set.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, GridEditorClosing,
    ::testing::Values(
        TClosing{TKind::Edit, TClose::Enter, "neu"}, TClosing{TKind::Edit, TClose::Tab, "neu"},
        TClosing{TKind::Edit, TClose::OtherCell, "neu"}, TClosing{TKind::Edit, TClose::ClickElsewhere, "neu"},
        TClosing{TKind::Edit, TClose::DeleteZellenKomponente, "neu"}, TClosing{TKind::Edit, TClose::Escape, "alt"},
        TClosing{TKind::Spin, TClose::Enter, "35"}, TClosing{TKind::Spin, TClose::Tab, "35"},
        TClosing{TKind::Spin, TClose::OtherCell, "35"}, TClosing{TKind::Spin, TClose::ClickElsewhere, "35"},
        TClosing{TKind::Spin, TClose::DeleteZellenKomponente, "35"}, TClosing{TKind::Spin, TClose::Escape, "22"},
        TClosing{TKind::Combo, TClose::Enter, "Ein"}, TClosing{TKind::Combo, TClose::Tab, "Ein"},
        TClosing{TKind::Combo, TClose::OtherCell, "Ein"}, TClosing{TKind::Combo, TClose::ClickElsewhere, "Ein"},
        TClosing{TKind::Combo, TClose::DeleteZellenKomponente, "Ein"}, TClosing{TKind::Combo, TClose::Escape, "Aus"}));

// The keys that browse a closed combo box show another choice and make none; leaving the cell
// makes the shown one, in one change, and Escape drops it.
struct TBrowsing {
    // Becomes the test's name through the name function passed to INSTANTIATE_TEST_SUITE_P.
    const char* Name;
    std::vector<Qt::Key> Keys;
    TClose How;
    const char* Shown;    // the combo box's text after the keys
    const char* Expected; // the row's value afterwards
    // The number of OnComboBoxChange calls expected once the cell is left: 1 when the shown choice
    // differs from "Aus", 0 after Escape or when the keys come back to "Aus".
    int Changes;
};

class GridComboBrowsing : public GridEditors, public ::testing::WithParamInterface<TBrowsing> {};

TEST_P(GridComboBrowsing, TheShownChoiceIsMadeOnlyWhenTheCellIsLeft)
{
    const TBrowsing& browsing = GetParam();
    QWidget* editor = Open(ComboRow);
    auto* box = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(box, nullptr);
    for (const Qt::Key key : browsing.Keys)
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(box->currentText().toStdString(), browsing.Shown);
    // Before the cell is left, browsing must not have called the change handler or altered the
    // row's text.
    EXPECT_EQ(changes, 0) << "a key on the closed list made a choice";
    EXPECT_EQ(grid().GetCell(1, ComboRow)->Text, "Aus");
    EXPECT_EQ(view.EditorWidget(), editor) << "the editor stays open while the person browses";

    Close(browsing.How, QApplication::focusWidget());

    EXPECT_EQ(changes, browsing.Changes);
    EXPECT_EQ(stored[ComboRow], browsing.Expected);
    EXPECT_EQ(grid().GetCell(1, ComboRow)->Text, browsing.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GridComboBrowsing,
    ::testing::Values(
        TBrowsing{"DownDownUpEnter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, TClose::Enter, "Ein", "Ein", 1},
        TBrowsing{"EndTab", {Qt::Key_End}, TClose::Tab, "Auto", "Auto", 1},
        TBrowsing{"EndHomePageDownOtherCell",
                  {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown},
                  TClose::OtherCell,
                  "Ein",
                  "Ein",
                  1},
        TBrowsing{"PageDownPageUpDownClickElsewhere",
                  {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down},
                  TClose::ClickElsewhere,
                  "Ein",
                  "Ein",
                  1},
        TBrowsing{"DownDeleteZellenKomponente", {Qt::Key_Down}, TClose::DeleteZellenKomponente, "Ein", "Ein", 1},
        TBrowsing{"DownDownEscape", {Qt::Key_Down, Qt::Key_Down}, TClose::Escape, "Auto", "Aus", 0},
        TBrowsing{"BackToTheSameEnter", {Qt::Key_Down, Qt::Key_Up}, TClose::Enter, "Aus", "Aus", 0}),
    [](const ::testing::TestParamInfo<TBrowsing>& info) { return std::string(info.param.Name); });

// With refuseChoice set the handler puts "Aus" back. Tab, Return and the later
// DeactivateActiveGridCell must each add no more than the one question already counted.
TEST_F(GridEditors, ARefusedChoiceIsAskedForOnceWhateverLeavesTheCellAfterIt)
{
    refuseChoice = true;
    QWidget* editor = Open(ComboRow);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(changes, 1) << "Tab asked more than once";
    EXPECT_EQ(stored[ComboRow], "Aus");
    EXPECT_EQ(grid().GetCell(1, ComboRow)->Text, "Aus");

    editor = Open(ComboRow);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(changes, 2) << "Enter asked more than once";
    ctrl.DeactivateActiveGridCell();
    EXPECT_EQ(changes, 2) << "the cell left after the refusal asked again";
}

TEST_F(GridEditors, AnItemPickedFromTheOpenListIsMadeAtOnce)
{
    auto* box = qobject_cast<QComboBox*>(Open(ComboRow));
    ASSERT_NE(box, nullptr);
    // Alt+Down opens the combo box's popup list; qWaitFor waits until that list is visible.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); })) << "Alt+Down did not open the list";
    QWidget* list = box->view();
    // Two Downs in the open list move from "Aus" to "Auto", and Return picks it, which calls the
    // handler at once.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored[ComboRow], "Auto");
    // Leaving the cell after the pick must not report the same choice a second time.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(changes, 1) << "the cell left after the pick made it again";
}

TEST_F(GridEditors, ANumberBeyondTheRangeIsRefusedWithAMessageAndTheOldValueComesBack)
{
    QWidget* editor = Open(SpinRow);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // 45 lies above the cell's range of 7 to 40, yet the spin box lets it be typed.
    QTest::keyClicks(editor, "45");
    EXPECT_EQ(qobject_cast<QDoubleSpinBox*>(editor)->cleanText(), QStringLiteral("45")) << "45 can be typed";

    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("7 bis 40"))) << QToolTip::text().toStdString();
    EXPECT_EQ(window.statusBar()->currentMessage(), QToolTip::text()) << "the status bar says it too";
    EXPECT_EQ(view.EditorWidget(), editor) << "the editor stays open for another try";
    // After the refusal the spin box shows the old value, 22, again while staying open.
    EXPECT_EQ(qobject_cast<QDoubleSpinBox*>(editor)->cleanText(), QStringLiteral("22"));
    EXPECT_EQ(stored[SpinRow], "22");

    // Typed again and left by a click elsewhere: refused the same way, the editor closes.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // A lone minus sign is not a number; this time the click elsewhere closes the editor and the
    // status bar reports the refusal.
    QTest::keyClicks(editor, "-");
    Close(TClose::ClickElsewhere, editor);
    const QString message = window.statusBar()->currentMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("keine Zahl"))) << message.toStdString();
    EXPECT_EQ(stored[SpinRow], "22");
    EXPECT_EQ(view.EditorWidget(), nullptr);
}

TEST_F(GridEditors, UpAndDownStepASpinValueAndTheGridShowsItAtOnce)
{
    // The cell is set again with its original values, so the stepping starts from 22.
    grid().SetCell(1, SpinRow, SpinCell(SpinRow, 7, 40, 22));
    QWidget* editor = Open(SpinRow);
    QTest::keyClick(editor, Qt::Key_Up);
    // One Up gives 23 and two Downs give 21; the grid shows each step, but stored changes only
    // when the editor is left, and Escape restores 22.
    EXPECT_EQ(grid().GetCell(1, SpinRow)->Text, "23");
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(grid().GetCell(1, SpinRow)->Text, "21");
    EXPECT_EQ(qobject_cast<QDoubleSpinBox*>(editor)->cleanText(), QStringLiteral("21"));
    EXPECT_EQ(stored[SpinRow], "22") << "taken when the editor closes";

    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid().GetCell(1, SpinRow)->Text, "22") << "Escape puts the old value back";
    EXPECT_EQ(stored[SpinRow], "22");
}

TEST_F(GridEditors, MinusAndPlusAreTypedIntoTheEditors)
{
    // With a range of -40 to 0, a minus must be typed for any value other than 0; the keypad minus
    // followed by 30 gives -30.
    grid().SetCell(1, SpinRow, SpinCell(SpinRow, -40, 0, -40));
    QWidget* spin = Open(SpinRow);
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClicks(spin, "30");
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(stored[SpinRow], "-30");

    QWidget* edit = Open(EditRow);
    // End places the cursor after "alt", so plus and minus are appended as text, giving "alt+-".
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Plus);
    QTest::keyClick(edit, Qt::Key_Minus);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(stored[EditRow], "alt+-");
}

} // namespace
