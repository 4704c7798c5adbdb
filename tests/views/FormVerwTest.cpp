/*
 * Drives real TFormVerw windows through the ConfigWindowTest fixture. NewWindow opens a window,
 * Fill loads a built device into its tree, and Deliver runs posted messages, which selections and
 * several keys depend on before their effects appear. Settings are read from and written to the
 * data module's ini file, and recorder_ captures messages sent to the main window. The tests cover
 * numbering and placement, closing, stored geometry, and which right pane a selection builds. They
 * also cover action enabling, the popup, keyboard routing between tree, pane and cell editor, and
 * the expanded-node lists.
 */
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "outside/datacore/MainWindowMessages.h"
#include "tests/views/FormVerwFixture.h"
#include "views/DrawGridSEView.h"
#include "views/ListView.h"
#include "views/ViewMessages.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTest>

#include <algorithm>

namespace viewstest {
namespace {

// Passes -999 as the default by default, so a key the window never wrote is told apart from any
// stored value.
std::int32_t ReadInt(const std::string& file, std::string_view key, std::int32_t missing = -999)
{
    std::int32_t value = 0;
    TMyRegistry().ReadIniInteger(file, SECTION_WINDOW, key, missing, value);
    return value;
}

using ConfigWindow = ConfigWindowTest;

TEST_F(ConfigWindow, CaptionCarriesTheNumberAndTheThirdWindowOpensTwentyPixelsFurther)
{
    const TMyRegistry settings;
    // Top and left are written before any window opens, because the first window takes its
    // position from them.
    settings.WriteIniInteger(dm_->IniFileName, SECTION_WINDOW, KEY_VERWTOP, 30);
    settings.WriteIniInteger(dm_->IniFileName, SECTION_WINDOW, KEY_VERWLEFT, 40);
    TFormVerw& first = NewWindow();
    QPointer<TFormVerw> second = &NewWindow();
    // Numbers are not taken as 0 here; the later expectations are built relative to this one.
    const int firstNumber = first.GetWindowNumber();
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Projektierung:%1").arg(firstNumber));
    EXPECT_EQ(first.parentWidget()->geometry().topLeft(), QPoint(40, 30));

    // Closing posts work, so Deliver runs it and the deferred delete is forced before QPointer can
    // report the window gone.
    second->parentWidget()->close();
    Deliver();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(second.isNull());

    TFormVerw& third = NewWindow();
    // The closed second window's number is not reused: the third window gets firstNumber + 2 and
    // opens at (60, 50), 20 pixels right of and below the first.
    EXPECT_EQ(third.GetWindowNumber(), firstNumber + 2);
    EXPECT_EQ(third.windowTitle(), QStringLiteral("Projektierung:%1").arg(firstNumber + 2));
    EXPECT_EQ(third.parentWidget()->geometry().topLeft(), QPoint(60, 50));
}

TEST_F(ConfigWindow, ClosingTheFirstWindowMinimisesItAndALaterOneGoes)
{
    QPointer<TFormVerw> first = &NewWindow();
    QPointer<TFormVerw> second = &NewWindow();
    // Only window number 0 minimises instead of closing, so the test pins that the first window
    // got it.
    ASSERT_EQ(first->GetWindowNumber(), 0);
    first->parentWidget()->close();
    second->parentWidget()->close();
    Deliver();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->parentWidget()->isMinimized());
    EXPECT_TRUE(second.isNull());
    // The main window's list drops the closed second window and keeps the minimised first one.
    EXPECT_EQ(main_->GetListFormVerw().size(), 1u);
}

TEST_F(ConfigWindow, AMaximisedWindowStoresItsStateAndTreeWidthOnly)
{
    const TMyRegistry settings;
    const std::string& ini = dm_->IniFileName;
    // All four geometry keys are preset to 77 so the test can see which ones SetRegData leaves
    // untouched.
    for (const auto key : {KEY_VERWTOP, KEY_VERWLEFT, KEY_VERWHEIGHT, KEY_VERWWIDTH})
        settings.WriteIniInteger(ini, SECTION_WINDOW, key, 77);
    TFormVerw& window = NewWindow();
    window.Splitter1->setSizes({150, 300});
    window.parentWidget()->showMaximized();
    Deliver();
    window.SetRegData();
    // State 2 is written for a maximised window together with the splitter's first size; the
    // normal geometry keys keep 77.
    EXPECT_EQ(ReadInt(ini, KEY_VERWSTATE), 2);
    EXPECT_EQ(ReadInt(ini, KEY_TREEWIDTH), window.Splitter1->sizes().at(0));
    for (const auto key : {KEY_VERWTOP, KEY_VERWLEFT, KEY_VERWHEIGHT, KEY_VERWWIDTH})
        EXPECT_EQ(ReadInt(ini, key), 77) << key;

    window.parentWidget()->showNormal();
    window.parentWidget()->setGeometry(5, 6, 500, 320);
    window.SetRegData();
    // Once restored, the window writes state 0 and its real position and size, with left taken
    // from x (5) and top from y (6).
    EXPECT_EQ(ReadInt(ini, KEY_VERWSTATE), 0);
    EXPECT_EQ(ReadInt(ini, KEY_VERWTOP), 6);
    EXPECT_EQ(ReadInt(ini, KEY_VERWLEFT), 5);
    EXPECT_EQ(ReadInt(ini, KEY_VERWWIDTH), 500);
}

TEST_F(ConfigWindow, InitDataSelectsTheRootAndBuildsTheRightPaneOnceFromIt)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    Fill(window);
    EXPECT_EQ(window.GetSelData(), map_.at(1));
    const auto built = std::count_if(recorder_.messages().begin(), recorder_.messages().end(),
                                     [](const auto& m) { return m.message == WM_USER_INFOWINDOWBUILT; });
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(window.ListView->isVisibleTo(&window));
    EXPECT_EQ(window.ListView->Count(), 2); // the root's two children
}

