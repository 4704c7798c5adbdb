/*
 * Tests how a device's data block, taken from one project database, is read into a device of a
 * second project B (project B is `pathB_`), either by import or by copy, and how the device's ids
 * and group address links are converted on the way. The fixture links the source objects, captures
 * the block in `block_`, then edits B's sub groups and parameters before building `target_` on it.
 * `Import` and `Copy` feed a fresh memory stream of `block_` to the target device. `Positions`
 * reads the meter positions that the scripted UI in `ui_` recorded. The tests check the converted
 * ids, the links, the message boxes, the meter steps and cancel points, and also single address
 * matching through `KonvertEtsGAId`.
 */
#include "outside/datacore/EibHandle.h"
#include "outside/hostdata/EtsProgressDialog.h"
#include "tests/device/ComObjFixture.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace comobjtest {
namespace {

using TLinks = TObjektBasis::TGrpAdrIdList;
using CallKind = testsupport::ScriptedUi::CallKind;

// Device "Tastsensor Wohnen" of project A with objects 57 (linked to 0/0/1 and 1/0/1), 73
// (linked to 1/1/2) and 74; its data block goes to device "Tastsensor Flur" of project B, where
// the host has made the same objects (with other ids) and the group addresses, except 1/1/2, have
// other ids too.
class ImportCopyTest : public ComObjTest {
protected:
    // The order of steps matters: links are made before `block_` is taken, so the block carries
    // them, and `target_` is built only after B's sub groups are edited, so that it loads the
    // edited project.
    ImportCopyTest() : pathB_(dir_.file("b.ets"))
    {
        ObjectsDevice& source = *setup_->Device;
        // Each add must succeed, because the links below look up objects 57 and 73 by number in
        // the snapshot taken on the next line.
        EXPECT_TRUE(source.AddEtsObjectByDisplayOrder(3300, 1, -500, setup_->Function, false));
        EXPECT_TRUE(source.AddEtsObjectByDisplayOrder(4100, 1, -300, setup_->Function, false));
        // `objects` is a snapshot taken after both adds; `.at` throws if a number is absent, which
        // fails the fixture.
        const auto objects = setup_->Objects();
        EXPECT_TRUE(source.LinkToSubGroup(SubGroupId(0, 0, 1), objects.at(57)->GetHandle(), true));
        EXPECT_TRUE(source.LinkToSubGroup(SubGroupId(1, 0, 1), objects.at(57)->GetHandle(), true));
        EXPECT_TRUE(source.LinkToSubGroup(SubGroupId(1, 1, 2), objects.at(73)->GetHandle(), true));
        // Taken after the three links, so the block holds the links that the import tests convert
        // and the copy tests drop.
        block_ = setup_->Block();

        MakeTemplateProject(pathB_, dir_.path().string() + "/");
        // Deleting 1/1/2 from B makes object 73's only link unconvertible, which gives the single
        // "konnte nicht konvertiert werden" box in the import test.
        Execute("DELETE FROM sub_group WHERE id = " + std::to_string(SubGroupId(1, 1, 2, pathB_)), pathB_);
        // 1/0/1 is deleted and inserted again under main group 1, middle group 0 with number 1, so
        // the address still exists in B but in another row.
        const std::int32_t flur = SubGroupId(1, 0, 1, pathB_);
        Execute("DELETE FROM sub_group WHERE id = " + std::to_string(flur), pathB_);
        Execute("INSERT INTO sub_group (middle_group_id, number, name) SELECT id, 1, 'Flur Licht' FROM middle_group "
                "WHERE number = 0 AND main_group_id = (SELECT id FROM main_group WHERE number = 1)",
                pathB_);
        // `Renew` loads the target device from B as it stands after the edits above.
        target_ = std::make_unique<DeviceSetup>(pathB_, FlurDevice);
        target_->Renew();
        // What the host did when it took the device over: the other device first, so that the
        // ids differ, then the parameters of this one, and the links it brought.
        SetParameter(3, 3300, 1);
        SetParameter(FlurDevice, 3300, 1);
        SetParameter(FlurDevice, 4100, 1);
        // Gives B's object 73 two host links (1/0/3 and 1/0/2). An import must remove them, so
        // `ProjectLinks` is 0; a copy must leave them, so the count is unchanged.
        for (const std::int32_t group : {SubGroupId(1, 0, 3, pathB_), SubGroupId(1, 0, 2, pathB_)})
            Execute("INSERT INTO sub_to_object (sub_group_id, device_object_id) VALUES (" + std::to_string(group) + ", "
                        + std::to_string(DeviceObjectB(73)) + ")",
                    pathB_);
    }

