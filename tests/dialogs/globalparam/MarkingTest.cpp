/*
 * Tests step 1 of the global parameter dialog and the two text helpers it uses. The Marking
 * fixture hangs a TMarkedObject under a tree node with two children. It opens TDlgGlobalParameter
 * with a selection callback that records each table it is handed and answers with selectAnswer_.
 * The tests drive the mark column, the All and Next buttons and the posted rebuilds, then check
 * column widths, captions and the drawn picture. ParamTable and NewStringLength are parameterised
 * checks of the free functions that render marked rows as a framed text table and pad or cut a
 * string to a width.
 */
#include "dialogs/project/DlgGlobalParameter.h"
#include "dialogs/project/GlobalParameterTable.h"
#include "platform/Cp1252.h"
#include <QTest>
#include <QScrollBar>
#include "outside/tablebox/DrawGridSE.h"
#include "tests/dialogs/globalparam/GlobalParamFixture.h"
#include "tests/dialogs/globalparam/MarkedObject.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/RecordingWindow.h"
#include "views/DrawGridSEView.h"
#include "views/ListView.h"
#include "views/TreeNode.h"
#include "views/ViewMessages.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace globalparamtest;
using testsupport::DarkPixels;
using testsupport::DeliverPostedMessages;
using testsupport::PlaceIn;

// Step 1 over a node of the marked object, with a device selection that answers as scripted.
class Marking : public ::testing::Test {
protected:
    // The style goes straight to ListStyle; style 0 makes the dialog show the node's children in a
    // list instead of the parameter grid, as AListStyleNodeShowsItsChildrenAndNeverGoesOn checks.
    void Open(int style = 1)
    {
        object_ = std::make_unique<TMarkedObject>(10, 1, style);
        node_.SetData(object_.get());
        for (const char* name : {"Kanal 1", "Kanal 2 mit langem Namen"}) {
            auto* child = new TTreeNode; // owned by its parent node
            child->SetText(name);
            node_.addChild(child);
        }
        // The callback stands in for step 2. With the default answer 2, the wizard stays on step 1
        // and the dialog's result is 0. With answer 1, the wizard ends with result 1, as
        // TheDeviceSelectionGetsTheTableAndBackKeepsTheMarks shows.
        dialog_ =
            std::make_unique<TDlgGlobalParameter>(nullptr, &main_, &node_, 4711, nullptr, TGlobalParameterGridLook{},
                                                  [this](TDlgGlobalParameter&, const std::vector<std::string>& table) {
                                                      tables_.push_back(table);
                                                      return selectAnswer_;
                                                  });
        // The fake main window is pointed at the dialog, and
        // TheObjectIsInTwoColumnModeAgainAfterwards clears this pointer again right after
        // destroying the dialog.
        main_.Dialog = dialog_.get();
    }

    TDrawGridSE& Grid() { return dialog_->Grid->Grid(); }
    // Chooses the entry of the mark of the parameter's row, as a user does, and lets the posted
    // rebuild run.
    void Mark(int tag, int entry)
    {
        // Column 2 is the mark column, and FindRow maps a parameter's tag to its grid row.
        Grid().SetActiveCell(2, Grid().FindRow(tag));
        Grid().ChooseItem(entry);
        // Choosing only posts the rebuild, so the state of the Next button is current only after
        // the posted messages are delivered.
        DeliverPostedMessages();
    }
    // Reads the mark from the object itself, not from the grid, so a grid that was not rebuilt
    // cannot hide a lost mark.
    bool Marked(int tag) const { return object_->ChangeParameter(tag); }

    testsupport::ScriptedUi ui_;
    FakeMainWindow main_;
    std::unique_ptr<TMarkedObject> object_;
    TTreeNode node_;
    std::unique_ptr<TDlgGlobalParameter> dialog_;
    std::vector<std::vector<std::string>> tables_;
    int selectAnswer_ = 2;
};

