// Linking a communication object in the running program as a person does it: after OK the grid
// row "Gruppenadressen" shows the addresses at once, and the tree keeps the object selected and
// in view.

#include "tests/tour/Tour.h"

#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "outside/datacore/DataBasis.h"
#include "views/DrawGridSEView.h"
#include "views/EllipsisEdit.h"
#include "views/FormVerw.h"
#include "views/FormVerwRules.h"
#include "views/ListView.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tour::TTour;
using tour::TTourUi;

// Captions by which the tour's Object finds the two communication objects; the second is reached
// only after Ctrl+A has opened every branch of the tree, as LinkDeepObject does.
constexpr char TimeObject[] = "Uhrzeit [Empfangen]";
constexpr char DeepObject[] = "Isttemperatur [Senden]";

// The program on the demo device, its first window as large as a person has it.
class GrpAddrLink : public ::testing::Test {
protected:
    GrpAddrLink() : tour_({}, "unused")
    {
        // The configuration window's frame (its parent widget) gets 1000 by 620 from the area's
        // origin, so the rows and nodes the tests click lie where a person sees them; the main
        // window is then activated and awaited, so that the key clicks below reach its widgets.
        tour_.Window().parentWidget()->setGeometry(0, 0, 1000, 620);
        tour_.Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tour_.Main())) << "the main window did not become active";
        TTour::Pump();
    }

    TFormVerw& Window() { return tour_.Window(); }
    TDrawGridSEView& Grid() { return *Window().GridView; }
    TTreeView& Tree() { return *Window().Tree; }

    void ClickNode(TDataBasis* object)
    {
        // The node is scrolled into view before the click, since the centre of a node outside the
        // viewport is no point a click can hit. An ASSERT here ends only this helper, not the test
        // that calls it.
        TTreeNode* node = Window().GetNodeFromData(object);
        ASSERT_NE(node, nullptr);
        Tree().scrollToItem(node);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
        TTour::Pump();
        ASSERT_EQ(Window().GetSelData(), object) << "the click did not select the object";
    }
    // The text of the grid row "Gruppenadressen" as the grid shows it now: the open editor's
    // over the row, else the cell's.
    std::string Addresses()
    {
        // Column 0 holds the captions (AddressRow looks there), column 1 the values; a missing
        // cell reads as empty.
        const TCell* value = Grid().Grid().GetCell(1, AddressRow());
        const std::string cell = value ? value->Text : std::string();
        // Stay -1 unless GetActiveCell fills them.
        int column = -1;
        int row = -1;
        Grid().Grid().GetActiveCell(column, row);
        const auto* editor = qobject_cast<const QLineEdit*>(Grid().EditorWidget());
        // The editor counts only when it is a visible QLineEdit on the address row; any other open
        // editor leaves the cell's text as the answer.
        if (!editor || !editor->isVisible() || row != AddressRow())
            return cell;
        const std::string shown = editor->text().toStdString();
        // Editor and cell must agree, so a cell that lags behind its editor fails here.
        EXPECT_EQ(shown, cell) << "the open editor shows other addresses than the row holds";
        return shown;
    }
    int AddressRow()
    {
        TDrawGridSE& grid = Grid().Grid();
        // Rows are scanned from the top and the first caption "Gruppenadressen" wins; without one,
        // a non-fatal failure is recorded and -1 goes back to the caller as the row.
        for (int row = 0; row < grid.GetRowCount(); ++row)
            if (const TCell* caption = grid.GetCell(0, row); caption && caption->Text == "Gruppenadressen")
                return row;
        ADD_FAILURE() << "no row Gruppenadressen";
        return -1;
    }
    bool SelectedInView(TDataBasis* object)
    {
        TTreeNode* node = Window().GetNodeFromData(object);
        // True only when the node exists, is the tree's selection and its whole rectangle lies in
        // the viewport: contains, not intersects, so a half-shown row fails.
        return node && Tree().Selected() == node && Tree().viewport()->rect().contains(Tree().visualItemRect(node));
    }

    // The controller's actual-temperature object, deep in the expanded tree, linked through the
    // link dialog to the new address 7/3/9 named "Istwert Flur", typed as a person types.
    TDataBasis* LinkDeepObject()
    {
        QTest::keyClick(&Tree(), Qt::Key_A, Qt::ControlModifier); // every branch open: the tree is long
        TTour::Pump();
        TDataBasis* object = tour_.Object(DeepObject);
        ClickNode(object);
        // The object starts with no address linked.
        EXPECT_EQ(Addresses(), "");
        // The handler is set before the command that shows the dialog. A dialog other than the
        // link dialog is escaped; otherwise Ctrl+A selects the address field's text so that
        // "7/3/9" replaces it, Tab moves on, Return in the name field ends the dialog, and the
        // dialog's result is handed back.
        tour_.Ui().OnModal([](QWidget& shown) {
            auto* dialog = dynamic_cast<TDlgLinkToGrpAddr*>(&shown);
            EXPECT_NE(dialog, nullptr) << "not the link dialog";
            if (dialog == nullptr)
                return TTourUi::Escape;
            QTest::keyClick(dialog->EditGrpAddr, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog->EditGrpAddr, QStringLiteral("7/3/9"));
            QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Tab);
            QTest::keyClicks(dialog->EditGrpAddrName, QStringLiteral("Istwert Flur"));
            QTest::keyClick(dialog->EditGrpAddrName, Qt::Key_Return);
            return dialog->result();
        });
        EXPECT_TRUE(tour_.Trigger("ALinkObjToGrpAddr"));
        TTour::Pump();
        return object;
    }
    QTreeWidgetItem* Node(const char* text)
    {
        // Exact text anywhere in the tree; none or several matches give null, so a name that is
        // not unique fails the callers' assertions.
        const QList<QTreeWidgetItem*> found =
            Tree().findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.front() : nullptr;
    }
    void ClickItem(QTreeWidgetItem* item)
    {
        ASSERT_NE(item, nullptr);
        Tree().scrollToItem(item);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(item).center());
        TTour::Pump();
        ASSERT_EQ(Tree().currentItem(), item) << "the click did not select " << item->text(0).toStdString();
    }
    std::vector<std::string> ListLines()
    {
        std::vector<std::string> lines;
        TListView& list = *Window().ListView;
        for (int i = 0; i < list.count(); ++i)
            lines.push_back(list.item(i)->text().toStdString());
        return lines;
    }

    TTour tour_;
};

