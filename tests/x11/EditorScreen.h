#pragma once

#include "tests/x11/EditorOnX.h"
#include "tests/x11/XPerson.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

namespace xtest {

// What a person finds on the editor's screen and does there: the configuration window's tree
// and grid, the main window's menu and close button. Rows are found by the highlight that marks
// the selected tree node and the caption of the grid's active row.
class TEditorScreen {
public:
    TEditorScreen(const TXPerson& person, const TEditorOnX& editor) : person_(person), editor_(editor) {}

    // The tree's selected node (the device's node at the start); false when none is marked.
    bool FindTreeNode();
    // The node chosen by typing its name's start into the focused tree; it shows its rows with
    // the first row's editor open. False when the grid marked no row.
    bool ChooseNode(const std::string& name);
    // One click on the caption of the grid's row, counted from the row marked when the node was
    // chosen, which opens the row's value; true once that row is the marked one, false when the
    // click did not open it.
    bool ClickRow(int row);
    // Whether the grid marks that row, counted as ClickRow counts.
    bool RowMarked(int row) const;
    // The row the grid marks, counted as ClickRow counts; none when it marks none.
    std::optional<int> MarkedRow() const;
    // A click on the node found by FindTreeNode.
    void ClickTreeNode() const;
    // The node chosen by typing its name's start into the focused tree, then a click with the
    // right button on it, which opens its menu; false when the tree marked no node.
    bool RightClickNode(const std::string& name);
    // The link dialog opened from the node's menu (its item "g"), the node chosen as
    // RightClickNode chooses it: the dialog's window once it is shown and active; none, with the
    // failure added to the test, when the tree marked no node or the dialog did not come up.
    std::optional<std::string> OpenLinkDialog(const std::string& name);
    // A click on the menu "Gerät" of the main window's menu bar, then its item by its key.
    void DeviceMenu(const std::string& itemKey) const;
    // A click on the close button of the main window's frame.
    void ClickCloseButton() const;
    // A click on the main window's title bar, which activates it and leaves its controls alone;
    // twice: the window manager maximises the window.
    void ClickTitleBar(int times = 1) const;
    // The title bar of the active configuration window; empty when none is seen.
    QRect ConfigTitleBar() const;
    // The caption of the grid's row marked when the node was chosen.
    const QRect& FirstRow() const { return firstRow_; }

private:
    // The marked rows of the screen: the tree's node and the grid's caption.
    std::vector<QRect> Marks() const;
    // The middle of the row's caption, counted as ClickRow counts.
    QPoint Caption(int row) const;
    // The start of a node's name typed into the tree, all its nodes shown.
    void TypeIntoTree(const std::string& name) const;

    const TXPerson& person_;
    const TEditorOnX& editor_;
    QRect treeNode_;
    QRect firstRow_;
};

} // namespace xtest
