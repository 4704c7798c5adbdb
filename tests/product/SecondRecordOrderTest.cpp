// A block where a handle stands twice: the second record is kept as it was read, and the write
// puts it after the record the device uses, wherever the two stand in the store (the store
// orders records by System, then Parent). Else the next read takes the second record for the
// first. It is kept only while that record is: written alone, it would be the one read.
#include "device/BlobSection.h"
#include "device/RecordSectionReader.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"
#include "product/DatenTyp.h"
#include "records/CommaText.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/support/BlockLines.h"
#include "tests/support/DeviceProject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testsupport::DeviceProject;
using testsupport::ProjectDevice;

constexpr std::int32_t ObjectHandle = 6;
constexpr std::int32_t ObjectParent = 5;

// A block as the program writes it for the project's device; its communication object (handle 6) stands below Parent 5.
std::string WrittenBlock()
{
    return testsupport::OfDevice(platform::ReadWholeFile(PANELCONF_CORPUS "data_block/written"),
                                 DeviceProject::DeviceId);
}

// Where the second record stands: a Parent or a System that sorts before the object's; with a
// copy of the object's own line behind it too, in the object's place.
struct TSecondPlace {
    const char* Name;
    std::int32_t Parent;
    std::int32_t System;
    bool CopyInPlace = false;
};

// The block's line of the record of the handle, with its line end.
std::string LineOf(const std::string& block, std::int32_t handle)
{
    const std::size_t at = block.find("\r\n" + std::to_string(handle) + ",");
    const std::size_t end = block.find("\r\n", at + 2);
    return at == std::string::npos || end == std::string::npos ? std::string() : block.substr(at + 2, end - at);
}

// A second record of the object's handle.
std::string SecondRecordLine(const TSecondPlace& place)
{
    std::string line = std::to_string(ObjectHandle) + ",Zweites,806," + std::to_string(place.Parent) + ","
                       + std::to_string(place.System) + ",0";
    for (int i = 0; i < 19; ++i)
        line += ",0";
    for (int i = 0; i < 10; ++i)
        line += ",false";
    return line + ",,,,,,Ende\r\n";
}

// The first record of the handle in the block's record section, in line order.
std::optional<TDatenStruktur> FirstRecordOf(std::string_view block, std::int32_t handle)
{
    const auto section = TBlobSection::Find(block, "DB");
    if (!section)
        return std::nullopt;
    for (const auto& [line, record] :
         ReadRecordSection(block.substr(section->ContentBegin, section->ContentSize())).Records)
        if (record.Handle == handle)
            return record;
    return std::nullopt;
}

// Whether the record is the one the object stands on, not the second one.
bool IsTheObjectsRecord(const std::optional<TDatenStruktur>& record)
{
    return record && record->Name != "Zweites" && record->Parent == ObjectParent;
}

class SecondRecordOrder : public testing::TestWithParam<TSecondPlace> {};