    // Looks up the `device_parameter` row by device and the parameter's display order. It expects
    // the host to report that the objects changed, so every call also checks that the parameter
    // really toggles objects.
    void SetParameter(std::int32_t device, int displayOrder, int value)
    {
        const auto id = static_cast<std::int32_t>(
            Query("SELECT dp.id FROM device_parameter dp JOIN parameter p ON p.id = dp.parameter_id WHERE "
                  "dp.device_id = "
                      + std::to_string(device) + " AND p.display_order = " + std::to_string(displayOrder),
                  pathB_));
        EXPECT_EQ(CO_PARAMETER_SET_OBJECTS_CHANGED,
                  target_->Link.CoSetDeviceParameterValueLong(id, value, false, false));
    }
    // Uses the fixed `device_id` 1 in B; the import tests compare the target's objects against
    // these rows.
    std::int32_t DeviceObjectB(int number)
    {
        return static_cast<std::int32_t>(
            Query("SELECT id FROM device_object WHERE device_id = 1 AND number = " + std::to_string(number), pathB_));
    }
    // Counts B's `sub_to_object` rows for one device object, that is, the host's own links, not
    // the device's converted list.
    std::int64_t ProjectLinks(std::int32_t deviceObjectId)
    {
        return Query("SELECT count(*) FROM sub_to_object WHERE device_object_id = " + std::to_string(deviceObjectId),
                     pathB_);
    }
    // A new stream over `block_` on each call lets one test read the block more than once. `meter`
    // may be null, as several tests pass.
    bool Import(TEtsProgressDialog* meter)
    {
        platform::TMemoryStream block(block_);
        return target_->Device->SorvCdiImport(&block, meter);
    }
    bool Copy(TEtsProgressDialog* meter)
    {
        platform::TMemoryStream block(block_);
        return target_->Device->SorvCdiCopy(&block, meter);
    }
    // Keeps only the `value` of each `ProgressStep` call, in call order, so cancel tests can read
    // the last one.
    std::vector<std::int32_t> Positions() const
    {
        std::vector<std::int32_t> positions;
        for (const auto& call : ui_.calls(CallKind::ProgressStep))
            positions.push_back(call.value);
        return positions;
    }

