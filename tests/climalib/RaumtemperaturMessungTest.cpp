/*
 * Tests the room temperature measurement page of the controller and of the extension unit, which
 * share the base TRaumtemperaturMessungBasis. PageFixture supplies a main window and a device
 * double; the tests change members or choose values in the built grid, then compare the trace of
 * device requests, stores and posted rebuild messages, the stored record and the rows shown. Typed
 * tests run the shared behaviour on both classes; later sections cover the controller, which asks
 * its parent controller on each use, and the extension unit, which never does.
 */
#include "climalib/E_DataBasis.h"
#include "climalib/ReglerRaumtemperaturMessung.h"
#include "climalib/ReglernebenstellenRaumtemperaturMessung.h"
#include "climalib/ReglerFunktionalitaet.h"
#include "tests/climalib/PageFixture.h"
#include "tests/support/ScriptedUi.h"

#include <gmock/gmock.h>
#include <tuple>

namespace climatest {
namespace {

using ::testing::ElementsAre;
using B = TRaumtemperaturMessungBasis;
using Regler = TReglerRaumtemperaturMessung;
using Nebenstelle = TReglernebenstellenRaumtemperaturMessung;

// The texts and caption of the warning box a refused limit entry shows.
const std::string WarnungUnterer = "Der untere ist gr\xF6\xDF"
                                   "er als der obere Temperaturwert!\n\nKorrigieren Sie erst den oberen Wert!";
const std::string WarnungOberer =
    "Der obere ist kleiner als der untere Temperaturwert !\n\nKorrigieren Sie erst den unteren Wert!";
const std::string WertAnpassen = "Wert anpassen";

// ---- what both measurements share ----

template <class T>
class Measurement : public PageFixture<T> {
protected:
    // A record of the type with the alarm on and the given limits in tenths.
    void LoadAlarm(int lower, int upper)
    {
        // Starts from the page's own record so every other field keeps its current value.
        TDatenStruktur record = this->WriteRecord();
        // Bool3 is the alarm flag and Param10 and Param11 hold the limits in tenths, so 200 and
        // 250 stand for 20.0 and 25.0.
        record.Bool3 = true;
        record.Param10 = lower;
        record.Param11 = upper;
        this->page->InitFromDB(record);
    }
};

using MeasurementClasses = ::testing::Types<Regler, Nebenstelle>;
TYPED_TEST_SUITE(Measurement, MeasurementClasses);

TYPED_TEST(Measurement, NewRecordHoldsTheDefaultsAndReadsBack)
{
    const TDatenStruktur& record = this->WriteRecord();
    EXPECT_EQ(record.Typ, TypeParam::Typ);
    EXPECT_EQ(record.Param3, 0);
    EXPECT_EQ(record.Param4, 4);
    EXPECT_EQ(record.Param5, 0);
    EXPECT_EQ(record.Param6, 0);
    EXPECT_EQ(record.Param7, 0);
    EXPECT_EQ(record.Param8, 3);
    EXPECT_EQ(record.Param9, 15);
    // Limits travel in tenths: 70 and 350 read back as 7.0 and 35.0.
    EXPECT_EQ(record.Param10, 70);
    EXPECT_EQ(record.Param11, 350);
    EXPECT_FALSE(record.Bool3);
    EXPECT_EQ(record.Next, 0);

    // A second object built from the record alone, with an empty name, so the values checked can
    // only come from the record.
    TypeParam restored(this->window.Handle(), this->System, this->page->GetParentHandle(), "", record.Handle);
    restored.InitFromDB(record);
    EXPECT_DOUBLE_EQ(restored.UntererTemperaturwert, 7.0);
    EXPECT_DOUBLE_EQ(restored.ObererTemperaturwert, 35.0);
    EXPECT_EQ(restored.Messwertbildung, 4);
}

TYPED_TEST(Measurement, SignedChoicesTravelSignExtendedAndComeBackAsTheirLowByte)
{
    this->page->Messwertbildung = -2;
    TDatenStruktur record = this->WriteRecord();
    // Param4 is 32 bits wide, so -2 arrives sign-extended as -2 rather than as 254.
    EXPECT_EQ(record.Param4, -2);
    // 0x102 is 258; only its low byte, 2, reaches the member.
    record.Param3 = 0x102; // only the low byte counts
    this->page->InitFromDB(record);
    EXPECT_EQ(this->page->TemperaturErfassung, 2);
}

TYPED_TEST(Measurement, NewObjectCreatesNoObjectWithOneCircuitAndDeleteRemovesAllThree)
{
    ASSERT_TRUE(this->page->CreateObjects());
    // A new object with one circuit switches all three objects off.
    EXPECT_THAT(this->Trace(), ElementsAre("UDT8:3010=0/0", "UDT8:4500=0/0", "UDT8:4550=0/0"));
    this->page->TemperaturErfassung = 2;
    this->page->TemperaturalarmUeberObjekt = T_DB_EnumDataBasis::Ja;
    // After Mark, the trace holds only what DeleteObjects sends.
    this->Mark();
    ASSERT_TRUE(this->page->DeleteObjects());
    // Deletion sends the same three off requests whatever the sensor and alarm settings, with no
    // permission request first.
    EXPECT_THAT(this->Trace(), ElementsAre("UDT8:3010=0/0", "UDT8:4500=0/0", "UDT8:4550=0/0"))
        << "no removal check of its own";
}

TYPED_TEST(Measurement, CreateObjectsStopsAtTheFirstFailure)
{
    // The device refuses the first added object, and no further request follows.
    this->Device().AnswerAddObject(0);
    EXPECT_FALSE(this->page->CreateObjects());
    EXPECT_THAT(this->Trace(), ElementsAre("UDT8:3010=0/0"));
}

TYPED_TEST(Measurement, SwitchingTheAlarmOnAsksFirstThenCreatesBothObjectsAndShowsTheLimits)
{
    this->Choose(B::tagTemperaturalarmUeberObjekt, 1);
    const int row = this->Row(B::tagTemperaturalarmUeberObjekt);
    const std::string cell = "1," + std::to_string(row);
    // Turning the alarm on asks about both alarm objects first, switches each on, stores, then
    // posts two rebuilds naming the changed cell in column 1 of the alarm's row.
    EXPECT_THAT(this->TakeTrace(), ElementsAre("UDT10:4500 4550", "UDT8:4500=1/0", "UDT8:4550=1/0", "store",
                                               "post ABGLEICH " + cell, "post ALL " + cell));
    EXPECT_TRUE(this->StoredRecord()->Bool3);

    // Rebuilt so the limit rows, shown only with the alarm, exist; they show the default limits
    // with a decimal comma.
    this->Build();
    EXPECT_EQ(this->ValueCell(B::tagUntererTemperaturwert).Text, "7,0");
    EXPECT_EQ(this->ValueCell(B::tagObererTemperaturwert).Text, "35,0");
}

TYPED_TEST(Measurement, RefusedRemovalOfTheAlarmObjectsKeepsTheAlarmOn)
{
    this->LoadAlarm(70, 350);
    this->Device().AnswerDeleteAllowed(0);
    this->Choose(B::tagTemperaturalarmUeberObjekt, 0);
    const std::string cell = "1," + std::to_string(this->Row(B::tagTemperaturalarmUeberObjekt));
    // After the refused check nothing is switched or stored; the grid is only rebuilt to show the
    // old choice again.
    EXPECT_THAT(this->TakeTrace(), ElementsAre("UDT10:4500 4550", "post ALL " + cell));
    EXPECT_EQ(this->page->TemperaturalarmUeberObjekt, T_DB_EnumDataBasis::Ja);
}

TYPED_TEST(Measurement, AFailingFirstAlarmObjectLeavesTheSecondUntouched)
{
    this->page->TemperaturalarmUeberObjekt = T_DB_EnumDataBasis::Ja;
    this->Device().AnswerAddObject(0);
    // The first alarm object is refused, so the second is never requested and the call fails.
    EXPECT_FALSE(this->page->ModifyTemperaturalarmObjekte(false, false));
    EXPECT_THAT(this->Trace(), ElementsAre("UDT8:4500=1/0"));
}

TYPED_TEST(Measurement, WeightingIsStoredAndRebuildsTheViews)
{
    // Sensor choice 2 shows rows 0 to 7 for both classes, so the row chosen here exists.
    this->page->TemperaturErfassung = 2;
    this->Choose(B::tagMesswertbildung, 7);
    const std::string cell = "1," + std::to_string(this->Row(B::tagMesswertbildung));
    // A weighting change stores and rebuilds all views but switches no object.
    EXPECT_THAT(this->TakeTrace(), ElementsAre("store", "post ALL " + cell));
    EXPECT_EQ(this->StoredRecord()->Param4, 7);
}

TYPED_TEST(Measurement, NumbersAreStoredAndTheOtherViewsFollow)
{
    this->page->TemperaturErfassung = 2;
    // Each row's tag, a value to enter and the record field that must hold it; -128, 127 and 255
    // are the ends of the signed and unsigned 8-bit ranges.
    const std::vector<std::tuple<int, int, std::int32_t TDatenStruktur::*>> rows{
        {B::tagAbgleichInternerFuehler, -128, &TDatenStruktur::Param5},
        {B::tagAbgleichExternerFuehler, 127, &TDatenStruktur::Param6},
        {B::tagAbfragezeitExternerFuehler, 12, &TDatenStruktur::Param7},
        {B::tagSendenBeiAenderung, 0, &TDatenStruktur::Param8},
        {B::tagZyklischesSenden, 255, &TDatenStruktur::Param9}};
    for (const auto& [tag, value, field] : rows) {
        this->Spin(tag, value);
        // A number is stored and only the other views are told, while a choice rebuilds all of
        // them.
        EXPECT_THAT(this->TakeTrace(), ElementsAre("store", "post OTHER")) << tag;
        EXPECT_EQ(this->StoredRecord()->*field, value) << tag;
    }
    // The same value again changes nothing.
    this->Spin(B::tagZyklischesSenden, 255);
    // 255 is already stored, so entering it again sends nothing.
    EXPECT_TRUE(this->TakeTrace().empty());
}

// The limits of the alarm: (tag, entered value, lower and upper after it, warning text or none).
struct LimitCase {
    int tag;
    double entered;
    int lowerTenths;
    int upperTenths;
    // Null when the entry is accepted, otherwise the warning it must show.
    const std::string* warning;
};

template <class T>
class MeasurementLimits : public Measurement<T> {
protected:
    // Starts from lower 20.0 and upper 25.0 and enters the value.
    std::vector<std::string> Enter(const LimitCase& c)
    {
        this->LoadAlarm(200, 250);
        this->Spin(c.tag, c.entered);
        return this->TakeTrace();
    }
};
TYPED_TEST_SUITE(MeasurementLimits, MeasurementClasses);

TYPED_TEST(MeasurementLimits, KeepLowerBelowUpperComparedInTenths)
{
    using P = TRaumtemperaturMessungBasis;
    // Values are compared after rounding to tenths: 24.96 becomes 250, equal to the upper limit,
    // and is refused; 21.299999 becomes 213 and is kept; 20.04 for the upper limit becomes 200,
    // equal to the lower, and is refused.
    const std::vector<LimitCase> cases{
        {P::tagUntererTemperaturwert, 25.0, 200, 250, &WarnungUnterer},  // lower = upper
        {P::tagUntererTemperaturwert, 31.5, 200, 250, &WarnungUnterer},  // lower above upper
        {P::tagUntererTemperaturwert, 24.96, 200, 250, &WarnungUnterer}, // 25.0 in tenths
        {P::tagUntererTemperaturwert, 24.9, 249, 250, nullptr},
        {P::tagUntererTemperaturwert, 21.299999, 213, 250, nullptr},  // tenths by rounding
        {P::tagObererTemperaturwert, 20.0, 200, 250, &WarnungOberer}, // upper = lower
        {P::tagObererTemperaturwert, 0.0, 200, 250, &WarnungOberer},
        {P::tagObererTemperaturwert, 20.04, 200, 250, &WarnungOberer}, // 20.0 in tenths
        {P::tagObererTemperaturwert, 20.1, 200, 201, nullptr},
        {P::tagObererTemperaturwert, 40.0, 200, 400, nullptr},
    };
    for (const LimitCase& c : cases) {
        // A new ScriptedUi for each case, so the boxes counted belong to this entry only.
        testsupport::ScriptedUi ui;
        const std::vector<std::string> trace = this->Enter(c);
        const std::string cell = "1," + std::to_string(this->Row(c.tag));
        SCOPED_TRACE(::testing::Message() << "tag " << c.tag << " value " << c.entered);
        // A refused entry leaves both limits as loaded; an accepted one changes only its own
        // limit.
        EXPECT_EQ(this->page->UntererTemperaturwert, c.lowerTenths / 10.0);
        EXPECT_EQ(this->page->ObererTemperaturwert, c.upperTenths / 10.0);
        if (c.warning) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, *c.warning);
            EXPECT_EQ(ui.boxes()[0].caption, WertAnpassen);
            EXPECT_EQ(ui.boxes()[0].style, 0x30u);
            // The rebuild puts the old value back into the cell.
            EXPECT_THAT(trace, ElementsAre("post ALL " + cell)) << "nothing is written";
        } else {
            EXPECT_TRUE(ui.boxes().empty());
            EXPECT_THAT(trace, ElementsAre("store", "post OTHER"));
            // The stored record holds the limits in tenths, e.g. 24.9 as 249.
            EXPECT_EQ(this->StoredRecord()->Param10, c.lowerTenths);
            EXPECT_EQ(this->StoredRecord()->Param11, c.upperTenths);
        }
    }
}

