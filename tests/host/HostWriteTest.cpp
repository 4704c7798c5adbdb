/*
 * Checks the writes the host link makes to a demo project: linking and unlinking a device object
 * and a group address, the send flags of single links and of a device object, creating group
 * addresses, and writes answered by injected faults. Every test builds a fresh project through
 * DemoProjectTest, adds the objects whose ids it uses, then opens a TEts2CdiFaults link on that
 * file. Results are read back through a separate connection opened for each query, so each check
 * sees what the link's write left in the file.
 */
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/hostlink/Ets2CdiFaults.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

namespace hosttest {
namespace {

// The links of one device object: sub group -> sending flag.
using TLinks = std::map<std::int32_t, int>;

class HostWriteTest : public DemoProjectTest {
protected:
    // ids_ is declared before link_, so AddObjects has written its rows before the link opens the
    // project; path_ comes from DemoProjectTest.
    HostWriteTest() : ids_(AddObjects()), link_(path_) {}

    // Runs one query on a connection of its own and returns the first column of its first row, or
    // -99 when no row comes back.
    std::int64_t Query(const std::string& sql)
    {
        host::TProjectDatabase project(path_);
        host::TSqlStatement query(project.Sql(), sql);
        return query.Step() ? query.Int64(0) : -99;
    }

    // Collects every sub_to_object row of the object; since the map is keyed by sub group, two
    // rows for one sub group would show as one entry holding the flag read last.
    TLinks LinksOf(std::int32_t deviceObject)
    {
        host::TProjectDatabase project(path_);
        host::TSqlStatement query(project.Sql(),
                                  "SELECT sub_group_id, send_flag FROM sub_to_object WHERE device_object_id = ?1");
        query.Bind(1, deviceObject);
        TLinks links;
        while (query.Step())
            links[query.Int(0)] = query.Int(1);
        return links;
    }

    std::int32_t SubGroupNamed(const std::string& name)
    {
        // The name is pasted into the SQL between quotes, so it must hold no quote; an unknown
        // name yields -99.
        return static_cast<std::int32_t>(Query("SELECT id FROM sub_group WHERE name = '" + name + "'"));
    }

    // The ids of the objects, sub groups and links AddObjects made, which the tests name.
    TObjects ids_;
    // The link under test; FailWrites, Heal and Writes let a test answer its calls without writing
    // and count those calls.
    TEts2CdiFaults link_;
};

// WohnenTime starts linked to SubFlurLight, not sending, and to SubWohnenLight, sending; linking
// SubKuecheLight adds a third link, and only that one sends.
TEST_F(HostWriteTest, LinkingMakesTheLinkSendingAndStopsTheObjectsOtherLinksSending)
{
    EXPECT_EQ(CO_LINKED, link_.CoLinkObjectToSubGroup(ids_.WohnenTime, ids_.SubKuecheLight, 1, true, false, true));
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 0}, {ids_.SubWohnenLight, 0}, {ids_.SubKuecheLight, 1}}),
              LinksOf(ids_.WohnenTime));
    // The free address took the object's type.
    EXPECT_EQ(9, Query("SELECT type FROM sub_group WHERE id = " + std::to_string(ids_.SubKuecheLight)));
    // Other objects' links are left alone.
    EXPECT_EQ((TLinks{{ids_.SubSetPoint, 0}}), LinksOf(ids_.WohnenDate));
}

// SubFlurLight is already held: the call adds no row, but it makes that link sending and
// SubWohnenLight's link not sending.
TEST_F(HostWriteTest, RelinkingAHeldLinkKeepsOneLinkAndMakesItSending)
{
    EXPECT_EQ(CO_LINKED, link_.CoLinkObjectToSubGroup(ids_.WohnenTime, ids_.SubFlurLight, 1, true, false, true));
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 1}, {ids_.SubWohnenLight, 0}}), LinksOf(ids_.WohnenTime));
}

TEST_F(HostWriteTest, AnAddressOfAnotherTypeRefusesTheObject)
{
    const std::int32_t status = SubGroupNamed("Flur Licht Status"); // type 0 (1 bit); the object has 9
    // The type mismatch is refused before any write, so the links of WohnenTime stay as the demo
    // made them.
    EXPECT_EQ(CO_LINK_TYPE_UNFIT, link_.CoLinkObjectToSubGroup(ids_.WohnenTime, status, 1, true, false, true));
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 0}, {ids_.SubWohnenLight, 1}}), LinksOf(ids_.WohnenTime));
    // The same type is taken.
    const std::int32_t time = SubGroupNamed("Uhrzeit"); // type 9
    EXPECT_EQ(CO_LINKED, link_.CoLinkObjectToSubGroup(ids_.FlurTime, time, 1, true, false, true));
}

