/*
 * Tests that configuration windows registered with the main window are filled from a device model
 * read out of the project's stored data block. It also checks that each window's expanded tree
 * nodes go into that block and come back on the next load, and that an import rebuilds both trees.
 * The fixture stores device 9, points PANELCONF_HOME at a temporary folder and registers two
 * windows; each test then calls Load and checks both windows.
 */
#include "app/DataModule.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/TempDir.h"
#include "tests/views/TreeTestSupport.h"
#include "views/FormVerw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <string>

namespace {

// Two configuration windows on a device of the stand-in host's demo project, filled by the
// product's device model from the device's data block.
class ConfigWindowsOnTheProject : public ::testing::Test {
protected:
    // The two windows are registered last, so they already exist when any test loads a device.
    ConfigWindowsOnTheProject()
    {
        // Every Load depends on device 9 being stored; EXPECT_TRUE only records a failure, so the
        // test body still runs.
        EXPECT_TRUE(project_.StoreDevice(9));
        ::setenv("PANELCONF_HOME", home_.path().c_str(), 1);
        dm_ = std::make_unique<TDM>(nullptr);
        project_.MainWindow().Windows = {&first_, &second_};
    }
    // The destructor body runs before any member is destroyed, so clearing the list here keeps the
    // main window from pointing at first_ and second_ once they are gone.
    ~ConfigWindowsOnTheProject() override
    {
        project_.MainWindow().Windows.clear();
        ::unsetenv("PANELCONF_HOME");
    }

    // Each call makes a new device object and reads its data with the flag set to true. The
    // windows point into the model this device holds, so the caller must keep it alive while
    // checking them.
    std::unique_ptr<testsupport::ProjectDevice> Load()
    {
        auto device = project_.MakeDevice();
        EXPECT_TRUE(device->GetDataFromServer(project_.Window(), true));
        return device;
    }

