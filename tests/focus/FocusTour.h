#pragma once

#include "tests/tour/Tour.h"

#include "views/DrawGridSEView.h"
#include "views/FormVerw.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"
#include "outside/datacore/DataBasis.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace focustest {

// The program on a demo device as a person has it: the first window large, the main window active.
class TFocusTour {
public:
    explicit TFocusTour(const tour::TTourStart& start = {}, const std::string& picture = "unused")
        : tour(start, picture)
    {
        tour.Window().parentWidget()->setGeometry(0, 0, 1000, 620);
        tour.Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tour.Main())) << "the main window did not become active";
        tour::TTour::Pump();
    }

    TFormVerw& Window() { return tour.Window(); }
    TDrawGridSEView& Grid() { return *Window().GridView; }

    // The grid row whose caption starts so; -1 (and a failure) when there is none.
    int Row(const std::string& captionStart)
    {
        TDrawGridSE& grid = Grid().Grid();
        for (int row = 0; row < grid.GetRowCount(); ++row)
            if (const TCell* cell = grid.GetCell(0, row); cell && cell->Text.rfind(captionStart, 0) == 0)
                return row;
        ADD_FAILURE() << "no row " << captionStart;
        return -1;
    }
    // A click on the row's value: its editor has the focus then.
    QWidget* Open(const std::string& captionStart)
    {
        const int row = Row(captionStart);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(1, row).center());
        tour::TTour::Pump();
        QWidget* editor = Grid().EditorWidget();
        EXPECT_NE(editor, nullptr) << "no editor on " << captionStart;
        EXPECT_TRUE(editor && editor == QApplication::focusWidget()) << "the editor has no focus";
        return editor;
    }
    // A click on the object's node in the tree; fails unless it selects the node.
    void ClickNode(TDataBasis* object)
    {
        ASSERT_NE(object, nullptr);
        TTreeNode* node = Window().GetNodeFromData(object);
        ASSERT_NE(node, nullptr) << "the tree has no node of " << object->GetName(false);
        TTreeView* tree = Window().Tree;
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        tour::TTour::Pump();
        ASSERT_EQ(tree->currentItem(), node) << "the click did not select " << object->GetName(false);
    }
    // Keys on the widget that has the focus, as the keyboard sends them.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the focus";
        QTest::keyClick(focus, key, modifiers);
        tour::TTour::Pump();
    }
    static void Type(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the focus";
        QTest::keyClicks(focus, text);
        tour::TTour::Pump();
    }

    tour::TTour tour;
};

} // namespace focustest