// 9999 names no device object and no sub group. A link on a file that does not exist fails each
// write with that call's own failure value: CO_LINK_FAILED, false, SQL_FAILED and -1.
TEST_F(HostWriteTest, LinkingSomethingUnknownFails)
{
    EXPECT_EQ(CO_LINK_FAILED, link_.CoLinkObjectToSubGroup(9999, ids_.SubFlurLight, 1, true, false, true));
    EXPECT_EQ(CO_LINK_FAILED, link_.CoLinkObjectToSubGroup(ids_.WohnenTime, 9999, 1, true, false, true));
    TEts2Cdi closed(dir_.file("missing.ets"));
    EXPECT_EQ(CO_LINK_FAILED, closed.CoLinkObjectToSubGroup(ids_.WohnenTime, ids_.SubFlurLight, 1, true, false, true));
    EXPECT_FALSE(closed.CoUnlinkObjectFromSubGroup(ids_.WohnenTime, ids_.SubFlurLight, true));
    EXPECT_EQ(SQL_FAILED, closed.SqlSetDeviceObjectCommFlag(ids_.WohnenTime, true));
    EXPECT_EQ(-1, closed.CoCreateGroupAddress(ProjectId, 1, 2, 3, "x"));
}

TEST_F(HostWriteTest, LinkingAcrossProjectsFails)
{
    // A second project with its own main, middle and sub group, all with id 100, so the address is
    // complete and only its project differs from the object's.
    Execute("INSERT INTO project (id, name) VALUES (2, 'Other')");
    Execute("INSERT INTO main_group (id, project_id, number) VALUES (100, 2, 1)");
    Execute("INSERT INTO middle_group (id, main_group_id, number) VALUES (100, 100, 0)");
    Execute("INSERT INTO sub_group (id, middle_group_id, number) VALUES (100, 100, 1)");
    EXPECT_EQ(CO_LINK_FAILED, link_.CoLinkObjectToSubGroup(ids_.WohnenTime, 100, 1, true, false, true));
}

TEST_F(HostWriteTest, UnlinkRemovesOnlyAnExistingLink)
{
    // Unlinking the sending link hands the sending flag to the one link left.
    EXPECT_TRUE(link_.CoUnlinkObjectFromSubGroup(ids_.WohnenTime, ids_.SubWohnenLight, true));
    // The sending link went: the one left sends.
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 1}}), LinksOf(ids_.WohnenTime));
    // The link is gone now, and FlurTime never held one to SubFlurLight, so both calls answer
    // false.
    EXPECT_FALSE(link_.CoUnlinkObjectFromSubGroup(ids_.WohnenTime, ids_.SubWohnenLight, true));
    EXPECT_FALSE(link_.CoUnlinkObjectFromSubGroup(ids_.FlurTime, ids_.SubFlurLight, true));
}

TEST_F(HostWriteTest, TheSendFlagOfOneLinkChangesAlone)
{
    // LinkFlurLight and LinkWohnenLight are sub_to_object row ids. Setting one flag leaves the
    // other unchanged, so here two links of one object can both send, unlike after
    // CoLinkObjectToSubGroup.
    EXPECT_EQ(SQL_DONE, link_.SqlSetSubGroupToObjectSendFlag(ids_.LinkFlurLight, true));
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 1}, {ids_.SubWohnenLight, 1}}), LinksOf(ids_.WohnenTime));
    EXPECT_EQ(SQL_DONE, link_.SqlSetSubGroupToObjectSendFlag(ids_.LinkWohnenLight, false));
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 1}, {ids_.SubWohnenLight, 0}}), LinksOf(ids_.WohnenTime));
    // An unknown row id fails.
    EXPECT_EQ(SQL_FAILED, link_.SqlSetSubGroupToObjectSendFlag(9999, true));
}

// One flag of a device object: its name for the test's name, its setter, and the field that shows
// it in DAL_DEVICE_OBJECT.
struct FlagCase {
    const char* Name;
    int (TEts2Cdi::*Set)(std::int32_t, bool);
    std::int16_t DAL_DEVICE_OBJECT::*Field;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const FlagCase& flag, std::ostream* os)
{
    *os << flag.Name;
}

