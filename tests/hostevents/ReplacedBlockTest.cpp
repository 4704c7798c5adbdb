// An import or a copy replaces the device's block, whatever the block stored before it: the
// check of the write stamp compares with the block stored when it begins.
#include "projectdb/DeviceBlob.h"
#include "host/HostDeviceRows.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/hostevents/HostEventFixture.h"

#include <filesystem>

namespace hosttest {
namespace {

namespace fs = std::filesystem;

// A stored block of an earlier editor, after its fifth store.
const std::string EarlierBlock = "<Version>\r\nWriteStamp=5\r\n</Version>\r\n";

class ReplacedBlock : public HostEventFixture {
protected:
    std::int32_t NewDevice(std::int32_t oldId, bool copy) const
    {
        host::TProjectDatabase project(ProjectPath);
        const auto id = host::AddDevice(project.Sql(), 1, copy);
        host::SetDeviceIdParameter(project.Sql(), *id, oldId);
        host::WriteDeviceBlob(project.Sql(), *id, EarlierBlock);
        return *id;
    }
};

TEST_F(ReplacedBlock, AnImportReplacesAStampedBlock)
{
    Start();
    fs::create_directories(Folder + "Import/");
    ASSERT_TRUE(Main->SetDevice(1, false));
    ASSERT_TRUE(Main->SaveToFile(Folder + "Import/4711.bup"));
    const std::int32_t device = NewDevice(4711, false);
    EXPECT_TRUE(Main->ImportDevice(device));
    EXPECT_NE(Block(device).find("WriteStamp=6\r\n"), std::string::npos);
}

TEST_F(ReplacedBlock, ACopyReplacesAStampedBlock)
{
    Start();
    const std::int32_t device = NewDevice(0, true);
    EXPECT_TRUE(Main->CopyDevice(device, 1, false));
    EXPECT_NE(Block(device).find("WriteStamp=6\r\n"), std::string::npos);
}

} // namespace
} // namespace hosttest
