/*
 * Tests how TCtrlTree builds, rebuilds, sorts and edits a tree of TTreeNodes from a map of test
 * objects. The fixture adds objects through the DeviceTree support, each with a handle, its
 * parent's handle, a type, a name and an optional position id, and gives the controller the system
 * object as its device. Each test then calls InitTree or UpdateSystemNode with Map() and reads the
 * result through Outline and Selected. In an outline, a plus marks an expanded node and brackets
 * hold a node's children. Only an object of a device type can become the root of the built branch.
 */
#include "tests/views/TreeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using viewstest::TTestObject;

constexpr int System = 111;
constexpr int Display = 6551;
constexpr int Taste = 6555;
constexpr int Betaetigung = 6554;
constexpr int Regler = 6576;
constexpr int Objekt = 806;

// System (1) with a display, a key block with keys in scrambled order, a controller with two
// communication objects, an invisible branch and an orphan.
class TreeBuild : public viewstest::DeviceTree {
protected:
    TreeBuild()
    {
        system = &Add(1, 0, System, "Talvo");
        display = &Add(2, 1, Display, "Display", 1);
        keys = &Add(3, 1, Betaetigung, "Tasten", 2);
        for (const auto& [handle, name] : std::vector<std::pair<int, std::string>>{
                 {10, "Taste 10"}, {11, "Taste 2"}, {12, "Taste 1"}, {13, "Taste 9"}, {14, "Szene"}})
            Add(handle, 3, Taste, name);
        regler = &Add(4, 1, Regler, "Regler", 3);
        Add(20, 4, Objekt, "Objekt 2");
        Add(21, 4, Objekt, "Objekt 1");
        // Nebenstelle is a second controller branch that starts invisible, and its child object 22
        // must stay out of the tree with it. The orphan Waise names parent 99, which no object
        // has.
        hidden = &Add(5, 1, Regler, "Nebenstelle", 4);
        hidden->Visible = false;
        Add(22, 5, Objekt, "Objekt 3");
        Add(30, 99, Display, "Waise");
        device.SetDevice(system);
    }

    TTestObject* system = nullptr;
    TTestObject* display = nullptr;
    TTestObject* keys = nullptr;
    TTestObject* regler = nullptr;
    TTestObject* hidden = nullptr;
};

TEST_F(TreeBuild, TheDeviceBranchInPositionAndNaturalOrder)
{
    ctrl.InitTree(Map());

    // Display, Tasten and Regler follow their position ids 1, 2 and 3. The keys follow natural
    // order, so Taste 2 comes before Taste 10 although they were added as 10, 2, 1, 9. Only the
    // root is expanded.
    EXPECT_EQ(Outline(), "Talvo+[Display, Tasten[Szene, Taste 1, Taste 2, Taste 9, Taste 10], "
                         "Regler[Objekt 1, Objekt 2]]");
    EXPECT_EQ(Selected(), "Talvo");
    EXPECT_EQ(tree.SortType(), stData);
    EXPECT_EQ(Node(*display)->ImageIndex(), display->GetIcon());
}

TEST_F(TreeBuild, IconsOfAllThreeKindsComeFromTheObject)
{
    regler->Icon = 17;
    ctrl.InitTree(Map());
    const TTreeNode* node = Node(*regler);
    EXPECT_EQ(node->ImageIndex(), 17);
    // All three indexes are taken from the object's icon, not only the image index.
    EXPECT_EQ(node->StateIndex(), 17);
    EXPECT_EQ(node->SelectedIndex(), 17);
}

TEST_F(TreeBuild, SubObjectsAppearBelowTheObjectThatReportsThem)
{
    TTestObject first(40, 0, Taste, "Wippe 1");
    TTestObject second(41, 0, Taste, "Wippe 2");
    TTestObject third(42, 0, Taste, "nicht gezeigt");
    // Sub-objects are read up to the first null, so third never appears. The two that are shown
    // are sorted in among Regler's own children.
    regler->SubObjects = {&second, &first, nullptr, &third};

    ctrl.InitTree(Map());

    EXPECT_EQ(Outline(*Node(*regler)), "Regler[Objekt 1, Objekt 2, Wippe 1, Wippe 2]") << "a null ends the list";
}