TYPED_TEST(MeasurementLimits, EnteringTheValueALimitHasDoesNothingAtAll)
{
    for (const auto& [tag, value] :
         {std::pair{B::tagUntererTemperaturwert, 20.0}, std::pair{B::tagObererTemperaturwert, 25.0}}) {
        testsupport::ScriptedUi ui;
        // Entering the value a limit already holds causes no store, rebuild or warning.
        EXPECT_TRUE(this->Enter({tag, value, 200, 250, nullptr}).empty()) << tag;
        EXPECT_TRUE(ui.boxes().empty());
    }
}

TYPED_TEST(MeasurementLimits, StoredLimitsReadBackAsTheEnteredValue)
{
    this->Enter({B::tagUntererTemperaturwert, 12.3, 123, 250, nullptr});
    TypeParam restored(this->window.Handle(), this->System, this->page->GetParentHandle(), "", this->page->GetHandle());
    // The record holds 123 tenths, which reads back as exactly 12.3.
    restored.InitFromDB(*this->StoredRecord());
    EXPECT_DOUBLE_EQ(restored.UntererTemperaturwert, 12.3);
    EXPECT_DOUBLE_EQ(restored.ObererTemperaturwert, 25.0);
}

TYPED_TEST(Measurement, PasteTakesEverySettingFromTheFirstRecordOfItsType)
{
    TDatenStruktur source;
    source.Handle = 900;
    source.Typ = static_cast<std::int16_t>(TypeParam::Typ);
    source.Param3 = 2;
    source.Param4 = 6;
    source.Param5 = -12;
    source.Param6 = 8;
    source.Param7 = 9;
    source.Param8 = 10;
    source.Param9 = 11;
    source.Param10 = 155;
    source.Param11 = 301;
    source.Bool3 = true;
    // A record of another type comes first and must be skipped; its Param3 of 1 differs from the
    // source's 2, so a wrong pick would show.
    TDatenStruktur other = source;
    other.Handle = 901;
    other.Typ = 6580;
    other.Param3 = 1;
    const auto table = RecordTable({other, source});
    std::string message;
    EXPECT_TRUE(this->page->Paste(table.get(), message));
    EXPECT_EQ(this->page->TemperaturErfassung, 2);
    EXPECT_EQ(this->page->Messwertbildung, 6);
    EXPECT_EQ(this->page->AbgleichInternerFuehler, -12);
    EXPECT_EQ(this->page->ZyklischesSenden, 11);
    // Param10 155 and Param11 301 in tenths become 15.5 and 30.1.
    EXPECT_DOUBLE_EQ(this->page->UntererTemperaturwert, 15.5);
    EXPECT_DOUBLE_EQ(this->page->ObererTemperaturwert, 30.1);
    EXPECT_EQ(this->page->TemperaturalarmUeberObjekt, T_DB_EnumDataBasis::Ja);
    // Bool3 sets the alarm member, yet the device receives no transport request.
    EXPECT_TRUE(this->Device().TransportRequests().empty()) << "the paste switches no object";
}

