/*
 * Tests the device model's record stores. These are the per-system tables that file records by
 * parent, and the load-time maps by handle and by Typ that FillDataMaps fills. The tests cover
 * finding, creating and deleting records and following Next chains. A fixture reads the tables
 * back as handle lists in table order, and chain tests use a main record with additional records.
 * Parameterised cases check the E_InstVerw raised by calls that break the model's rules, and that
 * the state is unchanged afterwards.
 */
#include "tests/device/DeviceDoubles.h"

#include "device/E_InstVerw.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using devicetest::CountedObject;
using devicetest::TestDevice;

// Name is R followed by the handle, for example R101, which the duplicate warning quotes.
TDatenStruktur Record(std::int32_t system, std::int32_t parent, std::int32_t handle, std::int16_t typ = 1,
                      std::int32_t next = 0)
{
    TDatenStruktur r;
    r.System = system;
    r.Parent = parent;
    r.Handle = handle;
    r.Typ = typ;
    r.Next = next;
    r.Name = "R" + std::to_string(handle);
    return r;
}

class DeviceRecords : public ::testing::Test {
protected:
    // Handles of the entries filed under Parent in System's table, in table order.
    std::vector<std::int32_t> Under(std::int32_t system, std::int32_t parent)
    {
        std::vector<std::int32_t> handles;
        // A system without a table gives an empty list instead of an error.
        if (auto* table = device.SystemMaps.FindTable(system)) {
            // Each table is keyed by parent, so the entries of one parent form a single
            // equal_range.
            const auto [first, last] = table->equal_range(parent);
            for (auto it = first; it != last; ++it)
                handles.push_back(it->second.Handle);
        }
        return handles;
    }
    // Handles of every entry of System's table, in table order.
    std::vector<std::int32_t> All(std::int32_t system)
    {
        std::vector<std::int32_t> handles;
        if (auto* table = device.SystemMaps.FindTable(system))
            for (const auto& [parent, record] : *table)
                handles.push_back(record.Handle);
        return handles;
    }
    // Handles of the load-time entries of Typ, in their order.
    std::vector<std::int32_t> OfTyp(std::int16_t typ)
    {
        std::vector<std::int32_t> handles;
        // TypMap holds pointers to the live records, so later changes to a record show through it.
        for (const auto& [entryTyp, record] : device.TypMap)
            if (entryTyp == typ)
                handles.push_back(record->Handle);
        return handles;
    }

    DAL_DEVICE host;
    // The device is built over an empty host record with no windows. CountedObject instances made
    // in the tests count themselves in alive.
    TestDevice device{nullptr, &host, nullptr};
    int alive = 0;
};

TEST_F(DeviceRecords, ALoadedRecordIsFiledOnceInTheLiveStoreAndFoundByHandleAndTyp)
{
    // One record is entered in HandleMap, in TypMap and in its system table under its parent.
    // HandleMap points to the same record that FindDatenSatz returns.
    device.FillDataMaps(Record(1, 100, 101, 6576));

    ASSERT_EQ(device.HandleMap.count(101), 1u);
    EXPECT_EQ(device.HandleMap.at(101)->Name, "R101");
    EXPECT_EQ(device.HandleMap.at(101), device.FindDatenSatz(1, 101));
    EXPECT_EQ(OfTyp(6576), std::vector<std::int32_t>{101});
    EXPECT_EQ(Under(1, 100), std::vector<std::int32_t>{101});
}

TEST_F(DeviceRecords, OfTwoLoadedRecordsWithOneHandleTheSecondIsToldAndOnlyKeptForWriting)
{
    testsupport::ScriptedUi ui;
    // Three records share handle 101. The first one, system 1 under parent 100, is the one
    // HandleMap and TypMap hold. The two later ones are still filed in their system tables, and
    // each shows one warning box, which gives two boxes.
    device.FillDataMaps(Record(1, 100, 101, 10));
    device.FillDataMaps(Record(2, 200, 101, 20));
    device.FillDataMaps(Record(1, 300, 101, 30));

    EXPECT_EQ(device.HandleMap.size(), 1u);
    EXPECT_EQ(device.HandleMap.at(101)->System, 1);
    EXPECT_EQ(device.HandleMap.at(101)->Parent, 100);
    EXPECT_TRUE(OfTyp(20).empty());
    // No data object comes of them, but they are written back as they were read.
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{101, 101}));
    EXPECT_EQ(Under(1, 300), std::vector<std::int32_t>{101});
    EXPECT_EQ(All(2), std::vector<std::int32_t>{101});
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].text, "Fehler beim Lesen des Datenblocks des Ger\xE4ts:\nZwei Datens\xE4tze tragen "
                                  "dieselbe Nummer: \x84R101\x93 (Handle 101).\n\n"
                                  "Der erste wird verwendet. Der zweite wird nicht angezeigt, bleibt aber beim "
                                  "Speichern unver\xE4ndert erhalten, solange der erste besteht.");
    EXPECT_EQ(ui.boxes()[0].style, platform::MB_OK | platform::MB_ICONWARNING);
}