TEST_F(TreeBuild, TheRootIsTheFirstObjectOfADeviceTypeInHandleOrder)
{
    // With the system object out, Display (handle 2) and Regler (handle 4) both qualify, and the
    // lower handle becomes the only top node.
    system->Typ = 100; // just below the device types
    display->Typ = 115;
    regler->Typ = 101;
    ctrl.InitTree(Map());
    EXPECT_EQ(Outline(), "Display+") << "handle 2 comes before handle 4";
}

TEST_F(TreeBuild, NewBranchesAreAppendedToWhatTheTreeHolds)
{
    // A node without a data object that exists before the build stays first. The build adds its
    // branch after it, and the data sort leaves it there.
    tree.Add("Gruppenadressen");
    ctrl.InitTree(Map());
    ASSERT_EQ(tree.TopLevelNodes().size(), 2u);
    EXPECT_EQ(tree.TopLevelNodes()[1]->Text(), "Talvo") << "nodes without data are not sorted away";
}

// Positions, numbers with commas, equal names, case and umlauts, sub-objects, and names whose
// comparisons go round ("Taste 2" < "Taste 10" by number, "Taste 10" < "Taste 10b" < "Taste 2" by
// text): the order the build gives is the one the tree's own sort makes of the same nodes.
TEST_F(TreeBuild, TheBuiltOrderIsTheTreeSortsOwn)
{
    TTestObject lower(40, 0, Objekt, "unter 10");
    TTestObject upper(41, 0, Objekt, "Unter 2");
    int handle = 100;
    const std::vector<std::pair<std::string, int>> names{
        {"Taste 1,5", 0},         {"taste 3", 0},   {"Taste 3", 0}, {"\xC4nderung", 0}, {"Anzeige", 0}, {"Taste", 0},
        {"Taste 30", 0},          {"Taste 003", 0}, {"Szene", 2},   {"Szene", 1},       {"Taste 9", 1}, {"Taste 3", 0},
        {"Taste 99999999999", 0}, {"", 0},          {"B 2", 0},     {"Taste 10b", 0},   {"Taste 2", 0}, {"Taste 10", 0},
        {"Taste 10b", 1},         {"Taste 10", 1},  {"Taste 2", 1}};
    for (const auto& [name, posId] : names) {
        TTestObject& object = Add(handle++, 3, Taste, name, posId);
        // handle has already been incremented here, so the objects with handles 103, 107, 111, 115
        // and 119 each get the two sub-objects. Those sub-objects differ only in case and number.
        if (handle % 4 == 0)
            object.SubObjects = {&lower, &upper};
    }
    ctrl.InitTree(Map());

    // The tree's own sort of the same nodes in the order they were made.
    TTreeView sortedByTree;
    // The second view starts unsorted, as the assertion below checks, so the order it ends with
    // comes from the view's own sort over the nodes the controller added.
    TCtrlTree sorting{&sortedByTree};
    Bind(sortedByTree, sorting);
    sorting.SetDeviceInstanz(&device);
    ASSERT_EQ(sortedByTree.SortType(), stNone);
    sorting.InitTree(Map());
    sortedByTree.SetSortType(stData);

    EXPECT_EQ(Outline(), Outline(sortedByTree));
}

TEST(TreeBuildEdges, AnEmptyMapChangesNothing)
{
    TTreeView tree;
    TCtrlTree ctrl(&tree);
    int compares = 0;
    tree.OnCompare = [&](QObject*, TTreeNode*, TTreeNode*, int, int& result) {
        ++compares;
        result = 0;
    };
    tree.Add("B");
    tree.Add("A");
    tree.SetSortType(stText);
    // Adding and sorting the two nodes above already called the handler, so the count starts over
    // here.
    compares = 0;

    ctrl.InitTree({});

    EXPECT_EQ(compares, 0) << "switching the sort type off and on would sort again";
    EXPECT_EQ(tree.SortType(), stText);
    EXPECT_EQ(tree.Count(), 2);
}