TEST_F(GrpAddrLink, TheSelectionsOkShowsTheAddressAtOnce)
{
    TDataBasis* object = tour_.Object(TimeObject);
    ClickNode(object);
    ASSERT_EQ(Addresses(), "");
    // A click on the value cell of the address row opens the row's editor, which must be the
    // ellipsis edit whose button shows the selection.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(1, AddressRow()).center());
    TTour::Pump();
    auto* edit = qobject_cast<TEllipsisEdit*>(Grid().EditorWidget());
    ASSERT_NE(edit, nullptr) << "the click opened no editor with an ellipsis";

    std::string chosen;
    // The first top-level entry of the source list is chosen, included and confirmed; its text is
    // kept in chosen to compare with the row after OK.
    tour_.Ui().OnModal([&chosen](QWidget& shown) {
        auto* dialog = dynamic_cast<TDlgSelGrpAddr*>(&shown);
        EXPECT_NE(dialog, nullptr) << "not the selection";
        if (dialog == nullptr)
            return TTourUi::Escape;
        QTreeWidget* source = dialog->lvGrpAddrSource;
        QTreeWidgetItem* first = source->topLevelItem(0);
        EXPECT_NE(first, nullptr) << "nothing to choose";
        if (first == nullptr)
            return TTourUi::Escape;
        chosen = first->text(0).toStdString();
        QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, source->visualItemRect(first).center());
        QTest::mouseClick(dialog->btnInclude, Qt::LeftButton);
        QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
        return dialog->result();
    });
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    TTour::Pump();

    ASSERT_FALSE(chosen.empty());
    // The row shows the chosen address followed by " (sendend)", with no new click on the object.
    EXPECT_EQ(Addresses(), chosen + " (sendend)")
        << "the row shows the chosen address without selecting the object again";
    EXPECT_TRUE(SelectedInView(object)) << "the tree left the object";
}