TYPED_TEST(Measurement, PasteWithoutARecordOfItsTypeThrowsText209)
{
    TDatenStruktur other;
    other.Handle = 901;
    other.Typ = 6580;
    const auto table = RecordTable({other});
    std::string message;
    try {
        this->page->Paste(table.get(), message);
        FAIL() << "no exception";
    } catch (const E_DataBasis& e) {
        // The page's name, then the reason, as with every paste failure.
        EXPECT_EQ(e.Message, "Seite:\nEs wurden keine g\xFCltigen Daten gefunden.");
    }
    // 4 is the default weighting, so the failed paste changed no member.
    EXPECT_EQ(this->page->Messwertbildung, 4) << "members unchanged";
}

TYPED_TEST(Measurement, DeclaresTheNumbersAndLimitsAsGlobalParameters)
{
    // Every tag from 1 to 9 but 7 has a global parameter; tag 0 has none.
    for (const int tag : {1, 2, 3, 4, 5, 6, 8, 9})
        EXPECT_NE(this->page->GetGlobalParameter(tag), nullptr) << tag;
    for (const int tag : {0, 7})
        EXPECT_EQ(this->page->GetGlobalParameter(tag), nullptr) << tag;
}

TYPED_TEST(Measurement, GlobalParametersWithoutTableOrTargetAnswerMinus9)
{
    TDatenStruktur target;
    std::string message = "kept";
    const auto table = RecordTable({});
    // Either null argument gives -9, and the message keeps its old text.
    EXPECT_EQ(this->page->WriteGlobalParameter(nullptr, &target, message), -9);
    EXPECT_EQ(this->page->WriteGlobalParameter(table.get(), nullptr, message), -9);
    EXPECT_EQ(message, "kept");
}

