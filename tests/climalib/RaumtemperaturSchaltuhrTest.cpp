/*
 * Tests the room-temperature time switch through a shared fixture that supplies the object, a
 * simulated device window, a grid and the device's stored records. The tests cover its identity
 * and defaults, and the map of 28 switching slots. They also cover writing that map as a main
 * record followed by a chain of two additional records, and restoring the map through InitFromDB.
 * Further tests build grid rows from the settings and check the ordered device requests when a
 * setting is chosen, including rolling back the old value when a request is refused. The last
 * tests copy the lock polarity as a global parameter.
 */
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "texts/Sprclimalib.h"
#include "tests/climalib/DataObjectFixture.h"
#include "tests/climalib/support/NamedCase.h"

namespace climatest {
namespace {

using climatest::PrintTo;
using S = TRaumtemperaturSchaltuhr;
using Strings = std::vector<std::string>;
using namespace T_DB_EnumRaumtemperaturSchaltuhr;

// A distinct switching time for every slot.
tagSchaltDaten TimeOfSlot(int key)
{
    // Each field is derived from the key, and the minute (key * 2, from 2 to 56) alone keeps all
    // 28 slots distinct. For example, key 25 gives hour 1, minute 50, Wochentag 6, Reserve 0 and
    // Betriebsmodus 2.
    return {static_cast<std::int16_t>(key % 24), static_cast<std::int16_t>(key * 2),
            static_cast<std::int16_t>(key % 10 + 1), 0, static_cast<std::int16_t>(key % 4 + 1)};
}

// Reserve is left out on purpose, because the tests below show that packing and look-ups do not
// carry the fourth word.
void ExpectSameTime(const tagSchaltDaten& actual, const tagSchaltDaten& expected, int key)
{
    EXPECT_EQ(actual.Stunde, expected.Stunde) << "slot " << key;
    EXPECT_EQ(actual.Minute, expected.Minute) << "slot " << key;
    EXPECT_EQ(actual.Wochentag, expected.Wochentag) << "slot " << key;
    EXPECT_EQ(actual.Betriebsmodus, expected.Betriebsmodus) << "slot " << key;
}

// Adds helpers to the data-object fixture for the tests that fill every slot and restore from a
// stored record.
class Schaltuhr : public DataObjectFixture<S> {
protected:
    void FillAllSlots()
    {
        // Writes through the pointer the object hands out, which is the object's own map, so no
        // key is added and no rebuild is needed. Keys 1 to 28 already exist from construction.
        for (auto& [key, entry] : *object->GetPointerMapSchaltDaten())
            entry = TimeOfSlot(key);
    }
    // A restored object with that record, as the device restores one.
    std::unique_ptr<S> Restore(const TDatenStruktur& record)
    {
        // The restored object gets the record's identity first, so that InitFromDB can follow the
        // record's Next handle to the additional records the device holds.
        auto restored = std::make_unique<S>(window.Handle(), record.System, record.Parent, record.Name, record.Handle);
        restored->InitFromDB(record);
        return restored;
    }
};

TEST_F(Schaltuhr, IdentityOfTheClass)
{
    const TDataBasis& base = *object;
    // Type 6581 and quick-help offset 1040 reappear below as the record type and as the base of
    // each row's help number.
    EXPECT_EQ(base.GetTyp(), 6581);
    EXPECT_EQ(base.GetIcon(), 43);
    EXPECT_EQ(base.GetQuickHelpIndexOffset(), 1040);
    EXPECT_EQ(base.ListStyle(), 1);
    EXPECT_TRUE(base.GlobalParameterEnabled());
    EXPECT_TRUE(base.IsVisible());
}

TEST_F(Schaltuhr, ANewObjectHasTwentyEightFreeSlotsAndItsDefaults)
{
    EXPECT_EQ(object->RaumtempSchaltuhrAktiv, Nein);
    EXPECT_EQ(object->SperrenUeberObjekt, Nein);
    EXPECT_EQ(object->PolaritaetSperrobjekt, 1);
    const TMapSchaltDaten& map = *object->GetPointerMapSchaltDaten();
    // The map is created full, with keys 1 to 28, and each slot packs to 0, which the tests treat
    // as a free slot.
    ASSERT_EQ(map.size(), 28u);
    EXPECT_EQ(map.begin()->first, 1);
    EXPECT_EQ(map.rbegin()->first, 28);
    for (int key = 1; key <= 28; ++key)
        EXPECT_EQ(object->GetSchaltDatenIntFromMap(key), 0) << key;
}

TEST_F(Schaltuhr, ANewObjectWritesItsSettingsAndTwoAdditionalRecordsOfFreeSlots)
{
    // The main record holds the settings: Bool3 and Bool4 follow RaumtempSchaltuhrAktiv and
    // SperrenUeberObjekt, and Param3 holds the polarity, as the later store checks show.
    TDatenStruktur& record = WriteRecord();
    EXPECT_EQ(record.Typ, 6581);
    EXPECT_FALSE(record.Bool3);
    EXPECT_FALSE(record.Bool4);
    EXPECT_EQ(record.Param3, 1);
    // Two additional records of 14 parameters each hold the 28 slots, and both name the object as
    // their parent.
    const auto chain = Device().Chain(record);
    ASSERT_EQ(chain.size(), 2u);
    for (const TDatenStruktur* additional : chain) {
        EXPECT_EQ(additional->Parent, object->GetHandle());
        for (int k = 1; k <= 14; ++k)
            EXPECT_EQ(additional->ParamAt(k), 0) << k;
    }
}

TEST_F(Schaltuhr, TheMapNeverGainsAKeyOutsideOneToTwentyEight)
{
    // Insertion is refused for any key outside 1 to 28, including 0 and negative keys, so the map
    // keeps exactly its 28 entries.
    EXPECT_FALSE(object->InsertSchaltDatenIntToMap(29, 5));
    EXPECT_FALSE(object->InsertSchaltDatenIntToMap(0, 5));
    EXPECT_FALSE(object->InsertSchaltDatenIntToMap(-3, 5));
    EXPECT_EQ(object->MapSchaltDaten.size(), 28u);
    EXPECT_EQ(object->MapSchaltDaten.count(29), 0u);
    EXPECT_EQ(object->MapSchaltDaten.count(0), 0u);

    EXPECT_EQ(object->GetSchaltDatenIntFromMap(0), -1);
    EXPECT_EQ(object->GetSchaltDatenIntFromMap(29), -1);
    // The output is pre-filled with 9s to show what a failed look-up does: it zeroes Stunde and
    // Wochentag but leaves Reserve as it was.
    tagSchaltDaten out{9, 9, 9, 9, 9};
    EXPECT_FALSE(object->GetSchaltDatenStructFromMap(29, out));
    EXPECT_EQ(out.Stunde, 0);
    EXPECT_EQ(out.Wochentag, 0);
    EXPECT_EQ(out.Reserve, 9) << "the fourth word is not copied";
    EXPECT_EQ(object->MapSchaltDaten.size(), 28u) << "a look-up adds nothing";
}

TEST_F(Schaltuhr, ANegativePackedValueLeavesTheSlotAsItWas)
{
    // A negative packed value is refused, and the slot keeps the value stored before it.
    ASSERT_TRUE(object->InsertSchaltDatenIntToMap(3, 16844574));
    EXPECT_FALSE(object->InsertSchaltDatenIntToMap(3, -7));
    EXPECT_EQ(object->GetSchaltDatenIntFromMap(3), 16844574);
}

TEST_F(Schaltuhr, SlotsAreSetAndReadWithoutTouchingTheFourthWord)
{
    // Reserve is set before the insert to prove that packing and unpacking both leave the fourth
    // word alone.
    object->MapSchaltDaten[5].Reserve = 0x1234;
    ASSERT_TRUE(object->InsertSchaltDatenIntToMap(5, 134419968));
    EXPECT_EQ(object->MapSchaltDaten[5].Reserve, 0x1234);
    tagSchaltDaten out{};
    out.Reserve = 77;
    ASSERT_TRUE(object->GetSchaltDatenStructFromMap(5, out));
    // The packed value 134419968 is the one the editor test stores for 22:00, working days, night
    // mode.
    ExpectSameTime(out, {22, 0, wtWerktage, 0, bmNacht}, 5);
    EXPECT_EQ(out.Reserve, 77);
}

TEST_F(Schaltuhr, AllTwentyEightTimesAndTheSettingsSurviveTheRecord)
{
    FillAllSlots();
    object->RaumtempSchaltuhrAktiv = Ja;
    object->SperrenUeberObjekt = Ja;
    object->PolaritaetSperrobjekt = 0;
    const TDatenStruktur record = WriteRecord();
    const auto chain = Device().Chain(record);
    ASSERT_EQ(chain.size(), 2u);
    // Slot k lands in additional record (k - 1) / 14 at parameter (k - 1) % 14 + 1. For example,
    // slot 1 goes to record 0, Param1; slot 28 goes to record 1, Param14; and slot 20 goes to
    // record 1, Param6.
    EXPECT_EQ(chain[0]->Param1, S::SchaltDatenToInt(TimeOfSlot(1)));
    EXPECT_EQ(chain[1]->Param14, S::SchaltDatenToInt(TimeOfSlot(28)));

    const auto restored = Restore(record);
    for (int key = 1; key <= 28; ++key)
        ExpectSameTime(restored->MapSchaltDaten.at(key), TimeOfSlot(key), key);
    EXPECT_EQ(restored->MapSchaltDaten.size(), 28u);
    EXPECT_EQ(restored->RaumtempSchaltuhrAktiv, Ja);
    EXPECT_EQ(restored->SperrenUeberObjekt, Ja);
    EXPECT_EQ(restored->PolaritaetSperrobjekt, 0);

    // The grid rows and the polarity text built from the restored object must match those built
    // from the original, so the restore is checked beyond the map as well.
    Build();
    const auto originalRows = RowTags();
    const std::string polarity = ValueCell(S::tagPolaritaetSperrobjekt).Text;
    grid.Clear();
    restored->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    EXPECT_EQ(RowTags(), originalRows);
    EXPECT_EQ(ValueCell(S::tagPolaritaetSperrobjekt).Text, polarity);
}

TEST_F(Schaltuhr, EveryWriteReplacesBothAdditionalRecords)
{
    // A second write deletes the old chain once and writes a new one, so the device keeps three
    // records: the main record and two additional ones.
    WriteRecord();
    const std::size_t afterFirst = Device().RecordCount();
    TDatenStruktur& record = WriteRecord();
    EXPECT_EQ(Device().RecordCount(), afterFirst);
    EXPECT_EQ(afterFirst, 3u);
    EXPECT_EQ(Device().Chain(record).size(), 2u);
    EXPECT_EQ(window.Received(WM_USER_DELETENEXTDATENSATZ).size(), 1u) << "the old chain goes once";
}

TEST_F(Schaltuhr, WithoutAdditionalRecordsTheMainRecordIsWrittenAndTheMapKeepsTheTimes)
{
    FillAllSlots();
    object->PolaritaetSperrobjekt = 0;
    // With no device, no additional record can be created. The main record is still filled with
    // Next 0, and the in-memory times stay in place.
    window.SetDeviceMissing(true); // no new record to be had
    TDatenStruktur record;
    object->Write(record);
    EXPECT_EQ(record.Typ, 6581);
    EXPECT_EQ(record.Param3, 0);
    EXPECT_EQ(record.Next, 0);
    ExpectSameTime(object->MapSchaltDaten.at(28), TimeOfSlot(28), 28);
}

TEST_F(Schaltuhr, TheEditorsChangeOfTheMapIsStoredByTheNextWrite)
{
    // The editor receives the object's own map by pointer, so clearing and refilling it directly
    // is what the next write stores.
    TMapSchaltDaten& map = *object->GetPointerMapSchaltDaten();
    EXPECT_EQ(&map, &object->MapSchaltDaten);
    map.clear();
    for (int key = 1; key <= 28; ++key)
        map[key] = tagSchaltDaten{};
    map[1] = {7, 30, wtMontag, 0, bmKomfort};
    map[20] = {22, 0, wtWerktage, 0, bmNacht};
    const TDatenStruktur record = WriteRecord();
    const auto chain = Device().Chain(record);
    ASSERT_EQ(chain.size(), 2u);
    // The entry 7:30, Monday, comfort mode is packed to 16844574, and slot 20 lands in the second
    // record at Param6.
    EXPECT_EQ(chain[0]->Param1, 16844574);
    EXPECT_EQ(chain[1]->Param6, 134419968);
}

class SchaltuhrReading : public Schaltuhr {
protected:
    // A stored object with every slot used: its main record and additional record 1.
    void SetUp() override
    {
        // Every slot is filled before writing, so a missing additional record shows up as zeroed
        // slots. An ASSERT failure here stops the test before it runs.
        FillAllSlots();
        main = WriteRecord();
        const auto chain = Device().Chain(main);
        ASSERT_EQ(chain.size(), 2u);
        first = *chain[0];
    }
    // A handle that no record of the device has.
    static constexpr std::int32_t UnknownHandle = 4000;
    TDatenStruktur main;
    TDatenStruktur first;
};

TEST_F(SchaltuhrReading, WithoutTheSecondAdditionalRecordSlotsFifteenToTwentyEightAreFree)
{
    // Only the first additional record stays reachable, so slots 1 to 14 are restored and slots 15
    // to 28 read as free.
    Device().FindRecord(System, first.Handle)->Next = UnknownHandle;
    const std::size_t records = Device().RecordCount();
    const auto restored = Restore(main);
    for (int key = 1; key <= 14; ++key)
        ExpectSameTime(restored->MapSchaltDaten.at(key), TimeOfSlot(key), key);
    for (int key = 15; key <= 28; ++key)
        EXPECT_EQ(restored->GetSchaltDatenIntFromMap(key), 0) << key;
    EXPECT_EQ(restored->MapSchaltDaten.size(), 28u);
    EXPECT_EQ(Device().RecordCount(), records) << "reading creates no record";
}

TEST_F(SchaltuhrReading, WithoutTheFirstAdditionalRecordOrAChainEverySlotIsFree)
{
    // Both an empty Next and a dangling Next must give an empty map with all 28 keys, and neither
    // may create a record.
    for (const std::int32_t next : {0, UnknownHandle}) {
        TDatenStruktur record = main;
        record.Next = next;
        const std::size_t records = Device().RecordCount();
        const auto restored = Restore(record);
        for (int key = 1; key <= 28; ++key)
            EXPECT_EQ(restored->GetSchaltDatenIntFromMap(key), 0) << "Next " << next << ", slot " << key;
        EXPECT_EQ(Device().RecordCount(), records) << "reading creates no record";
    }
}

TEST_F(SchaltuhrReading, ReadingEmptiesTheTimesTheObjectHad)
{
    // Reading first empties every slot, so times the object held before do not survive a record
    // without a chain.
    TDatenStruktur noChain = main;
    noChain.Next = 0;
    object->InitFromDB(noChain);
    for (int key = 1; key <= 28; ++key)
        EXPECT_EQ(object->GetSchaltDatenIntFromMap(key), 0) << key;
}

TEST_F(SchaltuhrReading, ANegativeStoredValueReadsAsAFreeSlot)
{
    // A negative stored value makes only its own slot free, and the neighbouring slot 3 still
    // reads its time.
    Device().FindRecord(System, first.Handle)->Param2 = -5;
    const auto restored = Restore(main);
    EXPECT_EQ(restored->GetSchaltDatenIntFromMap(2), 0);
    ExpectSameTime(restored->MapSchaltDaten.at(3), TimeOfSlot(3), 3);
}

// Grid rows by the settings.
struct GridCase {
    const char* name;
    T_DB_EnumDataBasis::TEnumBool aktiv;
    T_DB_EnumDataBasis::TEnumBool sperren;
    std::vector<int> tags;
};

class SchaltuhrGrid : public DataObjectFixture<S>, public ::testing::WithParamInterface<GridCase> {};

TEST_P(SchaltuhrGrid, ShowsTheRowsThatTheSettingsNeed)
{
    object->RaumtempSchaltuhrAktiv = GetParam().aktiv;
    object->SperrenUeberObjekt = GetParam().sperren;
    Build(true);
    EXPECT_EQ(RowTags(), GetParam().tags);
    EXPECT_EQ(grid.GetCell(0, 0)->Text, Sprclimalib::Text14188);
    EXPECT_TRUE(ValueCell(S::tagRaumtempSchaltuhrAktiv).Flag) << "the first row takes the flag";
    for (const int tag : GetParam().tags)
        EXPECT_EQ(ValueCell(tag).HelpNumber, 1040 + tag);
}

// Each case is named after its name field, so gtest reports show the case names.
INSTANTIATE_TEST_SUITE_P(Settings, SchaltuhrGrid,
                         ::testing::Values(GridCase{"Inactive", Nein, Ja, {0}},
                                           GridCase{"ActiveNotLockable", Ja, Nein, {0, 1}},
                                           GridCase{"ActiveLockable", Ja, Ja, {0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Schaltuhr, RowItemsAndTheFlagOfTheFirstRow)
{
    object->RaumtempSchaltuhrAktiv = Ja;
    object->SperrenUeberObjekt = Ja;
    object->PolaritaetSperrobjekt = 0;
    Build(false);
    // The first row's flag follows Build's argument: it is false here and true in the
    // parameterised grid tests.
    EXPECT_FALSE(ValueCell(S::tagRaumtempSchaltuhrAktiv).Flag);
    EXPECT_EQ(ValueCell(S::tagRaumtempSchaltuhrAktiv).Text, "Ein");
    EXPECT_TRUE(ValueCell(S::tagSperrenUeberObjekt).Flag);
    EXPECT_EQ(ValueCell(S::tagSperrenUeberObjekt).Text, "Ja");
    const TCell& polarity = ValueCell(S::tagPolaritaetSperrobjekt);
    ASSERT_EQ(polarity.Choices.size(), 2u);
    EXPECT_EQ(polarity.Choices[0].Caption, "Invertiert (Sperren = 0)");
    EXPECT_EQ(polarity.Choices[0].Value, 0);
    EXPECT_EQ(polarity.Choices[1].Caption, "Nicht invertiert (Sperren = 1)");
    EXPECT_EQ(polarity.Choices[1].Value, 1);
    EXPECT_EQ(polarity.Text, "Invertiert (Sperren = 0)");
    EXPECT_EQ(grid.GetCell(0, Row(S::tagPolaritaetSperrobjekt))->Text, "Polarit\xE4t Sperrobjekt");
    EXPECT_TRUE(DeliveredTrace().empty());
    // Building with the extra arguments 1 and 2 posts one ACTIVE message that carries them, where
    // the plain build posts nothing.
    Build(false, 1, 2);
    EXPECT_EQ(DeliveredTrace(), Strings{"post ACTIVE 1,2"});
}

// Switching the time switch on and off (row 0).
TEST_F(Schaltuhr, SwitchingOnAdaptsTheKeysThenTheLockObjectThenTellsTheDevice)
{
    object->SperrenUeberObjekt = Ja;
    Build();
    ChooseItem(S::tagRaumtempSchaltuhrAktiv, 1);
    EXPECT_EQ(object->RaumtempSchaltuhrAktiv, Ja);
    // Choosing "on" runs in order: the key adaptation request, the lock-object transport, a
    // further request, the store, and two posts. The value after "=" in the transport follows
    // SperrenUeberObjekt, as the next test shows with 0.
    EXPECT_EQ(DeliveredTrace(),
              (Strings{"UDM10:0/0", "UDT8:3600=1/1", "UDM16:0/1", "store", "post ABGLEICH 1,0", "post ALL 1,0"}));
    EXPECT_TRUE(StoredRecord()->Bool3);
}

TEST_F(Schaltuhr, SwitchingOnWithoutLockSetsTheLockObjectToNone)
{
    Build();
    ChooseItem(S::tagRaumtempSchaltuhrAktiv, 1);
    EXPECT_EQ(DeliveredTrace(),
              (Strings{"UDM10:0/0", "UDT8:3600=0/1", "UDM16:0/1", "store", "post ABGLEICH 1,0", "post ALL 1,0"}));
}

TEST_F(Schaltuhr, RefusedKeyAdaptationPutsTheOldValueBack)
{
    // When the key adaptation is refused, the value rolls back to Nein, nothing is stored, and
    // only the general rebuild post remains.
    Device().AnswerDeviceRequest(UDM_MODIFY_TASTEN_WIPPEN_FUNKTION, 0);
    object->SperrenUeberObjekt = Ja;
    Build();
    ChooseItem(S::tagRaumtempSchaltuhrAktiv, 1);
    EXPECT_EQ(object->RaumtempSchaltuhrAktiv, Nein);
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDM10:0/0", "post ALL 1,0"}));
    EXPECT_EQ(StoredRecord(), nullptr);
}

TEST_F(Schaltuhr, AFailedLockObjectPutsTheOldValueBackAfterTheKeysAdapted)
{
    // A failed lock-object creation comes after the keys were adapted, yet the old value still
    // returns and nothing further is requested.
    Device().AnswerAddObject(0);
    object->SperrenUeberObjekt = Ja;
    Build();
    ChooseItem(S::tagRaumtempSchaltuhrAktiv, 1);
    EXPECT_EQ(object->RaumtempSchaltuhrAktiv, Nein);
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDM10:0/0", "UDT8:3600=1/1", "post ALL 1,0"}));
}

class SchaltuhrAktiv : public Schaltuhr {
protected:
    void SetUp() override
    {
        // Starts each test active and lockable, with the grid already built.
        object->RaumtempSchaltuhrAktiv = Ja;
        object->SperrenUeberObjekt = Ja;
        Build();
    }
};

TEST_F(SchaltuhrAktiv, SwitchingOffALockableSwitchAsksAboutTheLockObjectBeforeTheKeysAdapt)
{
    ChooseItem(S::tagRaumtempSchaltuhrAktiv, 0);
    EXPECT_EQ(object->RaumtempSchaltuhrAktiv, Nein);
    // When switching off, the question whether the lock object may go comes first, and only then
    // do the keys adapt. Bool4 stays set, so the lock choice survives for a later switch-on.
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT10:3600", "UDM10:0/0", "UDT8:3600=0/0", "UDM16:0/0", "store",
                                         "post ABGLEICH 1,0", "post ALL 1,0"}));
    EXPECT_FALSE(StoredRecord()->Bool3);
    EXPECT_TRUE(StoredRecord()->Bool4) << "the lock choice is kept";
}

TEST_F(SchaltuhrAktiv, ARefusedLockObjectQuestionLeavesTheKeysAlone)
{
    // A refused delete question stops everything before any key request, and the switch stays on.
    Device().AnswerDeleteAllowed(0);
    ChooseItem(S::tagRaumtempSchaltuhrAktiv, 0);
    EXPECT_EQ(object->RaumtempSchaltuhrAktiv, Ja);
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT10:3600", "post ALL 1,0"}));
}

TEST_F(SchaltuhrAktiv, SwitchingOnAgainWithTheLockStillChosenCreatesTheLockObjectAgain)
{
    ChooseItem(S::tagRaumtempSchaltuhrAktiv, 0);
    // The posted messages are delivered and the trace is cleared so that only the switch-on
    // requests are inspected.
    window.DeliverPosted();
    window.Clear();
    Build();
    ChooseItem(S::tagRaumtempSchaltuhrAktiv, 1);
    ASSERT_FALSE(Device().TransportRequests().empty());
    EXPECT_EQ(Device().TransportRequests()[0].DisplayOrder, 3600);
    EXPECT_EQ(Device().TransportRequests()[0].Value, 1);
    EXPECT_EQ(Device().TransportRequests()[0].PositionBase, -100);
}

TEST_F(SchaltuhrAktiv, TheLockRowSwitchesTheLockObject)
{
    // The lock row alone sends the transport, stores, and posts with both arguments 1.
    ChooseItem(S::tagSperrenUeberObjekt, 0);
    EXPECT_EQ(object->SperrenUeberObjekt, Nein);
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3600=0/1", "store", "post ABGLEICH 1,1", "post ALL 1,1"}));

    window.Clear();
    // Object creation is refused, so choosing the lock again is undone and the value stays Nein.
    Device().AnswerAddObject(0);
    Build();
    ChooseItem(S::tagSperrenUeberObjekt, 1);
    EXPECT_EQ(object->SperrenUeberObjekt, Nein) << "refused: the old value is back";
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3600=1/1", "post ALL 1,1"}));
}

TEST_F(SchaltuhrAktiv, ThePolarityIsStoredAndOnlyTheOtherViewsRebuilt)
{
    // The polarity is stored and only the other views are told. Choosing the value it already has
    // sends nothing.
    ChooseItem(S::tagPolaritaetSperrobjekt, 0);
    EXPECT_EQ(object->PolaritaetSperrobjekt, 0);
    EXPECT_EQ(DeliveredTrace(), (Strings{"store", "post OTHER"}));
    EXPECT_EQ(StoredRecord()->Param3, 0);

    window.Clear();
    Build();
    ChooseItem(S::tagPolaritaetSperrobjekt, 0);
    EXPECT_TRUE(DeliveredTrace().empty()) << "the same value changes nothing";
}

TEST_F(Schaltuhr, CreateAndDeleteObjectsSwitchTheLockObjectByTheSettings)
{
    // CreateObjects sends the lock-object transport with value 0 while inactive, and with value 1
    // once active and lockable. DeleteObjects sends 0 again, and a refused creation makes
    // CreateObjects fail.
    EXPECT_TRUE(object->CreateObjects());
    object->RaumtempSchaltuhrAktiv = Ja;
    object->SperrenUeberObjekt = Ja;
    EXPECT_TRUE(object->CreateObjects());
    EXPECT_TRUE(object->DeleteObjects());
    EXPECT_EQ(Trace(), (Strings{"UDT8:3600=0/0", "UDT8:3600=1/0", "UDT8:3600=0/0"}));
    Device().AnswerAddObject(0);
    EXPECT_FALSE(object->CreateObjects());
}

// Copying the lock polarity into another device.
class SchaltuhrGlobal : public Schaltuhr {
protected:
    // Builds a target of the same type whose Bool3 marks it active and whose polarity starts at 1.
    TDatenStruktur Target(bool active)
    {
        TDatenStruktur target;
        target.Handle = 900;
        target.Typ = 6581;
        target.Bool3 = active;
        target.Param3 = 1;
        return target;
    }
    TDatenManager<TDatenStruktur> table{TDatenManager<TDatenStruktur>::Records{}, nullptr};
};

TEST_F(SchaltuhrGlobal, MissingTableOrTargetAnswersMinusNine)
{
    TDatenStruktur target = Target(true);
    std::string message = "vorher";
    // A missing table or target answers -9 and leaves the message untouched.
    EXPECT_EQ(object->WriteGlobalParameter(nullptr, &target, message), -9);
    EXPECT_EQ(object->WriteGlobalParameter(&table, nullptr, message), -9);
    EXPECT_EQ(message, "vorher");
}

TEST_F(SchaltuhrGlobal, AnUnmarkedPolarityWritesNothing)
{
    // Without the global-parameter mark, the call answers 4, clears the message and leaves the
    // target's polarity as it was.
    object->PolaritaetSperrobjekt = 0;
    TDatenStruktur target = Target(false);
    std::string message = "vorher";
    EXPECT_EQ(object->WriteGlobalParameter(&table, &target, message), 4);
    EXPECT_EQ(message, "");
    EXPECT_EQ(target.Param3, 1);
}

TEST_F(SchaltuhrGlobal, AMarkedPolarityGoesOnlyIntoAnActiveTarget)
{
    object->PolaritaetSperrobjekt = 0;
    // Marking the polarity for change is what lets WriteGlobalParameter copy it.
    object->SetGlobalParameterValue(S::tagPolaritaetSperrobjekt, gpvAendern);
    TDatenStruktur active = Target(true);
    std::string message = "vorher";
    EXPECT_EQ(object->WriteGlobalParameter(&table, &active, message), 4);
    EXPECT_EQ(message, "");
    EXPECT_EQ(active.Param3, 0);

    TDatenStruktur inactive = Target(false);
    // An inactive target refuses the copy with -9 and a message, and keeps its polarity of 1.
    EXPECT_EQ(object->WriteGlobalParameter(&table, &inactive, message), -9);
    EXPECT_EQ(message, "Raumtemperatur-Schaltuhr nicht aktiv!");
    EXPECT_EQ(inactive.Param3, 1);
}

TEST_F(Schaltuhr, OnlyThePolarityIsAGlobalParameter)
{
    // In global-parameter mode, only the polarity row gets a cell in column 2.
    object->SetGlobalParameterMode();
    object->RaumtempSchaltuhrAktiv = Ja;
    object->SperrenUeberObjekt = Ja;
    Build();
    EXPECT_EQ(grid.GetCell(2, Row(S::tagRaumtempSchaltuhrAktiv)), nullptr);
    EXPECT_EQ(grid.GetCell(2, Row(S::tagSperrenUeberObjekt)), nullptr);
    EXPECT_NE(grid.GetCell(2, Row(S::tagPolaritaetSperrobjekt)), nullptr);
}

} // namespace
} // namespace climatest