class ObjectFlagTest : public HostWriteTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ObjectFlagTest, SetsAndClearsOneFlag)
{
    const FlagCase& flag = GetParam();
    DAL_DEVICE_OBJECT before;
    ASSERT_EQ(DAL_OK, link_.DalGetDeviceObjectData(DAL_GET_BY_ID, ids_.WohnenDate, DAL_ANY, &before));
    // The sequence true, false, true checks setting, clearing, and setting again after a clear;
    // after each write the whole object is read back.
    for (const bool value : {true, false, true}) {
        EXPECT_EQ(SQL_DONE, (link_.*flag.Set)(ids_.WohnenDate, value));
        DAL_DEVICE_OBJECT after;
        ASSERT_EQ(DAL_OK, link_.DalGetDeviceObjectData(DAL_GET_BY_ID, ids_.WohnenDate, DAL_ANY, &after));
        // The setter's own field reads 1 or 0 after the write.
        EXPECT_EQ(value ? 1 : 0, after.*flag.Field);
        // Every other flag stays.
        for (auto field : {&DAL_DEVICE_OBJECT::ReadFlag, &DAL_DEVICE_OBJECT::WriteFlag, &DAL_DEVICE_OBJECT::CommFlag,
                           &DAL_DEVICE_OBJECT::TransFlag, &DAL_DEVICE_OBJECT::UpdateFlag}) {
            // The field under test is skipped; each of the other four must equal its value from
            // before the first write.
            if (field != flag.Field) {
                EXPECT_EQ(before.*field, after.*field);
            }
        }
    }
    // 9999 names no device object.
    EXPECT_EQ(SQL_FAILED, (link_.*flag.Set)(9999, true));
}

