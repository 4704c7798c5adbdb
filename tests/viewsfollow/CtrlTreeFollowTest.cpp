/*
 * Tests FollowDevice, which brings a tree already built from a device's object map up to date
 * after objects are removed, added, renamed or hidden. It reports whether the tree changed and
 * whether the selection had to move. The fixture builds a system, a key group, two keys and a
 * function with Add, gives the device to the tree controller and expands the group and the first
 * key. Each test then changes the device and calls FollowDevice with the new Map().
 */
#include "tests/views/TreeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using viewstest::TTestObject;

constexpr int System = 111;
constexpr int Betaetigung = 6554;
constexpr int Taste = 6555;
constexpr int Schalten = 6558;
constexpr int Dimmen = 6559;

// A device with two keys, the first with its function, built into the tree; then the device
// changes behind the tree's back, as a key changing its function or a pair becoming a rocker
// changes it.
class TreeFollow : public viewstest::DeviceTree {
protected:
    TreeFollow()
    {
        system = &Add(1, 0, System, "Talvo");
        keys = &Add(3, 1, Betaetigung, "Bedienung", 2);
        key1 = &Add(10, 3, Taste, "Taste 1", 1);
        function = &Add(11, 10, Schalten, "Schalten", 2);
        key2 = &Add(12, 3, Taste, "Taste 2", 2);
        device.SetDevice(system);
        ctrl.InitTree(Map());
        // The expansion is set so that Outline shows the children and the rename test can check
        // that the expansion survives.
        Node(*keys)->setExpanded(true);
        Node(*key1)->setExpanded(true);
    }

    TTestObject* system = nullptr;
    TTestObject* keys = nullptr;
    TTestObject* key1 = nullptr;
    TTestObject* function = nullptr;
    TTestObject* key2 = nullptr;
};

// The function under key 1 is replaced by another one. The new node appears where the old one was,
// and the selection on key 1 stays put.
TEST_F(TreeFollow, ANewFunctionGetsItsNodeWhereTheOldOneWent)
{
    tree.SetSelected(Node(*key1));
    ASSERT_TRUE(device.DeletePointerFromList(function)); // freed: its node is only compared
    Add(13, 10, Dimmen, "Dimmen", 2);

    const TCtrlTree::TFollowResult result = ctrl.FollowDevice(Map());

    EXPECT_TRUE(result.Changed);
    EXPECT_FALSE(result.SelectionMoved);
    EXPECT_EQ(Outline(), "Talvo+[Bedienung+[Taste 1+[Dimmen], Taste 2]]");
    EXPECT_EQ(Selected(), "Taste 1");
}

// The selected function and its key both go away, so the selection falls to their group
// "Bedienung" without firing OnChange. Wippe 1, with position id 1, takes the first place.
TEST_F(TreeFollow, TheSelectionFallsToTheNearestSurvivingParent)
{
    tree.SetSelected(Node(*function));
    int changes = 0;
    tree.OnChange = [&changes](TTreeNode*) { ++changes; };
    ASSERT_TRUE(device.DeletePointerFromList(function));
    ASSERT_TRUE(device.DeletePointerFromList(key1));
    Add(14, 3, Taste, "Wippe 1", 1);

    const TCtrlTree::TFollowResult result = ctrl.FollowDevice(Map());

    EXPECT_TRUE(result.SelectionMoved);
    EXPECT_EQ(Selected(), "Bedienung");
    EXPECT_EQ(Outline(), "Talvo+[Bedienung+[Wippe 1, Taste 2]]");
    EXPECT_EQ(changes, 0) << "no change event: the window builds its pane itself";
}

// The new name and position id 3 move key 1 after Taste 2 (position id 2), and it stays expanded
// with its function.
TEST_F(TreeFollow, ARenamedObjectTakesItsPlaceAndKeepsItsExpansion)
{
    key1->SetName("Taste 3");
    key1->SetPosId(3);

    const TCtrlTree::TFollowResult result = ctrl.FollowDevice(Map());

    EXPECT_TRUE(result.Changed);
    EXPECT_EQ(Outline(), "Talvo+[Bedienung+[Taste 2, Taste 3+[Schalten]]]");
}

// Following an unchanged device reports nothing and leaves the outline as it was.
TEST_F(TreeFollow, AnUnchangedDeviceChangesNothing)
{
    const std::string before = Outline();
    const TCtrlTree::TFollowResult result = ctrl.FollowDevice(Map());
    EXPECT_FALSE(result.Changed);
    EXPECT_FALSE(result.SelectionMoved);
    EXPECT_EQ(Outline(), before);
}

// A hidden object loses its node, and when it is shown again it gets a node back at its place.
TEST_F(TreeFollow, AHiddenObjectLosesItsNodeAndAShownOneGetsIt)
{
    key2->Visible = false;
    ctrl.FollowDevice(Map());
    EXPECT_EQ(Outline(), "Talvo+[Bedienung+[Taste 1+[Schalten]]]");
    key2->Visible = true;
    ctrl.FollowDevice(Map());
    EXPECT_EQ(Outline(), "Talvo+[Bedienung+[Taste 1+[Schalten], Taste 2]]");
}

} // namespace