    std::string pathB_;
    std::string block_;
    std::unique_ptr<DeviceSetup> target_;
};

TEST_F(ImportCopyTest, AnImportGivesEveryObjectTheNewDevicesIdsAndConvertsItsLinks)
{
    {
        // The meter lives only inside this block, so it is gone before the checks below read the
        // recorded start and stop calls.
        TEtsProgressDialog meter(&target_->Link, 2);
        ASSERT_TRUE(Import(&meter));
    }
    ObjectsDevice& device = *target_->Device;
    auto* system = dynamic_cast<TSorvEtsDevice*>(device.GetDevice());
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(FlurDevice, system->GetEtsDeviceId());
    // The device id must land both in the system object and in its record's `Param4`.
    EXPECT_EQ(FlurDevice, device.FindRecord(system->GetHandle())->Param4);

    const auto objects = target_->Objects();
    ASSERT_EQ(3u, objects.size());
    for (const int number : {57, 73, 74}) {
        TEtsObjekt* object = objects.at(number);
        const std::int32_t id = DeviceObjectB(number);
        EXPECT_EQ(id, object->GetDeviceObjectId()) << number;
        // Each object's comm object id and parameter id are compared with B's rows joined through
        // its device object id, not with the source's.
        EXPECT_EQ(Query("SELECT comm_object_id FROM device_object WHERE id = " + std::to_string(id), pathB_),
                  object->GetCommObjectId());
        EXPECT_EQ(Query("SELECT dp.id FROM device_parameter dp JOIN comm_object c ON c.parameter_id = dp.parameter_id "
                        "JOIN device_object o ON o.comm_object_id = c.id WHERE dp.device_id = 1 AND o.id = "
                            + std::to_string(id),
                        pathB_),
                  object->GetParameterId());
        const TDatenStruktur* record = device.FindRecord(object->GetHandle());
        EXPECT_EQ(id, record->Param10) << number;
        EXPECT_EQ(object->GetCommObjectId(), record->Param3) << number;
    }
    // The source's object keeps its own id, which shows that the conversion touched only the
    // target.
    EXPECT_NE(DeviceObjectB(57), setup_->Objects().at(57)->GetDeviceObjectId());

    // 57 keeps both links in the source's order (the source's sending link first), with project
    // B's ids; its project links are the host's, which marks none as sending here.
    EXPECT_EQ((TLinks{{SubGroupId(1, 0, 1, pathB_), 0x0801, false}, {SubGroupId(0, 0, 1, pathB_), 0x0001, false}}),
              objects.at(57)->GetGrpAdrIdList());
    EXPECT_NE(SubGroupId(1, 0, 1), SubGroupId(1, 0, 1, pathB_));
    // The record stores links as "id:address:flag" joined by ';'. The address 2049 is 0x0801 in
    // decimal, so the record and the object agree.
    EXPECT_EQ(std::to_string(SubGroupId(1, 0, 1, pathB_)) + ":2049:0;" + std::to_string(SubGroupId(0, 0, 1, pathB_))
                  + ":1:0",
              devicetest::TDeviceHub::RecordLinks(device, objects.at(57)));
    // 73's address is missing in B: told once, its link dropped, and the host's link it does
    // not hold removed.
    EXPECT_TRUE(objects.at(73)->GetGrpAdrIdList().empty());
    EXPECT_EQ(0, ProjectLinks(DeviceObjectB(73)));
    EXPECT_EQ((std::vector<std::string>{"Gruppenadresse konnte nicht konvertiert werden.\n1/1/2\nDie Gruppenadresse "
                                        "wird benutzt von: Anzeige Text [Empfangen] | Fehler | 0"}),
              BoxTexts());

    // The meter: 10, 15, 20, then the device, the objects and one position per object.
    EXPECT_EQ((std::vector<std::int32_t>{10, 15, 20, 21, 22, 23, 24, 25}), Positions());
    const auto steps = ui_.calls(CallKind::ProgressStep);
    // The first step carries no text; the later texts grow by one line per stage.
    EXPECT_EQ("", steps[0].text);
    EXPECT_EQ("Lade Gruppenadressen...", steps[1].text);
    EXPECT_EQ("Konvertiere Ets-Datenbank Eintr\xE4ge ...", steps[2].text);
    EXPECT_EQ("Konvertiere Ets-Datenbank Eintr\xE4ge ...\nGer\xE4t", steps[3].text);
    EXPECT_EQ("Konvertiere Ets-Datenbank Eintr\xE4ge ...\nObjekt", steps[4].text);
    EXPECT_EQ("Konvertiere Ets-Datenbank Eintr\xE4ge ...\nObjekt\nUhrzeit [Empfangen]", steps[5].text);
    EXPECT_EQ(1u, ui_.calls(CallKind::ProgressStart).size());
    EXPECT_EQ(1u, ui_.calls(CallKind::ProgressStop).size());
}

TEST_F(ImportCopyTest, ACopyEndsWithoutLinksAndWithoutAddressMessages)
{
    // Read before the copy, so the check below shows the copy leaves the host's links alone.
    const std::int64_t hostLinks = ProjectLinks(DeviceObjectB(73));
    {
        TEtsProgressDialog meter(&target_->Link, 13);
        ASSERT_TRUE(Copy(&meter));
    }
    const auto objects = target_->Objects();
    ASSERT_EQ(3u, objects.size());
    for (const auto& [number, object] : objects) {
        // After a copy no object keeps a link, and its record's `Param14`, `Param15` and `Next`
        // are all zero.
        EXPECT_TRUE(object->GetGrpAdrIdList().empty()) << number;
        EXPECT_EQ(DeviceObjectB(number), object->GetDeviceObjectId());
        const TDatenStruktur* record = target_->Device->FindRecord(object->GetHandle());
        EXPECT_EQ(0, record->Param14);
        EXPECT_EQ(0, record->Param15);
        EXPECT_EQ(0, record->Next);
    }
    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_EQ(hostLinks, ProjectLinks(DeviceObjectB(73))); // the host's links are the host's
    EXPECT_EQ((std::vector<std::int32_t>{10, 15, 20, 21, 22, 23, 24, 25}), Positions());
}

TEST_F(ImportCopyTest, WithoutTheObjectInTheProjectTheConversionStopsWithAMessage)
{
    // With this parameter at 0, B lacks the object that follows 57. The import fails at that
    // object, and it runs with no meter at all.
    SetParameter(FlurDevice, 4100, 0);
    EXPECT_FALSE(Import(nullptr));
    ASSERT_FALSE(ui_.boxes().empty());
    EXPECT_EQ("Objekt nicht gefunden.\nAnzeige Text [Empfangen] | Fehler | 0", BoxTexts().back());
    // 57 came first and stays converted.
    EXPECT_EQ(DeviceObjectB(57), target_->Objects().at(57)->GetDeviceObjectId());
}

TEST_F(ImportCopyTest, AnInactiveDeviceObjectOrOneOfAnotherTypeIsNotTaken)
{
    // Only 74 is made inactive; the message names its usage, so 57 and 73 were still found.
    Execute("UPDATE device_object SET active = 0 WHERE device_id = 1 AND number = 74", pathB_);
    EXPECT_FALSE(Import(nullptr));
    EXPECT_EQ("Objekt nicht gefunden.\nAnzeige Beleuchtung [Ein/Aus] | Fehler | 0", BoxTexts().back());

    std::list<DAL_DEVICE_PARAM> parameters;
    std::list<DAL_DEVICE_OBJECT> deviceObjects;
    ObjectsDevice& device = *target_->Device;
    // The lists are built from B as it now stands; `GetEtsIdFromObjNr` then fails for the inactive
    // 74.
    device.CreateEtsDBList(parameters, deviceObjects);
    std::int32_t commObject = 0, deviceObject = 0, deviceParam = 0;
    EXPECT_FALSE(device.GetEtsIdFromObjNr(parameters, deviceObjects, 74, 0, commObject, deviceObject, deviceParam));
    EXPECT_FALSE(device.GetEtsIdFromObjNr(parameters, deviceObjects, 57, 8, commObject, deviceObject, deviceParam));
    EXPECT_TRUE(device.GetEtsIdFromObjNr(parameters, deviceObjects, 57, 9, commObject, deviceObject, deviceParam));
    EXPECT_EQ(DeviceObjectB(57), deviceObject);
}

// For an import `LastPosition` equals `Position`; for a copy a cancel before 21 is first seen at
// 21.
struct CancelCase {
    const char* Name;
    bool Import;
    std::int32_t Position;     // where the user cancels
    std::int32_t LastPosition; // where the cancel is noticed: the copy looks only from 21 on
};

void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << c.Name;
}