TEST_F(Marking, NextIsOnWhileAParameterIsMarked)
{
    Open();
    // Three columns because the open dialog puts the object into global-parameter mode, in which
    // BuildInfoWindow asks for a third column.
    EXPECT_EQ(Grid().GetColCount(), 3);
    EXPECT_FALSE(dialog_->BtnNext->isEnabled());

    Grid().SetActiveCell(2, Grid().FindRow(TMarkedObject::tagBetrieb));
    Grid().ChooseItem(1);
    // The mark is already on the object before the posted rebuild runs; InitDataCalls and the Next
    // button are checked only after delivery.
    EXPECT_TRUE(Marked(TMarkedObject::tagBetrieb));
    DeliverPostedMessages();
    EXPECT_GE(main_.InitDataCalls, 1);
    EXPECT_TRUE(dialog_->BtnNext->isEnabled());

    Mark(TMarkedObject::tagBetrieb, 0);
    EXPECT_FALSE(Marked(TMarkedObject::tagBetrieb));
    EXPECT_FALSE(dialog_->BtnNext->isEnabled());
}

TEST_F(Marking, EveryColumnIsShownWhole)
{
    Open();
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get())) << "step 1 was not shown";
    const QFontMetrics metrics(dialog_->Grid->font());
    // Every cell's text is measured with the grid's own font, so a column narrower than its widest
    // text fails with that column's number.
    for (int row = 0; row < Grid().GetRowCount(); ++row)
        for (int column = 0; column < Grid().GetColCount(); ++column)
            if (const TCell* cell = Grid().GetCell(column, row)) {
                EXPECT_GE(dialog_->Grid->ColWidth(column), metrics.horizontalAdvance(platform::ToQString(cell->Text)))
                    << "column " << column << " cuts " << cell->Text;
            }
    // The layout can settle after the window is exposed, so the test waits up to 5000 ms for the
    // sideways scroll range to drop to 0.
    EXPECT_TRUE(QTest::qWaitFor([this] { return dialog_->Grid->horizontalScrollBar()->maximum() == 0; }, 5000))
        << "the grid scrolls sideways by " << dialog_->Grid->horizontalScrollBar()->maximum();
}

TEST_F(Marking, AllMarksEverythingThenClearsEverything)
{
    Open();
    // With nothing marked, one click on All marks all three tags, Grenze included.
    dialog_->BtnAll->click();
    DeliverPostedMessages();
    for (const int tag : {1, 2, 3})
        EXPECT_TRUE(Marked(tag)) << tag;
    EXPECT_TRUE(dialog_->BtnNext->isEnabled());

    Mark(TMarkedObject::tagBetrieb, 0); // one left unmarked: the next click clears the rest
    dialog_->BtnAll->click();
    DeliverPostedMessages();
    for (const int tag : {1, 2, 3})
        EXPECT_FALSE(Marked(tag)) << tag;
    EXPECT_FALSE(dialog_->BtnNext->isEnabled());
}

TEST_F(Marking, TheDeviceSelectionGetsTheTableAndBackKeepsTheMarks)
{
    Open();
    Mark(TMarkedObject::tagSollwert, 1);
    dialog_->BtnNext->click();
    ASSERT_EQ(tables_.size(), 1u);
    // The frame is drawn as a border line above each row plus one closing line, so three parameter
    // rows give 7 lines.
    EXPECT_EQ(tables_[0].size(), 7u) << "three rows";
    // Each cell is padded to its column's widest text. Sollwert is the longest of the three names,
    // so its row starts with exactly these 10 characters.
    EXPECT_EQ(tables_[0][1].substr(0, 10), "|Sollwert|");
    // Answer 2 brings the wizard back to step 1. The result stays 0, and the marks, including the
    // one Grenze took over from Sollwert, are still there.
    EXPECT_EQ(dialog_->result(), 0) << "back from step 2";
    EXPECT_TRUE(Marked(TMarkedObject::tagSollwert));
    EXPECT_TRUE(Marked(TMarkedObject::tagGrenze)) << "follows Sollwert";
    EXPECT_FALSE(Marked(TMarkedObject::tagBetrieb));
    EXPECT_TRUE(dialog_->BtnNext->isEnabled());

    selectAnswer_ = 1;
    dialog_->BtnNext->click();
    EXPECT_EQ(dialog_->result(), 1) << "the copy ran: the wizard ends";
}