TEST_F(TreeBuild, WithoutAnObjectOfADeviceTypeNoBranchIsBuilt)
{
    // No object has a device type now, so no node is added, yet the sort type is still set to
    // stData.
    system->Typ = 100;
    ctrl.InitTree(Map());
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.SortType(), stData);
}

TEST_F(TreeBuild, ARootThatIsItsOwnParentEndsTheWalk)
{
    // The system object now names itself as its parent. The bound of 40 nodes checks that the
    // build ends with a finite tree instead of adding the branch over and over.
    system->SetParentHandle(1);
    ctrl.InitTree(Map());
    EXPECT_LT(tree.Count(), 40);
    EXPECT_EQ(tree.TopLevelNodes()[0]->Text(), "Talvo");
}

TEST_F(TreeBuild, ARebuildAfterAVisibilityChangeKeepsExpandedAndSelectedNodes)
{
    ctrl.InitTree(Map());
    // A collapsed foreign folder, the expanded Regler and its selected second child give the
    // rebuild three kinds of state to keep.
    tree.Add("Ordner")->setExpanded(false);
    Node(*regler)->setExpanded(true);
    tree.SetSelected(Node(*regler)->Item(1));
    ASSERT_EQ(Selected(), "Objekt 2");

    // Making the second controller visible is the change that calls for a rebuild. It appears
    // after Regler, at its position id 4.
    hidden->Visible = true;
    ctrl.UpdateSystemNode(Map());

    EXPECT_EQ(Outline(), "Ordner, Talvo+[Display, Tasten[Szene, Taste 1, Taste 2, Taste 9, Taste 10], "
                         "Regler+[Objekt 1, Objekt 2], Nebenstelle[Objekt 3]]");
    EXPECT_EQ(Selected(), "Objekt 2");
    EXPECT_TRUE(tree.updatesEnabled());
}

TEST_F(TreeBuild, ARebuildRestoresCollapsedNodes)
{
    ctrl.InitTree(Map());
    // The root was collapsed before, yet the rebuilt root comes back expanded.
    Node(*system)->setExpanded(false);
    tree.SetSelected(Node(*system));

    ctrl.UpdateSystemNode(Map());

    EXPECT_EQ(Outline(), "Talvo+[Display, Tasten[Szene, Taste 1, Taste 2, Taste 9, Taste 10], "
                         "Regler[Objekt 1, Objekt 2]]")
        << "the new root is expanded one level, as after every build";
    EXPECT_EQ(Selected(), "Talvo");
}

TEST_F(TreeBuild, ARebuildNeedsTheDeviceModelAndItsNode)
{
    // A controller that was never given the device model through SetDeviceInstanz builds nothing.
    TTreeView other;
    TCtrlTree withoutDevice(&other);
    withoutDevice.UpdateSystemNode(Map());
    EXPECT_EQ(other.Count(), 0);

    // ctrl has the model but InitTree has not run, so the tree holds no node of the device and the
    // rebuild leaves the folder alone.
    tree.Add("Ordner");
    ctrl.UpdateSystemNode(Map());
    EXPECT_EQ(Outline(), "Ordner") << "without the device's node nothing is built";
    EXPECT_TRUE(tree.updatesEnabled());
}

TEST_F(TreeBuild, NamesAndIconsAreReadAgainAndSorted)
{
    ctrl.InitTree(Map());
    // Handle 10 is the object first named Taste 10. Renamed to Taste 0, it now sorts first among
    // the keys.
    Map().at(10)->SetName("Taste 0");
    keys->Icon = 9;

    ctrl.UpdateNamesAndIcon();

    EXPECT_EQ(Outline(*Node(*keys)), "Tasten[Szene, Taste 0, Taste 1, Taste 2, Taste 9]");
    EXPECT_EQ(Node(*keys)->ImageIndex(), 9);
    EXPECT_EQ(tree.SortType(), stBoth);
}