TEST_F(ConfigWindow, AChildListShowsTheChildrenWithTheirIconsAndTheWidestCaptionPlusFifty)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    Fill(window);
    // Recorded messages are cleared so the preview check below only sees what this selection
    // posted.
    recorder_.clear();
    window.SelectNode(map_.at(2));
    Deliver();
    ASSERT_EQ(window.ListView->Count(), 3);
    std::vector<std::string> captions;
    int widest = 0;
    for (int i = 0; i < 3; ++i) {
        captions.push_back(window.ListView->Item(i)->Caption());
        widest = std::max(widest, window.ListView->fontMetrics().horizontalAdvance(window.ListView->Item(i)->text()));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Taste 1", "Taste 2 mit langem Namen", "Taste 3"}));
    EXPECT_EQ(window.ListView->Item(2)->ImageIndex(), 5);
    EXPECT_EQ(window.ListView->Item(2)->Data(), map_.at(5));
    // The column width is the widest item text's horizontal advance in the list's font plus 50.
    EXPECT_EQ(window.ListView->ColumnWidth(), widest + 50);
    EXPECT_FALSE(window.GridView->isVisibleTo(&window));
    EXPECT_TRUE(std::find(recorder_.messages().begin(), recorder_.messages().end(),
                          testsupport::RecordingWindow::Message{WM_USER_UPDATEPREVIEW, 0,
                                                                reinterpret_cast<platform::LPARAM>(map_.at(2))})
                != recorder_.messages().end());

    // Double-clicking opens the item's data object: item 1 carries map_ 4, which becomes the
    // selection.
    window.ListView->SetSelected(window.ListView->Item(1));
    window.ListViewDblClick();
    EXPECT_EQ(window.GetSelData(), map_.at(4));
}

TEST_F(ConfigWindow, ANodeWithoutChildrenNamesItselfRatherThanShowAnEmptyPane)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    Fill(window);
    window.SelectNode(map_.at(3));
    Deliver();
    ASSERT_EQ(window.ListView->Count(), 1);
    EXPECT_EQ(window.ListView->Item(0)->Caption(), "Taste 1");
    EXPECT_EQ(window.ListView->Item(0)->ImageIndex(), 4);
    EXPECT_EQ(window.ListView->Item(0)->Data(), nullptr) << "a caption, not an object to open";
    window.ListView->SetSelected(window.ListView->Item(0));
    window.ListViewDblClick();
    // Double-clicking an item without data leaves the selection on the node itself.
    EXPECT_EQ(window.GetSelData(), map_.at(3));
}