TEST_F(Marking, CaptionsStandOverTheirColumnsAndTheStepSaysWhatToDo)
{
    Open();
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get())) << "step 1 was not shown";
    ASSERT_TRUE(dialog_->Header->isVisible());
    ASSERT_EQ(dialog_->Header->count(), 3);
    const QAbstractItemModel* captions = dialog_->Header->model();
    EXPECT_EQ(captions->headerData(0, Qt::Horizontal).toString(), "Parameter");
    EXPECT_EQ(captions->headerData(1, Qt::Horizontal).toString(), "Wert");
    EXPECT_EQ(captions->headerData(2, Qt::Horizontal).toString(), "Global anpassen");
    // The left edge of each caption must equal the sum of the widths of the columns before it,
    // with one grid line each. For example, caption 1 starts at the width of column 0 plus
    // GridLineWidth.
    int left = 0;
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(dialog_->Header->sectionPosition(column), left) << "caption " << column << " beside its column";
        EXPECT_GE(dialog_->Header->sectionSize(column), dialog_->Header->sectionSizeHint(column))
            << "caption " << column << " is cut";
        left += dialog_->Grid->ColWidth(column) + Grid().GridLineWidth;
    }
    EXPECT_TRUE(dialog_->LblInstruction->isVisible());
    EXPECT_TRUE(dialog_->LblInstruction->text().contains("\"Global anpassen\""));
    EXPECT_TRUE(dialog_->LblInstruction->text().contains("\"Weiter\""));
}

TEST_F(Marking, AListStyleNodeShowsItsChildrenAndNeverGoesOn)
{
    Open(0);
    // Even with a parameter marked, Next stays off in list style, which is checked after the
    // explicit InitData rebuild.
    object_->SetGlobalParameterValue(TMarkedObject::tagBetrieb, gpvAendern);
    dialog_->InitData(1, 0);
    EXPECT_TRUE(dialog_->ListView->isVisibleTo(dialog_.get()));
    EXPECT_FALSE(dialog_->Grid->isVisibleTo(dialog_.get()));
    EXPECT_FALSE(dialog_->Header->isVisibleTo(dialog_.get())) << "a list of children has no columns";
    ASSERT_EQ(dialog_->ListView->Count(), 2);
    EXPECT_EQ(dialog_->ListView->Item(1)->text().toStdString(), "Kanal 2 mit langem Namen");
    // The list column must be wide enough for the longer child name.
    EXPECT_GE(dialog_->ListView->ColumnWidth(), 110);
    EXPECT_FALSE(dialog_->BtnNext->isEnabled());
}