TEST_P(SecondRecordOrder, TheWriteKeepsTheRecordInUseAheadOfTheSecondOne)
{
    DeviceProject project;
    std::string block = WrittenBlock();
    const std::string own = LineOf(block, ObjectHandle);
    ASSERT_FALSE(own.empty());
    block.insert(block.find("</DB>\r\n"), SecondRecordLine(GetParam()) + (GetParam().CopyInPlace ? own : ""));
    {
        host::TProjectDatabase db(project.ProjectPath());
        ASSERT_TRUE(host::WriteDeviceBlob(db.Sql(), DeviceProject::DeviceId, block));
    }
    ASSERT_TRUE(IsTheObjectsRecord(FirstRecordOf(block, ObjectHandle)));

    for (int write = 1; write <= 2; ++write) {
        std::unique_ptr<ProjectDevice> device = project.MakeDevice();
        ASSERT_TRUE(device->GetDataFromServer(project.Window(), false)) << project.LastBox();
        const TDataBasis* object = device->GetDataPointerMap().at(ObjectHandle);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(ObjectParent, object->GetParentHandle()) << "read " << write;
        ASSERT_TRUE(device->WriteBlob());
        const std::string written = project.StoredBlock();
        EXPECT_TRUE(IsTheObjectsRecord(FirstRecordOf(written, ObjectHandle))) << "write " << write;
        EXPECT_NE(std::string::npos, written.find(SecondRecordLine(GetParam()))) << "the second record as it was read";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, SecondRecordOrder,
                         testing::Values(TSecondPlace{"LowerParent", 1, 0},
                                         TSecondPlace{"LowerSystem", ObjectParent, -1},
                                         TSecondPlace{"LowerParentAndACopyInPlace", 1, 0, true}),
                         [](const testing::TestParamInfo<TSecondPlace>& info) { return info.param.Name; });

// A new device of the product data's template (device 3), stored and read back.
class NewDeviceBlock : public testing::Test {
protected:
    static constexpr std::int32_t NewDevice = 3;

    void SetUp() override
    {
        testsupport::AddProductTemplate(project.ProjectPath());
        ASSERT_TRUE(Open()->WriteBlob());
    }

    std::unique_ptr<ProjectDevice> Open()
    {
        std::unique_ptr<ProjectDevice> device = project.MakeDevice(NewDevice);
        EXPECT_TRUE(device->GetDataFromServer(project.Window(), false)) << project.LastBox();
        return device;
    }
    // Opens the device, has every data object write itself and stores the block, as an end of an
    // edit that changed everything does.
    void WriteAllAnew()
    {
        std::unique_ptr<ProjectDevice> device = Open();
        device->WriteAll();
        ASSERT_TRUE(device->WriteBlob());
    }
    std::string Stored()
    {
        host::TProjectDatabase db(project.ProjectPath());
        return host::ReadDeviceBlob(db.Sql(), NewDevice).value_or("");
    }
    void Store(const std::string& block)
    {
        host::TProjectDatabase db(project.ProjectPath());
        ASSERT_TRUE(host::WriteDeviceBlob(db.Sql(), NewDevice, block));
    }
    // The first record of that Typ in the block.
    static TDatenStruktur RecordOfTyp(std::string_view block, int typ)
    {
        const auto section = TBlobSection::Find(block, "DB");
        if (section)
            for (const auto& [line, record] :
                 ReadRecordSection(block.substr(section->ContentBegin, section->ContentSize())).Records)
                if (record.Typ == typ)
                    return record;
        return {};
    }
    // The block with a line inserted before or after the line of the handle.
    static std::string WithLine(std::string block, std::int32_t handle, const std::vector<std::string>& fields,
                                bool after)
    {
        const std::string own = LineOf(block, handle);
        block.insert(block.find(own) + (after ? own.size() : 0), JoinCommaText(fields) + "\r\n");
        return block;
    }
    static std::vector<std::string> FieldsOf(const std::string& line)
    {
        return SplitCommaText(line.substr(0, line.size() - 2));
    }

    DeviceProject project;
};

// A function with a settings chain writes it anew under new handles at every write of its
// settings: the second record of its first chain record's handle goes with that record.
struct TChainOwner {
    const char* Name;
    int Typ;
};

class SecondRecordOfAChainRecord : public NewDeviceBlock, public testing::WithParamInterface<TChainOwner> {};

TEST_P(SecondRecordOfAChainRecord, GoesWithTheChainWrittenAnew)
{
    const std::int32_t chain = RecordOfTyp(Stored(), GetParam().Typ).Next;
    ASSERT_GT(chain, 0) << "the new device's function has a chain";
    // A communication object's record in the chain record's own place, read behind it.
    std::vector<std::string> fields = FieldsOf(LineOf(Stored(), chain));
    fields.at(2) = std::to_string(DT_ETS_OBJEKT);
    fields.at(9) = "99"; // an object number no other record has
    Store(WithLine(Stored(), chain, fields, true));
    WriteAllAnew();
    EXPECT_FALSE(FirstRecordOf(Stored(), chain).has_value()) << "the second record alone under the freed handle";
    const std::size_t boxes = project.Boxes();
    Open();
    EXPECT_EQ(boxes, project.Boxes()) << "the next open reads a sound block: " << project.LastBox();
}

INSTANTIATE_TEST_SUITE_P(Owners, SecondRecordOfAChainRecord,
                         testing::Values(TChainOwner{"Controller", DT_REGLER_FUNKTION},
                                         TChainOwner{"SetPoints", DT_REGLER_SOLLWERTE},
                                         TChainOwner{"RoomTemperatureTimeSwitch", DT_RAUMTEMPERATUR_SCHALTUHR}),
                         [](const testing::TestParamInfo<TChainOwner>& info) { return info.param.Name; });

// The time switch's Next names a handle whose record in use is another's (read first, of a Parent
// the store files after the time switch's): its chain record there is a second record, the chain
// does not walk, and the time switch's settings are held as read.
TEST_F(NewDeviceBlock, ANextNamesTheRecordInUseOfItsHandleNotASecondRecord)
{
    const TDatenStruktur timeSwitch = RecordOfTyp(Stored(), DT_RAUMTEMPERATUR_SCHALTUHR);
    const TDatenStruktur remote = RecordOfTyp(Stored(), DT_IR_FERNBEDIENUNG);
    ASSERT_GT(timeSwitch.Next, 0) << "the new device's time switch has a chain";
    ASSERT_GT(remote.Handle, timeSwitch.Handle);
    const std::string chainLine = LineOf(Stored(), timeSwitch.Next);
    // An unnamed record of the remote control under the chain record's handle, read before it.
    std::vector<std::string> fields = FieldsOf(chainLine);
    fields.at(3) = std::to_string(remote.Handle);
    fields.at(5) = "0";
    Store(WithLine(Stored(), timeSwitch.Next, fields, false));
    WriteAllAnew();
    const std::string written = Stored();
    EXPECT_EQ(timeSwitch.ToString(), RecordOfTyp(written, DT_RAUMTEMPERATUR_SCHALTUHR).ToString());
    EXPECT_NE(std::string::npos, written.find(chainLine)) << "the time switch's chain record as read";
}

// A copy of the set points' own record under their chain record's handle, read behind it and
// filed before it (its Parent is lower): the check of the chain and the set points' own read take
// the same record, the one in use, and the write keeps its values.
TEST_F(NewDeviceBlock, AFunctionReadsTheRecordInUseOfItsChainsHandle)
{
    const TDatenStruktur setPoints = RecordOfTyp(Stored(), DT_REGLER_SOLLWERTE);
    ASSERT_GT(setPoints.Next, 0) << "the new device's set points have a chain";
    const std::optional<TDatenStruktur> chained = FirstRecordOf(Stored(), setPoints.Next);
    ASSERT_TRUE(chained.has_value());
    std::vector<std::string> fields = FieldsOf(LineOf(Stored(), setPoints.Handle));
    fields.at(0) = std::to_string(setPoints.Next);
    fields.at(5) = "0";
    Store(WithLine(Stored(), setPoints.Next, fields, true));
    WriteAllAnew();
    const std::optional<TDatenStruktur> written =
        FirstRecordOf(Stored(), RecordOfTyp(Stored(), DT_REGLER_SOLLWERTE).Next);
    ASSERT_TRUE(written.has_value());
    for (int n = 1; n <= TDatenStruktur::ParamCount; ++n)
        EXPECT_EQ(chained->ParamAt(n), written->ParamAt(n)) << "Param" << n;
}

} // namespace
