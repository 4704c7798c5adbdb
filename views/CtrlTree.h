#pragma once

#include "device/GrpAdrNodeMap.h"
#include "views/TreeView.h"

#include <QCollator>
#include <QString>

#include <cstdint>
#include <map>
#include <memory_resource>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class QObject;
class TDataBasis;
class TDeviceInstanz;
class TSorvGrpAdrBasis;

// Works on the function tree of a configuration window: builds the device's branch from the
// data objects and the group-address folder with its lazily filled levels, keeps the tree in
// its order (position id, then a natural order of the texts), refreshes texts and icons,
// rebuilds the device's branch keeping what is expanded and selected, passes drops to the data
// objects, copies another window's tree, expands and collapses, and finds the node of a data
// object. Every node carries one data object, which stays the device model's.
class TCtrlTree {
public:
    using TDataPointerMap = std::map<int, TDataBasis*>;
    // Group-address nodes by host id that a node of the tree is to show below it.
    using TGrpAdrMap = std::pmr::map<int, TSorvGrpAdrBasis*>;
    // The visible objects of a map by parent handle, each list in the map's order.
    using TChildIndex = std::unordered_map<int, std::vector<TDataBasis*>>;

    explicit TCtrlTree(TTreeView* treeView);
    // The tree view and its nodes stay.
    ~TCtrlTree();
    TCtrlTree(const TCtrlTree&) = delete;
    TCtrlTree& operator=(const TCtrlTree&) = delete;

    void SetDeviceInstanz(TDeviceInstanz* device);

    void InitTree(const TDataPointerMap& map);
    void InitChildNode(int parentHandle, const TDataPointerMap& map, TTreeNode* parentNode);
    TTreeNode* MakeNode(TTreeNode* parentNode, TDataBasis* object);
    TTreeNode* AddChildNode(TDataBasis* parent, TDataBasis* object);
    // The node argument is not used: the first node carrying the object goes.
    void DeleteNode(TTreeNode* node, TDataBasis* object);

    void Compare(QObject* sender, TTreeNode* node1, TTreeNode* node2, int data, int& compare);
    // Splits a text into a prefix and the number its trailing run of digits and commas stands
    // for (-1 when the run is no valid 32-bit number); false, and nothing set, when the text
    // does not end in a digit or a comma.
    static bool TrenneZahlenUndString(const std::string& text, std::string& prefix, int& number);

    void UpdateNamesAndIcon();
    void UpdateIcon(TTreeNode* node, TDataBasis* object);
    void UpdateSystemNode(const TDataPointerMap& map);

    // What FollowDevice did.
    struct TFollowResult {
        bool Changed = false;        // nodes came, went, moved or got new texts or icons
        bool SelectionMoved = false; // the selected node went; its nearest surviving parent is selected
    };
    // Brings the device's branch in line with the map as InitTree builds it afresh: nodes of
    // objects that are gone or hang elsewhere now go, missing ones come, texts and icons are taken
    // anew and each level is put in order. Expanded nodes stay expanded. A node's data object is
    // read only when the map holds it. Raises no change event.
    TFollowResult FollowDevice(const TDataPointerMap& map);

    void MakeGrpAdrFolder(const TGrpAdrNodeMap& mainGroups, TDataBasis* folder);
    // Adds the groups of the map that the node does not show yet; the ones it shows are taken
    // out of the map.
    void MakeGrpAdrNode(TGrpAdrMap* groups, TTreeNode* node);

    void DragOver(QObject* sender, QObject* source, int x, int y, TDragState state, bool& accept);
    void DragDrop(QObject* sender, QObject* source, int x, int y);

    void Abgleich(TTreeView* other, bool fromOther);
    void CopyNodes(TTreeNode* source, TTreeNode* destination);

    void CollapseAll();
    void ExpandAll();
    void Collapse();
    void Expand();

    TDataBasis* GetSelData() const;
    TTreeNode* GetNodeFromData(const TDataBasis* object) const;
    void SelectNode(const TDataBasis* object);

private:
    // Whether each data object's node is visible; the first node of an object counts.
    using TVisibilityMap = std::map<const TDataBasis*, bool>;

    static TVisibilityMap CollectVisibility(const TTreeView& tree);
    // Makes the nodes of the objects that were visible visible again; answers the node of the
    // object that was selected (the last such node), or none.
    TTreeNode* RestoreVisibility(const TVisibilityMap& visible, const TDataBasis* selected);
    // The dragged object and the object of the node under (x, y) for a drag from a tree or a
    // list onto a tree; false when one of them is missing.
    static bool DropPair(QObject* sender, QObject* source, int x, int y, TDataBasis*& target, TDataBasis*& dragged);
    // What the order of two nodes depends on, taken once per node.
    struct TSortKey {
        bool hasData = false;
        std::int64_t posId = 0;
        bool split = false;
        int number = 0;
        QString text;
        QString prefix;
    };
    TSortKey SortKey(const TTreeNode& node) const;
    int CompareKeys(const TSortKey& key1, const TSortKey& key2) const;
    // Puts the children of the item, and theirs, in the order the tree's sort gives them.
    void SortLevels(QTreeWidgetItem& item) const;
    // True when the children of the item stand in the order of the tree's sort.
    bool LevelInOrder(const QTreeWidgetItem& item) const;
    // The children of the node's object as InitTree places them, then the node's own children
    // made to match them, level by level.
    void FollowChildren(TTreeNode& node, TDataBasis& object, const TChildIndex& index, std::set<int>& path,
                        TFollowResult& result);

    TTreeView* treeView_;
    TDeviceInstanz* device_ = nullptr;
    QCollator collator_;
};