    // project_ is declared first, so it is destroyed last, after the windows it had registered.
    testsupport::DeviceProject project_;
    testsupport::TempDir home_;
    std::unique_ptr<TDM> dm_;
    // The second argument is the window's number; it appears in the block as the tag suffix,
    // <ExpandedTreeNodes 0> for this window and 1 for the next.
    TFormVerw first_{nullptr, 0};
    TFormVerw second_{nullptr, 1};
};

TEST_F(ConfigWindowsOnTheProject, TheDeviceModelFillsBothWindowsAndTheFolderOpensThroughTheLoad)
{
    const auto device = Load();
    for (const TFormVerw* window : {&first_, &second_}) {
        ASSERT_EQ(window->Tree->TopLevelNodes().size(), 2u);
        // The first top-level node carries the device itself, and it starts out selected.
        EXPECT_EQ(window->Tree->TopLevelNodes().front()->Data(), device->GetDevice());
        EXPECT_EQ(window->Tree->TopLevelNodes().front()->Count(), 5); // display, date sending, three objects
        EXPECT_EQ(window->GetSelData(), device->GetDevice());
    }
    TTreeNode* folder = first_.GetNodeFromData(device->GrpAdrOrdner.get());
    ASSERT_NE(folder, nullptr);
    // The group-address folder starts unloaded; expanding its node is what sets GrpAdrLoaded.
    EXPECT_FALSE(device->GrpAdrLoaded);
    folder->Expand(false);
    EXPECT_TRUE(device->GrpAdrLoaded);
    EXPECT_TRUE(folder->isExpanded());
    ASSERT_GT(folder->Count(), 0);
    EXPECT_GT(folder->Item(0)->Count(), 0) << "each main group shows what lies below it";
}

TEST_F(ConfigWindowsOnTheProject, ExpandedNodesGoIntoTheBlockPerWindowAndComeBack)
{
    auto device = Load();
    TDataBasis* system = device->GetDevice();
    // display is the first child of the system node in the first window.
    TDataBasis* display = first_.GetNodeFromData(system)->Item(0)->Data();
    first_.GetNodeFromData(system)->Expand(false);
    // The folder is expanded only in the first window, yet the assertion below shows it never
    // reaches the stored list.
    first_.GetNodeFromData(device->GrpAdrOrdner.get())->Expand(false);
    second_.GetNodeFromData(system)->Expand(false);
    // In the block, the selected node's handle comes before the expanded ones, even though
    // ExpandedTreeNodes() holds only the system handle.
    second_.SelectNode(display);

    // This collects each window's expanded nodes; WriteBlob then puts them into the stored block.
    ASSERT_TRUE(device->GetStatusFormAllFormVerw());
    EXPECT_EQ(first_.ExpandedTreeNodes(), std::list<int>{system->GetHandle()}) << "no group-address node";
    EXPECT_EQ(second_.ExpandedTreeNodes(), std::list<int>{system->GetHandle()});
    ASSERT_TRUE(device->WriteBlob());
    const std::string block = project_.StoredBlock();
    const std::string handle = std::to_string(system->GetHandle());
    // Each list sits between an opening and a closing tag carrying the window number, with handles
    // separated by CRLF.
    EXPECT_NE(block.find("<ExpandedTreeNodes 0>\r\n" + handle + "\r\n</ExpandedTreeNodes 0>"), std::string::npos);
    EXPECT_NE(block.find("<ExpandedTreeNodes 1>\r\n" + std::to_string(display->GetHandle()) + "\r\n" + handle
                         + "\r\n</ExpandedTreeNodes 1>"),
              std::string::npos);

    // Editing ends as the frame ends it; the next hand-over reads the lists back.
    const int systemHandle = system->GetHandle();
    // The handles are copied now because system and display are destroyed together with device.
    const int displayHandle = display->GetHandle();
    for (TFormVerw* window : {&first_, &second_}) {
        // Emptying the lists and trees first means the lists checked after the reload can only
        // have come from the block.
        window->SetListExpandedTreeNodes(std::list<int>{});
        window->DeleteTreeViewNodes();
        window->SetDeviceInstanz(nullptr); // no window keeps the model that goes now
    }
    device.reset();
    const auto reloaded = Load();
    EXPECT_EQ(first_.ExpandedTreeNodes(), std::list<int>{systemHandle});
    EXPECT_EQ(second_.ExpandedTreeNodes(), (std::list<int>{displayHandle, systemHandle}));
}

// An import replaces every data object: the windows show the new ones only, none of the old.
TEST_F(ConfigWindowsOnTheProject, AnImportRebuildsBothWindowsOnTheNewObjectsOnly)
{
    // The product template is added before CreateNewDevice, which builds the new device from it.
    testsupport::AddProductTemplate(project_.ProjectPath());
    // The new device's character set and device text: the project's files.
    dm_->CharSetFileName = project_.Folder() + "Cs01252.ezs";
    dm_->DeviceTextFileName = project_.Folder() + "Dl0407.dlg";
    {
        // The new device is created and written in an inner scope, so that object is gone before a
        // second device 3 is read from the stored block.
        const auto made = project_.MakeDevice(3);
        ASSERT_TRUE(made->CreateNewDevice(project_.Window())) << project_.LastBox();
        ASSERT_TRUE(made->WriteBlob());
    }
    const auto device = project_.MakeDevice(3);
    ASSERT_TRUE(device->GetDataFromServer(project_.Window(), true));
    ASSERT_FALSE(first_.Tree->TopLevelNodes().empty());
    // The tree's shape before the import is recorded so it can be compared afterwards.
    const std::size_t topLevel = first_.Tree->TopLevelNodes().size();
    const int functions = first_.Tree->TopLevelNodes().front()->Count();
    ASSERT_GT(functions, 0);
    platform::TMemoryStream exported;
    {
        // The records table is built empty; only the exported stream is used by the import.
        TDeviceInstanz::TRecordTable records("", 0);
        device->CopyStrukturDatenToDB(&records, &exported);
    }
    // The stream is rewound so the import reads from its first byte.
    exported.SetPosition(0);
    ASSERT_TRUE(device->SorvImport(&exported, false)) << project_.LastBox();
    for (const TFormVerw* window : {&first_, &second_}) {
        ASSERT_EQ(window->Tree->TopLevelNodes().size(), topLevel);
        // GetDevice() is read after the import, so the top node must carry the device's new
        // object, not the one from before.
        EXPECT_EQ(window->Tree->TopLevelNodes().front()->Data(), device->GetDevice());
        EXPECT_EQ(window->Tree->TopLevelNodes().front()->Count(), functions);
    }
}

} // namespace
