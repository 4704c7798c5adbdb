/*
 * Checks the TReglerSollwerte set-point page, whose data spans a main record and one additional
 * record chained through Next. It covers record defaults and round trips, and the six objects
 * under one or two circuits. It also covers which grid rows each controller configuration shows,
 * and the 0.5 K weight that rounds temperatures and stepped values. Further tests cover spin and
 * combo edits with their ordered device, object, store and post steps, callbacks from the device,
 * paste and global-parameter copies. Tests drive the page through PageFixture (Choose, Spin,
 * Build, SetController) and read back the trace and the Device() fake's stored records.
 */
#include "climalib/E_DataBasis.h"
#include "climalib/ReglerSollwerte.h"
#include "tests/climalib/PageFixture.h"
#include "tests/climalib/support/NamedCase.h"

#include <gmock/gmock.h>

#include <iomanip>

namespace climatest {
namespace {

using climatest::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using S = TReglerSollwerte;
using Sollwerte = PageFixture<S>;

TEST_F(Sollwerte, NewRecordsHoldTheDefaults)
{
    const TDatenStruktur& main = WriteRecord();
    EXPECT_EQ(main.Typ, S::Typ);
    // Other defaults follow from the spin tests' mapping: Param6 frost protection 7, Param9 dead
    // zone 20, Param11 cyclic sending 0 and Param13 downward setting -3.
    EXPECT_EQ(main.Param3, 210) << "21.0 in tenths";
    EXPECT_EQ(main.Param18, 2);
    EXPECT_EQ(main.Param6, 7);
    EXPECT_EQ(main.Param7, 35);
    EXPECT_EQ(main.Param9, 20);
    EXPECT_EQ(main.Param10, 1);
    EXPECT_EQ(main.Param11, 0);
    EXPECT_EQ(main.Param12, 3);
    EXPECT_EQ(main.Param13, -3);
    EXPECT_EQ(main.Param14, -20);
    EXPECT_EQ(main.Param15, -40);
    EXPECT_EQ(main.Param16, 20);
    EXPECT_EQ(main.Param17, 40);
    EXPECT_FALSE(main.Bool3);
    EXPECT_FALSE(main.Bool4);

    // Chain follows Next from the main record. Its single element is the additional record,
    // parented to the page.
    const auto chain = Device().Chain(main);
    ASSERT_EQ(chain.size(), 1u) << "one additional record";
    const TDatenStruktur& additional = *chain[0];
    EXPECT_EQ(additional.Parent, page->GetHandle());
    EXPECT_EQ(additional.Param1, 2);
    // The additional record holds circuit 2's base temperature in tenths (Param2), the stage
    // spacing (Param3) and, in Bool1, whether circuit 2 has its own set points.
    EXPECT_EQ(additional.Param2, 210);
    EXPECT_EQ(additional.Param3, 20);
    EXPECT_EQ(additional.Param4, -20);
    EXPECT_EQ(additional.Param5, -40);
    EXPECT_EQ(additional.Param6, 20);
    EXPECT_EQ(additional.Param7, 40);
    EXPECT_EQ(additional.Param8, 0);
    EXPECT_EQ(additional.Param9, 0);
    EXPECT_FALSE(additional.Bool1);
}

TEST_F(Sollwerte, RecordsReadBackAndWritingTwiceKeepsOneChain)
{
    page->BasistemperaturRk2NachReset = 19.5;
    page->EigeneSollwerteRk2 = T_DB_EnumDataBasis::Ja;
    page->WertigkeitStufeSollwertverschiebung = T_DB_EnumReglerSollwerte::Stufe05K;
    page->Totzonenverschiebung = 1;
    WriteRecord();
    // Writing a second time must reuse the chained record, so the device holds 2 records, not 3.
    const TDatenStruktur& main = WriteRecord();
    ASSERT_EQ(Device().Chain(main).size(), 1u);
    EXPECT_EQ(Device().RecordCount(), 2u);

    S restored(window.Handle(), System, controller->GetHandle(), "", page->GetHandle());
    restored.InitFromDB(main);
    EXPECT_DOUBLE_EQ(restored.BasistemperaturRk2NachReset, 19.5);
    EXPECT_EQ(restored.EigeneSollwerteRk2, T_DB_EnumDataBasis::Ja);
    EXPECT_EQ(restored.WertigkeitStufeSollwertverschiebung, T_DB_EnumReglerSollwerte::Stufe05K);
    EXPECT_EQ(restored.Totzonenverschiebung, 1);
}

TEST_F(Sollwerte, WithoutAdditionalRecordItsMembersKeepTheirValues)
{
    TDatenStruktur main = WriteRecord();
    // Clearing Next makes the additional record unreachable. Its members must then keep what the
    // page held before, here 33, while 225 tenths still read back as 22.5.
    main.Next = 0;
    main.Param3 = 225;
    S restored(window.Handle(), System, controller->GetHandle(), "", page->GetHandle());
    restored.Stufenabstand = 33;
    restored.InitFromDB(main);
    EXPECT_DOUBLE_EQ(restored.BasistemperaturNachReset, 22.5);
    EXPECT_EQ(restored.Stufenabstand, 33);
}

// ---- objects ----

TEST_F(Sollwerte, ObjectsUnderOneCircuit)
{
    ASSERT_TRUE(page->CreateObjects());
    // With one circuit, objects 3250 and 3040 are created at 0, and the order of all six is fixed.
    EXPECT_THAT(Trace(), ElementsAre("UDT8:3030=1/0", "UDT8:3240=1/0", "UDT8:3250=0/0", "UDT8:3040=0/0",
                                     "UDT8:3260=1/0", "UDT8:3270=1/0"));
    Mark();
    ASSERT_TRUE(page->DeleteObjects());
    // Deleting sets all six to 0 in the same order as creation.
    EXPECT_THAT(Trace(), ElementsAre("UDT8:3030=0/0", "UDT8:3240=0/0", "UDT8:3250=0/0", "UDT8:3040=0/0",
                                     "UDT8:3260=0/0", "UDT8:3270=0/0"));
}

TEST_F(Sollwerte, ObjectsUnderTwoCircuitsFollowTheOwnSetPointsOfCircuit2)
{
    // The first argument selects two circuits, which with own set points turns all six objects on.
    SetController(1, 0);
    page->EigeneSollwerteRk2 = T_DB_EnumDataBasis::Ja;
    ASSERT_TRUE(page->CreateObjects());
    EXPECT_EQ(ObjectValues(), (std::map<int, int>{{3030, 1}, {3040, 1}, {3240, 1}, {3250, 1}, {3260, 1}, {3270, 1}}));

    Mark();
    page->AenderungBasisSollwertRk2 = T_DB_EnumReglerSollwerte::Deaktiviert;
    page->AenderungBasisSollwert = T_DB_EnumReglerSollwerte::UeberAnzeigetasten;
    ASSERT_TRUE(page->CreateObjects());
    // Deactivating circuit 2's base change turns 3040 off, and key-only changing turns 3030 off;
    // 3250 stays on.
    EXPECT_EQ(ObjectValues().at(3040), 0);
    EXPECT_EQ(ObjectValues().at(3030), 0);
    EXPECT_EQ(ObjectValues().at(3250), 1);
}

TEST_F(Sollwerte, WithoutControllerCreateObjectsStopsAfterTheFirstTwo)
{
    LoseController();
    EXPECT_FALSE(page->CreateObjects());
    // Without a controller, creation fails after the first two objects, while deletion still
    // succeeds.
    EXPECT_THAT(Trace(), ElementsAre("UDT8:3030=1/0", "UDT8:3240=1/0"));
    Mark();
    EXPECT_TRUE(page->DeleteObjects()) << "removing needs no controller";
}

// ---- rows ----

struct RowCase {
    // The first three numbers are passed to SetController; level is the level-access answer; the
    // next four are the page's change options; tags is the expected row order.
    const char* name;
    int circuits;
    int mode;
    int lock;
    int level;
    int aenderung;
    int aenderungRk2;
    bool eigeneRk2;
    int kuehlen;
    std::vector<int> tags;
};

class SollwerteRows : public Sollwerte, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SollwerteRows, FollowTheController)
{
    const RowCase& c = GetParam();
    SetController(c.circuits, c.mode, c.lock);
    Device().SetZugriffAufBedienebenen(c.level);
    page->AenderungBasisSollwert = static_cast<std::int8_t>(c.aenderung);
    page->AenderungBasisSollwertRk2 = static_cast<std::int8_t>(c.aenderungRk2);
    page->EigeneSollwerteRk2 = c.eigeneRk2 ? T_DB_EnumDataBasis::Ja : T_DB_EnumDataBasis::Nein;
    page->AenderungSollwerteKuehlen = static_cast<std::int8_t>(c.kuehlen);
    Build(false);
    EXPECT_EQ(RowTags(), c.tags);
    std::vector<bool> flags(c.tags.size(), true);
    flags.front() = false;
    EXPECT_EQ(RowFlags(), flags) << "only the page's first row takes the flag";
}

// Level access 0 or a lock of 1 drops rows 5 and 6, while lock 2 keeps them. Row 3 disappears only
// when neither circuit's base change is on. Cooling mode 1 swaps 7, 16 and 17 for 8, 18 and 19,
// and mode 2 with cooling change shows both sets plus 4, 9, 10 and 11. Modes 3 and 5 add row 23
// before 12. Two circuits put row 20 first, and own set points add 21, 22 and either 24 and 25 or
// 26 and 27.
INSTANTIATE_TEST_SUITE_P(
    Configurations, SollwerteRows,
    ::testing::Values(
        RowCase{"HeizenKeys", 0, 0, 0, 1, 2, 2, false, 0, {28, 0, 1, 2, 3, 5, 6, 7, 12, 13, 14, 15, 16, 17}},
        RowCase{"HeizenNoLevelAccess", 0, 0, 0, 0, 2, 2, false, 0, {28, 0, 1, 2, 3, 7, 12, 13, 14, 15, 16, 17}},
        RowCase{"HeizenAlwaysLocked", 0, 0, 1, 1, 2, 2, false, 0, {28, 0, 1, 2, 3, 7, 12, 13, 14, 15, 16, 17}},
        RowCase{
            "HeizenLockedOverObject", 0, 0, 2, 1, 2, 2, false, 0, {28, 0, 1, 2, 3, 5, 6, 7, 12, 13, 14, 15, 16, 17}},
        RowCase{"HeizenChangeOff", 0, 0, 0, 1, 0, 2, false, 0, {28, 0, 1, 2, 5, 6, 7, 12, 13, 14, 15, 16, 17}},
        RowCase{"Kuehlen", 0, 1, 0, 1, 2, 2, false, 0, {28, 0, 1, 2, 3, 5, 6, 8, 12, 13, 14, 15, 18, 19}},
        RowCase{"BothCoolingOnKeys", 0, 2, 0, 1, 2, 2, false, 1, {28, 0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                                  10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        RowCase{"BothNoKeys",
                0,
                2,
                0,
                0,
                2,
                2,
                false,
                1,
                {28, 0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        RowCase{"AdditionalStages", 0, 5, 0, 1, 2, 2, false, 0, {28, 0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                                 10, 23, 12, 13, 14, 15, 16, 17, 18, 19}},
        RowCase{"AdditionalHeating", 0, 3, 0, 1, 2, 2, false, 0, {28, 0, 1, 2, 3, 5, 6, 7, 23, 12, 13, 14, 15, 16, 17}},
        RowCase{"TwoCircuits", 1, 0, 0, 1, 2, 2, false, 0, {20, 28, 0, 1, 2, 3, 5, 6, 7, 12, 13, 14, 15, 16, 17}},
        RowCase{"TwoCircuitsOwnHeizen",
                1,
                0,
                0,
                1,
                2,
                2,
                true,
                0,
                {20, 28, 0, 21, 1, 2, 22, 3, 5, 6, 7, 12, 13, 14, 15, 16, 17, 24, 25}},
        RowCase{"TwoCircuitsOwnKuehlen",
                1,
                1,
                0,
                1,
                2,
                2,
                true,
                0,
                {20, 28, 0, 21, 1, 2, 22, 3, 5, 6, 8, 12, 13, 14, 15, 18, 19, 26, 27}},
        RowCase{"TwoCircuitsOnlyCircuit2ByObject",
                1,
                0,
                0,
                0,
                0,
                2,
                true,
                0,
                {20, 28, 0, 21, 1, 2, 22, 3, 7, 12, 13, 14, 15, 16, 17, 24, 25}},
        RowCase{"TwoCircuitsNoChange",
                1,
                0,
                0,
                0,
                0,
                0,
                true,
                0,
                {20, 28, 0, 21, 1, 2, 22, 7, 12, 13, 14, 15, 16, 17, 24, 25}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sollwerte, BaseSetPointChoicesFollowTheDisplayKeys)
{
    Build();
    // With the default lock, all four choices for the base set-point change are offered.
    EXPECT_THAT(ChoiceValues(S::tagAenderungBasisSollwert), ElementsAre(0, 1, 2, 3));
    SetController(0, 0, 1); // always locked
    Build();
    // An always-locked controller leaves only choices 0 and 2.
    EXPECT_THAT(ChoiceValues(S::tagAenderungBasisSollwert), ElementsAre(0, 2));
    EXPECT_EQ(ValueCell(S::tagAenderungBasisSollwert).Choices[1].Caption, "\xDC"
                                                                          "ber Objekt zulassen");
}

TEST_F(Sollwerte, StepAndLimitsFollowTheWeight)
{
    // Mode 5 makes the dead-zone, heating and cooling rows all present.
    SetController(0, 5);
    Build();
    EXPECT_THAT(grid.GetCell(0, Row(S::tagTotzone))->Text, HasSubstr("(0..127) * 0.1 K"));
    EXPECT_THAT(grid.GetCell(0, Row(S::tagAbsenkenStandbyHeizen))->Text, HasSubstr("(-128..0) * 0.1 K"));
    EXPECT_EQ(ValueCell(S::tagTotzone).MaxValue, 127);
    EXPECT_EQ(ValueCell(S::tagAbsenkenNachtHeizen).MinValue, -128);
    EXPECT_EQ(ValueCell(S::tagBasistemperaturNachReset).Step, 1);
    // With 0.1 K weight, limits are 0..127 or -128..0 in steps of 1, and the base temperature
    // shows with a comma as decimal separator.
    EXPECT_EQ(ValueCell(S::tagBasistemperaturNachReset).Text, "21,0");

    page->WertigkeitStufeSollwertverschiebung = T_DB_EnumReglerSollwerte::Stufe05K;
    Build();
    EXPECT_THAT(grid.GetCell(0, Row(S::tagAnhebenNachtKuehlen))->Text, HasSubstr("(0..125) * 0.1 K"));
    EXPECT_THAT(grid.GetCell(0, Row(S::tagAbsenkenNachtHeizen))->Text, HasSubstr("(-125..0) * 0.1 K"));
    // With 0.5 K weight, limits shrink to ±125 and stepped values move by 5 tenths. Stufenabstand
    // is not a stepped value and keeps step 1.
    EXPECT_EQ(ValueCell(S::tagTotzone).MaxValue, 125);
    EXPECT_EQ(ValueCell(S::tagTotzone).Step, 5);
    EXPECT_EQ(ValueCell(S::tagBasistemperaturNachReset).Step, 5);
    EXPECT_EQ(ValueCell(S::tagStufenabstand).Step, 1) << "not a stepped value";
}

TEST_F(Sollwerte, WithoutControllerOrLevelAccessAnswerTheGridStaysEmpty)
{
    Device().AnswerDeviceRequest(UDM_GET_VALUE_OF_ZUGRIFF_AUF_BEDIENEBENEN, 0);
    // Either a level-access answer of 0 or a lost controller leaves the grid with no rows.
    Build(false, 1, 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    Device().AnswerDeviceRequest(UDM_GET_VALUE_OF_ZUGRIFF_AUF_BEDIENEBENEN, 1);
    LoseController();
    Build(false, 1, 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    window.DeliverPosted();
    // An empty grid must not post a request to set the active cell.
    EXPECT_TRUE(window.Received(WM_USER_SETACTIVECELL).empty());
}

// ---- the weight "0,5 K" ----

struct TemperatureRounding {
    double before;
    double after;
};

void PrintTo(const TemperatureRounding& c, std::ostream* os)
{
    // Enough digits to tell 21.299999 from 21.3.
    *os << std::setprecision(10) << c.before << " -> " << c.after;
}

class SollwerteTemperatureRounding : public Sollwerte, public ::testing::WithParamInterface<TemperatureRounding> {};

TEST_P(SollwerteTemperatureRounding, ToWholeHalfDegrees)
{
    page->BasistemperaturNachReset = GetParam().before;
    page->BasistemperaturRk2NachReset = GetParam().before;
    Choose(S::tagWertigkeitStufeSollwertverschiebung, 1);
    EXPECT_DOUBLE_EQ(page->BasistemperaturNachReset, GetParam().after);
    EXPECT_DOUBLE_EQ(page->BasistemperaturRk2NachReset, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, SollwerteTemperatureRounding,
                         ::testing::Values(TemperatureRounding{21.3, 21.5}, TemperatureRounding{21.2, 21.0},
                                           TemperatureRounding{21.299999, 21.5}, TemperatureRounding{21.0, 21.0},
                                           TemperatureRounding{7.0, 7.0}, TemperatureRounding{39.8, 40.0},
                                           TemperatureRounding{22.7, 22.5}));

struct StepRounding {
    const char* memberName;
    // A pointer to member lets one test body check each int field.
    std::int32_t TReglerSollwerte::*member;
    std::int32_t before;
    std::int32_t after;
};

void PrintTo(const StepRounding& c, std::ostream* os)
{
    *os << c.memberName << " " << c.before << " -> " << c.after;
}

class SollwerteStepRounding : public Sollwerte, public ::testing::WithParamInterface<StepRounding> {};

// Stepped fields round to the nearest multiple of 5 and are clamped to ±125: 22 gives 20, 23 gives
// 25, 127 gives 125, -128 gives -125 and -2 gives 0. Stufenabstand and SendenBeiAenderung are left
// as they were.
TEST_P(SollwerteStepRounding, ToMultiplesOfFiveWithin125)
{
    (*page).*GetParam().member = GetParam().before;
    Choose(S::tagWertigkeitStufeSollwertverschiebung, 1);
    EXPECT_EQ((*page).*GetParam().member, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SollwerteStepRounding,
    ::testing::Values(StepRounding{"Totzone", &S::Totzone, 22, 20}, StepRounding{"Totzone", &S::Totzone, 23, 25},
                      StepRounding{"Totzone", &S::Totzone, 127, 125}, StepRounding{"Totzone", &S::Totzone, 0, 0},
                      StepRounding{"AnhebenNachtKuehlen", &S::AnhebenNachtKuehlen, 127, 125},
                      StepRounding{"AnhebenStandbyKuehlenRk2", &S::AnhebenStandbyKuehlenRk2, 3, 5},
                      StepRounding{"AnhebenStandbyKuehlen", &S::AnhebenStandbyKuehlen, 22, 20},
                      StepRounding{"AnhebenNachtKuehlenRk2", &S::AnhebenNachtKuehlenRk2, 23, 25},
                      StepRounding{"AbsenkenStandbyHeizen", &S::AbsenkenStandbyHeizen, -22, -20},
                      StepRounding{"AbsenkenNachtHeizen", &S::AbsenkenNachtHeizen, -23, -25},
                      StepRounding{"AbsenkenNachtHeizenRk2", &S::AbsenkenNachtHeizenRk2, -128, -125},
                      StepRounding{"AbsenkenStandbyHeizenRk2", &S::AbsenkenStandbyHeizenRk2, -2, 0},
                      StepRounding{"Stufenabstand", &S::Stufenabstand, 22, 22},
                      StepRounding{"SendenBeiAenderung", &S::SendenBeiAenderung, 3, 3}));

TEST_F(Sollwerte, ChoosingTheWeightTellsTheDeviceAndTheWayBackChangesNothing)
{
    page->BasistemperaturNachReset = 21.3;
    page->Totzone = 22;
    page->AbsenkenNachtHeizen = -128;
    Choose(S::tagWertigkeitStufeSollwertverschiebung, 1);
    const std::string cell = Cell(Row(S::tagWertigkeitStufeSollwertverschiebung));
    // Choosing the weight first tells the device, then stores; 21.3 is already stored as 215
    // tenths.
    EXPECT_THAT(TakeTrace(), ElementsAre("UDM37:1/0", "store", "post ALL " + cell));
    EXPECT_EQ(StoredRecord()->Param3, 215);

    Choose(S::tagWertigkeitStufeSollwertverschiebung, 0);
    EXPECT_THAT(TakeTrace(), ElementsAre("UDM37:0/0", "store", "post ALL " + cell));
    // Going back to weight 0 tells the device again but does not undo the rounding.
    EXPECT_DOUBLE_EQ(page->BasistemperaturNachReset, 21.5);
    EXPECT_EQ(page->Totzone, 20);
    EXPECT_EQ(page->AbsenkenNachtHeizen, -125);
}

TEST_F(Sollwerte, ARefusalOfTheDeviceDoesNotStopTheWeight)
{
    // The weight change proceeds, and values are rounded, even when the device answers 0.
    Device().AnswerDeviceRequest(UDM_MODIFY_WERTIGKEIT_STUFE_SOLLWERTVERSCHIEBUNG_VALUE, 0);
    page->Totzone = 22;
    Choose(S::tagWertigkeitStufeSollwertverschiebung, 1);
    EXPECT_EQ(page->WertigkeitStufeSollwertverschiebung, T_DB_EnumReglerSollwerte::Stufe05K);
    EXPECT_EQ(page->Totzone, 20);
}

TEST_F(Sollwerte, ConvertAfterTemplateImportResetsOnlyTheWeight)
{
    page->WertigkeitStufeSollwertverschiebung = T_DB_EnumReglerSollwerte::Stufe05K;
    page->BasistemperaturNachReset = 22.5;
    page->Totzone = 25;
    // After a template import, only the weight is reset to 0.1 K, values already on the 0.5 K grid
    // stay, and no window message is sent.
    EXPECT_TRUE(page->ConvertDBDataAfterTemplateImport());
    EXPECT_EQ(page->WertigkeitStufeSollwertverschiebung, T_DB_EnumReglerSollwerte::Stufe01K);
    EXPECT_DOUBLE_EQ(page->BasistemperaturNachReset, 22.5);
    EXPECT_EQ(page->Totzone, 25);
    EXPECT_TRUE(window.Messages().empty());
}

// ---- spin rows ----

TEST_F(Sollwerte, BaseTemperatureIsTakenInTenthsByRounding)
{
    Spin(S::tagBasistemperaturNachReset, 21.299999);
    const std::string cell = Cell(Row(S::tagBasistemperaturNachReset));
    EXPECT_THAT(TakeTrace(), ElementsAre("store", "post ALL " + cell));
    // The spun temperature is rounded to tenths: 21.299999 stores 213.
    EXPECT_EQ(StoredRecord()->Param3, 213);

    Spin(S::tagBasistemperaturNachReset, 21.3);
    // 21.3 is also 213 tenths, so nothing is stored or posted.
    EXPECT_TRUE(TakeTrace().empty()) << "the same tenths change nothing";
}

TEST_F(Sollwerte, SteppedValuesKeepTheHalfKelvinSteps)
{
    page->WertigkeitStufeSollwertverschiebung = T_DB_EnumReglerSollwerte::Stufe05K;
    SetController(0, 2);
    // Under 0.5 K weight, 21.3 spins to 215 tenths, and a dead zone of 23 stores 25 into Param9.
    Spin(S::tagBasistemperaturNachReset, 21.3);
    TakeTrace();
    EXPECT_EQ(StoredRecord()->Param3, 215);
    Spin(S::tagTotzone, 23);
    EXPECT_THAT(TakeTrace(), ElementsAre("store", "post ALL " + Cell(Row(S::tagTotzone))));
    EXPECT_EQ(StoredRecord()->Param9, 25);
}

TEST_F(Sollwerte, PlainNumbersAreStoredAndTheOtherViewsFollow)
{
    // Mode 3 makes each of these plain rows present.
    SetController(0, 3);
    for (const auto& [tag, value] :
         {std::pair{S::tagSolltemperaturFrostschutz, 12}, std::pair{S::tagStufenabstand, 23},
          std::pair{S::tagEinstellungNachUnten, -10}, std::pair{S::tagZyklischesSenden, 255}}) {
        Spin(tag, value);
        // Plain numbers change no other row, so each edit posts OTHER rather than ALL.
        EXPECT_THAT(TakeTrace(), ElementsAre("store", "post OTHER")) << tag;
    }
    EXPECT_EQ(StoredRecord()->Param6, 12);
    EXPECT_EQ(StoredRecord()->Param13, -10);
    EXPECT_EQ(StoredRecord()->Param11, 255);
    // Stufenabstand lives in the additional record, reached through the chain.
    EXPECT_EQ(Device().Chain(*StoredRecord()).at(0)->Param3, 23);
}

// ---- combo rows ----

TEST_F(Sollwerte, OwnSetPointsOfCircuit2AskThenSwitchTheirObjects)
{
    SetController(1, 0);
    Choose(S::tagEigeneSollwerteRk2, 1);
    const std::string cell = Cell(Row(S::tagEigeneSollwerteRk2));
    // Switching circuit 2's own set points on first queries deletion of both objects, then
    // switches them, then stores and posts. The additional record's Bool1 turns true.
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT10:3250 3040", "UDT8:3250=1/0", "UDT8:3040=1/0", "store",
                                         "post ABGLEICH " + cell, "post ALL " + cell));
    EXPECT_TRUE(Device().Chain(*StoredRecord()).at(0)->Bool1);

    Device().AnswerDeleteAllowed(0);
    Choose(S::tagEigeneSollwerteRk2, 0);
    // A refused delete query leaves the setting at Ja, with no object switched and nothing stored.
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT10:3250 3040", "post ALL " + cell));
    EXPECT_EQ(page->EigeneSollwerteRk2, T_DB_EnumDataBasis::Ja);
}

TEST_F(Sollwerte, BaseSetPointChangeSwitchesItsObjectOrGoesBack)
{
    Choose(S::tagAenderungBasisSollwert, 1);
    const std::string cell = Cell(Row(S::tagAenderungBasisSollwert));
    // Choice 1 switches object 3030 before the store and the two posts.
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT8:3030=0/1", "store", "post ABGLEICH " + cell, "post ALL " + cell));

    Device().AnswerAddObject(0);
    Choose(S::tagAenderungBasisSollwert, 3);
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT8:3030=1/1", "post ALL " + cell));
    // When adding the object fails, the choice stays at the previous one, UeberAnzeigetasten.
    EXPECT_EQ(page->AenderungBasisSollwert, T_DB_EnumReglerSollwerte::UeberAnzeigetasten);
}

TEST_F(Sollwerte, ChangeOptionsWithoutObjectsAreStoredOnly)
{
    SetController(0, 2);
    Choose(S::tagAenderungSollwerteKuehlen, 1);
    // The cooling change option alters which rows show, so it posts ALL. The six options after it
    // post OTHER.
    EXPECT_THAT(TakeTrace(), ElementsAre("store", "post ALL " + Cell(Row(S::tagAenderungSollwerteKuehlen))));
    for (const int tag :
         {S::tagBasisSollwertverschiebungDauerhaft, S::tagBasisSollwertDauerhaft, S::tagAenderungStandbyTemperaturRk1,
          S::tagAenderungNachtTemperaturRk1, S::tagTotzonenposition, S::tagTotzonenverschiebung}) {
        Choose(tag, 1);
        EXPECT_THAT(TakeTrace(), ElementsAre("store", "post OTHER")) << tag;
    }
    const TDatenStruktur& main = *StoredRecord();
    // Each of the six options was chosen as 1, so every field they map to now holds 1 or true.
    EXPECT_TRUE(main.Bool3);
    EXPECT_TRUE(main.Bool4);
    EXPECT_EQ(main.Param5, 1);
    EXPECT_EQ(main.Param4, 1);
    EXPECT_EQ(main.Param8, 1);
    EXPECT_EQ(main.Param19, 1);
}

// ---- called back by the device ----

TEST_F(Sollwerte, AlwaysLockedOperationMovesTheBaseSetPointToTheObject)
{
    page->AenderungBasisSollwert = T_DB_EnumReglerSollwerte::UeberAnzeigetasten;
    page->AenderungStandbyTemperaturRk1 = 1;
    page->AenderungNachtTemperaturRk1 = 1;
    page->AenderungSollwerteKuehlen = 1;
    page->Totzonenverschiebung = 1;
    SetController(0, 2, 1);
    // This is the device's callback with an always-locked controller. It makes a device request
    // and switches 3030, then moves the base change to UeberObjekt and clears the four key-based
    // options.
    ASSERT_TRUE(page->ModifyValueAenderungSollwerte(true));
    EXPECT_THAT(Trace(), ElementsAre("UDM26:1/0", "UDT8:3030=1/1"));
    EXPECT_EQ(page->AenderungBasisSollwert, T_DB_EnumReglerSollwerte::UeberObjekt);
    EXPECT_EQ(page->AenderungStandbyTemperaturRk1, 0);
    EXPECT_EQ(page->AenderungNachtTemperaturRk1, 0);
    EXPECT_EQ(page->AenderungSollwerteKuehlen, 0);
    EXPECT_EQ(page->Totzonenverschiebung, 0);
}

TEST_F(Sollwerte, AFailedBaseSetPointObjectPutsTheOldChoiceBack)
{
    page->AenderungBasisSollwert = T_DB_EnumReglerSollwerte::UeberAnzeigetastenUndObjekt;
    page->AenderungStandbyTemperaturRk1 = 1;
    Device().SetZugriffAufBedienebenen(0);
    Device().AnswerAddObject(0);
    // With no level access, adding object 3030 fails, the callback answers false and the old
    // choices are put back.
    EXPECT_FALSE(page->ModifyValueAenderungSollwerte(true));
    EXPECT_EQ(page->AenderungBasisSollwert, T_DB_EnumReglerSollwerte::UeberAnzeigetastenUndObjekt);
    EXPECT_EQ(page->AenderungStandbyTemperaturRk1, 1);
}

TEST_F(Sollwerte, WithUsableKeysTheCoolingOptionFollowsTheMode)
{
    // Each tuple holds the mode, the cooling option before and after. Modes 0 and 3 clear it,
    // modes 1 and 4 set it, mode 2 keeps 1 and mode 5 keeps 0. No object is touched.
    for (const auto& [mode, before, after] : {std::tuple{0, 1, 0}, std::tuple{3, 1, 0}, std::tuple{1, 0, 1},
                                              std::tuple{4, 0, 1}, std::tuple{2, 1, 1}, std::tuple{5, 0, 0}}) {
        SetController(0, mode);
        page->AenderungSollwerteKuehlen = static_cast<std::int8_t>(before);
        ASSERT_TRUE(page->ModifyValueAenderungSollwerte(true)) << mode;
        EXPECT_EQ(page->AenderungSollwerteKuehlen, after) << mode;
    }
    EXPECT_TRUE(ObjectValues().empty());
}

TEST_F(Sollwerte, ChangeOptionsNeedControllerAndLevelAccess)
{
    Device().AnswerDeviceRequest(UDM_GET_VALUE_OF_ZUGRIFF_AUF_BEDIENEBENEN, 0);
    // The callback needs both a level-access answer other than 0 and a controller; otherwise it
    // answers false.
    EXPECT_FALSE(page->ModifyValueAenderungSollwerte(true));
    LoseController();
    EXPECT_FALSE(page->ModifyValueAenderungSollwerte(true));
}

TEST_F(Sollwerte, OneCircuitFromTheDeviceRemovesTheObjectsOfCircuit2)
{
    SetController(1, 0);
    page->EigeneSollwerteRk2 = T_DB_EnumDataBasis::Ja;
    ASSERT_TRUE(page->CreateObjects());
    SetController(0, 0);
    Mark();
    // When the device reports one circuit, the objects of circuit 2 go to 0 without a delete
    // query, and the setting becomes Nein.
    ASSERT_TRUE(page->ModifyValueEigeneSollwerteRk2(T_DB_EnumDataBasis::Nein, false));
    EXPECT_THAT(Trace(), ElementsAre("UDT8:3250=0/0", "UDT8:3040=0/0"));
    EXPECT_EQ(page->EigeneSollwerteRk2, T_DB_EnumDataBasis::Nein);
}

// ---- paste and global parameters ----

TEST_F(Sollwerte, PasteTakesTheMainRecordOnly)
{
    // The source page has parent 0, and Next is cleared, so the table holds only its main record.
    S source(window.Handle(), System, controller->GetHandle(), "Quelle", 0);
    source.BasistemperaturNachReset = 23.5;
    source.AenderungBasisSollwert = 0;
    source.Totzone = 35;
    source.AbsenkenNachtHeizen = -60;
    source.BasisSollwertDauerhaft = T_DB_EnumDataBasis::Ja;
    source.Stufenabstand = 50;
    source.EigeneSollwerteRk2 = T_DB_EnumDataBasis::Ja;
    TDatenStruktur record;
    source.Write(record);
    record.Next = 0;
    const auto table = RecordTable({record});
    std::string message;
    Mark();
    EXPECT_TRUE(page->Paste(table.get(), message));
    EXPECT_DOUBLE_EQ(page->BasistemperaturNachReset, 23.5);
    EXPECT_EQ(page->AenderungBasisSollwert, 0);
    EXPECT_EQ(page->Totzone, 35);
    EXPECT_EQ(page->AbsenkenNachtHeizen, -60);
    EXPECT_EQ(page->BasisSollwertDauerhaft, T_DB_EnumDataBasis::Ja);
    // Stufenabstand and circuit 2's own set points come from the additional record, so paste keeps
    // the page's values of 20 and Nein.
    EXPECT_EQ(page->Stufenabstand, 20) << "kept in the additional record";
    EXPECT_EQ(page->EigeneSollwerteRk2, T_DB_EnumDataBasis::Nein);
    EXPECT_TRUE(Trace().empty()) << "no object is switched";
}

TEST_F(Sollwerte, PasteWithoutRecordOfItsTypeThrows)
{
    TDatenStruktur other;
    other.Typ = 6578;
    const auto table = RecordTable({other});
    std::string message;
    // The table's only record has another Typ, so Paste throws E_DataBasis.
    EXPECT_THROW(page->Paste(table.get(), message), E_DataBasis);
}

TEST_F(Sollwerte, DeclaresTwentyTwoGlobalParameters)
{
    // These 22 tags are offered as global parameters; the seven after them have no global
    // parameter.
    for (const int tag : {0, 21, 1, 3, 7, 8, 9, 10, 11, 23, 12, 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27})
        EXPECT_NE(page->GetGlobalParameter(tag), nullptr) << tag;
    for (const int tag : {2, 4, 5, 6, 20, 22, 28})
        EXPECT_EQ(page->GetGlobalParameter(tag), nullptr) << tag;
}

class SollwerteGlobal : public PageGlobalFixture<S> {
protected:
    SollwerteGlobal()
    {
        // Next of 502 links the target to the additional record, whose parent 501 is the target.
        target.Next = 502;
        additional.Handle = 502;
        additional.Parent = 501;
    }
    // The copy into the target and, when there is one, its additional record.
    int Copy(std::initializer_list<int> marked, std::string& message, bool withAdditional = true)
    {
        MarkParameters(marked);
        // The table holds the target's controller, the target and, when asked, its additional
        // record.
        std::vector<TDatenStruktur> records{targetController, target};
        if (withAdditional)
            records.push_back(additional);
        auto table = RecordTable(records);
        const int answer = page->WriteGlobalParameter(table.get(), &target, message);
        TDatenStruktur written;
        // WriteGlobalParameter writes into the table, so the additional record is read back by
        // handle after the copy.
        if (table->Find("Handle", additional.Handle, written))
            additional = written;
        return answer;
    }

    TDatenStruktur additional;
};

TEST_F(SollwerteGlobal, WritesTheMarkedParametersIntoBothRecords)
{
    page->BasistemperaturNachReset = 22.5;
    page->BasistemperaturRk2NachReset = 19.0;
    page->Stufenabstand = 40;
    page->AnhebenNachtKuehlen = 55;
    std::string message = "alt";
    // The marked tags fill the base temperature and Param17 in the main record, and circuit 2's
    // temperature and Stufenabstand in the additional one. The unmarked dead zone stays 0.
    EXPECT_EQ(Copy({0, 21, 23, 19}, message), 4);
    EXPECT_EQ(message, "");
    EXPECT_EQ(target.Param3, 225);
    EXPECT_EQ(target.Param17, 55);
    EXPECT_EQ(target.Param9, 0) << "unmarked";
    EXPECT_EQ(additional.Param2, 190);
    EXPECT_EQ(additional.Param3, 40);
}

TEST_F(SollwerteGlobal, WithoutAdditionalRecordTheMainRecordIsWrittenAndIndex1Reported)
{
    page->SolltemperaturFrostschutz = 9;
    std::string message;
    // Without the additional record, the main record is still written, but the copy answers 0 and
    // names handle 501 and index 1.
    EXPECT_EQ(Copy({7, 23}, message, false), 0);
    EXPECT_EQ(target.Param6, 9);
    EXPECT_EQ(message, "Handle: 501; Index: 1");
}

TEST_F(SollwerteGlobal, LeavesATargetOfAnotherStructureAlone)
{
    targetController.Param4 = 1;
    std::string message = "alt";
    // A controller record that differs in Param4 stops the copy with answer 0, and the message
    // names the differing setting.
    EXPECT_EQ(Copy({7}, message), 0);
    EXPECT_EQ(target.Param6, 0);
    EXPECT_EQ(message, "Betriebsart: Heizen (im Ger\xE4t: K\xFChlen)") << "the setting that differs";
}

TEST_F(SollwerteGlobal, AnswersMinus9WithoutControllers)
{
    std::string message;
    // A controller record of another Typ, or a lost page controller, answers -9 and writes
    // nothing.
    targetController.Typ = 6579;
    EXPECT_EQ(Copy({7}, message), -9);
    targetController.Typ = static_cast<std::int16_t>(TReglerFunktion::Typ);
    LoseController();
    EXPECT_EQ(Copy({7}, message), -9);
    EXPECT_EQ(target.Param6, 0);
}

} // namespace
} // namespace climatest