TEST_F(TreeBuild, AFailingNameIsSwallowedAndSortingStaysOn)
{
    ctrl.InitTree(Map());
    display->ThrowOnName = true;
    // Sorting is turned off first to show that UpdateNamesAndIcon sets stBoth again even when a
    // name throws.
    tree.SetSortType(stNone);
    EXPECT_NO_THROW(ctrl.UpdateNamesAndIcon());
    EXPECT_EQ(tree.SortType(), stBoth);
}

TEST_F(TreeBuild, NodesAreAddedFoundSelectedAndDeletedByTheirObject)
{
    ctrl.InitTree(Map());
    TTestObject& added = Add(50, 3, Taste, "Taste 5");
    TTestObject stranger(51, 0, Taste, "fremd");

    // The new key lands in natural order between Taste 2 and Taste 9. A parent object that has no
    // node gives nullptr, and nothing is added.
    TTreeNode* node = ctrl.AddChildNode(keys, &added);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Outline(*Node(*keys)), "Tasten[Szene, Taste 1, Taste 2, Taste 5, Taste 9, Taste 10]");
    EXPECT_EQ(ctrl.AddChildNode(&stranger, &added), nullptr);

    ctrl.SelectNode(&added);
    EXPECT_EQ(ctrl.GetSelData(), &added);
    // Selecting an object that has no node leaves the selection where it was.
    ctrl.SelectNode(&stranger);
    EXPECT_EQ(ctrl.GetSelData(), &added);

    // Deleting a node also removes its whole subtree, here the keys. An object without a node and
    // a null object both change nothing.
    ctrl.DeleteNode(nullptr, keys);
    EXPECT_EQ(Node(*keys), nullptr);
    EXPECT_EQ(Node(added), nullptr);
    EXPECT_EQ(Outline(), "Talvo+[Display, Regler[Objekt 1, Objekt 2]]");
    ctrl.DeleteNode(nullptr, &stranger);
    ctrl.DeleteNode(nullptr, nullptr);
    EXPECT_EQ(Outline(), "Talvo+[Display, Regler[Objekt 1, Objekt 2]]");
}

TEST_F(TreeBuild, ExpandingAndCollapsing)
{
    ctrl.InitTree(Map());
    tree.SetSelected(Node(*keys));

    // ExpandAll opens every node that has children and keeps the selection on Tasten.
    ctrl.ExpandAll();
    EXPECT_EQ(Outline(), "Talvo+[Display, Tasten+[Szene, Taste 1, Taste 2, Taste 9, Taste 10], "
                         "Regler+[Objekt 1, Objekt 2]]");
    EXPECT_EQ(Selected(), "Tasten");

    // CollapseAll closes every node, and the selection ends on the root.
    ctrl.CollapseAll();
    EXPECT_EQ(Outline(), "Talvo[Display, Tasten[Szene, Taste 1, Taste 2, Taste 9, Taste 10], "
                         "Regler[Objekt 1, Objekt 2]]");
    EXPECT_EQ(Selected(), "Talvo");

    // With the root selected, Expand opens it and every node below it. Collapse then closes only
    // the selected Regler.
    ctrl.Expand();
    EXPECT_EQ(Outline(), "Talvo+[Display, Tasten+[Szene, Taste 1, Taste 2, Taste 9, Taste 10], "
                         "Regler+[Objekt 1, Objekt 2]]");
    tree.SetSelected(Node(*regler));
    ctrl.Collapse();
    EXPECT_EQ(Outline(), "Talvo+[Display, Tasten+[Szene, Taste 1, Taste 2, Taste 9, Taste 10], "
                         "Regler[Objekt 1, Objekt 2]]");
    EXPECT_TRUE(tree.updatesEnabled());
}

} // namespace
