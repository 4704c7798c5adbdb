/*
 * Tests reading a demo project through the host link's DAL calls. Each call takes a mode (first,
 * next or by id), filter ids and a record whose Size length word must fit its kind. It answers
 * DAL_OK with the record filled, DAL_END when nothing (more) matches, or DAL_ERR for a host error
 * such as a wrong length word, an unknown mode, a null record, an unreadable table or a missing
 * file. Iterations keep state per record kind: NEXT goes on with the filters given to FIRST, and
 * reads by id or of other kinds leave that state alone. DalLengthWordTest repeats the length-word
 * and mode checks for every kind, and FaultyDalReadTest uses a link that injects answers and
 * counts reads.
 */
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/Ets2CdiFaults.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace hosttest {
namespace {

class DalReadTest : public DemoProjectTest {
protected:
    // Members are built in declaration order, so AddObjects writes the extra objects into the
    // project file before link_ opens path_ and the link sees them from its first read.
    DalReadTest() : ids_(AddObjects()), link_(path_) {}

    // The ids an iteration of device objects delivers, from its first read to its end.
    std::vector<std::int32_t> DeviceObjectsOf(std::int32_t deviceId)
    {
        std::vector<std::int32_t> ids;
        DAL_DEVICE_OBJECT object;
        // The loop stops on the first answer other than DAL_OK, so an error ends the list just as
        // DAL_END does, and the result alone cannot tell the two apart.
        for (int mode = DAL_GET_FIRST; link_.DalGetDeviceObjectData(mode, DAL_ANY, deviceId, &object) == DAL_OK;
             mode = DAL_GET_NEXT)
            ids.push_back(object.DeviceObjectId);
        return ids;
    }

    TObjects ids_;
    TEts2Cdi_Extended1 link_;
};

TEST_F(DalReadTest, ReadsByIdFollowTheDeviceToItsLineAreaAndProject)
{
    ASSERT_TRUE(link_.IsConnected());
    DAL_DEVICE device;
    // Size is the length word the link checks before it fills the record; a read with any other
    // length answers DAL_ERR, as DalLengthWordTest shows.
    device.Size = 2436;
    // By id, the second argument is the device id and the four DAL_ANY filters let it match
    // wherever it sits.
    ASSERT_EQ(DAL_OK, link_.DalGetDeviceData(DAL_GET_BY_ID, KuecheDevice, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &device));
    EXPECT_EQ(KuecheDevice, device.DeviceId);
    EXPECT_EQ("Tastsensor K\xFC"
              "che",
              device.Name); // Windows-1252 text
    EXPECT_EQ("K\xFC"
              "che\r\nmit Uhr",
              device.Description);
    EXPECT_EQ(3, device.DeviceNumber);
    EXPECT_EQ(ProjectId, device.ProjectId);
    EXPECT_EQ(ProgramId, device.ProgramId);

    DAL_LINE line;
    line.Size = 394;
    // The device's LineId, then the line's AreaId, lead upward one level per read.
    ASSERT_EQ(DAL_OK, link_.DalGetLineData(DAL_GET_BY_ID, device.LineId, DAL_ANY, &line));
    EXPECT_EQ(1, line.Number);
    DAL_AREA area;
    area.Size = 386;
    ASSERT_EQ(DAL_OK, link_.DalGetAreaData(DAL_GET_BY_ID, line.AreaId, DAL_ANY, &area));
    EXPECT_EQ(1, area.Number);
    EXPECT_EQ("Geb\xE4ude", area.Name);
    DAL_PROJECT project;
    project.Size = 840;
    // The project is looked up by the id copied from the device record, not by the fixture
    // constant.
    ASSERT_EQ(DAL_OK, link_.DalGetProjectData(DAL_GET_BY_ID, device.ProjectId, &project));
    EXPECT_EQ("Talvo Demo", project.Name);
}

TEST_F(DalReadTest, ByIdAnswersEndForAnUnknownIdOrAFilterThatDoesNotMatch)
{
    DAL_DEVICE device;
    // A marker value shows whether a read that answers DAL_END wrote anything into the record.
    device.Name = "untouched";
    EXPECT_EQ(DAL_END, link_.DalGetDeviceData(DAL_GET_BY_ID, 99, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &device));
    // The last argument is the project filter (the iteration test passes ProjectId there); with 2
    // it excludes FlurDevice even though the id exists.
    EXPECT_EQ(DAL_END, link_.DalGetDeviceData(DAL_GET_BY_ID, FlurDevice, DAL_ANY, DAL_ANY, DAL_ANY, 2, &device));
    EXPECT_EQ("untouched", device.Name);

    DAL_DEVICE_OBJECT object;
    // The device filter of a device-object read also applies by id: FlurTime belongs to
    // FlurDevice, so asking for it under WohnenDevice answers DAL_END.
    EXPECT_EQ(DAL_END, link_.DalGetDeviceObjectData(DAL_GET_BY_ID, ids_.FlurTime, WohnenDevice, &object));
    EXPECT_EQ(DAL_OK, link_.DalGetDeviceObjectData(DAL_GET_BY_ID, ids_.FlurTime, FlurDevice, &object));
    EXPECT_EQ(DAL_OK, link_.DalGetDeviceObjectData(DAL_GET_BY_ID, ids_.FlurTime, DAL_ANY, &object));
    EXPECT_EQ(FlurDevice, object.DeviceId);
}

TEST_F(DalReadTest, AnIterationDeliversTheMatchingRecordsInIdOrderAndThenEnds)
{
    std::vector<std::int32_t> devices;
    DAL_DEVICE device;
    // The first read is made outside the loop so that the final non-OK result stays in result and
    // can be checked to be DAL_END rather than DAL_ERR.
    int result = link_.DalGetDeviceData(DAL_GET_FIRST, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, ProjectId, &device);
    for (; result == DAL_OK;
         result = link_.DalGetDeviceData(DAL_GET_NEXT, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, ProjectId, &device))
        devices.push_back(device.DeviceId);
    EXPECT_EQ(DAL_END, result);
    EXPECT_EQ((std::vector<std::int32_t>{FlurDevice, WohnenDevice, KuecheDevice}), devices);
    // Past the end it stays at the end.
    EXPECT_EQ(DAL_END, link_.DalGetDeviceData(DAL_GET_NEXT, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, ProjectId, &device));

    // No device belongs to project 2, so FIRST itself answers DAL_END.
    EXPECT_EQ(DAL_END, link_.DalGetDeviceData(DAL_GET_FIRST, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, 2, &device));
    EXPECT_EQ((std::vector<std::int32_t>{ids_.WohnenTime, ids_.WohnenDate}), DeviceObjectsOf(WohnenDevice));
    // With DAL_ANY the objects of both devices come back in one id-ordered list, Wohnen's before
    // FlurTime.
    EXPECT_EQ((std::vector<std::int32_t>{ids_.WohnenTime, ids_.WohnenDate, ids_.FlurTime}), DeviceObjectsOf(DAL_ANY));
    // KuecheDevice has no device objects, so FIRST already answers DAL_END.
    EXPECT_TRUE(DeviceObjectsOf(KuecheDevice).empty());
}

TEST_F(DalReadTest, NextWithoutFirstAnswersEnd)
{
    DAL_SUB_TO_OBJECT link;
    // NEXT with no earlier FIRST for this kind is treated as an ended iteration, DAL_END, not as a
    // host error.
    EXPECT_EQ(DAL_END, link_.DalGetSubgroupToObjectData(DAL_GET_NEXT, DAL_ANY, DAL_ANY, DAL_ANY, &link));
}

TEST_F(DalReadTest, NextContinuesWithTheFiltersOfFirst)
{
    DAL_DEVICE_PARAM parameter;
    ASSERT_EQ(DAL_OK, link_.DalGetDeviceParamData(DAL_GET_FIRST, DAL_ANY, KuecheDevice, &parameter));
    // NEXT passes FlurDevice, yet every record still belongs to KuecheDevice, because the filters
    // given with FIRST are the ones that go on applying.
    while (link_.DalGetDeviceParamData(DAL_GET_NEXT, DAL_ANY, FlurDevice, &parameter) == DAL_OK)
        EXPECT_EQ(KuecheDevice, parameter.DeviceId);
}

TEST_F(DalReadTest, EachRecordKindKeepsItsOwnIterationAndReadsByIdLeaveItAlone)
{
    std::vector<std::int32_t> devices;
    int parameters = 0;
    DAL_DEVICE device;
    for (int mode = DAL_GET_FIRST;
         link_.DalGetDeviceData(mode, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &device) == DAL_OK;
         mode = DAL_GET_NEXT) {
        devices.push_back(device.DeviceId);
        // A full iteration of another kind and a read by id of the same kind in between.
        DAL_DEVICE_PARAM parameter;
        // A complete parameter iteration runs between two device reads; the outer device iteration
        // must still deliver all three devices afterwards.
        for (int inner = DAL_GET_FIRST;
             link_.DalGetDeviceParamData(inner, DAL_ANY, device.DeviceId, &parameter) == DAL_OK; inner = DAL_GET_NEXT)
            ++parameters;
        DAL_DEVICE other;
        // A device read by id inside the device iteration must not move or reset it.
        ASSERT_EQ(DAL_OK,
                  link_.DalGetDeviceData(DAL_GET_BY_ID, KuecheDevice, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &other));
    }
    EXPECT_EQ((std::vector<std::int32_t>{FlurDevice, WohnenDevice, KuecheDevice}), devices);
    EXPECT_EQ(3 * 4, parameters); // 60, 61, DeviceId and 3300 on each device
}

TEST_F(DalReadTest, FirstStartsTheIterationAgain)
{
    DAL_MAINGROUP group;
    ASSERT_EQ(DAL_OK, link_.DalGetMaingroupData(DAL_GET_FIRST, DAL_ANY, ProjectId, &group));
    // After FIRST and one NEXT the iteration stands on main group 2.
    ASSERT_EQ(DAL_OK, link_.DalGetMaingroupData(DAL_GET_NEXT, DAL_ANY, ProjectId, &group));
    EXPECT_EQ(2, group.Number);
    // FIRST starts over from main group 1, whatever the state of the running iteration.
    ASSERT_EQ(DAL_OK, link_.DalGetMaingroupData(DAL_GET_FIRST, DAL_ANY, ProjectId, &group));
    EXPECT_EQ(1, group.Number);
    EXPECT_EQ("Beleuchtung", group.Name);
}

TEST_F(DalReadTest, AnIterationGoesOnPastARecordRemovedMeanwhile)
{
    DAL_SUB_TO_OBJECT link;
    // Links come in id order: LinkFlurLight, then LinkWohnenLight, then LinkSetPoint.
    ASSERT_EQ(DAL_OK, link_.DalGetSubgroupToObjectData(DAL_GET_FIRST, DAL_ANY, DAL_ANY, DAL_ANY, &link));
    EXPECT_EQ(ids_.LinkFlurLight, link.LinkId);
    // The deletion goes through the fixture's own connection, not through link_.
    Execute("DELETE FROM sub_to_object WHERE id = " + std::to_string(ids_.LinkWohnenLight));
    // Another call of the link between two reads lets the iteration see the project as it is.
    DAL_PROJECT project;
    ASSERT_EQ(DAL_OK, link_.DalGetProjectData(DAL_GET_BY_ID, ProjectId, &project));
    ASSERT_EQ(DAL_OK, link_.DalGetSubgroupToObjectData(DAL_GET_NEXT, DAL_ANY, DAL_ANY, DAL_ANY, &link));
    // Without the project read in between, the walk would keep its statement and still deliver
    // LinkWohnenLight; after it, NEXT skips the deleted link.
    EXPECT_EQ(ids_.LinkSetPoint, link.LinkId);
    EXPECT_EQ(DAL_END, link_.DalGetSubgroupToObjectData(DAL_GET_NEXT, DAL_ANY, DAL_ANY, DAL_ANY, &link));
}

TEST_F(DalReadTest, DeviceObjectsCarryTheirFlagsAndTheirAddressesSendingFirst)
{
    DAL_DEVICE_OBJECT time;
    ASSERT_EQ(DAL_OK, link_.DalGetDeviceObjectData(DAL_GET_BY_ID, ids_.WohnenTime, WohnenDevice, &time));
    EXPECT_EQ(WohnenDevice, time.DeviceId);
    EXPECT_EQ(ids_.TimeObject, time.CommObjectId);
    EXPECT_EQ(57, time.ObjectNumber);
    EXPECT_EQ(9, time.ObjectType);
    // Only a positive value is required for an active object, not one exact number.
    EXPECT_GT(time.Active, 0);
    EXPECT_EQ(1, time.CommFlag);
    EXPECT_EQ(0, time.ReadFlag);
    EXPECT_EQ(0, time.WriteFlag);
    EXPECT_EQ(1, time.TransFlag);
    EXPECT_EQ(0, time.UpdateFlag);
    // The address of the sending link is listed first; the two-level form packs middle and sub
    // group into one number.
    EXPECT_EQ("1/0/2, 1/0/1", time.ObjectText3Levels);
    EXPECT_EQ("1/2, 1/1", time.ObjectText2Levels);

    DAL_DEVICE_OBJECT date;
    ASSERT_EQ(DAL_OK, link_.DalGetDeviceObjectData(DAL_GET_BY_ID, ids_.WohnenDate, DAL_ANY, &date));
    EXPECT_EQ(0, date.Active);
    EXPECT_EQ(1, date.WriteFlag);
    EXPECT_EQ(1, date.UpdateFlag);
    EXPECT_EQ("2/1/1", date.ObjectText3Levels);
    // Worked example: group address 2/1/1 gives middle 1 × 256 + sub 1 = 257 in the two-level
    // form.
    EXPECT_EQ("2/257", date.ObjectText2Levels);

    DAL_DEVICE_OBJECT flur;
    ASSERT_EQ(DAL_OK, link_.DalGetDeviceObjectData(DAL_GET_BY_ID, ids_.FlurTime, DAL_ANY, &flur));
    // FlurTime has no links, so both address texts are empty.
    EXPECT_EQ("", flur.ObjectText3Levels);
    EXPECT_EQ(1, flur.ReadFlag);
}

TEST_F(DalReadTest, CommunicationObjectsAreFoundByTheirParameter)
{
    std::vector<std::int16_t> numbers;
    DAL_COMM_OBJECT object;
    // The second filter selects communication objects by their parameter id; two objects, numbers
    // 57 and 58, use ids_.Parameter.
    for (int mode = DAL_GET_FIRST;
         link_.DalGetCommunicationObjectData(mode, DAL_ANY, ids_.Parameter, DAL_ANY, &object) == DAL_OK;
         mode = DAL_GET_NEXT)
        numbers.push_back(object.ObjectNumber);
    EXPECT_EQ((std::vector<std::int16_t>{57, 58}), numbers);

    ASSERT_EQ(DAL_OK, link_.DalGetCommunicationObjectData(DAL_GET_BY_ID, ids_.TimeObject, DAL_ANY, DAL_ANY, &object));
    EXPECT_EQ("Uhrzeit", object.Name);
    EXPECT_EQ("Empfangen", object.FunctionText);
    EXPECT_EQ(1, object.ParameterValue);
    EXPECT_EQ(ids_.Parameter, object.ParameterId);
    EXPECT_EQ(ids_.TimeObject, object.CommObjectId);
    // A parameter id that exists nowhere gives DAL_END at FIRST, not DAL_ERR.
    EXPECT_EQ(DAL_END, link_.DalGetCommunicationObjectData(DAL_GET_FIRST, DAL_ANY, 9999, DAL_ANY, &object));
}

TEST_F(DalReadTest, LinksAreFoundByDeviceObjectOrByGroupAddress)
{
    std::vector<std::pair<std::int32_t, std::int16_t>> links; // sub group, sending flag
    DAL_SUB_TO_OBJECT link;
    // The fourth argument filters by device object; links are delivered in id order, so the
    // non-sending link to SubFlurLight comes before the sending one.
    for (int mode = DAL_GET_FIRST;
         link_.DalGetSubgroupToObjectData(mode, DAL_ANY, DAL_ANY, ids_.WohnenTime, &link) == DAL_OK;
         mode = DAL_GET_NEXT)
        links.emplace_back(link.SubGroupId, link.SendFlag);
    EXPECT_EQ((std::vector<std::pair<std::int32_t, std::int16_t>>{{ids_.SubFlurLight, 0}, {ids_.SubWohnenLight, 1}}),
              links);

    // The third argument filters by sub group; SubSetPoint has exactly one link, to WohnenDate.
    ASSERT_EQ(DAL_OK, link_.DalGetSubgroupToObjectData(DAL_GET_FIRST, DAL_ANY, ids_.SubSetPoint, DAL_ANY, &link));
    EXPECT_EQ(ids_.WohnenDate, link.DeviceObjectId);
    EXPECT_EQ(ids_.LinkSetPoint, link.LinkId);
    EXPECT_EQ(DAL_END, link_.DalGetSubgroupToObjectData(DAL_GET_NEXT, DAL_ANY, ids_.SubSetPoint, DAL_ANY, &link));
    // SubKuecheLight is linked to no device object.
    EXPECT_EQ(DAL_END, link_.DalGetSubgroupToObjectData(DAL_GET_FIRST, DAL_ANY, ids_.SubKuecheLight, DAL_ANY, &link));
}

TEST_F(DalReadTest, AGroupAddressLeadsToItsMiddleAndMainGroup)
{
    DAL_SUBGROUP sub;
    ASSERT_EQ(DAL_OK, link_.DalGetSubgroupData(DAL_GET_BY_ID, ids_.SubKuecheLight, DAL_ANY, &sub));
    EXPECT_EQ(3, sub.Number);
    // The Type field is read back as -1 for this sub group.
    EXPECT_EQ(-1, sub.Type);
    EXPECT_EQ("K\xFC"
              "che Licht",
              sub.Name);
    DAL_MIDDLEGROUP middle;
    ASSERT_EQ(DAL_OK, link_.DalGetMiddlegroupData(DAL_GET_BY_ID, sub.MiddleGroupId, DAL_ANY, &middle));
    EXPECT_EQ(0, middle.Number);
    DAL_MAINGROUP main;
    ASSERT_EQ(DAL_OK, link_.DalGetMaingroupData(DAL_GET_BY_ID, middle.MainGroupId, DAL_ANY, &main));
    EXPECT_EQ(1, main.Number);

    ASSERT_EQ(DAL_OK, link_.DalGetSubgroupData(DAL_GET_BY_ID, ids_.SubSetPoint, DAL_ANY, &sub));
    ASSERT_EQ(DAL_OK, link_.DalGetMiddlegroupData(DAL_GET_BY_ID, sub.MiddleGroupId, DAL_ANY, &middle));
    ASSERT_EQ(DAL_OK, link_.DalGetMaingroupData(DAL_GET_BY_ID, middle.MainGroupId, DAL_ANY, &main));
    // Worked example: main 2, middle 1, sub 1 give 2 × 2048 + 1 × 256 + 1 = 4353, the single
    // number that combines a three-level address.
    EXPECT_EQ(2 * 2048 + 1 * 256 + 1, main.Number * 2048 + middle.Number * 256 + sub.Number);
}

TEST_F(DalReadTest, DeviceParametersLeadToTheirParameterAndItsName)
{
    DAL_PARAMETER parameter;
    // The fourth filter value 62 selects the program's parameter named DeviceId.
    ASSERT_EQ(DAL_OK, link_.DalGetParameterData(DAL_GET_FIRST, DAL_ANY, ProgramId, 62, &parameter));
    EXPECT_EQ("DeviceId", parameter.Name);

    DAL_DEVICE_PARAM value;
    for (int mode = DAL_GET_FIRST; link_.DalGetDeviceParamData(mode, DAL_ANY, KuecheDevice, &value) == DAL_OK;
         mode = DAL_GET_NEXT) {
        // Each device parameter names its parameter by ParameterId; the parameter's DisplayOrder
        // then identifies which value is being checked.
        ASSERT_EQ(DAL_OK, link_.DalGetParameterData(DAL_GET_BY_ID, value.ParameterId, DAL_ANY, DAL_ANY, &parameter));
        if (parameter.DisplayOrder == 60) {
            // The value expected for the parameter with display order 60.
            EXPECT_EQ(0x75, value.Value);
        } else if (parameter.DisplayOrder == 61) {
            EXPECT_EQ(10, value.Value);
        }
    }
}

// One read of each record kind: its first record, with the given length word and mode.
struct TKindCase {
    // Used as the printed parameter and as the suffix of each instantiated test name.
    const char* Name;
    // Calls one read of the kind with the given length word and mode, and returns its answer.
    std::function<int(TEts2Cdi&, std::uint16_t size, int mode)> Read;
    // The length word the record type declares as its own.
    std::uint16_t RecordSize;
};

// gtest calls this to print a TKindCase in failure messages instead of dumping its bytes.
void PrintTo(const TKindCase& kind, std::ostream* out)
{
    *out << kind.Name;
}

// Wraps a typed read into a TKindCase: the lambda makes a fresh TRecord, overwrites its Size with
// the requested length word, and then calls the read, so one test body can cover every kind.
template <class TRecord, class TCall>
TKindCase Case(const char* name, TCall call)
{
    return {name,
            [call](TEts2Cdi& link, std::uint16_t size, int mode) {
                TRecord record;
                record.Size = size;
                return call(link, mode, &record);
            },
            TRecord::RecordSize};
}

// Inherits the full DalReadTest setup, so each kind is read from the same demo project with its
// objects.
class DalLengthWordTest : public DalReadTest, public ::testing::WithParamInterface<TKindCase> {};

TEST_P(DalLengthWordTest, OnlyTheRightLengthWordAndAKnownModeAreServed)
{
    const TKindCase& kind = GetParam();
    EXPECT_EQ(DAL_OK, kind.Read(link_, kind.RecordSize, DAL_GET_FIRST));
    EXPECT_EQ(DAL_OK, kind.Read(link_, kind.RecordSize, DAL_GET_BY_ID));
    // A length word one below or one above the record's own is refused with DAL_ERR, whatever the
    // mode.
    EXPECT_EQ(DAL_ERR, kind.Read(link_, kind.RecordSize - 1, DAL_GET_FIRST));
    EXPECT_EQ(DAL_ERR, kind.Read(link_, kind.RecordSize + 1, DAL_GET_BY_ID));
    EXPECT_EQ(DAL_ERR, kind.Read(link_, 0, DAL_GET_FIRST));
    // Modes 0 and 4 are not among the modes the link serves, so both answer DAL_ERR even with a
    // correct length word.
    EXPECT_EQ(DAL_ERR, kind.Read(link_, kind.RecordSize, 0));
    EXPECT_EQ(DAL_ERR, kind.Read(link_, kind.RecordSize, 4));
}

// Every filter argument is -1, so FIRST reads the first record of the kind.
const TKindCase KindCases[] = {
    Case<DAL_PROJECT>("Project", [](TEts2Cdi& l, int m, auto* r) { return l.DalGetProjectData(m, -1, r); }),
    Case<DAL_AREA>("Area", [](TEts2Cdi& l, int m, auto* r) { return l.DalGetAreaData(m, -1, -1, r); }),
    Case<DAL_LINE>("Line", [](TEts2Cdi& l, int m, auto* r) { return l.DalGetLineData(m, -1, -1, r); }),
    Case<DAL_DEVICE>("Device",
                     [](TEts2Cdi& l, int m, auto* r) { return l.DalGetDeviceData(m, -1, -1, -1, -1, -1, r); }),
    Case<DAL_DEVICE_OBJECT>("DeviceObject",
                            [](TEts2Cdi& l, int m, auto* r) { return l.DalGetDeviceObjectData(m, -1, -1, r); }),
    Case<DAL_DEVICE_PARAM>("DeviceParam",
                           [](TEts2Cdi& l, int m, auto* r) { return l.DalGetDeviceParamData(m, -1, -1, r); }),
    Case<DAL_PARAMETER>("Parameter",
                        [](TEts2Cdi& l, int m, auto* r) { return l.DalGetParameterData(m, -1, -1, -1, r); }),
    Case<DAL_COMM_OBJECT>(
        "CommObject", [](TEts2Cdi& l, int m, auto* r) { return l.DalGetCommunicationObjectData(m, -1, -1, -1, r); }),
    Case<DAL_MAINGROUP>("MainGroup", [](TEts2Cdi& l, int m, auto* r) { return l.DalGetMaingroupData(m, -1, -1, r); }),
    Case<DAL_MIDDLEGROUP>("MiddleGroup",
                          [](TEts2Cdi& l, int m, auto* r) { return l.DalGetMiddlegroupData(m, -1, -1, r); }),
    Case<DAL_SUBGROUP>("SubGroup", [](TEts2Cdi& l, int m, auto* r) { return l.DalGetSubgroupData(m, -1, -1, r); }),
    Case<DAL_SUB_TO_OBJECT>("SubToObject",
                            [](TEts2Cdi& l, int m, auto* r) { return l.DalGetSubgroupToObjectData(m, -1, -1, -1, r); }),
};

// The name generator turns each case's Name into the test suffix, for example
// EveryKind/DalLengthWordTest.OnlyTheRightLengthWordAndAKnownModeAreServed/Device.
INSTANTIATE_TEST_SUITE_P(EveryKind, DalLengthWordTest, ::testing::ValuesIn(KindCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DalReadTest, ANullRecordIsAHostError)
{
    // A null record is refused with DAL_ERR both by id and at the start of an iteration.
    EXPECT_EQ(DAL_ERR, link_.DalGetDeviceData(DAL_GET_BY_ID, FlurDevice, -1, -1, -1, -1, nullptr));
    EXPECT_EQ(DAL_ERR, link_.DalGetSubgroupToObjectData(DAL_GET_FIRST, -1, -1, -1, nullptr));
}

TEST_F(DalReadTest, AnUnreadableTableIsAHostErrorForItsKindOnly)
{
    // Renaming the table makes sub group reads fail while the other tables remain readable.
    Execute("ALTER TABLE sub_group RENAME TO sub_group_lost");
    DAL_SUBGROUP sub;
    EXPECT_EQ(DAL_ERR, link_.DalGetSubgroupData(DAL_GET_FIRST, DAL_ANY, DAL_ANY, &sub));
    DAL_DEVICE device;
    // Other record kinds keep working through the same link after one kind's table is lost.
    EXPECT_EQ(DAL_OK, link_.DalGetDeviceData(DAL_GET_BY_ID, FlurDevice, -1, -1, -1, -1, &device));
}

TEST(DalReadWithoutProject, ALinkToAMissingFileAnswersHostErrorsAndCreatesNothing)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("missing.ets");
    // The link is opened on a path inside a fresh temporary directory where no file exists.
    TEts2Cdi_Extended1 link(path);
    EXPECT_FALSE(link.IsConnected());
    DAL_DEVICE device;
    EXPECT_EQ(DAL_ERR, link.DalGetDeviceData(DAL_GET_FIRST, -1, -1, -1, -1, -1, &device));
    // NEXT also answers DAL_ERR here, not DAL_END as it does on a connected link.
    EXPECT_EQ(DAL_ERR, link.DalGetDeviceData(DAL_GET_NEXT, -1, -1, -1, -1, -1, &device));
    // Opening and reading through the link must not create the project file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

class FaultyDalReadTest : public DemoProjectTest {
protected:
    // The same setup as DalReadTest, but link_ is the fault-injecting link.
    FaultyDalReadTest() : ids_(AddObjects()), link_(path_) {}
    TObjects ids_;
    TEts2CdiFaults link_;
};

TEST_F(FaultyDalReadTest, InjectedAnswersReplaceTheReadsOfTheirKind)
{
    // Every device read now answers DAL_ERR without touching the record; other kinds are
    // unaffected.
    link_.FailReads(TDalKind::Device, DAL_ERR);
    DAL_DEVICE device;
    device.Name = "untouched";
    EXPECT_EQ(DAL_ERR, link_.DalGetDeviceData(DAL_GET_BY_ID, FlurDevice, -1, -1, -1, -1, &device));
    EXPECT_EQ("untouched", device.Name);
    DAL_LINE line;
    EXPECT_EQ(DAL_OK, link_.DalGetLineData(DAL_GET_BY_ID, LineId, -1, &line));

    // Heal removes the injected answer, so the next device read reaches the project again.
    link_.Heal();
    EXPECT_EQ(DAL_OK, link_.DalGetDeviceData(DAL_GET_BY_ID, FlurDevice, -1, -1, -1, -1, &device));
    // The injected failure is counted too: one failed and one healed device read make 2.
    EXPECT_EQ(2, link_.Reads(TDalKind::Device));
    EXPECT_EQ(1, link_.Reads(TDalKind::Line));
}

TEST_F(FaultyDalReadTest, AnIterationCanBeCutShortAfterSomeRecords)
{
    // The third argument lets one record through before the kind answers DAL_END.
    link_.FailReads(TDalKind::SubToObject, DAL_END, 1);
    DAL_SUB_TO_OBJECT link;
    EXPECT_EQ(DAL_OK, link_.DalGetSubgroupToObjectData(DAL_GET_FIRST, -1, -1, ids_.WohnenTime, &link));
    EXPECT_EQ(DAL_END, link_.DalGetSubgroupToObjectData(DAL_GET_NEXT, -1, -1, ids_.WohnenTime, &link));
    // The cut-short read leaves the record holding the first link delivered.
    EXPECT_EQ(ids_.LinkFlurLight, link.LinkId);
}

} // namespace
} // namespace hosttest