// Options for the data module and what the grid object's single recorded build must equal, plus
// whether that build got the grid as its focus widget.
struct ViewCase {
    const char* name;
    bool autoActivate;
    int row;
    TTestObject::TBuild build;
    bool gridFocus;
};

class ConfigWindowGrid : public ConfigWindowTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ConfigWindowGrid, TheDataObjectFillsTheGridAtTheCellTheOptionsName)
{
    dm_->fTableAutoCellActivate = GetParam().autoActivate;
    dm_->TableAutoCellActivateRow = GetParam().row;
    BuildDevice();
    TFormVerw& window = NewWindow();
    ShowMain();
    Fill(window);
    // The tree holds the focus before the selection, so the test can show it gets the focus back
    // after the grid used it.
    window.Tree->setFocus();
    window.SelectNode(map_.at(6));
    Deliver();
    const TTestObject& grid = Object(6);
    // The object must build the grid exactly once per selection.
    ASSERT_EQ(grid.Builds.size(), 1u);
    EXPECT_EQ(grid.Builds.front(), GetParam().build);
    EXPECT_TRUE(window.GridView->isVisibleTo(&window));
    EXPECT_FALSE(window.ListView->isVisibleTo(&window));
    EXPECT_EQ(window.GridView->Grid().GetRowCount(), 3);
    // The grid takes the focus for a cell to activate; the tree, which had it, gets it back.
    EXPECT_EQ(grid.Builds.front().Focus == window.GridView, GetParam().gridFocus);
    EXPECT_TRUE(window.Tree->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Options, ConfigWindowGrid,
                         ::testing::Values(ViewCase{"AutoActivateRow3", true, 3, {true, false, 1, 3}, true},
                                           ViewCase{"NoAutoActivate", false, 3, {true, false, -1, -1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ActionCase {
    const char* name;
    int typ;
    bool globalParameterEnabled;
    bool link;
    bool global;
};

class ConfigWindowActions : public ConfigWindowTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ConfigWindowActions, FollowTheSelectedObjectsType)
{
    dm_->fEnableGlobalParameter = true; // the command shows only with the option
    BuildDevice();
    TFormVerw& window = NewWindow();
    Fill(window);
    TTestObject& object = Make(20, 1, GetParam().typ, "Objekt", 9);
    object.GlobalParameter = GetParam().globalParameterEnabled;
    TTreeNode* node = window.AddChildNode2Data(map_.at(1), &object, false);
    ASSERT_NE(node, nullptr);
    // Each action starts in the state opposite to the expected one, so every assertion proves
    // CheckActionList set it.
    dm_->ALinkObjToGrpAddr->setEnabled(!GetParam().link);
    dm_->AGlobalParameter->setEnabled(!GetParam().global);
    window.CheckActionList(node);
    EXPECT_EQ(dm_->ALinkObjToGrpAddr->isEnabled(), GetParam().link);
    EXPECT_EQ(dm_->AGlobalParameter->isEnabled(), GetParam().global);
}

INSTANTIATE_TEST_SUITE_P(Types, ConfigWindowActions,
                         ::testing::Values(ActionCase{"CommunicationObject", 806, true, true, false},
                                           ActionCase{"SecondObjectKind", 807, false, true, false},
                                           ActionCase{"KeyFunctionInTheCopy", 6558, true, false, true},
                                           ActionCase{"KeyNotInTheCopy", 6555, false, false, false},
                                           ActionCase{"OtherInTheCopy", 6576, true, false, true},
                                           ActionCase{"OtherNotInTheCopy", 6582, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigWindow, ANodeWithoutDataObjectDisablesBothCommands)
{
    TFormVerw& window = NewWindow();
    // The node is added straight to the tree with no data object, the case CheckActionList must
    // treat as neither command applying.
    TTreeNode* node = window.Tree->Add("leer");
    dm_->ALinkObjToGrpAddr->setEnabled(true);
    dm_->AGlobalParameter->setEnabled(true);
    window.CheckActionList(node);
    EXPECT_FALSE(dm_->ALinkObjToGrpAddr->isEnabled());
    EXPECT_FALSE(dm_->AGlobalParameter->isEnabled());
}

TEST_F(ConfigWindow, ARightClickOnANodeSelectsItAndOpensThePopupBesideItNothing)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    ShowMain();
    Fill(window);
    TTreeNode* node = window.GetNodeFromData(map_.at(6));
    ASSERT_NE(node, nullptr);
    const QPoint onNode = window.Tree->visualItemRect(node).center();
    // A right click on a node selects it before the popup opens, so the popup's commands act on
    // that node.
    QTest::mouseClick(window.Tree->viewport(), Qt::RightButton, Qt::NoModifier, onNode);
    EXPECT_EQ(window.GetSelData(), map_.at(6));
    EXPECT_TRUE(window.PopupMenu1->isVisible());
    window.PopupMenu1->hide();

    // Chosen near the viewport's bottom-right corner and asserted empty, so the second click hits
    // no node.
    const QPoint beside(window.Tree->viewport()->width() - 2, window.Tree->viewport()->height() - 2);
    ASSERT_EQ(window.Tree->GetNodeAt(beside.x(), beside.y()), nullptr);
    QTest::mouseClick(window.Tree->viewport(), Qt::RightButton, Qt::NoModifier, beside);
    EXPECT_FALSE(window.PopupMenu1->isVisible());
    // A right click beside every node neither opens the popup nor changes the selection.
    EXPECT_EQ(window.GetSelData(), map_.at(6));
}

TEST_F(ConfigWindow, ThePopupHoldsTheCommandsInTheirOrder)
{
    TFormVerw& window = NewWindow();
    const QList<QAction*> items = window.PopupMenu1->actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0], dm_->AExpand);
    EXPECT_EQ(items[1], dm_->ACollapse);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], dm_->ALinkObjToGrpAddr);
    EXPECT_TRUE(items[4]->isSeparator());
    EXPECT_FALSE(items[4]->isVisible()); // no global parameters without the option
    EXPECT_EQ(items[5], dm_->AGlobalParameter);
}

// Plain Ctrl+A is the command's shortcut and expands; with Shift it reaches the key handler,
// which collapses; Ctrl+E with Alt expands again.
TEST_F(ConfigWindow, ControlAExpandsByShortcutAndCollapsesWithShift)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    ShowMain();
    Fill(window);
    // The key tests rely on the global FormVerw naming this window, so the assertion stops the
    // test early if it does not.
    ASSERT_EQ(FormVerw, &window);
    window.Tree->setFocus();
    TTreeNode* list = window.GetNodeFromData(map_.at(2));
    ASSERT_NE(list, nullptr);
    QTest::keyClick(window.Tree, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(list->isExpanded());
    // Ctrl+Shift+A misses the action's shortcut and reaches the key handler, which collapses.
    QTest::keyClick(window.Tree, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(list->isExpanded());
    QTest::keyClick(window.Tree, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(list->isExpanded());
}

// With a cell editor focused its keys are its own: Ctrl+A selects its text, the tree stays.
TEST_F(ConfigWindow, ControlAInAnOpenCellEditorSelectsItsTextAndLeavesTheTree)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    ShowMain();
    Fill(window);
    window.SelectNode(map_.at(6));
    Deliver();
    window.GridView->setFocus();
    window.GridView->SetActiveCell(1, 0);
    QWidget* editor = window.GridView->EditorWidget();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    const bool expanded = window.GetNodeFromData(map_.at(2))->isExpanded();
    // Keys go to whatever has the focus, the open editor, so the tree's handlers must not see
    // them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.GetNodeFromData(map_.at(2))->isExpanded(), expanded);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(window.GetNodeFromData(map_.at(2))->isExpanded(), expanded);
    EXPECT_EQ(window.GridView->EditorWidget(), editor) << "the editor is still open";
}

TEST_F(ConfigWindow, FSixMovesTheFocusFromTheTreeToTheRightPaneAndBack)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    ShowMain();
    Fill(window);
    window.Tree->setFocus();
    // With the root selected the right pane is the child list, so F6 moves the focus there.
    QTest::keyClick(window.Tree, Qt::Key_F6);
    EXPECT_TRUE(window.ListView->hasFocus()); // the root shows its child list
    QTest::keyClick(window.ListView, Qt::Key_F6);
    EXPECT_TRUE(window.Tree->hasFocus());

    window.SelectNode(map_.at(6));
    Deliver();
    window.Tree->setFocus();
    // After selecting the grid object, the same key lands in the grid instead of the list.
    QTest::keyClick(window.Tree, Qt::Key_F6);
    EXPECT_TRUE(window.GridHasFocus());
}

TEST_F(ConfigWindow, FSixInAnOpenCellEditorClosesItFirstThenTheTreeTakesTheFocus)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    ShowMain();
    Fill(window);
    window.SelectNode(map_.at(6));
    Deliver();
    window.GridView->setFocus();
    window.GridView->SetActiveCell(1, 0);
    ASSERT_TRUE(window.GridView->Grid().GetActiveCell());
    // Sent to the focused editor; closing it and moving the focus to the tree only happen once
    // posted messages run.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(window.GridView->Grid().GetActiveCell()); // posted: the editor goes next
    Deliver();
    EXPECT_FALSE(window.GridView->Grid().GetActiveCell());
    EXPECT_TRUE(window.Tree->hasFocus());
}

