/*
 * Turns a one-column QTreeWidget into a callback-driven tree. currentItemChanged feeds OnChange,
 * and the expanded signal feeds NodeExpanded, which asks OnExpanding and then either collapses the
 * node again or reports OnExpanded. Nodes are added to the tree before their text is set, so the
 * text-driven sort in TTreeNode finds them in place. A sort type only triggers one sortItems or
 * SortChildren call; the order itself comes from TTreeNode::operator<. Drags carry mime data from
 * views::NewDragMimeData, and drag-over and drop are handed to the views helpers together with
 * OnDragOver and OnDragDrop.
 */
#include "views/TreeView.h"

#include "views/DragMime.h"
#include "views/DropEvents.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTreeWidgetItemIterator>

TTreeView::TTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIndentation(21);
    setUniformRowHeights(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        // OnChange can receive null when the current item is cleared or is not a TTreeNode.
        if (OnChange)
            OnChange(TTreeNode::From(current));
    });
    connect(this, &QTreeView::expanded, this, &TTreeView::NodeExpanded);
}

void TTreeView::NodeExpanded(const QModelIndex& index)
{
    // The view has marked the node expanded but not laid it out or painted it yet: a refusal
    // collapses it again before anything shows.
    TTreeNode* node = TTreeNode::From(itemFromIndex(index));
    // refusing_ is true only while a refusal collapses the node, so an expansion signalled during
    // that step is not asked about again.
    if (!node || refusing_)
        return;
    // allow starts true, so without an OnExpanding handler every expansion goes through.
    bool allow = true;
    if (OnExpanding)
        OnExpanding(node, allow);
    if (!allow) {
        // The rollback restores refusing_ when the block ends, including the early return.
        const QScopedValueRollback guard(refusing_, true);
        collapse(index);
        return;
    }
    if (OnExpanded)
        OnExpanded(node);
}

TTreeNode* TTreeView::Add(const std::string& text)
{
    auto* node = new TTreeNode;
    addTopLevelItem(node); // the tree owns its items
    // The text is set after insertion; before it, TreeView() would be null and no sort would run.
    node->SetText(text);
    return node;
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const std::string& text)
{
    // A null parent makes this the same as Add.
    if (!parent)
        return Add(text);
    auto* node = new TTreeNode;
    parent->addChild(node);
    node->SetText(text);
    return node;
}

void TTreeView::Clear()
{
    // Qt deletes the items, so every node pointer handed out earlier dangles afterwards.
    clear();
}

namespace {

// The tree's nodes in tree order that the filter keeps.
template <class Keep>
std::vector<TTreeNode*> NodesOf(const TTreeView& tree, Keep keep)
{
    std::vector<TTreeNode*> nodes;
    // The iterator needs a non-const tree but only reads it. It walks depth-first, parent before
    // its children.
    for (QTreeWidgetItemIterator it(const_cast<TTreeView*>(&tree)); *it; ++it) {
        if (!keep(**it))
            continue;
        // Plain items pass the filter but are dropped here.
        if (TTreeNode* node = TTreeNode::From(*it))
            nodes.push_back(node);
    }
    return nodes;
}

} // namespace

std::vector<TTreeNode*> TTreeView::Nodes() const
{
    return NodesOf(*this, [](const QTreeWidgetItem&) { return true; });
}

std::vector<TTreeNode*> TTreeView::ExpandedNodes() const
{
    // isExpanded() is the item's own flag and ignores its ancestors.
    return NodesOf(*this, [](const QTreeWidgetItem& item) { return item.isExpanded(); });
}

std::vector<TTreeNode*> TTreeView::TopLevelNodes() const
{
    std::vector<TTreeNode*> nodes;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (TTreeNode* node = TTreeNode::From(topLevelItem(i)))
            nodes.push_back(node);
    }
    return nodes;
}

TTreeNode* TTreeView::Selected() const
{
    QTreeWidgetItem* current = currentItem();
    // The current item can remain after its selection was cleared, so both conditions are checked.
    return current && current->isSelected() ? TTreeNode::From(current) : nullptr;
}

void TTreeView::SetSelected(TTreeNode* node)
{
    if (!node) {
        // Both are cleared so that Selected() returns null and OnChange hears of it.
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(node);
    node->setSelected(true);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const
{
    return TTreeNode::From(itemAt(x, y));
}

void TTreeView::SetTopItem(TTreeNode* node)
{
    if (node)
        scrollToItem(node, QAbstractItemView::PositionAtTop);
}

void TTreeView::FullExpand()
{
    // Node by node, so that each expansion is announced and lazy levels fill on the way.
    for (TTreeNode* node : TopLevelNodes())
        node->Expand(true);
}

void TTreeView::FullCollapse()
{
    collapseAll();
}

void TTreeView::BeginUpdate()
{
    // Only the outermost BeginUpdate turns updates off. For example, Begin, Begin, End leaves the
    // count at 1 and repainting still off.
    if (updateCount_++ == 0)
        setUpdatesEnabled(false);
}

void TTreeView::EndUpdate()
{
    // An unmatched EndUpdate is ignored, so the count never goes below 0.
    if (updateCount_ == 0)
        return;
    if (--updateCount_ == 0)
        setUpdatesEnabled(true);
}

void TTreeView::SetSortType(TSortType type)
{
    if (type == sortType_)
        return;
    sortType_ = type;
    // stNone leaves the current order as it is.
    if (sortType_ != stNone)
        sortItems(0, Qt::AscendingOrder);
}

void TTreeView::SetSortTypeInOrder(TSortType type)
{
    if (type == sortType_)
        return;
    sortType_ = type;
    // Only the header's sort indicator is set; sortItems is not called.
    if (sortType_ != stNone)
        header()->setSortIndicator(0, Qt::AscendingOrder);
}

void TTreeView::SortChildren(TTreeNode* parent)
{
    // The invisible root holds the top-level items.
    QTreeWidgetItem* item = parent ? parent : invisibleRootItem();
    item->sortChildren(0, Qt::AscendingOrder);
}

void TTreeView::SetImages(const TImageList* images)
{
    images_ = images;
    // A repaint makes every node ask its icon from the new list.
    viewport()->update();
}

void TTreeView::startDrag(Qt::DropActions)
{
    // Nothing is dragged unless a node is selected; the supported actions are ignored.
    if (!Selected())
        return;
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(views::NewDragMimeData());
    if (OnStartDrag)
        OnStartDrag();
    // exec blocks until the drag ends, so OnEndDrag runs after both a drop and a cancel.
    drag->exec(Qt::CopyAction); // what the target did is its data objects' business
    if (OnEndDrag)
        OnEndDrag();
}

void TTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    views::AcceptDragEnter(event);
}

void TTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    views::AnswerDragMove(this, event, OnDragOver);
}

void TTreeView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void TTreeView::dropEvent(QDropEvent* event)
{
    views::HandDrop(this, event, OnDragDrop);
}