// ---- the controller's measurement ----

using ReglerMessung = PageFixture<Regler>;

// The circuits value passed to SetController, the sensor choice, the alarm flag and the tags of
// the rows shown, in order.
struct RowCase {
    int circuits;
    int sensor;
    bool alarm;
    std::vector<int> tags;
};

// Lets gtest print each case by its settings instead of its bytes.
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << "circuits " << c.circuits << ", sensor " << c.sensor << (c.alarm ? ", alarm" : "");
}

class ReglerMessungRows : public ReglerMessung, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ReglerMessungRows, FollowCircuitsSensorAndAlarm)
{
    const RowCase& c = GetParam();
    SetController(c.circuits, 0);
    page->TemperaturErfassung = static_cast<std::int8_t>(c.sensor);
    page->TemperaturalarmUeberObjekt = c.alarm ? T_DB_EnumDataBasis::Ja : T_DB_EnumDataBasis::Nein;
    Build(false);
    EXPECT_EQ(RowTags(), c.tags);
    // The first row shown carries the flag of the build, the others true.
    std::vector<bool> flags(c.tags.size(), true);
    // Every case lists at least five rows, so front() exists.
    flags.front() = false;
    EXPECT_EQ(RowFlags(), flags);
}

// Tags 8 and 9 appear only with the alarm. With circuits 0, sensor 0 shows row 2 but not 1, 3 and
// 4, sensor 1 shows 3 and 4 but not 1 and 2, and sensor 2 shows 1 to 4; with circuits 1 the rows
// are 2 to 7 for every sensor, and rows 0 and 1 never show.
INSTANTIATE_TEST_SUITE_P(
    Configurations, ReglerMessungRows,
    ::testing::Values(RowCase{0, 0, false, {0, 2, 5, 6, 7}}, RowCase{0, 0, true, {0, 2, 5, 6, 7, 8, 9}},
                      RowCase{0, 1, false, {0, 3, 4, 5, 6, 7}}, RowCase{0, 2, false, {0, 1, 2, 3, 4, 5, 6, 7}},
                      RowCase{0, 2, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, RowCase{1, 0, false, {2, 3, 4, 5, 6, 7}},
                      RowCase{1, 1, true, {2, 3, 4, 5, 6, 7, 8, 9}}, RowCase{1, 2, false, {2, 3, 4, 5, 6, 7}}));

TEST_F(ReglerMessung, SensorChoiceOffersThreeSensorsAndTheWeightingStartsAtHalfAndHalf)
{
    page->TemperaturErfassung = 2;
    Build();
    EXPECT_THAT(ChoiceValues(B::tagTemperaturErfassung), ElementsAre(0, 1, 2));
    EXPECT_EQ(ValueCell(B::tagTemperaturErfassung).Choices[1].Caption, "Externer F\xFChler");
    // The text shown for the default weighting 4.
    EXPECT_EQ(ValueCell(B::tagMesswertbildung).Text, "50% zu 50%");
}

TEST_F(ReglerMessung, ChoosingTheExternalSensorSwitchesItsObjectAndRows)
{
    Choose(B::tagTemperaturErfassung, 1);
    const std::string cell = "1," + std::to_string(Row(B::tagTemperaturErfassung));
    // The external sensor's object is switched before the store, then two rebuilds name the
    // changed cell.
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT8:3010=1/1", "store", "post ABGLEICH " + cell, "post ALL " + cell));
    EXPECT_EQ(StoredRecord()->Param3, 1);
    Build();
    // The rows for sensor 1, as in the row table.
    EXPECT_EQ(RowTags(), (std::vector<int>{0, 3, 4, 5, 6, 7}));

    Choose(B::tagTemperaturErfassung, 0);
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT8:3010=0/1", "store", "post ABGLEICH " + cell, "post ALL " + cell));
}

TEST_F(ReglerMessung, ARefusedSensorObjectPutsTheOldChoiceBack)
{
    Device().AnswerAddObject(0);
    Choose(B::tagTemperaturErfassung, 2);
    const std::string cell = "1," + std::to_string(Row(B::tagTemperaturErfassung));
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT8:3010=1/1", "post ALL " + cell));
    // Nothing is stored; the choice goes back to 0 and the rebuild shows it.
    EXPECT_EQ(page->TemperaturErfassung, 0);
}

TEST_F(ReglerMessung, TwoCircuitsUseTheExternalSensorWhateverTheChoice)
{
    // With circuits value 1 the external sensor object is switched on although the sensor choice
    // is still 0.
    SetController(1, 1);
    ASSERT_TRUE(page->CreateObjects());
    EXPECT_EQ(ObjectValues().at(B::ObjektExternerTempFuehler), 1);
}

TEST_F(ReglerMessung, TheDeviceUpdateFallsBackToTheInternalSensor)
{
    page->TemperaturErfassung = 1;
    // The device update turns the external choice 1 back to 0.
    ASSERT_TRUE(page->ModifyValueTemperaturErfassung(true));
    EXPECT_EQ(page->TemperaturErfassung, 0);
    ASSERT_TRUE(page->ModifyValueExternerTempFuehler(true));
    // The following update then switches the external sensor object off.
    EXPECT_THAT(Trace(), ElementsAre("UDT8:3010=0/1"));
}

TEST_F(ReglerMessung, WithoutControllerTheGridIsEmptyAndNoSensorObjectIsSwitchedOn)
{
    LoseController();
    Build(false, 1, 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    // Switching the sensor object on needs the controller and fails; switching it off does not,
    // and only that request reaches the trace.
    EXPECT_FALSE(page->ModifyExternerTempFuehlerObjekt(false, false));
    EXPECT_TRUE(page->ModifyExternerTempFuehlerObjekt(true, false)) << "removing needs no controller";
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT8:3010=0/0"));
}

TEST_F(ReglerMessung, AParentThatIsNoControllerCountsAsNone)
{
    // Damaged data: the page's parent handle names an object of another type.
    LoseController();
    // Registered under the controller's handle but of another type.
    TReglerFunktionalitaet other(window.Handle(), System, 1, "Andere", controller->GetHandle());
    Device().Register(&other);
    Build();
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_FALSE(page->CreateObjects());
    std::string message;
    TDatenStruktur target;
    const auto table = RecordTable({});
    // Without a usable controller the copy answers -9, as for a missing table.
    EXPECT_EQ(page->WriteGlobalParameter(table.get(), &target, message), -9);
    // Unregistered before the object leaves scope, so the device holds no pointer to a freed
    // object.
    Device().Unregister(other.GetHandle());
}

TEST_F(ReglerMessung, TheControllerIsAskedOnEveryUse)
{
    Build();
    Build();
    page->CreateObjects();
    // Two builds and one CreateObjects make three pointer requests: the controller is looked up
    // anew each time, never kept.
    EXPECT_EQ(window.Received(WM_USER_GETDATAPOINTER).size(), 3u);
}

// Global parameters into another device: its records as the wizard hands them over.
class ReglerMessungGlobal : public PageGlobalFixture<Regler> {
protected:
    ReglerMessungGlobal()
    {
        // The target starts with limits 30.0 and 35.0, in tenths.
        target.Param10 = 300;
        target.Param11 = 350;
    }
};

TEST_F(ReglerMessungGlobal, WritesTheMarkedParametersIntoATargetOfTheSameStructure)
{
    page->AbgleichExternerFuehler = -7;
    page->ZyklischesSenden = 60;
    std::string message = "alt";
    // 4 answers a completed copy, and the message is cleared on success.
    EXPECT_EQ(Copy({3, 6}, message), 4);
    EXPECT_EQ(message, "");
    EXPECT_EQ(target.Param6, -7);
    EXPECT_EQ(target.Param9, 60);
    // Only marked parameters are written.
    EXPECT_EQ(target.Param8, 0) << "unmarked";
}

TEST_F(ReglerMessungGlobal, LeavesATargetWithOtherCircuitsOrTypeAlone)
{
    const std::tuple<int, int, const char*> cases[] = {
        {1, 0, "Regelkreise: 1 Regelkreis (im Ger\xE4t: 2 Regelkreise)"},
        {0, 2, "Betriebsart: Heizen (im Ger\xE4t: Heizen und K\xFChlen)"}};
    for (const auto& [circuits, mode, difference] : cases) {
        targetController.Param15 = circuits;
        targetController.Param4 = mode;
        std::string message = "alt";
        // A target whose controller differs in circuits or mode answers 0, gets nothing written,
        // and the message names the differing setting.
        EXPECT_EQ(Copy({3}, message), 0);
        EXPECT_EQ(message, difference) << "the setting that differs";
        EXPECT_EQ(target.Param6, 0);
    }
}

TEST_F(ReglerMessungGlobal, AnswersMinus9WithoutTheTargetsControllerRecord)
{
    // A controller record of another type counts as missing.
    targetController.Typ = 6580;
    std::string message;
    EXPECT_EQ(Copy({3}, message), -9);
    // A page without its own controller also answers -9.
    LoseController();
    targetController.Typ = static_cast<std::int16_t>(TReglerFunktion::Typ);
    EXPECT_EQ(Copy({3}, message), -9);
}

// A copy of the alarm limits keeps the target's lower limit below its upper one: (marked tags,
// the page's limits, the target's limits in tenths, answer, the target's limits afterwards,
// message).
struct LimitCopyCase {
    const char* name;
    std::vector<int> marked;
    double lower, upper;
    std::int32_t targetLower, targetUpper;
    int answer;
    std::int32_t lowerAfter, upperAfter;
    const char* message;
};

class LimitCopy : public ReglerMessungGlobal, public ::testing::WithParamInterface<LimitCopyCase> {};

TEST_P(LimitCopy, KeepsLowerBelowUpper)
{
    const LimitCopyCase& c = GetParam();
    page->UntererTemperaturwert = c.lower;
    page->ObererTemperaturwert = c.upper;
    page->AbgleichExternerFuehler = -7;
    target.Param10 = c.targetLower;
    target.Param11 = c.targetUpper;
    for (const int tag : c.marked)
        page->SetGlobalParameterValue(tag, gpvAendern);
    // A number is marked as well, so Param6 shows whether anything at all was written.
    page->SetGlobalParameterValue(B::tagAbgleichExternerFuehler, gpvAendern);
    std::string message = "alt";
    // The target's controller record comes first, as the wizard hands the records over.
    const auto table = RecordTable({targetController, target});
    EXPECT_EQ(page->WriteGlobalParameter(table.get(), &target, message), c.answer);
    EXPECT_EQ(target.Param10, c.lowerAfter);
    EXPECT_EQ(target.Param11, c.upperAfter);
    EXPECT_EQ(target.Param6, c.answer == 4 ? -7 : 0) << "nothing is written when the pair is refused";
    EXPECT_EQ(message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LimitCopy,
    ::testing::Values(
        LimitCopyCase{"LowerAloneAboveTheTargetsUpper",
                      {B::tagUntererTemperaturwert},
                      34.0,
                      38.0,
                      70,
                      300,
                      -9,
                      70,
                      300,
                      "Unterer Temperaturwert 34,0 nicht unter oberem 30,0: nicht \xFC"
                      "bernommen"},
        LimitCopyCase{"LowerAloneEqualToTheTargetsUpper",
                      {B::tagUntererTemperaturwert},
                      30.0,
                      38.0,
                      70,
                      300,
                      -9,
                      70,
                      300,
                      "Unterer Temperaturwert 30,0 nicht unter oberem 30,0: nicht \xFC"
                      "bernommen"},
        LimitCopyCase{"UpperAloneBelowTheTargetsLower",
                      {B::tagObererTemperaturwert},
                      7.0,
                      12.5,
                      150,
                      350,
                      -9,
                      150,
                      350,
                      "Unterer Temperaturwert 15,0 nicht unter oberem 12,5: nicht \xFC"
                      "bernommen"},
        LimitCopyCase{
            "LowerAloneBelowTheTargetsUpper", {B::tagUntererTemperaturwert}, 29.9, 38.0, 70, 300, 4, 299, 300, ""},
        LimitCopyCase{"BothTogether",
                      {B::tagUntererTemperaturwert, B::tagObererTemperaturwert},
                      34.0,
                      38.0,
                      70,
                      300,
                      4,
                      340,
                      380,
                      ""},
        LimitCopyCase{"NoLimitMarked", {}, 34.0, 38.0, 350, 300, 4, 350, 300, ""}),
    [](const auto& info) { return std::string(info.param.name); });

using NebenstelleGlobal = PageGlobalFixture<Nebenstelle>;

TEST_F(NebenstelleGlobal, TheExtensionUnitRefusesTheSamePair)
{
    page->UntererTemperaturwert = 34.0;
    target.Param10 = 70;
    target.Param11 = 300;
    std::string message;
    // The same refusal: 34.0 is not below the target's upper 30.0.
    EXPECT_EQ(Copy({B::tagUntererTemperaturwert}, message), -9);
    EXPECT_EQ(target.Param10, 70);
    EXPECT_EQ(message, "Unterer Temperaturwert 34,0 nicht unter oberem 30,0: nicht \xFC"
                       "bernommen");
}

// ---- the extension unit's measurement ----

using NebenstellenMessung = PageFixture<Nebenstelle>;

TEST_F(NebenstellenMessung, OffersInternalAndBothSensorsOnly)
{
    Build(false);
    // With sensor 0 the extension unit shows the same rows as the controller with circuits 0 and
    // sensor 0.
    EXPECT_EQ(RowTags(), (std::vector<int>{0, 2, 5, 6, 7}));
    ASSERT_EQ(ValueCell(B::tagTemperaturErfassung).Choices.size(), 2u);
    EXPECT_EQ(ValueCell(B::tagTemperaturErfassung).Choices[0].Caption, "Interner F\xFChler");
    EXPECT_EQ(ValueCell(B::tagTemperaturErfassung).Choices[1].Caption, "Interner und externer F\xFChler");
    // The two choices carry values 0 and 2; value 1 is not offered.
    EXPECT_THAT(ChoiceValues(B::tagTemperaturErfassung), ElementsAre(0, 2));
    EXPECT_EQ(RowFlags(), (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(NebenstellenMessung, BothSensorsSwitchTheExternalSensorAndItsRows)
{
    // Choice 2 switches the external sensor object on; choosing 0 switches it off again.
    Choose(B::tagTemperaturErfassung, 2);
    EXPECT_EQ(ObjectValues().at(B::ObjektExternerTempFuehler), 1);
    Build();
    EXPECT_EQ(RowTags(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    Choose(B::tagTemperaturErfassung, 0);
    EXPECT_EQ(ObjectValues().at(B::ObjektExternerTempFuehler), 0);
    Build();
    EXPECT_EQ(RowTags(), (std::vector<int>{0, 2, 5, 6, 7}));
}

TEST_F(NebenstellenMessung, AStoredExternalSensorStillWorks)
{
    TDatenStruktur record = WriteRecord();
    // Value 1 cannot be chosen here but may come from a stored record; it still shows the external
    // sensor's rows and switches its object on.
    record.Param3 = 1;
    page->InitFromDB(record);
    Build();
    EXPECT_EQ(RowTags(), (std::vector<int>{0, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(page->CreateObjects());
    EXPECT_EQ(ObjectValues().at(B::ObjektExternerTempFuehler), 1);
}

TEST_F(NebenstellenMessung, NeverAsksItsParent)
{
    LoseController();
    // Even without a parent controller the page builds its five rows.
    Build(false, 1, 0);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_TRUE(page->CreateObjects());
    std::string message;
    TDatenStruktur target;
    target.Typ = static_cast<std::int16_t>(Nebenstelle::Typ);
    const auto table = RecordTable({target});
    page->SetGlobalParameterValue(B::tagAbgleichInternerFuehler, gpvAendern);
    EXPECT_EQ(page->WriteGlobalParameter(table.get(), &target, message), 4);
    // The extension unit sent no pointer request at all.
    EXPECT_TRUE(window.Received(WM_USER_GETDATAPOINTER).empty());
}

} // namespace
} // namespace climatest
