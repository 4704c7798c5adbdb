/*
 * Exercises TReglerFunktion's record handling against a fake main window and device. Write splits
 * the members over a main record and a chain of three additional records, InitFromDB reads them
 * back, and WriteGlobalParameter copies marked parameters into another device's chain. Configure
 * moves every member off its default so that each field's destination shows in the written
 * numbers. Further cases pin down the output-page queries, the per-operating-type defaults, the
 * save/restore copy, the declared global parameters and the device requests. Each parameterized
 * suite takes a named case struct, and its name becomes the test name.
 */
#include "tests/climalib/ReglerFunktionFixture.h"
#include "tests/climalib/support/NamedCase.h"

#include <array>
#include <functional>

namespace climatest {
namespace {

using climatest::PrintTo;
using namespace T_DB_EnumReglerFunktion;
using R = TReglerFunktion;
using T_DB_EnumDataBasis::Ja;
using T_DB_EnumDataBasis::Nein;

// Every member away from its default.
void Configure(TReglerFunktion& r)
{
    r.BetriebsmodusUmschaltung = bmuUeberSchalten;
    r.ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
    r.ReglerBedienungSperrbar = rbsUeberObjekt;
    r.ReglerAbschalten = raUeberObjekt;
    r.UmschaltungHeizenKuehlen = uhkUeberObjekt;
    r.BetriebsartNachReset = bnrBetriebsartVorReset;
    r.AutomatischesSendenUmschaltung = asuBeimAendernDerAusgangsgroesse;
    r.FrostschutzAutomatik = fsa04KProMin;
    // The three numbers are distinct so they can be found in written records; they appear as
    // params 12, 13 and 14 of the main record.
    r.VerzoegerungFensterstatus = 42;
    r.FrostschutzdauerAutomatik = 33;
    r.ZyklischesSendenUmschaltung = 17;
    r.Regelkreise = rkZweiRegelkreise;
    r.ArtHeizregelung = arSchaltendePWM;
    // ArtRegelung matches ArtHeizregelung, and ArtRegelungZusatzstufe matches
    // ArtZusatzstufeHeizen. Reading a record derives the first of each pair from the second, so
    // without this a round trip would not compare equal.
    r.ArtRegelung = arSchaltendePWM;
    r.ArtHeizung = ahSplitUnit;
    r.ArtKuehlregelung = arZweiPunkt;
    r.ArtKuehlung = akSplitUnit;
    r.Ventilschutz = Ja;
    r.StellgrHeizenKuehlenGemObjekt = Ja;
    r.SperrobjektZusatzstufe = Ja;
    // Each parameter set uses its own decade with a negative fourth value, so the layout of the
    // additional records can be read off directly. For example, heating {61,62,63,-64} and cooling
    // {71,72,73,-74} interleave as 61,62,63,71,72,73,-64,-74 in the first additional record.
    r.RegelparameterHeizen = {61, 62, 63, -64};
    r.RegelparameterKuehlen = {71, 72, 73, -74};
    r.RegelparameterZusatzheizen = {81, 82, 83, -84};
    r.RegelparameterZusatzkuehlen = {91, 92, 93, -94};
    r.RegelparameterHeizenRk2 = {101, 102, 103, -104};
    r.RegelparameterKuehlenRk2 = {111, 112, 113, -114};
    r.ArtZusatzstufeHeizen = arSchaltendePWM;
    r.ArtRegelungZusatzstufe = arSchaltendePWM;
    r.ArtZusatzstufeKuehlen = arStetigePI;
    r.ArtZusatzheizung = ahGeblaesekonvektor;
    r.ArtZusatzkuehlung = akGeblaesekonvektor;
    r.FrostHitzeschutz = fhsFrostschutzAutomatik;
    r.ArtHeizregelungRk2 = arZweiPunkt;
    r.ArtKuehlregelungRk2 = arSchaltendePWM;
    r.ArtHeizungRk2 = ahUeberRegelparameter;
    r.ArtKuehlungRk2 = akUeberRegelparameter;
    r.ObjekttypLuefterstufen = olEinByte;
    r.LuefterstufenAnzeige = Ja;
}

// Collects ParamAt for indices 1 through ParamCount, so element 0 of the vector is parameter 1.
// Comparing whole vectors checks every field at once, including untouched ones.
std::vector<std::int32_t> Params(const TDatenStruktur& record)
{
    std::vector<std::int32_t> params;
    for (int n = 1; n <= TDatenStruktur::ParamCount; ++n)
        params.push_back(record.ParamAt(n));
    return params;
}

// Same as Params, for the boolean fields 1 through BoolCount.
std::vector<bool> Bools(const TDatenStruktur& record)
{
    std::vector<bool> bools;
    for (int n = 1; n <= TDatenStruktur::BoolCount; ++n)
        bools.push_back(record.BoolAt(n));
    return bools;
}

using Datensatz = ReglerFunktionFixture;

// The constants are fixed answers of the class, and AllowChild is expected to refuse 6577.
TEST_F(ReglerFunktionFixture, TheClassAnswersItsConstantsAndARestoredObjectSendsNothing)
{
    EXPECT_EQ(regler->GetTyp(), 6576);
    EXPECT_EQ(regler->GetIcon(), 32);
    EXPECT_EQ(regler->GetQuickHelpIndexOffset(), 800);
    EXPECT_EQ(regler->ListStyle(), 1);
    EXPECT_FALSE(regler->AllowChild(6577));
    EXPECT_TRUE(regler->GlobalParameterEnabled());

    // Building an object around an existing handle only adopts that handle: it is kept, and no
    // message reaches the window.
    TReglerFunktion restored(window.Handle(), System, Parent, "Regler", 4711);
    EXPECT_EQ(restored.GetHandle(), 4711);
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(ReglerFunktionFixture, NameAlignmentTakesTheDevicesDefaultName)
{
    // DatenAbgleich with the first flag set takes the name the device holds for R::Typ and reports
    // success.
    Device().SetDefaultName(R::Typ, "Raumtemperaturregler-Funktion");
    EXPECT_TRUE(regler->DatenAbgleich(true, false));
    EXPECT_EQ(regler->GetName(true), "Raumtemperaturregler-Funktion");
}

// The expected values trace back to Configure. Param 1 is the position id 7, param 4 is 5 and
// param 15 is 1, the same numbers that GetValueOfReglerBetriebsart and GetValueOfRegelkreise
// report in TheQueriesAnswerTheMembers. Bools 3 to 5 are the only set flags.
TEST_F(Datensatz, WriteFillsTheMainRecordAndThreeAdditionalRecords)
{
    Configure(*regler);
    regler->SetPosId(7);
    const TDatenStruktur& main = WriteRecord();

    EXPECT_EQ(main.Typ, R::Typ);
    EXPECT_EQ(main.Handle, regler->GetHandle());
    EXPECT_EQ(Params(main), (std::vector<std::int32_t>{7, 0, 1, 5, 2, 1, 0, 1, 2, 1, 3, 42, 33, 17, 1, 1, 4, 2, 2}));
    EXPECT_EQ(Bools(main), (std::vector<bool>{false, false, true, true, true, false, false, false, false, false}));
    // Every additional record carries Typ 0 and points at the controller through Parent; the last
    // one ends the chain with Next 0.
    const auto chain = Device().Chain(main);
    ASSERT_EQ(chain.size(), 3u);
    for (const TDatenStruktur* added : chain) {
        EXPECT_EQ(added->Typ, 0);
        EXPECT_EQ(added->Parent, regler->GetHandle());
    }
    // The first additional record holds the first three heating values, then the first three
    // cooling values, then both fourth values.
    EXPECT_EQ(Params(*chain[0]),
              (std::vector<std::int32_t>{0, 61, 62, 63, 71, 72, 73, -64, -74, 1, 0, 3, 1, 0, 0, 0, 0, 0, 0}));
    // The second record holds the additional heating set followed by the additional cooling set,
    // each in order; the rest stays 0.
    EXPECT_EQ(Params(*chain[1]),
              (std::vector<std::int32_t>{0, 81, 82, 83, -84, 91, 92, 93, -94, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The third record holds the second-circuit sets at params 6 to 13, after four type values at
    // params 2 to 5.
    EXPECT_EQ(Params(*chain[2]),
              (std::vector<std::int32_t>{0, 2, 1, 5, 3, 101, 102, 103, -104, 111, 112, 113, -114, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Bools(*chain[2]),
              (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(chain[2]->Next, 0);
}

// WriteRecord has already written once. The second Write must leave exactly the main record and
// its three additional records rather than add another chain.
TEST_F(Datensatz, WritingTwiceReplacesTheWholeChain)
{
    TDatenStruktur& main = WriteRecord();
    regler->Write(main);
    EXPECT_EQ(Device().RecordCount(), 4u);
    EXPECT_EQ(Device().Chain(main).size(), 3u);
}

TEST_F(Datensatz, ARecordReadBackGivesEqualMembers)
{
    Configure(*regler);
    const TDatenStruktur& main = WriteRecord();

    // After InitFromDB the object reports the stored name instead of "anders", which shows that
    // the name is read as well.
    TReglerFunktion restored(window.Handle(), System, Parent, "anders", main.Handle);
    restored.InitFromDB(main);
    EXPECT_EQ(Members(restored), Members(*regler));
    EXPECT_EQ(restored.GetName(false), "Regler");
}

// ArtRegelung and ArtRegelungZusatzstufe are set against their stages here. This shows that
// reading ignores what was stored for them and copies ArtHeizregelung and ArtZusatzstufeHeizen
// instead.
TEST_F(Datensatz, TheCommonControlTypesFollowTheStagesTheyStandFor)
{
    regler->ArtHeizregelung = arZweiPunkt;
    regler->ArtRegelung = arStetigePI;
    regler->ArtZusatzstufeHeizen = arSchaltendePWM;
    regler->ArtRegelungZusatzstufe = arStetigePI;
    const TDatenStruktur& main = WriteRecord();

    TReglerFunktion restored(window.Handle(), System, Parent, "Regler", main.Handle);
    restored.InitFromDB(main);
    EXPECT_EQ(restored.ArtRegelung, arZweiPunkt);
    EXPECT_EQ(restored.ArtRegelungZusatzstufe, arSchaltendePWM);
}

// A chain that ends early: the members of the missing records keep their values.
struct MissingCase {
    const char* name;
    // Ranges from 0 to 2; with 3 the chain would be complete.
    int present; // additional records that exist
};

class MissingAdditionalRecord : public Datensatz, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingAdditionalRecord, KeepsTheDefaultsOfItsMembers)
{
    Configure(*regler);
    // Taken as a copy because its Next is changed below before it goes into another device.
    TDatenStruktur written = WriteRecord();
    const auto chain = Device().Chain(written);
    std::vector<TDatenStruktur> additional;
    for (const TDatenStruktur* record : chain)
        additional.push_back(*record);

    // A fresh device holding the main record and only the first additional records; the last
    // one present points at a record that is not there.
    FakeMainWindow other;
    // No record in the fresh device has handle 900, so the chain breaks right after the last
    // record present. With no additional record present, the main record itself points at 900.
    written.Next = GetParam().present > 0 ? additional[0].Handle : 900;
    TDatenStruktur& main = other.Device().AddRecord(written);
    for (int i = 0; i < GetParam().present; ++i) {
        TDatenStruktur record = additional[static_cast<std::size_t>(i)];
        if (i + 1 == GetParam().present)
            record.Next = 900;
        other.Device().AddRecord(record);
    }
    // Counted before reading, so the test can show that InitFromDB adds no record even when the
    // chain is broken.
    const std::size_t records = other.Device().RecordCount();
    const int created = other.Device().CreatedRecords();

    TReglerFunktion restored(other.Handle(), System, Parent, "Regler", main.Handle);
    restored.InitFromDB(main);

    // An object that is built but never read supplies the default of every member for the
    // comparisons.
    TReglerFunktion defaults(other.Handle(), System, Parent, "Regler", main.Handle);
    EXPECT_EQ(restored.ReglerBetriebsart, regler->ReglerBetriebsart) << "the main record is read";
    // ArtRegelung follows ArtHeizregelung from the main record even when no additional record
    // exists.
    EXPECT_EQ(restored.ArtRegelung, regler->ArtHeizregelung);
    // Members held by the first additional record come back only if that record exists, and those
    // of the second only if two exist. The third never exists here, so its members, such as
    // RegelparameterKuehlenRk2, LuefterstufenAnzeige and ArtHeizungRk2, always keep their
    // defaults.
    const bool first = GetParam().present >= 1;
    const bool second = GetParam().present >= 2;
    const auto& expectFirst = first ? *regler : defaults;
    const auto& expectSecond = second ? *regler : defaults;
    EXPECT_EQ(restored.RegelparameterHeizen, expectFirst.RegelparameterHeizen);
    EXPECT_EQ(restored.ArtZusatzstufeKuehlen, expectFirst.ArtZusatzstufeKuehlen);
    EXPECT_EQ(restored.FrostHitzeschutz, expectFirst.FrostHitzeschutz);
    EXPECT_EQ(restored.ArtRegelungZusatzstufe, expectFirst.ArtRegelungZusatzstufe);
    EXPECT_EQ(restored.RegelparameterZusatzkuehlen, expectSecond.RegelparameterZusatzkuehlen);
    EXPECT_EQ(restored.RegelparameterKuehlenRk2, defaults.RegelparameterKuehlenRk2);
    EXPECT_EQ(restored.LuefterstufenAnzeige, Nein);
    EXPECT_EQ(restored.ArtHeizungRk2, ahWarmwasserheizung);
    EXPECT_EQ(other.Device().RecordCount(), records);
    EXPECT_EQ(other.Device().CreatedRecords(), created) << "reading creates no record";
}

INSTANTIATE_TEST_SUITE_P(Chains, MissingAdditionalRecord,
                         ::testing::Values(MissingCase{"First", 0}, MissingCase{"Second", 1}, MissingCase{"Third", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Datensatz, WithoutNextNoAdditionalRecordIsLookedFor)
{
    // Only the handle and Param4 are set, so only ReglerBetriebsart changes. ArtZusatzstufeKuehlen
    // and FrostHitzeschutz keep their defaults, and no request for a parent record reaches the
    // window.
    TDatenStruktur main;
    main.Handle = regler->GetHandle();
    main.Param4 = rbaKuehlen;
    regler->InitFromDB(main);
    EXPECT_EQ(regler->ReglerBetriebsart, rbaKuehlen);
    EXPECT_EQ(regler->ArtZusatzstufeKuehlen, arZweiPunkt);
    EXPECT_EQ(regler->FrostHitzeschutz, fhsUeberFensterstatus);
    EXPECT_TRUE(window.Received(WM_USER_GETDATENSATZANYPARENT).empty());
}

// Queries of the output page.
struct StageCase {
    const char* name;
    std::function<void(TReglerFunktion&)> setup;
    std::uint8_t artZykluszeit;
    std::uint8_t automatischesSenden;
};

class StagesInUse : public ReglerFunktionFixture, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StagesInUse, DecideCycleTimeAndAutomaticSending)
{
    GetParam().setup(*regler);
    // Across the cases, only the stages that the operating type and circuit count use matter. The
    // cycle type is 1 when all used stages are PWM, 2 when none is, and 3 when they are mixed;
    // automatic sending is 1 when any used stage is PI. Example: FourStages uses heating PWM,
    // cooling PWM, additional heating PWM and additional cooling PI, giving 3 and 1; its
    // second-circuit P2 entries are ignored.
    EXPECT_EQ(regler->GetArtZykluszeit(), GetParam().artZykluszeit);
    EXPECT_EQ(regler->GetAutomatischesSenden(), GetParam().automatischesSenden);
}

// Returns a setup that sets the type, the circuit count and six control types in this order:
// heating, cooling, additional heating, additional cooling, second-circuit heating, second-circuit
// cooling. The lambda captures by copy, so it stays valid after Stages returns.
std::function<void(TReglerFunktion&)> Stages(TEnumReglerBetriebsart type, TEnumRegelkreise circuits,
                                             std::array<TEnumArtRegelung, 6> arten)
{
    return [=](TReglerFunktion& r) {
        r.ReglerBetriebsart = type;
        r.Regelkreise = circuits;
        r.ArtHeizregelung = arten[0];
        r.ArtKuehlregelung = arten[1];
        r.ArtZusatzstufeHeizen = arten[2];
        r.ArtZusatzstufeKuehlen = arten[3];
        r.ArtHeizregelungRk2 = arten[4];
        r.ArtKuehlregelungRk2 = arten[5];
    };
}

INSTANTIATE_TEST_SUITE_P(
    Types, StagesInUse,
    ::testing::Values(
        StageCase{"HeatingPWMCoolingPI", Stages(rbaHeizenUndKuehlen, rkEinRegelkreis, {PWM, PI, PWM, PWM, PWM, PWM}), 3,
                  1},
        StageCase{"BothPWM", Stages(rbaHeizenUndKuehlen, rkEinRegelkreis, {PWM, PWM, PI, PI, PI, PI}), 1, 0},
        StageCase{"NeitherPWM", Stages(rbaHeizenUndKuehlen, rkEinRegelkreis, {PI, P2, PWM, PWM, PWM, PWM}), 2, 1},
        StageCase{"TwoPointOnly", Stages(rbaHeizenUndKuehlen, rkEinRegelkreis, {P2, P2, PI, PI, PI, PI}), 2, 0},
        StageCase{"SingleStagePWM", Stages(rbaHeizen, rkEinRegelkreis, {PWM, PI, PI, PI, PI, PI}), 1, 0},
        StageCase{"SingleStage2P", Stages(rbaKuehlen, rkEinRegelkreis, {PWM, P2, PWM, PWM, PWM, PWM}), 2, 0},
        StageCase{"AdditionalHeating", Stages(rbaGrundZusatzHeizen, rkEinRegelkreis, {PWM, PI, PWM, PI, PI, PI}), 1, 0},
        StageCase{"AdditionalCooling", Stages(rbaGrundZusatzKuehlen, rkEinRegelkreis, {PI, PWM, PI, PI, PI, PI}), 3, 1},
        StageCase{"AdditionalCoolingStageOfItsOwn",
                  Stages(rbaGrundZusatzKuehlen, rkEinRegelkreis, {P2, PWM, PI, PWM, PI, PI}), 1, 0},
        StageCase{"FourStages", Stages(rbaGrundZusatzHeizenKuehlen, rkEinRegelkreis, {PWM, PWM, PWM, PI, P2, P2}), 3,
                  1},
        StageCase{"TwoCircuitsHeating", Stages(rbaHeizen, rkZweiRegelkreise, {PWM, PI, PI, PI, P2, PI}), 3, 0},
        StageCase{"TwoCircuitsCooling", Stages(rbaKuehlen, rkZweiRegelkreise, {PWM, PI, PWM, PWM, PWM, PI}), 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReglerFunktionFixture, TheQueriesAnswerTheMembers)
{
    Configure(*regler);
    // After Configure these match params 15 and 4 of the written main record, and the queries send
    // nothing to the window.
    EXPECT_EQ(regler->GetValueOfRegelkreise(), 1);
    EXPECT_EQ(regler->GetValueOfReglerBetriebsart(), 5);
    EXPECT_EQ(regler->GetValueOfReglerBedienungSperrbar(), 2);
    EXPECT_EQ(regler->GetValueOfStellgrHeizenKuehlenGemObjekt(), 1);
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(ReglerFunktionFixture, TheLevelAccessComesFromTheDeviceAndIsZeroWithoutAnswer)
{
    // The low byte of 0x102 is 2, which is the value the level receives.
    Device().SetZugriffAufBedienebenen(0x102);
    T_DB_EnumTalvoSystem::TEnumZugriffBedienebenen level{};
    EXPECT_TRUE(regler->CallGetValueOfZugriffAufBedienebenen(level));
    EXPECT_EQ(level, 2) << "the low byte";

    // Without a device the call fails and resets the level to 0, overwriting the earlier 2.
    window.SetDeviceMissing(true);
    EXPECT_FALSE(regler->CallGetValueOfZugriffAufBedienebenen(level));
    EXPECT_EQ(level, 0);
}

TEST_F(ReglerFunktionFixture, TheTableUpdatesCarryTheAskFlag)
{
    // Each request is logged as "udm <request>/<ask flag>". The third is answered with 0, so its
    // call returns false while the first two succeed.
    EXPECT_TRUE(regler->CallUpdateTableSollwerte(true));
    EXPECT_TRUE(regler->CallUpdateTableRaumtemperaturMessung(false));
    Device().AnswerDeviceRequest(UDM_UPDATE_TABLE_STELLGROESSEN_STATUS_AUSGABE, 0);
    EXPECT_FALSE(regler->CallUpdateTableStellgroessenStatusAusgabe(true));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"udm 14/1", "udm 15/0", "udm 8/1"}));
    // Every request names the controller as sender and carries its handle.
    for (const auto& request : Device().DeviceRequests()) {
        EXPECT_EQ(request.Sender, regler.get());
        EXPECT_EQ(request.Handle, regler->GetHandle());
    }
}

// Defaults of the operating types.
struct DefaultCase {
    const char* name;
    TEnumReglerBetriebsart type;
    // Applied to a copy that Configure has already changed, so it lists only what the defaults
    // alter.
    std::function<void(TReglerFunktion&)> expected; // what the defaults change
};

class OperatingTypeDefaults : public ReglerFunktionFixture, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(OperatingTypeDefaults, SetOnlyTheMembersOfTheType)
{
    // Starting from Configure means every member the defaults must leave alone sits off its
    // default. Any such member that gets touched therefore shows up in the comparison.
    Configure(*regler);
    regler->ReglerBetriebsart = GetParam().type;
    TReglerFunktion expected(window.Handle(), System, Parent, "Regler", 999);
    Configure(expected);
    expected.ReglerBetriebsart = GetParam().type;
    // Every operating type resets this flag to Nein.
    expected.StellgrHeizenKuehlenGemObjekt = Nein;
    GetParam().expected(expected);

    regler->SetDefaultValuesBetriebsart();
    EXPECT_EQ(Members(*regler), Members(expected));
}

INSTANTIATE_TEST_SUITE_P(Types, OperatingTypeDefaults,
                         ::testing::Values(DefaultCase{"Heizen", rbaHeizen,
                                                       [](R& e) {
                                                           // The defaults replace only the first two control
                                                           // parameters: heating becomes 50 and 150, cooling 50
                                                           // and 240. The third and fourth keep Configure's
                                                           // values, so {61,62,63,-64} becomes {50,150,63,-64}.
                                                           e.ArtHeizregelung = PI;
                                                           e.ArtHeizung = ahWarmwasserheizung;
                                                           e.RegelparameterHeizen = {50, 150, 63, -64};
                                                           // Only the two single-stage types also set the
                                                           // second-circuit stages.
                                                           e.ArtHeizregelungRk2 = PI;
                                                           e.ArtHeizungRk2 = ahWarmwasserheizung;
                                                           e.RegelparameterHeizenRk2 = {50, 150, 103, -104};
                                                           e.UmschaltungHeizenKuehlen = uhkAutomatisch;
                                                           e.BetriebsartNachReset = bnrHeizen;
                                                       }},
                                           DefaultCase{"Kuehlen", rbaKuehlen,
                                                       [](R& e) {
                                                           e.ArtKuehlregelung = PI;
                                                           e.ArtKuehlung = akKuehldecke;
                                                           e.RegelparameterKuehlen = {50, 240, 73, -74};
                                                           e.ArtKuehlregelungRk2 = PI;
                                                           e.ArtKuehlungRk2 = akKuehldecke;
                                                           e.RegelparameterKuehlenRk2 = {50, 240, 113, -114};
                                                           e.UmschaltungHeizenKuehlen = uhkAutomatisch;
                                                           e.BetriebsartNachReset = bnrKuehlen;
                                                       }},
                                           DefaultCase{"HeizenUndKuehlen", rbaHeizenUndKuehlen,
                                                       [](R& e) {
                                                           // This case and GrundZusatzHeizenKuehlen leave
                                                           // UmschaltungHeizenKuehlen at Configure's value,
                                                           // while the other four set uhkAutomatisch.
                                                           e.ArtRegelung = PI;
                                                           e.ArtHeizregelung = PI;
                                                           e.ArtKuehlregelung = PI;
                                                           e.ArtHeizung = ahWarmwasserheizung;
                                                           e.ArtKuehlung = akKuehldecke;
                                                           e.RegelparameterHeizen = {50, 150, 63, -64};
                                                           e.RegelparameterKuehlen = {50, 240, 73, -74};
                                                           e.BetriebsartNachReset = bnrHeizen;
                                                       }},
                                           DefaultCase{"GrundZusatzHeizen", rbaGrundZusatzHeizen,
                                                       [](R& e) {
                                                           e.ArtHeizregelung = PI;
                                                           // With an additional stage, the base heating gets
                                                           // floor heating with 50 and 240, and the additional
                                                           // stage gets warm-water heating with 50 and 150.
                                                           e.ArtHeizung = ahFussbodenheizung;
                                                           e.RegelparameterHeizen = {50, 240, 63, -64};
                                                           e.ArtZusatzstufeHeizen = PI;
                                                           e.ArtZusatzheizung = ahWarmwasserheizung;
                                                           e.RegelparameterZusatzheizen = {50, 150, 83, -84};
                                                           e.UmschaltungHeizenKuehlen = uhkAutomatisch;
                                                           e.BetriebsartNachReset = bnrHeizen;
                                                       }},
                                           DefaultCase{"GrundZusatzKuehlen", rbaGrundZusatzKuehlen,
                                                       [](R& e) {
                                                           // The only case that changes no control parameters.
                                                           e.ArtKuehlregelung = P2;
                                                           e.ArtKuehlung = akKuehldecke;
                                                           e.ArtZusatzstufeKuehlen = P2;
                                                           e.ArtZusatzkuehlung = akKuehldecke;
                                                           e.UmschaltungHeizenKuehlen = uhkAutomatisch;
                                                           e.BetriebsartNachReset = bnrKuehlen;
                                                       }},
                                           DefaultCase{"GrundZusatzHeizenKuehlen", rbaGrundZusatzHeizenKuehlen,
                                                       [](R& e) {
                                                           e.ArtRegelung = PI;
                                                           e.ArtHeizregelung = PI;
                                                           e.ArtKuehlregelung = PI;
                                                           e.ArtHeizung = ahWarmwasserheizung;
                                                           e.RegelparameterHeizen = {50, 150, 63, -64};
                                                           e.ArtKuehlung = akKuehldecke;
                                                           e.RegelparameterKuehlen = {50, 240, 73, -74};
                                                           e.ArtRegelungZusatzstufe = PI;
                                                           e.ArtZusatzstufeHeizen = PI;
                                                           e.ArtZusatzstufeKuehlen = PI;
                                                           e.ArtZusatzheizung = ahWarmwasserheizung;
                                                           e.RegelparameterZusatzheizen = {50, 150, 83, -84};
                                                           e.ArtZusatzkuehlung = akKuehldecke;
                                                           e.RegelparameterZusatzkuehlen = {50, 240, 93, -94};
                                                           e.BetriebsartNachReset = bnrHeizen;
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReglerFunktionFixture, TheSavedCopyLeavesOutTheTypeAndTheCircuits)
{
    Configure(*regler);
    const auto configured = Members(*regler);
    // The snapshot is taken in the configured state, before the type and circuits change below.
    regler->SaveValuesBetriebsart();

    TReglerFunktion other(window.Handle(), System, Parent, "Regler", 999);
    // Every member changed, then the saved values back.
    regler->ReglerBetriebsart = rbaKuehlen;
    regler->Regelkreise = rkEinRegelkreis;
    regler->SetDefaultValuesBetriebsart();
    regler->UmschaltungHeizenKuehlen = uhkAutomatisch;
    regler->ArtRegelung = arZweiPunkt;
    regler->ArtHeizung = ahWarmwasserheizung;
    regler->RegelparameterHeizen.Nachstellzeit = 1;
    regler->RestoreValuesBetriebsart();

    Configure(other);
    other.ReglerBetriebsart = rbaKuehlen;
    other.Regelkreise = rkEinRegelkreis;
    // Restore brings back every saved member except ReglerBetriebsart and Regelkreise, which keep
    // rbaKuehlen and rkEinRegelkreis. This gives equality with other and inequality with
    // configured.
    EXPECT_EQ(Members(*regler), Members(other));
    EXPECT_NE(Members(*regler), configured);
}

// Global parameters.

TEST_F(ReglerFunktionFixture, DeclaresTheParametersWithTheirDependentRows)
{
    std::vector<int> declared;
    // Scans 0 to 74, so the undeclared tags around and between the declared ones are shown to
    // return null.
    for (int tag = 0; tag <= 74; ++tag) {
        if (const TGlobalParameter* parameter = regler->GetGlobalParameter(tag)) {
            declared.push_back(tag);
            // A new object starts with every declared parameter flagged 1 and set to
            // gpvNichtAendern.
            EXPECT_EQ(parameter->Flag, 1);
            EXPECT_EQ(parameter->Value, gpvNichtAendern);
        }
    }
    EXPECT_EQ(declared, (std::vector<int>{4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 19, 20, 21, 22, 23, 25,
                                          26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 39, 40, 42, 43, 44, 45,
                                          46, 48, 49, 51, 52, 61, 62, 63, 64, 65, 67, 68, 69, 70, 71}));
    // These dependent cell tags are written together with their parameter; tag 46 has none.
    EXPECT_EQ(regler->GetGlobalParameter(19)->DependentCellTags, (std::vector<int>{4, 5, 6, 21, 20}));
    EXPECT_EQ(regler->GetGlobalParameter(48)->DependentCellTags, (std::vector<int>{10, 11, 12, 30, 49}));
    EXPECT_EQ(regler->GetGlobalParameter(31)->DependentCellTags, (std::vector<int>{13}));
    EXPECT_TRUE(regler->GetGlobalParameter(46)->DependentCellTags.empty());
    EXPECT_TRUE(regler->GlobalParameterEnabled());
}

// Another device's table: its controller record (Handle 77) and a chain of additional records.
class ReglerFunktionWriteGlobalParameter : public ReglerFunktionFixture {
protected:
    // The main record's params stay 0, except type (Param4), circuits (Param15), 5 in Param17 and
    // 3 in Param19, so writes to those fields show. Additional records start at -1 everywhere, so
    // every field that WriteGlobalParameter touches becomes visible. Tests find them under handles
    // 78, 79 and 80.
    void Load(int additionalRecords, std::int32_t circuits = 0, std::int32_t type = 0)
    {
        TDatenStruktur target;
        target.Handle = 77;
        target.Typ = R::Typ;
        target.Param4 = type;
        target.Param15 = circuits;
        target.Param17 = 5;
        target.Param19 = 3;
        TDatenStruktur added;
        for (int n = 1; n <= TDatenStruktur::ParamCount; ++n)
            added.ParamAt(n) = -1;
        table = RecordTable(RecordWithChain(target, additionalRecords, added));
    }

    TDatenStruktur* Stored(int handle) { return TableRecord(*table, handle); }

    void MarkAll()
    {
        // Marks all 75 tags, declared or not, for change.
        for (int tag = 0; tag <= 74; ++tag)
            regler->SetGlobalParameterValue(tag, gpvAendern);
    }

    std::unique_ptr<TDatenManager<TDatenStruktur>> table;
};

TEST_F(ReglerFunktionWriteGlobalParameter, WritesTheMarkedParametersAndTheRowsThatBelongToThem)
{
    Configure(*regler);
    regler->Regelkreise = rkEinRegelkreis;
    regler->ReglerBetriebsart = rbaHeizen;
    Load(3);
    regler->SetGlobalParameterValue(19, gpvAendern); // with 4, 5, 6, 20 and 21
    regler->SetGlobalParameterValue(46, gpvAendern);
    regler->SetGlobalParameterValue(71, gpvAendern);
    std::string message = "alt";

    // Success returns 4 and empties the message.
    EXPECT_EQ(regler->WriteGlobalParameter(table.get(), Stored(77), message), 4);
    EXPECT_EQ(message, "");
    // Param17 takes ArtHeizung's ahSplitUnit. Fields outside the marked tags and their rows keep
    // Load's values: record 78 gets 61 and 62 but not 63, record 79 stays all -1, and record 80
    // gets -114 in Param13 while Param12 stays -1.
    EXPECT_EQ(Stored(77)->Param17, ahSplitUnit);
    EXPECT_EQ(Stored(77)->Param19, 3) << "not marked";
    EXPECT_TRUE(Stored(77)->Bool3);
    EXPECT_EQ(Params(*Stored(78)),
              (std::vector<std::int32_t>{-1, 61, 62, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Params(*Stored(79)), std::vector<std::int32_t>(19, -1));
    EXPECT_EQ(Stored(80)->Param13, -114);
    EXPECT_EQ(Stored(80)->Param12, -1);
}

TEST_F(ReglerFunktionWriteGlobalParameter, EveryParameterGoesToItsField)
{
    Configure(*regler);
    regler->Regelkreise = rkEinRegelkreis;
    regler->ReglerBetriebsart = rbaHeizen;
    Load(3);
    MarkAll();
    std::string message;

    EXPECT_EQ(regler->WriteGlobalParameter(table.get(), Stored(77), message), 4);
    // Compared with Write, params 1 to 8, 15, 16 and 18 of the main record keep Load's values.
    // Param 17 takes 4 even though Load put 5 there. In the additional records, the parameter sets
    // and some type fields change, while record 80 keeps -1 in params 2 and 3.
    EXPECT_EQ(Params(*Stored(77)),
              (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 3, 42, 33, 17, 0, 0, 4, 0, 2}));
    EXPECT_TRUE(Stored(77)->Bool3);
    EXPECT_FALSE(Stored(77)->Bool4) << "the common object switches objects and is not copied";
    EXPECT_EQ(Params(*Stored(78)),
              (std::vector<std::int32_t>{-1, 61, 62, 63, 71, 72, 73, -64, -74, -1, -1, 3, 1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Params(*Stored(79)), (std::vector<std::int32_t>{-1, 81, 82, 83, -84, 91, 92, 93, -94, -1, -1, -1, -1, -1,
                                                              -1, -1, -1, -1, -1}));
    EXPECT_EQ(Params(*Stored(80)), (std::vector<std::int32_t>{-1, -1, -1, 5, 3, 101, 102, 103, -104, 111, 112, 113,
                                                              -114, -1, -1, -1, -1, -1, -1}));
}

struct ShortChainCase {
    const char* name;
    int additionalRecords;
    // The expected text names the target handle and the index of the first missing additional
    // record.
    const char* message;
};

class ShortChain : public ReglerFunktionWriteGlobalParameter, public ::testing::WithParamInterface<ShortChainCase> {};

TEST_P(ShortChain, NamesTheTargetAndTheMissingRecordAndKeepsWhatWasWritten)
{
    Configure(*regler);
    regler->Regelkreise = rkEinRegelkreis;
    regler->ReglerBetriebsart = rbaHeizen;
    Load(GetParam().additionalRecords);
    MarkAll();
    std::string message;

    // A chain shorter than three fails with 0, yet fields already written stay written: main
    // Param17 and the records that do exist.
    EXPECT_EQ(regler->WriteGlobalParameter(table.get(), Stored(77), message), 0);
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(Stored(77)->Param17, ahSplitUnit);
    if (GetParam().additionalRecords >= 1) {
        EXPECT_EQ(Stored(78)->Param2, 61);
    }
    if (GetParam().additionalRecords >= 2) {
        EXPECT_EQ(Stored(79)->Param2, 81);
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, ShortChain,
                         ::testing::Values(ShortChainCase{"NoAdditionalRecord", 0, "Handle: 77; Index: 1"},
                                           ShortChainCase{"OneAdditionalRecord", 1, "Handle: 77; Index: 2"},
                                           ShortChainCase{"TwoAdditionalRecords", 2, "Handle: 77; Index: 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReglerFunktionWriteGlobalParameter, AnotherControllerStructureIsLeftAlone)
{
    regler->ReglerBetriebsart = rbaHeizen;
    MarkAll();
    // Each pair moves either the circuit count (Param15) or the type (Param4) away from the 0 and
    // 0 that the successful loads use. WriteGlobalParameter then returns 0 and leaves the message,
    // the main record and the chain untouched.
    for (const auto& [circuits, type] : {std::pair{1, 0}, std::pair{0, 2}}) {
        Load(3, circuits, type);
        std::string message = "alt";
        EXPECT_EQ(regler->WriteGlobalParameter(table.get(), Stored(77), message), 0);
        EXPECT_EQ(message, "alt");
        EXPECT_EQ(Stored(77)->Param17, 5);
        EXPECT_EQ(Stored(78)->Param2, -1);
    }
}

TEST_F(ReglerFunktionWriteGlobalParameter, AMissingTableOrTargetAnswersMinusNine)
{
    Load(3);
    std::string message = "alt";
    // Either null argument returns -9, and the message stays as it was.
    EXPECT_EQ(regler->WriteGlobalParameter(nullptr, Stored(77), message), -9);
    EXPECT_EQ(regler->WriteGlobalParameter(table.get(), nullptr, message), -9);
    EXPECT_EQ(message, "alt");
}

} // namespace
} // namespace climatest
