/*
 * Keeps a tree view in step with the device's data objects. InitTree builds the device branch from
 * a handle-to-object map: the first system object becomes the root, MakeNode adds each object's
 * own children, and AddChildren hangs the map's other visible objects under the node of their
 * parent handle. FollowDevice brings an existing branch up to date in place. UpdateSystemNode
 * rebuilds the branch, and Abgleich copies nodes from another tree; both restore which nodes were
 * visible and which was selected, matched by object address. Sorting ranks nodes by their object's
 * position id, then by text, split into a prefix and a trailing number where possible.
 */
#include "views/CtrlTree.h"

#include "device/DeviceInstanz.h"
#include "outside/addrlink/SorvGrpAdrBasis.h"
#include "outside/datacore/DataBasis.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/DragSource.h"
#include "views/ShowException.h"
#include "views/DataObjectDrop.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The range of types counted as system objects; DeviceRoot returns the first map object whose type
// falls inside it.
constexpr int DT_SYSTEM_FIRST = 101;
constexpr int DT_SYSTEM_LAST = 115;
constexpr int DT_GRP_ADR_ORDNER = 203;
constexpr int DT_SORV_GRP_ADR_MIDDLE = 5002;
constexpr int DT_SORV_GRP_ADR_SUB = 5003;

// Reduces a difference to -1, 0 or 1, so every comparison here gives only those three values.
int Sign(std::int64_t value)
{
    return (value > 0) - (value < 0);
}

// All three indexes get the same icon, so the node shows it in its normal, state and selected
// images.
void SetImages(TTreeNode& node, int icon)
{
    node.SetImageIndex(icon);
    node.SetStateIndex(icon);
    node.SetSelectedIndex(icon);
}

using TChildIndex = TCtrlTree::TChildIndex;

// Groups the visible objects by parent handle, in the map's iteration order, so that one lookup
// gives all of a handle's children; null and hidden objects are left out.
TChildIndex IndexVisibleChildren(const TCtrlTree::TDataPointerMap& map)
{
    TChildIndex index;
    for (const auto& [handle, object] : map) {
        if (object && object->IsVisible())
            index[object->GetParentHandle()].push_back(object);
    }
    return index;
}

// Adds the visible children of the handle below the node; handles on the path from the root are
// not entered again, so that damaged parent handles cannot make the walk endless.
void AddChildren(TCtrlTree& tree, int parentHandle, const TChildIndex& index, TTreeNode* parentNode,
                 std::set<int>& path)
{
    // A handle that is already on the current path ends the walk; e.g. if A's parent is B and B's
    // parent is A, the second visit to A returns.
    if (!parentNode || !path.insert(parentHandle).second)
        return;
    if (const auto children = index.find(parentHandle); children != index.end()) {
        for (TDataBasis* object : children->second)
            AddChildren(tree, object->GetHandle(), index, tree.MakeNode(parentNode, object), path);
    }
    // Removing the handle on the way back lets the same handle be walked again in another branch;
    // only a repeat along one path is cut.
    path.erase(parentHandle);
}

// The object InitTree builds the device's branch from: the map's first system object.
TDataBasis* DeviceRoot(const TCtrlTree::TDataPointerMap& map)
{
    for (const auto& [handle, object] : map) {
        if (object && object->GetTyp() >= DT_SYSTEM_FIRST && object->GetTyp() <= DT_SYSTEM_LAST)
            return object;
    }
    return nullptr;
}