TEST_F(Marking, TheObjectIsInTwoColumnModeAgainAfterwards)
{
    Open();
    EXPECT_TRUE(object_->GetGlobalParameterMode());
    // Destroying the dialog must take the object out of global-parameter mode. The main window's
    // pointer is cleared so that it does not outlive the dialog.
    dialog_.reset();
    main_.Dialog = nullptr;
    EXPECT_FALSE(object_->GetGlobalParameterMode());

    // The throw makes the guard's destructor run during stack unwinding, so the mode is restored
    // on an exceptional exit as well as on a normal one.
    try {
        const TGlobalParameterModeGuard mode(object_.get());
        EXPECT_TRUE(object_->GetGlobalParameterMode());
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(object_->GetGlobalParameterMode());
}

TEST_F(Marking, DeleteZellenKomponenteClosesTheCellEditor)
{
    Open();
    // Activating a cell in the mark column opens the editor that the message is expected to close.
    Grid().SetActiveCell(2, 0);
    ASSERT_TRUE(Grid().GetActiveCell());
    platform::SendMessage(dialog_->Handle(), WM_USER_DELETEZELLENKOMPONENTE, 0, 0);
    EXPECT_FALSE(Grid().GetActiveCell());
}

TEST_F(Marking, Screenshot)
{
    Open();
    Mark(TMarkedObject::tagSollwert, 1);
    dialog_->show();
    const QPixmap picture = SaveScreenshot(*dialog_, "gp_step1.png");
    // Every row's name and value, the marked row's mark, the captions and the instruction are drawn.
    TDrawGridSEView& view = *dialog_->Grid;
    // Only the name and value columns are checked in every row; the mark column is checked only in
    // the marked row below. The pixel minimums only tell drawn from empty.
    for (int row = 0; row < Grid().GetRowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_GT(DarkPixels(picture, PlaceIn(picture, *dialog_, *view.viewport(), view.CellRect(column, row))), 10)
                << "cell " << column << "," << row << " is not drawn";
    const int marked = Grid().FindRow(TMarkedObject::tagSollwert);
    EXPECT_GT(DarkPixels(picture, PlaceIn(picture, *dialog_, *view.viewport(), view.CellRect(2, marked))), 10)
        << "the mark of the marked row is not drawn";
    EXPECT_GT(DarkPixels(picture, PlaceIn(picture, *dialog_, *dialog_->Header)), 30) << "the captions are not drawn";
    EXPECT_GT(DarkPixels(picture, PlaceIn(picture, *dialog_, *dialog_->LblInstruction)), 50)
        << "the instruction is not drawn";
    EXPECT_GT(DarkPixels(picture, PlaceIn(picture, *dialog_, *dialog_->BtnNext)), 10) << "\"Weiter\" is not drawn";
}

// The table of the marked parameters.
struct TableCase {
    const char* name;
    int columns;
    std::vector<std::vector<std::string>> rows;
    bool built;
    std::vector<std::string> lines;
};

class ParamTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ParamTable, Lines)
{
    const TableCase& c = GetParam();
    TDrawGridSE grid;
    grid.SetColCount(c.columns);
    for (const auto& texts : c.rows) {
        const int row = grid.AddRow();
        for (std::size_t column = 0; column < texts.size(); ++column) {
            TCell cell;
            cell.Text = texts[column];
            grid.SetCell(static_cast<int>(column), row, cell);
        }
    }
    // The list starts non-empty, so each case also shows that the function replaces the old
    // content; FourColumns shows it is emptied even when no table is built.
    std::vector<std::string> lines{"old"};
    EXPECT_EQ(ParamTableToStringList(&grid, &lines), c.built);
    EXPECT_EQ(lines, c.lines);
}

// Column widths are byte counts of the widest text per column, here 8, 7 and 12 dashes. The second
// row's shorter texts are padded with spaces to these widths.
const std::string Frame8712 = "+--------+-------+------------+";

// \260: the degree sign (0xB0) before the C of degrees Celsius.
INSTANTIATE_TEST_SUITE_P(
    GlobalParam, ParamTable,
    ::testing::Values(
        TableCase{"TwoRows",
                  3,
                  {{"Sollwert", "21,5 \260C", "Nicht \xE4ndern"}, {"Grenze", "ab", "\xC4ndern"}},
                  true,
                  {Frame8712, "|Sollwert|21,5 \260C|Nicht \xE4ndern|", Frame8712, "|Grenze  |ab     |\xC4ndern      |",
                   Frame8712}},
        TableCase{"OneRow", 3, {{"A", "B", "C"}}, true, {"+-+-+-+", "|A|B|C|", "+-+-+-+"}},
        TableCase{"AnEmptyColumn", 3, {{"Titel", "", "x"}}, true, {"+-----++-+", "|Titel||x|", "+-----++-+"}},
        TableCase{"TwoColumns", 2, {{"Titel", "Wert"}}, true, {"+-----+----++", "|Titel|Wert|", "+-----+----++"}},
        TableCase{"NoRows", 3, {}, true, {"++++", "++++"}},
        TableCase{"FourColumns", 4, {{"a", "b", "c", "d"}}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A null grid returns false and still empties the list; a null list returns false as well.
TEST(ParamTableInput, NoGridOrNoListIsNoTable)
{
    std::vector<std::string> lines{"old"};
    EXPECT_FALSE(ParamTableToStringList(nullptr, &lines));
    EXPECT_TRUE(lines.empty());
    TDrawGridSE grid;
    EXPECT_FALSE(ParamTableToStringList(&grid, nullptr));
}

struct LengthCase {
    const char* text;
    int width;
    const char* result;
};

class NewStringLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(NewStringLength, CutOrFilled)
{
    // Shorter text is padded with spaces to the width and longer text is cut; width 0 gives an
    // empty string.
    EXPECT_EQ(SetNewStringLength(GetParam().text, GetParam().width), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(GlobalParam, NewStringLength,
                         ::testing::Values(LengthCase{"ab", 7, "ab     "}, LengthCase{"abcdef", 3, "abc"},
                                           LengthCase{"abc", 3, "abc"}, LengthCase{"abc", 0, ""},
                                           LengthCase{"", 2, "  "}));

} // namespace
