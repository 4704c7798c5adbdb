// A block where a handle stands twice: the second record is kept as it was read, and the write
// puts it after the record the device uses, wherever the two stand in the store (the store
// orders records by Parent). Else the next read takes the second record for the first.
#include "device/BlobSection.h"
#include "device/RecordSectionReader.h"
#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/support/DeviceProject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using testsupport::DeviceProject;
using testsupport::ProjectDevice;

constexpr std::int32_t ObjectHandle = 6;
constexpr std::int32_t ObjectParent = 5;

// A block as the program writes it; its communication object (handle 6) stands below Parent 5.
std::string WrittenBlock()
{
    return platform::ReadWholeFile(PANELCONF_CORPUS "data_block/written");
}

// A second record of the object's handle, below a Parent that sorts before the object's.
std::string SecondRecordLine()
{
    std::string line = std::to_string(ObjectHandle) + ",Zweites,806,1,0,0";
    for (int i = 0; i < 19; ++i)
        line += ",0";
    for (int i = 0; i < 10; ++i)
        line += ",false";
    return line + ",,,,,,Ende\r\n";
}

// The Parent of the first record of the handle in the block's record section, in line order.
std::optional<std::int32_t> FirstParentOf(std::string_view block, std::int32_t handle)
{
    const auto section = TBlobSection::Find(block, "DB");
    if (!section)
        return std::nullopt;
    for (const auto& [line, record] :
         ReadRecordSection(block.substr(section->ContentBegin, section->ContentSize())).Records)
        if (record.Handle == handle)
            return record.Parent;
    return std::nullopt;
}

TEST(SecondRecordOrder, TheWriteKeepsTheRecordInUseAheadOfTheSecondOne)
{
    DeviceProject project;
    std::string block = WrittenBlock();
    block.insert(block.find("</DB>\r\n"), SecondRecordLine());
    {
        host::TProjectDatabase db(project.ProjectPath());
        ASSERT_TRUE(host::WriteDeviceBlob(db.Sql(), DeviceProject::DeviceId, block));
    }
    ASSERT_EQ(ObjectParent, FirstParentOf(block, ObjectHandle));

    for (int write = 1; write <= 2; ++write) {
        std::unique_ptr<ProjectDevice> device = project.MakeDevice();
        ASSERT_TRUE(device->GetDataFromServer(project.Window(), false)) << project.LastBox();
        const TDataBasis* object = device->GetDataPointerMap().at(ObjectHandle);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(ObjectParent, object->GetParentHandle()) << "read " << write;
        ASSERT_TRUE(device->WriteBlob());
        const std::string written = project.StoredBlock();
        EXPECT_EQ(ObjectParent, FirstParentOf(written, ObjectHandle)) << "write " << write;
        EXPECT_NE(std::string::npos, written.find(SecondRecordLine())) << "the second record as it was read";
    }
}

} // namespace
