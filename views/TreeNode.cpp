/*
 * Gives a QTreeWidgetItem its own item type so that From can tell these nodes from plain items,
 * and keeps a data object (not owned), its handle and three image indexes beside the Qt text.
 * Setters that change what the tree sorts by call the tree's SortChildren on the parent, so the
 * node moves among its siblings at once. The image setters go through Repaint, which makes the
 * view ask data() again. data() takes the icon from the tree's image list, and operator< hands
 * each pair of nodes to the tree's OnCompare.
 */
#include "views/TreeNode.h"

#include "outside/datacore/DataBasis.h"
#include "platform/Cp1252.h"
#include "views/ImageList.h"
#include "views/TreeView.h"

TTreeNode::TTreeNode() : QTreeWidgetItem(NodeType) {}

TTreeNode* TTreeNode::From(QTreeWidgetItem* item)
{
    // The type check is what makes the static_cast valid: null, and items built with any other
    // type, give nullptr.
    return item && item->type() == NodeType ? static_cast<TTreeNode*>(item) : nullptr;
}

void TTreeNode::SetData(TDataBasis* data)
{
    data_ = data;
    // A null data object stores handle 0.
    dataHandle_ = data ? data->GetHandle() : 0;
    // No sort runs while the node is in no tree. For a top-level node Parent() is null, which
    // SortChildren takes as the top level.
    if (TTreeView* tree = TreeView(); tree && (tree->SortType() == stData || tree->SortType() == stBoth))
        tree->SortChildren(Parent());
}

std::string TTreeNode::Text() const
{
    return platform::FromQString(text(0));
}

void TTreeNode::SetText(const std::string& text)
{
    setText(0, platform::ToQString(text));
    if (TTreeView* tree = TreeView(); tree && (tree->SortType() == stText || tree->SortType() == stBoth))
        tree->SortChildren(Parent());
}

void TTreeNode::SetImageIndex(int index)
{
    imageIndex_ = index;
    // The indexes are plain fields that Qt's model does not see, so a repaint has to be requested.
    Repaint();
}

void TTreeNode::SetStateIndex(int index)
{
    stateIndex_ = index;
    Repaint();
}

void TTreeNode::SetSelectedIndex(int index)
{
    selectedIndex_ = index;
    Repaint();
}

bool TTreeNode::HasChildren() const
{
    // With the indicator forced on, a node counts as having children while it has none. Expand
    // then still opens it, and the expansion events can fill it.
    return childCount() > 0 || childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

void TTreeNode::SetHasChildren(bool on)
{
    // Off does not hide the button for good: DontShowIndicatorWhenChildless lets the real child
    // count decide.
    setChildIndicatorPolicy(on ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

TTreeView* TTreeNode::TreeView() const
{
    // Null when the item is in no widget or in a plain QTreeWidget.
    return qobject_cast<TTreeView*>(treeWidget());
}

bool TTreeNode::IsVisible() const
{
    // The walk starts at the parent, so the node's own expanded flag does not count and a
    // top-level node is always visible.
    for (const QTreeWidgetItem* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (!ancestor->isExpanded())
            return false;
    }
    return true;
}

void TTreeNode::MakeVisible()
{
    for (QTreeWidgetItem* ancestor = parent(); ancestor; ancestor = ancestor->parent())
        ancestor->setExpanded(true);
    if (QTreeWidget* tree = treeWidget())
        tree->scrollToItem(this);
}

void TTreeNode::Expand(bool recursive)
{
    // Each setExpanded(true) passes through TTreeView::NodeExpanded, which may collapse the node
    // again. The recursion still visits the children either way.
    if (HasChildren())
        setExpanded(true);
    if (!recursive)
        return;
    // childCount() is read on every pass, so children that OnExpanded added are expanded as well.
    for (int i = 0; i < childCount(); ++i) {
        if (TTreeNode* node = Item(i))
            node->Expand(true);
    }
}

void TTreeNode::Collapse(bool recursive)
{
    // Hidden descendants are collapsed too, so reopening the node shows them closed.
    setExpanded(false);
    if (!recursive)
        return;
    for (int i = 0; i < childCount(); ++i) {
        if (TTreeNode* node = Item(i))
            node->Collapse(true);
    }
}

void TTreeNode::Assign(const TTreeNode& source)
{
    // The text and data are copied directly rather than through SetText and SetData, so Assign
    // never re-sorts.
    setText(0, source.text(0));
    data_ = source.data_;
    dataHandle_ = source.dataHandle_;
    imageIndex_ = source.imageIndex_;
    stateIndex_ = source.stateIndex_;
    selectedIndex_ = source.selectedIndex_;
    SetHasChildren(source.HasChildren());
    Repaint();
}

QVariant TTreeNode::data(int column, int role) const
{
    if (role == Qt::DecorationRole && column == 0) {
        const TTreeView* tree = TreeView();
        const TImageList* images = tree ? tree->Images() : nullptr;
        if (!images)
            return {};
        // Only the image and selected indexes choose the icon; the state index is not used here. A
        // null icon gives no decoration.
        const QIcon image = images->Image(isSelected() ? selectedIndex_ : imageIndex_);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    return QTreeWidgetItem::data(column, role);
}

bool TTreeNode::operator<(const QTreeWidgetItem& other) const
{
    TTreeView* tree = TreeView();
    // A comparison with a plain item, or with no OnCompare set, falls back to Qt's own text order.
    const TTreeNode* node = other.type() == NodeType ? static_cast<const TTreeNode*>(&other) : nullptr;
    if (!tree || !node || !tree->OnCompare)
        return QTreeWidgetItem::operator<(other);
    // If the handler leaves result at 0, the nodes rank equal and neither is less. The data
    // argument is always 0.
    int result = 0;
    tree->OnCompare(tree, const_cast<TTreeNode*>(this), const_cast<TTreeNode*>(node), 0, result);
    return result < 0;
}

void TTreeNode::Repaint()
{
    // emitDataChanged is Qt's way to announce a change that did not go through setData.
    emitDataChanged();
}
