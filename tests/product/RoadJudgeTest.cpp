// Every road on the link is judged by the model being edited when it commits, not only the
// person's: a plain road (a host event's, the wizard's) that leaves the model with a finding it did
// not have is taken back whole, and one that leaves it sound commits.
#include "outside/addrlink/EtsObjekt.h"
#include "outside/keyplan/TsTaste.h"
#include "projectdb/DeviceBlob.h"
#include "device/DeviceRoadJudge.h"
#include "device/WrittenRecordLines.h"
#include "records/DatenStruktur.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostRoad.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "tests/support/DeviceProject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::DeviceProject;

constexpr std::int32_t DemoProject = 1;

// A new device, written and judged sound.
class NewDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::AddProductTemplate(project_.ProjectPath());
        device_ = project_.MakeDevice();
        ASSERT_TRUE(device_->CreateNewDevice(project_.Window())) << project_.LastBox();
        ASSERT_TRUE(device_->WriteBlob());
        ASSERT_EQ(device_->DataJudge().OwnWriteRefusal(), "");
    }

    std::int64_t Addresses() const
    {
        host::TProjectDatabase db(project_.ProjectPath());
        host::TSqlStatement query(db.Sql(), "SELECT count(*) FROM sub_group");
        return query.Step() ? query.Int64(0) : -1;
    }

    TEtsObjekt* SomeObject() const
    {
        for (const auto& [handle, object] : device_->GetDataPointerMap())
            if (auto* communication = dynamic_cast<TEtsObjekt*>(object))
                return communication;
        return nullptr;
    }

    DeviceProject project_;
    std::unique_ptr<testsupport::ProjectDevice> device_;
};

class PlainRoadJudged : public NewDeviceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlainRoadJudged, AFindingTheRoadAddsTakesItBack)
{
    const bool damages = GetParam();
    TEts2Cdi_Extended1* link = project_.MainWindow().GetEts2Cdi();
    const TEtsObjekt* object = SomeObject();
    ASSERT_NE(object, nullptr);
    const std::int64_t addresses = Addresses();
    bool committed = false;
    {
        THostRoad road = BeginRoad(link);
        EXPECT_GT(link->CoCreateGroupAddress(DemoProject, 7, 1, 1, "Probe"), 0);
        if (damages)
            device_->TakeRecordOf(*object);
        committed = road.Commit();
    }
    EXPECT_EQ(committed, !damages);
    EXPECT_EQ(Addresses(), addresses + (damages ? 0 : 1)) << "the project holds the road's write";
    if (damages) {
        EXPECT_NE(link->RoadRefusal().find(object->GetName(true)), std::string::npos) << link->RoadRefusal();
    } else {
        EXPECT_EQ(link->RoadRefusal(), "");
    }
}

// The end's road judge judges the block it has just made on the records as its serializer wrote
// them, and the auto-save's backup of it: each finds what the judge that walks the records again
// finds, sound or not, a record whose place a read would set aside too.
enum class TMadeDamage { None, ObjectWithoutRecord, ParentOutOfPlace, SystemOutOfPlace };

class MadeBlockJudged : public NewDeviceTest, public ::testing::WithParamInterface<TMadeDamage> {};

TEST_P(MadeBlockJudged, AsAWalkJudgesIt)
{
    const TMadeDamage damage = GetParam();
    TEtsObjekt* object = SomeObject();
    ASSERT_NE(object, nullptr);
    if (damage == TMadeDamage::ObjectWithoutRecord)
        device_->TakeRecordOf(*object);
    if (damage == TMadeDamage::ParentOutOfPlace)
        device_->GetDatenSatz(object)->Parent = 888888;
    if (damage == TMadeDamage::SystemOutOfPlace)
        device_->GetDatenSatz(object)->System = 70000;
    TWrittenRecordLines written;
    device_->BlockStore().MakeBlob(&written);
    ASSERT_TRUE(written.Whole()) << "the serializer handed over no record";
    const std::string walked = device_->DataJudge().OwnWriteRefusal(device_->BlobStream.Bytes());
    EXPECT_EQ(device_->RoadJudge().StoreRefusal(device_->BlobStream.Bytes(), written), walked);
    // A backup of the same sections (the auto-save's) is judged by the road judge alike.
    EXPECT_EQ(device_->RoadJudge().BackupRefusal(device_->BlobStream.Bytes()), walked);
    EXPECT_EQ(walked.empty(), damage == TMadeDamage::None) << walked;
}