TEST_F(ConfigWindow, ControlNAsksTheMainWindowForAnotherWindow)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    ShowMain();
    Fill(window);
    window.Tree->setFocus();
    recorder_.clear();
    // Calls the key handler directly, bypassing Qt's key events; the request is posted, so Deliver
    // must run before the recorder sees it.
    window.FormKeyDown('N', Qt::ControlModifier);
    Deliver();
    EXPECT_EQ(recorder_.messages().back(), (testsupport::RecordingWindow::Message{WM_USER_NEWFORMVERW, 0, 0}));
}

// The expanded nodes are all whose state is expanded, also below a parent collapsed after them;
// the selected one is marked, the collapsed parent is left out.
TEST_F(ConfigWindow, ExpandedNodesIncludeThoseBelowACollapsedParent)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    Fill(window);
    window.GetNodeFromData(map_.at(1))->Expand(false);
    window.GetNodeFromData(map_.at(2))->Expand(false);
    window.SelectNode(map_.at(2));
    // The parent is collapsed after its child was expanded and selected, so the child keeps its
    // own expanded state below it.
    window.GetNodeFromData(map_.at(1))->Collapse(false);

    const auto expanded = window.GetExpandedTreeNodes();
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(expanded.front().Object, map_.at(2));
    EXPECT_TRUE(expanded.front().Selected);
}