class CancelTest : public ImportCopyTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, ACancelOnTheMeterEndsWithFalseAtTheNextTest)
{
    const CancelCase& c = GetParam();
    // The scripted UI sets the abort at the step whose value is `Position`; `EtsGetAbortFlag` then
    // stays true on the meter.
    ui_.CancelProgressAtStep(c.Position);
    {
        TEtsProgressDialog meter(&target_->Link, 2);
        EXPECT_FALSE(c.Import ? Import(&meter) : Copy(&meter));
        EXPECT_TRUE(meter.EtsGetAbortFlag());
    }
    EXPECT_EQ(c.LastPosition, Positions().back());
    if (c.Position == 10) {
        EXPECT_TRUE(target_->Objects().empty()); // nothing loaded
    }
    // The positions run 21 for the device, 22 for the objects, then 23, 24 and 25 for 57, 73 and
    // 74. A cancel noticed at 24 therefore falls after 57 and before 73.
    if (c.LastPosition == 24) {
        // The first object was converted before; the second not.
        EXPECT_EQ(DeviceObjectB(57), target_->Objects().at(57)->GetDeviceObjectId());
        EXPECT_NE(DeviceObjectB(73), target_->Objects().at(73)->GetDeviceObjectId());
    }
}

// Copy15 and Copy20 expect 21, because the copy looks at the abort only from the device step on.
INSTANTIATE_TEST_SUITE_P(Points, CancelTest,
                         ::testing::Values(CancelCase{"Import10", true, 10, 10}, CancelCase{"Import15", true, 15, 15},
                                           CancelCase{"Import20", true, 20, 20}, CancelCase{"Import21", true, 21, 21},
                                           CancelCase{"Import22", true, 22, 22}, CancelCase{"Import24", true, 24, 24},
                                           CancelCase{"Copy10", false, 10, 10}, CancelCase{"Copy15", false, 15, 21},
                                           CancelCase{"Copy20", false, 20, 21}, CancelCase{"Copy23", false, 23, 23}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.Name); });