std::string DamageName(const ::testing::TestParamInfo<TMadeDamage>& info)
{
    switch (info.param) {
    case TMadeDamage::None:
        return "Sound";
    case TMadeDamage::ObjectWithoutRecord:
        return "ObjectWithoutRecord";
    case TMadeDamage::ParentOutOfPlace:
        return "ParentOutOfPlace";
    case TMadeDamage::SystemOutOfPlace:
        return "SystemOutOfPlace";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Damages, MadeBlockJudged,
                         ::testing::Values(TMadeDamage::None, TMadeDamage::ObjectWithoutRecord,
                                           TMadeDamage::ParentOutOfPlace, TMadeDamage::SystemOutOfPlace),
                         DamageName);

INSTANTIATE_TEST_SUITE_P(Roads, PlainRoadJudged, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Damaging" : "Sound"; });

// A plain road that changes a function whose settings are held (its key number is none the device
// has) is taken back with its project write: the held functions' guard stands on every road.
TEST(PlainRoadHeld, ARoadThatRemovesAHeldFunctionsRecordIsTakenBack)
{
    DeviceProject project;
    testsupport::AddProductTemplate(project.ProjectPath());
    {
        const auto made = project.MakeDevice();
        ASSERT_TRUE(made->CreateNewDevice(project.Window())) << project.LastBox();
        ASSERT_TRUE(made->WriteBlob());
    }
    {
        host::TProjectDatabase db(project.ProjectPath());
        std::string block = host::ReadDeviceBlob(db.Sql(), DeviceProject::DeviceId).value_or("");
        // The first key's number (Param2) one the device has none of.
        const std::string::size_type key = block.find(",\"Taste 1\",6555,");
        ASSERT_NE(key, std::string::npos) << "no record of the first key";
        const std::string::size_type lineStart = block.rfind("\r\n", key) + 2;
        const std::string::size_type lineEnd = block.find("\r\n", key);
        TDatenStruktur record;
        record.Fill(block.substr(lineStart, lineEnd - lineStart));
        record.Param2 = 256;
        block.replace(lineStart, lineEnd - lineStart, record.ToString());
        ASSERT_TRUE(host::WriteDeviceBlob(db.Sql(), DeviceProject::DeviceId, block));
    }
    const auto device = project.MakeDevice();
    ASSERT_TRUE(device->GetDataFromServer(project.Window(), false)) << project.LastBox();
    const TDataBasis* held = nullptr;
    for (const auto& [handle, object] : device->GetDataPointerMap())
        if (dynamic_cast<const TTsTaste*>(object) && device->DeviceData().HeldSettings().HoldsOwner(handle))
            held = object;
    ASSERT_NE(held, nullptr) << "the key with the unknown number is not held";
    // The block written with the settings held, judged as its serializer wrote it and walked.
    TWrittenRecordLines written;
    device->BlockStore().MakeBlob(&written);
    const std::string walked = device->DataJudge().OwnWriteRefusal(device->BlobStream.Bytes());
    EXPECT_EQ(walked, "");
    EXPECT_EQ(device->DataJudge().OwnWriteRefusal(device->BlobStream.Bytes(), written), walked);

    TEts2Cdi_Extended1* link = project.MainWindow().GetEts2Cdi();
    host::TProjectDatabase counted(project.ProjectPath());
    const auto addresses = [&counted] {
        host::TSqlStatement query(counted.Sql(), "SELECT count(*) FROM sub_group");
        return query.Step() ? query.Int64(0) : -1;
    };
    const std::int64_t before = addresses();
    bool committed = true;
    {
        THostRoad road = BeginRoad(link);
        EXPECT_GT(link->CoCreateGroupAddress(DemoProject, 7, 1, 1, "Probe"), 0);
        device->TakeRecordOf(*held);
        committed = road.Commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(addresses(), before) << "the project holds the road's write";
    EXPECT_NE(link->RoadRefusal().find(held->GetName(true)), std::string::npos) << link->RoadRefusal();
}

} // namespace