// Walks up through the parents; the result is also true when item is ancestor itself.
bool IsWithin(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor)
{
    for (; item; item = item->parent()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// Text and images of the node from its object; true when one of them changed.
bool TakeTextAndImages(TTreeNode& node, const TDataBasis& object)
{
    bool changed = false;
    const std::string text = object.GetName(true);
    if (node.Text() != text) {
        node.SetText(text);
        changed = true;
    }
    const int icon = object.GetIcon();
    // If any one of the three indexes differs, all three are set again.
    if (node.ImageIndex() != icon || node.StateIndex() != icon || node.SelectedIndex() != icon) {
        SetImages(node, icon);
        changed = true;
    }
    return changed;
}

} // namespace

TCtrlTree::TCtrlTree(TTreeView* treeView) : treeView_(treeView)
{
    LOG_FKT_START("TCtrlTree::TCtrlTree");
    // Qt paints every widget double-buffered already.
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

TCtrlTree::~TCtrlTree()
{
    LOG_FKT_START("TCtrlTree::~TCtrlTree");
}

void TCtrlTree::SetDeviceInstanz(TDeviceInstanz* device)
{
    LOG_FKT_START("TCtrlTree::SetDeviceInstanz");
    device_ = device;
}

void TCtrlTree::InitTree(const TDataPointerMap& map)
{
    LOG_FKT_START("TCtrlTree::InitTree");
    // An empty map leaves the tree as it is.
    if (map.empty())
        return;
    const TSortType sortType = treeView_->SortType();
    // Sorting is off while nodes are added, so they go in map order; the saved sort type is set
    // back at the end.
    treeView_->SetSortType(stNone);
    TDataBasis* const root = DeviceRoot(map);
    // Without a device root there is no device branch.
    TTreeNode* rootNode = root ? MakeNode(nullptr, root) : nullptr;
    if (rootNode)
        InitChildNode(root->GetHandle(), map, rootNode);
    // The tree's own sort asks the compare event for every pair it compares; the levels are put
    // in the same order here with each node's texts taken once.
    if (sortType != stNone && treeView_->OnCompare) {
        // SortLevels orders every level with the same keys as Compare; SetSortTypeInOrder then
        // sets the sort type, the same call UpdateNamesAndIcon uses for a tree that is already in
        // order.
        SortLevels(*treeView_->invisibleRootItem());
        treeView_->SetSortTypeInOrder(sortType);
    }
    // The new root is selected and opened, so the branch shows its first level.
    if (rootNode) {
        treeView_->SetSelected(rootNode);
        rootNode->setExpanded(true);
    }
    treeView_->SetSortType(sortType);
}

void TCtrlTree::InitChildNode(int parentHandle, const TDataPointerMap& map, TTreeNode* parentNode)
{
    LOG_FKT_START("TCtrlTree::InitChildNode");
    std::set<int> path;
    AddChildren(*this, parentHandle, IndexVisibleChildren(map), parentNode, path);
}

TTreeNode* TCtrlTree::MakeNode(TTreeNode* parentNode, TDataBasis* object)
{
    LOG_FKT_START("TCtrlTree::MakeNode");
    // A null object gives no node; this is the only case in which the result is null.
    if (!object)
        return nullptr;
    const std::string text = object->GetName(true);
    TTreeNode* node = parentNode ? treeView_->AddChild(parentNode, text) : treeView_->Add(text);
    SetImages(*node, object->GetIcon());
    node->SetData(object);
    // The object's own children are added depth first here; the map's children of a node are added
    // afterwards, by AddChildren or FollowChildren.
    const int count = object->GetNumberOfChildObjects(true);
    for (int i = 0; i < count; ++i) {
        TDataBasis* child = object->GetChildObject(i, true);
        // A null child ends the list, so children after it are not shown.
        if (!child)
            break;
        MakeNode(node, child);
    }
    return node;
}

TTreeNode* TCtrlTree::AddChildNode(TDataBasis* parent, TDataBasis* object)
{
    LOG_FKT_START("TCtrlTree::AddChildNode");
    // Null when no node shows the parent, and then no node is made.
    TTreeNode* parentNode = GetNodeFromData(parent);
    return parentNode ? MakeNode(parentNode, object) : nullptr;
}

void TCtrlTree::DeleteNode(TTreeNode*, TDataBasis* object)
{
    LOG_FKT_START("TCtrlTree::DeleteNode");
    // The node passed in is ignored and is looked up again by its object; when no node shows the
    // object, nothing is deleted.
    delete GetNodeFromData(object); // the node takes its subtree along; the objects stay
}

void TCtrlTree::Compare(QObject*, TTreeNode* node1, TTreeNode* node2, int, int& compare)
{
    LOG_FKT_START_LEVEL("TCtrlTree::Compare", 512);
    // Nodes without data compare as equal; otherwise the position ids decide, their difference
    // taken in 64 bits, e.g. position ids 3 and 7 give -1 whatever the texts are.
    compare = 0;
    if (!node1 || !node2 || !node1->Data() || !node2->Data())
        return;
    // The texts only when the positions are equal.
    compare = Sign(static_cast<std::int64_t>(node1->Data()->GetPosId()) - node2->Data()->GetPosId());
    if (compare == 0)
        compare = CompareKeys(SortKey(*node1), SortKey(*node2));
}

TCtrlTree::TSortKey TCtrlTree::SortKey(const TTreeNode& node) const
{
    // A node without data gets a key with hasData false, which CompareKeys ranks equal to any
    // other key.
    TSortKey key;
    const TDataBasis* object = node.Data();
    if (!object)
        return key;
    key.hasData = true;
    key.posId = object->GetPosId();
    const std::string text = node.Text();
    std::string prefix;
    // E.g. "Out 12" gives split true, prefix "Out " and number 12; the key is built once per node,
    // so the split and the QString conversions are not repeated for every pair compared.
    key.split = TrenneZahlenUndString(text, prefix, key.number);
    key.text = platform::ToQString(text);
    key.prefix = platform::ToQString(prefix);
    return key;
}

int TCtrlTree::CompareKeys(const TSortKey& key1, const TSortKey& key2) const
{
    // A key without data ranks equal to every key.
    if (!key1.hasData || !key2.hasData)
        return 0;
    int compare = Sign(key1.posId - key2.posId);
    if (compare != 0)
        return compare;
    // Only when both texts end in a number: the prefixes are compared case-insensitively, then the
    // numbers numerically, so "Out 9" comes before "Out 10", where comparing the whole texts would
    // put "Out 10" first.
    if (key1.split && key2.split) {
        compare = Sign(collator_.compare(key1.prefix, key2.prefix));
        if (compare == 0)
            compare = Sign(static_cast<std::int64_t>(key1.number) - key2.number);
        return compare;
    }
    // If either text lacks a trailing number, the whole texts are compared without regard to case.
    return Sign(collator_.compare(key1.text, key2.text));
}

void TCtrlTree::SortLevels(QTreeWidgetItem& item) const
{
    if (item.childCount() > 1) {
        // A stable sort, as the tree's own: nodes of equal rank keep their order.
        std::vector<std::pair<TSortKey, QTreeWidgetItem*>> children;
        children.reserve(static_cast<std::size_t>(item.childCount()));
        for (int i = 0; i < item.childCount(); ++i) {
            TTreeNode* node = TTreeNode::From(item.child(i));
            // A child that is no TTreeNode gets an empty key and so ranks equal to every other
            // child.
            children.emplace_back(node ? SortKey(*node) : TSortKey(), item.child(i));
        }
        std::stable_sort(children.begin(), children.end(),
                         [this](const auto& a, const auto& b) { return CompareKeys(a.first, b.first) < 0; });
        // Items are only taken out and put back when the sorted order differs from the current
        // one, so a level already in order is left untouched.
        bool inOrder = true;
        for (std::size_t i = 0; i < children.size() && inOrder; ++i)
            inOrder = children[i].second == item.child(static_cast<int>(i));
        if (!inOrder) {
            // takeChildren detaches the child items together with their subtrees, and addChildren
            // puts the same items back in sorted order; nothing is copied.
            const QList<QTreeWidgetItem*> taken = item.takeChildren();
            QList<QTreeWidgetItem*> sorted;
            sorted.reserve(taken.size());
            for (const auto& child : children)
                sorted.append(child.second);
            item.addChildren(sorted);
        }
    }
    // The recursion runs after the level is sorted and goes into every child, so every level below
    // is sorted too.
    for (int i = 0; i < item.childCount(); ++i)
        SortLevels(*item.child(i));
}

bool TCtrlTree::TrenneZahlenUndString(const std::string& text, std::string& prefix, int& number)
{
    // The trailing run may hold digits and commas.
    const auto inRun = [](char c) { return (c >= '0' && c <= '9') || c == ','; };
    // The result is true only when the text ends in a digit or a comma.
    if (text.empty() || !inRun(text.back()))
        return false;
    std::size_t start = text.size();
    // Walks back to the start of the run; for "Out 12" the run starts at index 4.
    while (start > 0 && inRun(text[start - 1]))
        --start;
    std::int64_t value = 0;
    bool valid = true;
    for (std::size_t i = start; i < text.size() && valid; ++i) {
        if (text[i] == ',') {
            valid = false;
        } else {
            value = value * 10 + (text[i] - '0');
            // The value is checked after each digit, so a run above INT32_MAX stops before the sum
            // can overflow.
            valid = value <= INT32_MAX;
        }
    }
    // A comma in the run, or a value above INT32_MAX, gives -1; e.g. "Level 1,5" gives prefix
    // "Level " and number -1. A text of only digits gives an empty prefix.
    number = valid ? static_cast<int>(value) : -1;
    prefix = text.substr(0, start);
    return true;
}

void TCtrlTree::UpdateNamesAndIcon()
{
    LOG_FKT_START("TCtrlTree::UpdateNamesAndIcon");
    // Only what changed is set again; a tree that was sorted and whose names stayed is not sorted
    // again (10,000 nodes after every open).
    const bool wasSorted = treeView_->SortType() == stBoth;
    // Only text changes are tracked, because the sort keys use position ids and texts but not
    // icons.
    bool renamed = false;
    try {
        // Sorting is off while the texts change; either branch below turns it back on.
        treeView_->SetSortType(stNone);
        for (TTreeNode* node : treeView_->Nodes()) {
            if (const TDataBasis* object = node->Data()) {
                if (const std::string name = object->GetName(true); name != node->Text()) {
                    node->SetText(name);
                    renamed = true;
                }
                if (const int icon = object->GetIcon();
                    icon != node->ImageIndex() || icon != node->StateIndex() || icon != node->SelectedIndex())
                    SetImages(*node, icon);
            }
        }
        // The order can only have changed if a name changed, since icons play no part in the sort
        // keys.
        if (wasSorted && !renamed)
            treeView_->SetSortTypeInOrder(stBoth);
        else
            treeView_->SetSortType(stBoth);
        treeView_->viewport()->update();
    } catch (...) {
        treeView_->SetSortType(stBoth);
    }
}

void TCtrlTree::UpdateIcon(TTreeNode* node, TDataBasis* object)
{
    LOG_FKT_START("TCtrlTree::UpdateIcon");
    if (node && object)
        SetImages(*node, object->GetIcon());
}

TCtrlTree::TVisibilityMap TCtrlTree::CollectVisibility(const TTreeView& tree)
{
    // Keyed by object address: emplace keeps the first entry, so for several nodes of one object
    // the first node decides, and all nodes without data share the null key.
    TVisibilityMap visible;
    for (const TTreeNode* node : tree.Nodes())
        visible.emplace(node->Data(), node->IsVisible());
    return visible;
}

TTreeNode* TCtrlTree::RestoreVisibility(const TVisibilityMap& visible, const TDataBasis* selected)
{
    TTreeNode* selectedNode = nullptr;
    for (TTreeNode* node : treeView_->Nodes()) {
        const TDataBasis* object = node->Data();
        if (!object)
            continue;
        // Only nodes that were visible before are made visible again; an object that was not in
        // the tree, or was hidden, stays as the rebuild left it.
        if (const auto it = visible.find(object); it != visible.end() && it->second)
            node->MakeVisible();
        // If several nodes show the selected object, the last one found is returned.
        if (object == selected)
            selectedNode = node;
    }
    return selectedNode;
}

void TCtrlTree::UpdateSystemNode(const TDataPointerMap& map)
{
    LOG_FKT_START("TCtrlTree::UpdateSystemNode");
    // Without a device instance the tree is not touched.
    if (!device_)
        return;
    treeView_->BeginUpdate();
    // The selection and the visibility are recorded before the branch is deleted, because they are
    // matched later by object address against the new nodes.
    const TDataBasis* selected = GetSelData();
    const TVisibilityMap visible = CollectVisibility(*treeView_);
    TTreeNode* deviceNode = GetNodeFromData(device_->GetDevice());
    // Without a device node the update is ended and nothing is rebuilt; EndUpdate balances the
    // BeginUpdate above.
    if (!deviceNode) {
        treeView_->EndUpdate();
        return;
    }
    // Deleting the device node removes its whole branch; InitTree then builds a new branch from
    // the map's first system object.
    delete deviceNode;
    InitTree(map);
    if (TTreeNode* node = RestoreVisibility(visible, selected))
        treeView_->SetSelected(node);
    treeView_->EndUpdate();
}

TCtrlTree::TFollowResult TCtrlTree::FollowDevice(const TDataPointerMap& map)
{
    LOG_FKT_START("TCtrlTree::FollowDevice");
    TFollowResult result;
    TDataBasis* const root = DeviceRoot(map);
    TTreeNode* rootNode = nullptr;
    // The root node is a top-level node whose data is the map's root; if several match, the last
    // one is used.
    for (TTreeNode* node : treeView_->TopLevelNodes()) {
        if (root && node->Data() == root)
            rootNode = node;
    }
    if (!rootNode)
        return result; // no branch yet: InitTree builds it
    // OnChange is taken off during the update, so deletions and selection moves in FollowChildren
    // do not reach the change handler; it is set back afterwards.
    const TTreeView::TChangeEvent onChange = std::exchange(treeView_->OnChange, nullptr);
    treeView_->BeginUpdate();
    result.Changed = TakeTextAndImages(*rootNode, *root);
    std::set<int> path;
    // result.Changed ends true when any text, icon, node or order changed; SelectionMoved is set
    // when a deleted node held the selection.
    FollowChildren(*rootNode, *root, IndexVisibleChildren(map), path, result);
    treeView_->EndUpdate();
    treeView_->OnChange = onChange;
    return result;
}

void TCtrlTree::FollowChildren(TTreeNode& node, TDataBasis& object, const TChildIndex& index, std::set<int>& path,
                               TFollowResult& result)
{
    // A handle that is already on the current path stops the recursion, as in AddChildren.
    if (!path.insert(object.GetHandle()).second)
        return;
    // The children a fresh build gives the node: the object's own, then the map's.
    std::vector<TDataBasis*> wanted;
    const int own = object.GetNumberOfChildObjects(true);
    for (int i = 0; i < own; ++i) {
        TDataBasis* child = object.GetChildObject(i, true);
        if (!child)
            break;
        wanted.push_back(child);
    }
    if (const auto children = index.find(object.GetHandle()); children != index.end())
        wanted.insert(wanted.end(), children->second.begin(), children->second.end());

    // Nodes of other objects go (their objects may be freed: only compared, never read), and so
    // does a second node of the same object.
    const std::unordered_set<const TDataBasis*> wantedSet(wanted.begin(), wanted.end());
    // Maps each wanted object to the one node kept for it.
    std::unordered_map<const TDataBasis*, TTreeNode*> shown;
    std::vector<TTreeNode*> gone;
    for (int i = 0; i < node.childCount(); ++i) {
        TTreeNode* child = node.Item(i);
        if (!child)
            continue;
        const TDataBasis* data = child->Data();
        // A wanted object is alive: its handle tells it from a freed one it replaced.
        const bool keep = data && wantedSet.contains(data) && child->DataHandle() == data->GetHandle()
                          && shown.emplace(data, child).second;
        // Order matters in keep: a node's data pointer is only looked up in wantedSet, and
        // GetHandle is called only on an object that is wanted; a second node of one object fails
        // emplace.
        if (!keep)
            gone.push_back(child);
    }
    for (TTreeNode* child : gone) {
        // When the current item is the doomed node or lies below it, the selection moves to the
        // parent first, so it never stays on a deleted item.
        if (IsWithin(treeView_->currentItem(), child)) {
            treeView_->SetSelected(&node);
            result.SelectionMoved = true;
        }
        delete child; // with its subtree
        result.Changed = true;
    }

    // The wanted children are handled in wanted order: a kept node is refreshed, a missing one is
    // made, and each is then followed; new nodes are appended, and the sort below fixes their
    // place.
    for (TDataBasis* child : wanted) {
        TTreeNode* childNode = nullptr;
        if (const auto found = shown.find(child); found != shown.end()) {
            childNode = found->second;
            // The call comes first in the ||, so every kept node is refreshed even after Changed
            // is already true.
            result.Changed = TakeTextAndImages(*childNode, *child) || result.Changed;
        } else {
            // MakeNode already adds the object's own children, so the recursive call below finds
            // them as kept and adds only the map's children.
            childNode = MakeNode(&node, child);
            shown.emplace(child, childNode);
            result.Changed = true;
        }
        if (childNode)
            FollowChildren(*childNode, *child, index, path, result);
    }
    // LevelInOrder uses the same keys as Compare, so a level that is already in order is not
    // sorted again.
    if (treeView_->SortType() != stNone && treeView_->OnCompare && !LevelInOrder(node)) {
        // Sorted in place: expanded and selected nodes stay so.
        node.sortChildren(0, Qt::AscendingOrder);
        result.Changed = true;
    }
    path.erase(object.GetHandle());
}

bool TCtrlTree::LevelInOrder(const QTreeWidgetItem& item) const
{
    // A level with fewer than two children is always in order.
    if (item.childCount() < 2)
        return true;
    const auto keyOf = [this](QTreeWidgetItem* child) {
        const TTreeNode* node = TTreeNode::From(child);
        return node ? SortKey(*node) : TSortKey();
    };
    TSortKey previous = keyOf(item.child(0));
    for (int i = 1; i < item.childCount(); ++i) {
        TSortKey key = keyOf(item.child(i));
        // Only neighbouring pairs are checked; the first pair found in the wrong order ends the
        // check.
        if (CompareKeys(previous, key) > 0)
            return false;
        previous = std::move(key);
    }
    return true;
}

void TCtrlTree::MakeGrpAdrFolder(const TGrpAdrNodeMap& mainGroups, TDataBasis* folder)
{
    LOG_FKT_START("TCtrlTree::MakeGrpAdrFolder");
    // Without a folder object no node is made.
    if (!folder)
        return;
    TTreeNode* node = treeView_->Add(folder->GetName(true));
    node->SetData(folder);
    SetImages(*node, folder->GetIcon());
    // The folder is marked as having children even when mainGroups is empty.
    node->SetHasChildren(true);
    for (const auto& [key, group] : mainGroups) {
        if (group)
            MakeNode(node, group);
    }
}

void TCtrlTree::MakeGrpAdrNode(TGrpAdrMap* groups, TTreeNode* node)
{
    LOG_FKT_START("TCtrlTree::MakeGrpAdrNode");
    if (!groups || !node)
        return;
    // Groups that already have a node here are erased from the caller's map by GetEtsId, so only
    // the rest get new nodes; the map is changed for the caller.
    for (int i = 0; i < node->Count(); ++i) {
        const TTreeNode* child = node->Item(i);
        // Children without data, or whose data is not a TSorvGrpAdrBasis, make dynamic_cast give
        // null and are left as they are.
        if (const auto* group = dynamic_cast<const TSorvGrpAdrBasis*>(child ? child->Data() : nullptr))
            groups->erase(group->GetEtsId());
    }
    for (const auto& [key, group] : *groups) {
        if (group)
            MakeNode(node, group);
    }
}

bool TCtrlTree::DropPair(QObject* sender, QObject* source, int x, int y, TDataBasis*& target, TDataBasis*& dragged)
{
    // The sender must be a tree; the dragged object comes from the selection of a source tree or a
    // source list, and any other source is refused.
    if (!views::IsClass(sender, "TTreeView"))
        return false;
    if (views::IsClass(source, "TTreeView"))
        dragged = views::SelectedTreeData(source);
    else if (views::IsClass(source, "TListView"))
        dragged = views::SelectedListData(source);
    else
        return false;
    if (!dragged)
        return false;
    // The target is the data of the node under (x, y); empty space, or a node without data, gives
    // no target.
    const TTreeNode* node = static_cast<TTreeView*>(sender)->GetNodeAt(x, y);
    target = node ? node->Data() : nullptr;
    return target != nullptr;
}

void TCtrlTree::DragOver(QObject* sender, QObject* source, int x, int y, TDragState, bool& accept)
{
    LOG_FKT_START("TCtrlTree::DragOver");
    accept = views::AllowDataObjectDrop(
        [&](TDataBasis*& target, TDataBasis*& dragged) { return DropPair(sender, source, x, y, target, dragged); },
        "TCtrlTree::DragOver");
}

void TCtrlTree::DragDrop(QObject* sender, QObject* source, int x, int y)
{
    LOG_FKT_START("TCtrlTree::DragDrop");
    views::DropDataObject(
        [&](TDataBasis*& target, TDataBasis*& dragged) { return DropPair(sender, source, x, y, target, dragged); },
        "TCtrlTree::DragDrop");
}

void TCtrlTree::Abgleich(TTreeView* other, bool fromOther)
{
    LOG_FKT_START("TCtrlTree::Abgleich");
    // Nothing happens with no other tree or with this tree itself.
    if (!other || other == treeView_)
        return;
    // Both trees are unsorted during the copy and are both set to stBoth at the end, whatever sort
    // type they had before.
    other->SetSortType(stNone);
    treeView_->SetSortType(stNone);
    treeView_->BeginUpdate();

    // The selection and the visibility come from the other tree when copying from it, otherwise
    // from this tree, taken before its nodes are deleted.
    const TTreeView& viewSource = fromOther ? *other : *treeView_;
    const TTreeNode* sourceSelected = viewSource.Selected();
    const TDataBasis* selected = sourceSelected ? sourceSelected->Data() : nullptr;
    const TVisibilityMap visible = CollectVisibility(viewSource);

    bool keptFolder = false;
    // Top-level nodes without data stay; the DT_GRP_ADR_ORDNER folder stays, and every other node
    // is deleted with its subtree.
    for (TTreeNode* node : treeView_->TopLevelNodes()) {
        if (!node->Data())
            continue;
        if (node->Data()->GetTyp() == DT_GRP_ADR_ORDNER)
            keptFolder = true;
        else
            delete node; // with its subtree
    }
    for (TTreeNode* node : other->TopLevelNodes()) {
        // The other tree's folder is skipped when this tree kept its own, so only one folder
        // remains.
        if (!node->Data() || (node->Data()->GetTyp() == DT_GRP_ADR_ORDNER && keptFolder))
            continue;
        TTreeNode* copy = treeView_->Add(node->Text());
        copy->Assign(*node);
        CopyNodes(node, copy);
    }

    // The saved visibility and selection are found again in the copies by object address.
    TTreeNode* const toSelect = RestoreVisibility(visible, selected);
    treeView_->EndUpdate();

    // Selecting here is no change of the user's: the window rebuilds its pane afterwards.
    const TTreeView::TChangeEvent onChange = std::exchange(treeView_->OnChange, nullptr);
    treeView_->SetSelected(toSelect);
    treeView_->OnChange = onChange;

    // Both trees end sorted as stBoth.
    other->SetSortType(stBoth);
    treeView_->SetSortType(stBoth);
}

void TCtrlTree::CopyNodes(TTreeNode* source, TTreeNode* destination)
{
    LOG_FKT_START("TCtrlTree::CopyNodes");
    if (!source || !destination)
        return;
    for (int i = 0; i < source->Count(); ++i) {
        TTreeNode* child = source->Item(i);
        const TDataBasis* object = child ? child->Data() : nullptr;
        // Children without data, and those of the DT_SORV_GRP_ADR_MIDDLE or DT_SORV_GRP_ADR_SUB
        // types, are not copied, and neither are their subtrees.
        if (!object || object->GetTyp() == DT_SORV_GRP_ADR_MIDDLE || object->GetTyp() == DT_SORV_GRP_ADR_SUB)
            continue;
        TTreeNode* copy = treeView_->AddChild(destination, child->Text());
        copy->Assign(*child);
        CopyNodes(child, copy);
    }
}

void TCtrlTree::CollapseAll()
{
    LOG_FKT_START("TCtrlTree::CollapseAll");
    treeView_->BeginUpdate();
    // The selection is cleared before collapsing and then ends on the first top-level node, or
    // stays empty when the tree has none.
    treeView_->SetSelected(nullptr);
    treeView_->FullCollapse();
    const std::vector<TTreeNode*> top = treeView_->TopLevelNodes();
    if (!top.empty())
        treeView_->SetSelected(top.front());
    treeView_->EndUpdate();
}

void TCtrlTree::ExpandAll()
{
    LOG_FKT_START("TCtrlTree::ExpandAll");
    treeView_->BeginUpdate();
    TTreeNode* selected = treeView_->Selected();
    treeView_->FullExpand();
    // After expanding, the tree scrolls so that the previously selected node is at the top.
    treeView_->SetTopItem(selected);
    treeView_->EndUpdate();
}

void TCtrlTree::Collapse()
{
    LOG_FKT_START("TCtrlTree::Collapse");
    treeView_->BeginUpdate();
    if (TTreeNode* selected = treeView_->Selected())
        selected->Collapse(true);
    treeView_->EndUpdate();
}

void TCtrlTree::Expand()
{
    LOG_FKT_START("TCtrlTree::Expand");
    treeView_->BeginUpdate();
    if (TTreeNode* selected = treeView_->Selected())
        selected->Expand(true);
    treeView_->EndUpdate();
}

TDataBasis* TCtrlTree::GetSelData() const
{
    LOG_FKT_START("TCtrlTree::GetSelData");
    const TTreeNode* selected = treeView_->Selected();
    return selected ? selected->Data() : nullptr;
}

TTreeNode* TCtrlTree::GetNodeFromData(const TDataBasis* object) const
{
    LOG_FKT_START("TCtrlTree::GetNodeFromData");
    // A null object gives null without a search.
    if (!object)
        return nullptr;
    // A linear scan that returns the first node showing the object; AddChildNode, DeleteNode,
    // UpdateSystemNode and SelectNode each walk all nodes through it.
    for (TTreeNode* node : treeView_->Nodes()) {
        if (node->Data() == object)
            return node;
    }
    return nullptr;
}

void TCtrlTree::SelectNode(const TDataBasis* object)
{
    LOG_FKT_START("TCtrlTree::SelectNode");
    if (TTreeNode* node = GetNodeFromData(object))
        treeView_->SetSelected(node);
}