// One instance per flag, named by FlagCase::Name, for example
// Flags/ObjectFlagTest.SetsAndClearsOneFlag/Comm.
INSTANTIATE_TEST_SUITE_P(
    Flags, ObjectFlagTest,
    ::testing::Values(FlagCase{"Comm", &TEts2Cdi::SqlSetDeviceObjectCommFlag, &DAL_DEVICE_OBJECT::CommFlag},
                      FlagCase{"Read", &TEts2Cdi::SqlSetDeviceObjectReadFlag, &DAL_DEVICE_OBJECT::ReadFlag},
                      FlagCase{"Write", &TEts2Cdi::SqlSetDeviceObjectWriteFlag, &DAL_DEVICE_OBJECT::WriteFlag},
                      FlagCase{"Trans", &TEts2Cdi::SqlSetDeviceObjectTransFlag, &DAL_DEVICE_OBJECT::TransFlag},
                      FlagCase{"Update", &TEts2Cdi::SqlSetDeviceObjectUpdateFlag, &DAL_DEVICE_OBJECT::UpdateFlag}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HostWriteTest, CreatingAnAddressMakesMissingGroupsOrFindsTheAddress)
{
    // Main group 5 and its middle group 3 are made along with sub group 7 in the project
    // ProjectId.
    const std::int32_t created = link_.CoCreateGroupAddress(ProjectId, 5, 3, 7, "Garage T\xFCr");
    ASSERT_GT(created, 0);
    DAL_SUBGROUP sub;
    ASSERT_EQ(DAL_OK, link_.DalGetSubgroupData(DAL_GET_BY_ID, created, DAL_ANY, &sub));
    EXPECT_EQ("Garage T\xFCr", sub.Name);
    EXPECT_EQ(7, sub.Number);
    // A new address has no type, -1, until an object links to it and gives it its own type, as
    // linking SubKuecheLight shows.
    EXPECT_EQ(-1, sub.Type);
    DAL_MIDDLEGROUP middle;
    ASSERT_EQ(DAL_OK, link_.DalGetMiddlegroupData(DAL_GET_BY_ID, sub.MiddleGroupId, DAL_ANY, &middle));
    EXPECT_EQ(3, middle.Number);
    DAL_MAINGROUP main;
    ASSERT_EQ(DAL_OK, link_.DalGetMaingroupData(DAL_GET_BY_ID, middle.MainGroupId, DAL_ANY, &main));
    EXPECT_EQ(5, main.Number);
    EXPECT_EQ(ProjectId, main.ProjectId);

    // An existing address is found, its name kept; a new one in an existing middle group joins it.
    EXPECT_EQ(created, link_.CoCreateGroupAddress(ProjectId, 5, 3, 7, "anders"));
    // 1/0/3 already is SubKuecheLight: its id comes back, and the name "anders" does not overwrite
    // its name.
    EXPECT_EQ(ids_.SubKuecheLight, link_.CoCreateGroupAddress(ProjectId, 1, 0, 3, "anders"));
    ASSERT_EQ(DAL_OK, link_.DalGetSubgroupData(DAL_GET_BY_ID, ids_.SubKuecheLight, DAL_ANY, &sub));
    EXPECT_EQ("K\xFC"
              "che Licht",
              sub.Name);
    // 5/3/8 lands in the middle group the first call made, not in a second group 3.
    const std::int32_t neighbour = link_.CoCreateGroupAddress(ProjectId, 5, 3, 8, "");
    ASSERT_EQ(DAL_OK, link_.DalGetSubgroupData(DAL_GET_BY_ID, neighbour, DAL_ANY, &sub));
    EXPECT_EQ(middle.MiddleGroupId, sub.MiddleGroupId);
}

TEST_F(HostWriteTest, CreatingAnAddressOutOfRangeOrInNoProjectFails)
{
    const std::int64_t before = Query("SELECT count(*) FROM sub_group");
    // Main groups above 15 or below 0, middle groups above 7 or below 0, and sub groups above 255
    // fail; the message names the failing triple.
    for (const auto& [main, middle, sub] : {std::tuple{16, 0, 0}, {-1, 0, 1}, {1, 8, 0}, {1, 0, 256}, {1, -1, 1}})
        EXPECT_EQ(-1, link_.CoCreateGroupAddress(ProjectId, static_cast<std::int16_t>(main),
                                                 static_cast<std::int16_t>(middle), static_cast<std::int16_t>(sub), ""))
            << main << "/" << middle << "/" << sub;
    // 77 is no project.
    EXPECT_EQ(-1, link_.CoCreateGroupAddress(77, 1, 2, 3, ""));
    // No failing call leaves a sub group behind, and the main groups stay at four.
    EXPECT_EQ(before, Query("SELECT count(*) FROM sub_group"));
    EXPECT_EQ(4, Query("SELECT count(*) FROM main_group"));
}

TEST_F(HostWriteTest, FailedWritesAnswerAsToldWithoutReachingTheProject)
{
    // FailWrites sets the answer a call gives without writing: 0 makes the unlink answer false,
    // and the read-flag setter passes 7 back unchanged.
    link_.FailWrites(TCoCall::LinkObject, CO_LINK_TYPE_UNFIT);
    link_.FailWrites(TCoCall::UnlinkObject, 0);
    link_.FailWrites(TCoCall::ReadFlag, 7);
    EXPECT_EQ(CO_LINK_TYPE_UNFIT,
              link_.CoLinkObjectToSubGroup(ids_.FlurTime, ids_.SubKuecheLight, 1, true, false, true));
    EXPECT_FALSE(link_.CoUnlinkObjectFromSubGroup(ids_.WohnenTime, ids_.SubFlurLight, true));
    EXPECT_EQ(7, link_.SqlSetDeviceObjectReadFlag(ids_.FlurTime, false));
    // None of the failed writes reached the file: FlurTime has no link, WohnenTime keeps both of
    // its links, and FlurTime's read flag is still 1.
    EXPECT_TRUE(LinksOf(ids_.FlurTime).empty());
    EXPECT_EQ(2u, LinksOf(ids_.WohnenTime).size());
    EXPECT_EQ(1, Query("SELECT read_flag FROM device_object WHERE id = " + std::to_string(ids_.FlurTime)));
    // Writes counts calls, including the ones answered by a fault; a call never made counts 0.
    EXPECT_EQ(1, link_.Writes(TCoCall::LinkObject));
    EXPECT_EQ(0, link_.Writes(TCoCall::CommFlag));

    // Heal ends the failures, so the unlink now writes; its count of 2 includes the failed call
    // before it.
    link_.Heal();
    EXPECT_TRUE(link_.CoUnlinkObjectFromSubGroup(ids_.WohnenTime, ids_.SubFlurLight, true));
    EXPECT_EQ(2, link_.Writes(TCoCall::UnlinkObject));
}

} // namespace
} // namespace hosttest