TEST_F(GrpAddrLink, TheLinkDialogsOkShowsTheNewAddressAndTheTreeStaysOnTheObject)
{
    TDataBasis* object = LinkDeepObject();
    EXPECT_EQ(Addresses(), "7/3/9 (sendend)");
    EXPECT_TRUE(SelectedInView(object)) << "the tree jumped away from the object";
    QTreeWidgetItem* made = Node("Istwert Flur");
    ASSERT_NE(made, nullptr) << "the new group address has no node of its name";
    // Every ancestor of the new address's node must be expanded, up to the top level.
    for (QTreeWidgetItem* above = made->parent(); above; above = above->parent())
        EXPECT_TRUE(above->isExpanded()) << above->text(0).toStdString() << " hides the new group address";
}

TEST_F(GrpAddrLink, AGroupAddressListsItsObjectsAndAGroupItsAddresses)
{
    LinkDeepObject();
    ClickItem(Node("Istwert Flur"));
    EXPECT_TRUE(Window().ListView->isVisible());
    const std::vector<std::string> objects = ListLines();
    ASSERT_EQ(objects.size(), 1u) << "the one object linked to it";
    // The object's line starts with the device's address as SubGroupObjectLine writes it ("1.1.1
    // ") and carries ": " after the object's number.
    EXPECT_EQ(objects.front().rfind("1.1.1 ", 0), 0u) << objects.front();
    EXPECT_NE(objects.front().find(": "), std::string::npos) << objects.front();

    // The group above the new address lists that one address by its name.
    ClickItem(Node("Neue Mittelgruppe"));
    EXPECT_EQ(ListLines(), std::vector<std::string>{"Istwert Flur"});
}

TEST_F(GrpAddrLink, AGroupAddressWithoutObjectsNamesItself)
{
    QTest::keyClick(&Tree(), Qt::Key_A, Qt::ControlModifier);
    TTour::Pump();
    QTreeWidgetItem* address = Node("Wohnen Licht");
    ASSERT_NE(address, nullptr);
    ClickItem(address);
    // An address with no linked object lists its own name as the only line.
    EXPECT_EQ(ListLines(), std::vector<std::string>{"Wohnen Licht"}) << "never an empty pane";
}

// Name names the test case; object is the record given to SubGroupObjectLine and line the text it
// must return.
struct TObjectLine {
    const char* name;
    RecSubGroupObjekt object;
    const char* line;
};

class SubGroupObjectLine : public ::testing::TestWithParam<TObjectLine> {};

TEST_P(SubGroupObjectLine, NamesDeviceObjectAndSize)
{
    EXPECT_EQ(views::SubGroupObjectLine(GetParam().object), GetParam().line);
}

RecSubGroupObjekt Linked(const char* physAdr, const char* device, int number, const char* name, const char* function,
                         const char* size)
{
    // The record's other fields keep their defaults.
    RecSubGroupObjekt object;
    object.PhysAdr = physAdr;
    object.DeviceName = device;
    object.ObjectNumber = number;
    object.ObjectName = name;
    object.FunctionText = function;
    object.SizeText = size;
    return object;
}

// Traced cases: "01.01.001" becomes "1.1.1", each part losing its leading zeros; "00.10.200" keeps
// a single 0; an empty device drops the device and its comma, an empty function drops " - ", and
// with only the number set the line is "7:".
INSTANTIATE_TEST_SUITE_P(
    Objects, SubGroupObjectLine,
    ::testing::Values(TObjectLine{"Whole",
                                  Linked("01.01.001", "Tastsensor Flur", 20, "Isttemperatur", "Senden", "2 Byte"),
                                  "1.1.1 Tastsensor Flur, 20: Isttemperatur - Senden (2 Byte)"},
                      TObjectLine{"ZerosOfTheAreaStay", Linked("00.10.200", "", 3, "Schalten", "", "1 Bit"),
                                  "0.10.200, 3: Schalten (1 Bit)"},
                      TObjectLine{"NothingButTheNumber", Linked("", "", 7, "", "", ""), "7:"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