TEST_F(ImportCopyTest, ABlockWithoutCommunicationObjectsConvertsOnlyTheDevice)
{
    setup_->Renew();
    // The source is emptied down to a new system object alone, so the new block has a device
    // record and no objects.
    setup_->Device->NewHandleTable(std::list<int>{});
    auto system = std::make_unique<TestSystem>(setup_->Hub.Handle(), 0, 0, "Talvo", WohnenDevice, 0);
    // The raw pointer is kept for `SetDevice` and `Write`, because `release` hands the object to
    // the device's list.
    TestSystem* raw = system.get();
    ASSERT_TRUE(setup_->Device->SetPointer2List(system.release()));
    setup_->Device->SetDevice(raw);
    raw->Write(*setup_->Device->GetDatenSatz(raw));
    block_ = setup_->Block();

    {
        TEtsProgressDialog meter(&target_->Link, 2);
        EXPECT_TRUE(Import(&meter));
    }
    EXPECT_EQ(FlurDevice, dynamic_cast<TSorvEtsDevice*>(target_->Device->GetDevice())->GetEtsDeviceId());
    // The meter stops after 22, because there is no object position to step through.
    EXPECT_EQ((std::vector<std::int32_t>{10, 15, 20, 21, 22}), Positions());
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(ImportCopyTest, ARecordWithoutItsDataObjectIsPassedOver)
{
    ASSERT_TRUE(Import(nullptr));
    ObjectsDevice& device = *target_->Device;
    TEtsObjekt* gone = target_->Objects().at(73);
    const std::int32_t handle = gone->GetHandle();
    // Only the object is removed from the list; its record, reached later by `handle`, stays.
    ASSERT_TRUE(device.DeletePointerFromList(gone)); // its record stays
    // Shifting every id of B's device objects by 1000 makes any conversion change `Param10`, so an
    // unchanged 73 record shows it was passed over.
    Execute("UPDATE device_object SET id = id + 1000 WHERE device_id = 1", pathB_);
    EXPECT_TRUE(device.KonvertEtsIds(TDeviceInstanz::KonvertModusCopy, nullptr));
    EXPECT_EQ(DeviceObjectB(57), target_->Objects().at(57)->GetDeviceObjectId());
    EXPECT_NE(DeviceObjectB(73), device.FindRecord(handle)->Param10);
}

TEST_F(ImportCopyTest, TheSameAddressTwiceIsLinkedTwiceToTheFirstSubGroup)
{
    ASSERT_TRUE(Import(nullptr));
    ObjectsDevice& device = *target_->Device;
    TEtsObjekt* object = target_->Objects().at(74);
    // Both links use 0x0803, which decodes as 1/0/3; their ids 4711 and 4712 are not B's ids, and
    // the second is marked as sending.
    object->AddSubGroupLink(4711, 0x0803, false);
    object->AddSubGroupLink(4712, 0x0803, true);
    bool missing = true;
    EXPECT_TRUE(device.KonvertEtsGAIds(object, missing));
    EXPECT_FALSE(missing);
    const std::int32_t kueche = SubGroupId(1, 0, 3, pathB_);
    // Both converted links point to the same sub group, and both come out not sending.
    EXPECT_EQ((TLinks{{kueche, 0x0803, false}, {kueche, 0x0803, false}}), object->GetGrpAdrIdList());
    // A null object is refused with false.
    EXPECT_FALSE(device.KonvertEtsGAIds(nullptr, missing));
}

TEST_F(ImportCopyTest, OneMissingAddressAmongThreeKeepsTheOthers)
{
    ASSERT_TRUE(Import(nullptr));
    ObjectsDevice& device = *target_->Device;
    TEtsObjekt* object = target_->Objects().at(74);
    // The ids 1, 3 and 2 are replaced by looking up each address in B; only 1/1/2 has no row
    // there.
    object->AddSubGroupLink(1, 0x0801, false);
    object->AddSubGroupLink(3, 0x0902, false); // 1/1/2: missing in B
    object->AddSubGroupLink(2, 0x090A, false); // 1/1/10
    const std::size_t boxes = ui_.boxes().size();
    bool missing = false;
    EXPECT_TRUE(device.KonvertEtsGAIds(object, missing));
    // `missing` is set, the two found links stay in their order, and one box names the address and
    // the object's usage.
    EXPECT_TRUE(missing);
    EXPECT_EQ((TLinks{{SubGroupId(1, 0, 1, pathB_), 0x0801, false}, {SubGroupId(1, 1, 10, pathB_), 0x090A, false}}),
              object->GetGrpAdrIdList());
    ASSERT_EQ(boxes + 1, ui_.boxes().size());
    EXPECT_EQ("Gruppenadresse konnte nicht konvertiert werden.\n1/1/2\nDie Gruppenadresse wird benutzt von: Anzeige "
              "Beleuchtung [Ein/Aus]",
              ui_.boxes().back().text);
}

struct AddressCase {
    const char* Name;
    std::uint16_t Address;
    // The type is passed as the host's type plus 1, so 9 matches the host type 8 of 2/0/1.
    int ObjectType; // the host's type plus 1
    int Levels;
    bool Found;
    bool Fits;
    std::string Message;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AddressTest : public ComObjTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTest, OneAddressIsMatchedByAddressAndType)
{
    const AddressCase& c = GetParam();
    // The level count changes only how the address is written in the message: 0x1001 is 2/0/1 at
    // three levels and 2/1 at two.
    dataModule_.Level = c.Levels;
    ObjectsDevice& device = *setup_->Device;
    device.LoadGrpAdr();
    // The values -5 and "untouched" are kept so the test can see that a miss leaves the id, and a
    // fit leaves the message, unchanged.
    std::int32_t id = -5;
    std::string message = "untouched";
    EXPECT_EQ(c.Fits, device.KonvertEtsGAId(id, c.Address, message, c.ObjectType));
    EXPECT_EQ(c.Message, message);
    if (c.Found)
        EXPECT_EQ(SubGroupId(c.Address >> 11, (c.Address >> 8) & 7, c.Address & 0xFF), id);
    else
        EXPECT_EQ(-5, id);
    // `KonvertEtsGAId` reports only through `message`; unlike `KonvertEtsGAIds` it opens no box.
    EXPECT_TRUE(ui_.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressTest,
    ::testing::Values(
        AddressCase{"FreeTypeFitsAny", 0x0801, 5, 3, true, true, "untouched"},
        AddressCase{"SameType", 0x1001, 9, 3, true, true, "untouched"}, // 2/0/1: host type 8
        AddressCase{"OtherType", 0x1001, 1, 3, true, false,
                    "Gruppenadresse konnte nicht konvertiert werden.\n2/0/1\nDer Typ der Gruppenadresse kann nicht "
                    "dem Objekt zugewiesen werden."},
        AddressCase{"OtherTypeTwoLevels", 0x1001, 1, 2, true, false,
                    "Gruppenadresse konnte nicht konvertiert werden.\n2/1\nDer Typ der Gruppenadresse kann nicht dem "
                    "Objekt zugewiesen werden."},
        AddressCase{"Missing", 0x3FFF, 1, 2, false, false, "Gruppenadresse nicht gefunden.\nGruppenadresse: 7/7/255"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.Name); });

TEST_F(ComObjTest, TheNumberOfTheObjectThatAParameterValueKeeps)
{
    ObjectsDevice& device = *setup_->Device;
    ASSERT_TRUE(device.AddEtsObjectByDisplayOrder(4100, 1, 0, setup_->Function, false));
    std::list<DAL_DEVICE_PARAM> parameters;
    std::list<DAL_DEVICE_OBJECT> objects;
    device.CreateEtsDBList(parameters, objects);
    // The list holds the device's two objects after the add.
    EXPECT_EQ(2u, objects.size());
    const auto parameter = static_cast<std::int32_t>(Query("SELECT id FROM parameter WHERE display_order = 4100"));
    std::int32_t number = -1;
    // The parameter with display order 4100 at value 1 keeps object 73. At value 2 no object
    // matches, and `number` keeps its -1.
    EXPECT_TRUE(device.GetObjectNrFromParameterId(parameter, 1, objects, number));
    EXPECT_EQ(73, number);
    number = -1;
    EXPECT_FALSE(device.GetObjectNrFromParameterId(parameter, 2, objects, number));
    EXPECT_EQ(-1, number);
}

} // namespace
} // namespace comobjtest