TEST_F(DeviceRecords, EqualKeysKeepTheOrderOfFiling)
{
    // Parent 4 sorts before parent 5, so 40 comes first. Within parent 5, the handles 30, 10, 20
    // and 50 keep the order in which they were filed. TypMap gives the same order, because Typ 3
    // sorts before Typ 7.
    for (const std::int32_t handle : {30, 10, 20})
        device.FillDataMaps(Record(1, 5, handle, 7));
    device.FillDataMaps(Record(1, 4, 40, 3));
    device.FillDataMaps(Record(1, 5, 50, 7));

    EXPECT_EQ(All(1), (std::vector<std::int32_t>{40, 30, 10, 20, 50}));
    std::vector<std::int32_t> byTyp;
    for (const auto& [typ, record] : device.TypMap)
        byTyp.push_back(record->Handle);
    EXPECT_EQ(byTyp, (std::vector<std::int32_t>{40, 30, 10, 20, 50}));
}

TEST_F(DeviceRecords, LoadedTablesShowTheLoadedRecordsAsTheyLiveAndNoOthers)
{
    device.FillDataMaps(Record(1, 100, 101));
    // GetDatenSatz finds the loaded record, and the rename shows in HandleMap. The call for 102
    // creates a record, but only FillDataMaps enters records in the load-time maps.
    device.GetDatenSatz(1, 100, 101)->Name = "changed";
    device.GetDatenSatz(1, 100, 102);

    // One record, not a copy of it: what the load-time tables show is what is written back.
    EXPECT_EQ(device.HandleMap.at(101)->Name, "changed");
    EXPECT_EQ(device.HandleMap.count(102), 0u);
}

TEST_F(DeviceRecords, GetDatenSatzCreatesTheRecordOnceAndKeepsItsAddress)
{
    TDatenStruktur* created = device.GetDatenSatz(3, 100, 101);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->System, 3);
    EXPECT_EQ(created->Parent, 100);
    EXPECT_EQ(created->Handle, 101);
    EXPECT_EQ(created->Next, 0);
    EXPECT_EQ(created->Typ, 0);
    created->Param7 = 77;
    created->Name = "Sollwerte";

    // Many more records in the same table and others must not move it.
    for (std::int32_t handle = 1; handle < 500; ++handle)
        device.GetDatenSatz(3, handle % 7 + 200, 1000 + handle);
    // A record loaded later under the same parent is filed after the created one, as Under(3, 100)
    // shows.
    device.FillDataMaps(Record(3, 100, 5000));

    EXPECT_EQ(device.GetDatenSatz(3, 100, 101), created);
    EXPECT_EQ(device.GetDatenSatz(3, -1, 101), created);
    EXPECT_EQ(created->Param7, 77);
    EXPECT_EQ(created->Name, "Sollwerte");
    EXPECT_EQ(Under(3, 100), (std::vector<std::int32_t>{101, 5000}));
}

TEST_F(DeviceRecords, GetDatenSatzOfAnObjectUsesItsSystemParentAndHandle)
{
    device.FillDataMaps(Record(2, 40, 41, 6577));
    CountedObject object(alive, 2, 40, 41, 6577);

    // The object's system, parent and handle (2, 40, 41) select the record, and a null object
    // gives null.
    TDatenStruktur* record = device.GetDatenSatz(&object);

    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Name, "R41");
    EXPECT_EQ(device.GetDatenSatz(nullptr), nullptr);
}