TEST_F(ConfigWindow, ExpandedNodeListsKeepTheHandlesAndPutTheSelectedOneFirst)
{
    BuildDevice();
    TFormVerw& window = NewWindow();
    Fill(window);
    window.SetListExpandedTreeNodes(std::list<int>{5, 7, 9});
    // An empty line list leaves the stored handles as they were rather than clearing them.
    window.SetListExpandedTreeNodes(std::vector<std::string>{});
    EXPECT_EQ(window.ExpandedTreeNodes(), (std::list<int>{5, 7, 9}));
    window.SelectNode(map_.at(6));
    std::vector<std::string> lines{"old"};
    window.GetListExpandedTreeNodes(lines);
    // The lines passed in are replaced, not appended to, and the selected node's handle 6 comes
    // first.
    EXPECT_EQ(lines, (std::vector<std::string>{"6", "5", "7", "9"}));

    // The stored form only keeps the handles: nothing is expanded or selected from them.
    window.SetListExpandedTreeNodes(std::vector<std::string>{"2", "kaputt", "1"});
    // "kaputt" is dropped and the other handles keep their order; the tree and selection stay as
    // they were.
    EXPECT_EQ(window.ExpandedTreeNodes(), (std::list<int>{2, 1}));
    EXPECT_FALSE(window.GetNodeFromData(map_.at(2))->isExpanded());
    EXPECT_EQ(window.GetSelData(), map_.at(6));
}

} // namespace
} // namespace viewstest