TEST_F(DeviceRecords, ANegativeParentFindsUnderAnyParentAndFilesUnderItself)
{
    device.FillDataMaps(Record(1, 100, 101));
    EXPECT_EQ(device.GetDatenSatz(1, -1, 101)->Parent, 100);

    // With no record present, parent -1 creates one filed under parent -1 itself, and a second
    // lookup with -1 finds it again.
    TDatenStruktur* orphan = device.GetDatenSatz(1, -1, 555);
    EXPECT_EQ(orphan->Parent, -1);
    EXPECT_EQ(Under(1, -1), std::vector<std::int32_t>{555});
    EXPECT_EQ(device.GetDatenSatz(1, -1, 555), orphan);
}

TEST_F(DeviceRecords, ARecordUnderAnotherParentIsNotFound)
{
    device.FillDataMaps(Record(1, 100, 101));
    // A lookup under parent 200 misses the record filed under 100 and creates a second record with
    // handle 101.
    TDatenStruktur* other = device.GetDatenSatz(1, 200, 101);
    EXPECT_EQ(other->Parent, 200);
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{101, 101}));
}

TEST_F(DeviceRecords, GetDatenSatzAddsTheTableOfANewSystem)
{
    EXPECT_EQ(device.SystemMaps.FindTable(9), nullptr);
    device.GetDatenSatz(9, 1, 2);
    EXPECT_NE(device.SystemMaps.FindTable(9), nullptr);
}

TEST_F(DeviceRecords, DeleteDatensatzRemovesTheFirstMatchingEntry)
{
    device.FillDataMaps(Record(1, 100, 101));
    device.FillDataMaps(Record(1, 100, 102));
    device.FillDataMaps(Record(1, 200, 201));
    // The copy is a separate object with parent -1. Deleting it removes the table entry with
    // system 1 and handle 201, so entries are matched by key, not by address.
    TDatenStruktur copy = Record(1, -1, 201);

    device.DeleteDatensatz(device.GetDatenSatz(1, 100, 101));
    device.DeleteDatensatz(&copy); // any parent
    // A null pointer and a handle with no entry are both ignored.
    device.DeleteDatensatz(nullptr);
    TDatenStruktur missing = Record(1, 100, 999);
    device.DeleteDatensatz(&missing);

    EXPECT_EQ(All(1), std::vector<std::int32_t>{102});
}

TEST_F(DeviceRecords, DeleteDatensatzInAnEmptyTableDoesNothing)
{
    // Deleting the only record leaves system 4's table present but empty. Deleting from it again
    // stays quiet, unlike deleting from an unknown system, which raises.
    device.GetDatenSatz(4, 1, 2);
    device.DeleteDatensatz(device.GetDatenSatz(4, 1, 2));
    ASSERT_NE(device.SystemMaps.FindTable(4), nullptr);
    TDatenStruktur any = Record(4, 1, 2);
    EXPECT_NO_THROW(device.DeleteDatensatz(&any));
}

// A main record 10 with its additional records 11 -> 12 -> 13, filed under 10, plus a neighbour.
class DeviceChains : public DeviceRecords {
protected:
    void SetUp() override
    {
        device.FillDataMaps(Record(1, 1, 10, 6576, 11));
        device.FillDataMaps(Record(1, 10, 11, 0, 12));
        device.FillDataMaps(Record(1, 10, 12, 0, 13));
        device.FillDataMaps(Record(1, 10, 13, 0, 0));
        // Record 21 is filed under 20 but not linked by Next, so deleting 20's chain leaves 21 in
        // place.
        device.FillDataMaps(Record(1, 1, 20, 6577, 0));
        device.FillDataMaps(Record(1, 20, 21, 0, 0));
    }
};

TEST_F(DeviceChains, DeletingTheMainRecordTakesItsWholeChain)
{
    // The walk follows Next from 10 through 11, 12 and 13, stops at Next 0, and leaves 20 and 21.
    device.DeleteDatenSatzAndNext(1, 1, 10);
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{20, 21}));
}

TEST_F(DeviceChains, TheObjectOverloadUsesTheObjectsKeys)
{
    CountedObject object(alive, 1, 1, 10, 6576);
    device.DeleteDatenSatzAndNext(&object);
    device.DeleteDatenSatzAndNext(nullptr);
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{20, 21}));
}

TEST_F(DeviceChains, DeleteNextDatenSatzKeepsWhatComesBefore)
{
    device.DeleteNextDatenSatz(1, 10, 12);
    // The table order groups records by parent: 10 and 20 under parent 1, 11 under 10, 21 under
    // 20. Record 12 and the 13 after it are removed.
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{10, 20, 11, 21}));
    EXPECT_EQ(device.GetDatenSatz(1, 10, 11)->Next, 12); // the caller mends the link
}

TEST_F(DeviceChains, AMissingLinkEndsTheChainWithoutLeavingARecord)
{
    device.GetDatenSatz(1, 10, 12)->Next = 99; // names a record that is not there; 13 is cut off
    device.DeleteDatenSatzAndNext(1, 1, 10);
    // Record 13 survives under parent 10, so it sits between 20 (parent 1) and 21 (parent 20).
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{20, 13, 21}));
}

TEST_F(DeviceChains, AMissingMainRecordIsCreatedAndRemovedAgain)
{
    // Looking up the missing main record creates it, and the delete then removes it. Table 1 keeps
    // its six records, and system 5's new table ends up empty.
    device.DeleteDatenSatzAndNext(1, 1, 77);
    device.DeleteDatenSatzAndNext(5, 1, 77);
    EXPECT_EQ(All(1).size(), 6u);
    EXPECT_TRUE(All(5).empty());
}

TEST_F(DeviceChains, AChainThatLoopsBackEndsAtTheRepeatedHandle)
{
    // When 11 comes round a second time the walk stops, after 10, 11, 12 and 13 have all been
    // removed.
    device.GetDatenSatz(1, 10, 13)->Next = 11; // 11 -> 12 -> 13 -> 11
    device.DeleteDatenSatzAndNext(1, 1, 10);
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{20, 21}));
}

TEST_F(DeviceChains, AChainThatNamesItsMainRecordEndsThere)
{
    // The Next that points back to 10 ends the walk there. Record 20, which names itself, removes
    // only itself and leaves its child 21.
    device.GetDatenSatz(1, 10, 13)->Next = 10;
    device.GetDatenSatz(1, 1, 20)->Next = 20; // names itself
    device.DeleteDatenSatzAndNext(1, 1, 10);
    device.DeleteDatenSatzAndNext(1, 1, 20);
    EXPECT_EQ(All(1), std::vector<std::int32_t>{21});
}

// A damaged block: the last Next names the device's record, whose Parent names the chain's owner.
TEST_F(DeviceChains, AChainEndsAtARecordThatIsNoAdditionalRecord)
{
    // Record 30 of Typ 111 is filed under 10 like the chain's Typ 0 records. Deleting from 11
    // removes 11, 12 and 13 and leaves 30.
    device.FillDataMaps(Record(1, 10, 30, 111, 0));
    device.GetDatenSatz(1, 10, 13)->Next = 30;
    device.DeleteNextDatenSatz(1, 10, 11);
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{10, 20, 30, 21}));
}

TEST_F(DeviceChains, DeleteNextDatenSatzStopsAtALoop)
{
    // With 13 pointing back to 12, the walk removes 11, 12 and 13 and stops when 12 comes round
    // again.
    device.GetDatenSatz(1, 10, 13)->Next = 12;
    device.DeleteNextDatenSatz(1, 10, 11);
    EXPECT_EQ(All(1), (std::vector<std::int32_t>{10, 20, 21}));
}

TEST_F(DeviceRecords, DeleteAllEmptiesTheLiveStoreButKeepsObjectsAndSnapshots)
{
    device.FillDataMaps(Record(1, 1, 10, 6576));
    device.GetDatenSatz(1, 1, 10)->Param3 = 3;
    // DeleteAll clears only the system tables. HandleMap keeps its entry, and the registered
    // object stays alive and can still be found. A record asked for afterwards is created with
    // zeros until the object writes itself into it, which puts Typ 6576 back.
    auto* object = new CountedObject(alive, 1, 1, 10, 6576);
    ASSERT_TRUE(device.SetPointer2List(object));

    device.DeleteAll();

    EXPECT_TRUE(device.SystemMaps.Empty());
    EXPECT_EQ(device.HandleMap.size(), 1u);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(device.FindHandle(10), object);
    TDatenStruktur* fresh = device.GetDatenSatz(object);
    EXPECT_EQ(fresh->Param3, 0);
    object->Write(*fresh);
    EXPECT_EQ(fresh->Typ, 6576);
}

TEST_F(DeviceRecords, GetChildIteratorPairGivesTheChildrenInFilingOrder)
{
    // The children of 10 are 13 and 11, in the order they were filed rather than by handle. Record
    // 12 lies under 11, so it is left out.
    device.FillDataMaps(Record(1, 1, 10));
    device.FillDataMaps(Record(1, 10, 13));
    device.FillDataMaps(Record(1, 10, 11));
    device.FillDataMaps(Record(1, 11, 12));
    CountedObject object(alive, 1, 1, 10, 1);

    TDeviceInstanz::TIteratorPair out;
    const auto range = device.GetChildIteratorPair(&object, out);

    EXPECT_EQ(range, out);
    std::vector<std::int32_t> children;
    for (auto it = range.first; it != range.second; ++it)
        children.push_back(it->second.Handle);
    EXPECT_EQ(children, (std::vector<std::int32_t>{13, 11}));
}

// Each case: a call that breaks the model's assumptions, and what it raises.
struct RaiseCase {
    std::string name;
    // The call receives the alive counter, so any CountedObject it makes is counted and must be
    // gone once the exception has passed.
    std::function<void(TestDevice&, int& alive)> call;
    int code;
    std::string message;
};

void PrintTo(const RaiseCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeviceRaises : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(DeviceRaises, WithCodeMessageContextAndClassName)
{
    DAL_DEVICE host;
    TestDevice device(nullptr, &host, nullptr);
    // Each call runs on a device holding one loaded record with handle 10. The checks after the
    // catch show that unwinding destroyed every object the call made, and that HandleMap still has
    // its one entry.
    device.FillDataMaps(Record(1, 1, 10));
    int alive = 0;
    try {
        GetParam().call(device, alive);
        FAIL() << "nothing raised";
    } catch (const E_InstVerw& e) {
        EXPECT_EQ(e.Code, GetParam().code);
        EXPECT_EQ(e.Message, GetParam().message);
        EXPECT_STREQ(e.what(), GetParam().message.c_str());
        EXPECT_EQ(e.Context, "0");
        EXPECT_EQ(e.ClassName, "E_InstVerw");
        // Only the file name is checked, so the test does not depend on the path the build used.
        EXPECT_NE(e.SourceFile.find("DeviceInstanz.cpp"), std::string::npos);
        EXPECT_GT(e.Line, 0);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(device.HandleMap.size(), 1u); // the state is as it was
}

// Code 4 goes with an unknown system, 5 with a missing object pointer and 6 with registering null.
// For an unknown system the message ends with the system handle, 42 or 65535.
INSTANTIATE_TEST_SUITE_P(Calls, DeviceRaises,
                         ::testing::Values(RaiseCase{"DeleteDatensatzInAnUnknownSystem",
                                                     [](TestDevice& d, int&) {
                                                         TDatenStruktur r = Record(42, 1, 10);
                                                         d.DeleteDatensatz(&r);
                                                     },
                                                     4, "DeleteIterator: unknown systemhandle: 42"},
                                           RaiseCase{"ChildrenOfAnObjectOfAnUnknownSystem",
                                                     [](TestDevice& d, int& alive) {
                                                         CountedObject object(alive, 65535, 1, 10, 1);
                                                         TDeviceInstanz::TIteratorPair out;
                                                         d.GetChildIteratorPair(&object, out);
                                                     },
                                                     4, "GetGeschwisterIteratorPair: unknown systemhandle: 65535"},
                                           RaiseCase{"ChildrenWithoutObject",
                                                     [](TestDevice& d, int&) {
                                                         TDeviceInstanz::TIteratorPair out;
                                                         d.GetChildIteratorPair(nullptr, out);
                                                     },
                                                     5, "GetGeschwisterIteratorPair: No Data Pointer"},
                                           RaiseCase{"WalkWithoutStartAndWithoutDevice",
                                                     [](TestDevice& d, int&) {
                                                         std::list<TDataBasis*> out;
                                                         // A freshly built device has no device object, and
                                                         // no start object is given, so the walk raises the
                                                         // same error as asking for the children of null.
                                                         d.GetAllPointerFromDatentyp(806, out, nullptr, false);
                                                     },
                                                     5, "GetGeschwisterIteratorPair: No Data Pointer"},
                                           RaiseCase{"RegisterWithoutObject",
                                                     [](TestDevice& d, int&) { (void)d.SetPointer2List(nullptr); }, 6,
                                                     "Pointer2List: invalid Pointer: "}),
                         [](const ::testing::TestParamInfo<RaiseCase>& info) { return info.param.name; });

} // namespace
