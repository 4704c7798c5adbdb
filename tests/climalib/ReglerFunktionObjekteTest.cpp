/*
 * Checks which objects the controller function switches on the fake device, with what values and
 * in what order. It covers creating and deleting all objects, the value tables of the heating and
 * cooling objects, the questions asked before objects go, and the changes of common object,
 * operating type and circuits. Each test compares Requests, the text form of every device and
 * transport request, with a list built from Heating, Cooling and Lines. Fake answers of 0 from
 * AnswerAddObject, AnswerDeleteAllowed or AnswerDeviceRequest make one step fail, so a test can
 * check where the sequence stops and what the call returns.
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

TEST_F(ReglerFunktionFixture, CreateObjectsSwitchesEveryObjectInTheFixedOrderWithoutAsking)
{
    // With the defaults, the expected list has 3050 and 3060 first, then the four heating objects
    // three times and the four cooling objects three times, then seven single objects ending with
    // 3280. No line asks and no question is sent, so a change in this order or in these counts
    // breaks the test.
    EXPECT_TRUE(regler->CreateObjects());
    EXPECT_EQ(Requests(), Lines({{"set 3050=1 @-1900", "set 3060=1 @-1500"},
                                 Heating(3, 0, 0, 0),
                                 Heating(3, 0, 0, 0),
                                 Heating(3, 0, 0, 0),
                                 Cooling(0, 0, 0, 0),
                                 Cooling(0, 0, 0, 0),
                                 Cooling(0, 0, 0, 0),
                                 {"set 3130=0 @-1200", "set 3140=0 @-1100", "set 3080=1 @-1400", "set 3090=0 @-1300",
                                  "set 3000=1 @-2000", "set 3150=0 @-1000", "set 3280=0 @-100"}}));
}

TEST_F(ReglerFunktionFixture, CreateObjectsTakesTheValuesTheMembersSelect)
{
    // Each member set here changes a value against the defaults. For example, bmuUeberSchalten
    // turns 3050=1, 3060=1 into 3050=2, 3060=0, and the fan stages with olEinByte give 3280=2
    // instead of 0.
    regler->BetriebsmodusUmschaltung = bmuUeberSchalten;
    regler->ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
    regler->SperrobjektZusatzstufe = T_DB_EnumDataBasis::Ja;
    regler->ArtKuehlregelung = arSchaltendePWM;
    regler->UmschaltungHeizenKuehlen = uhkUeberObjekt;
    regler->ReglerBedienungSperrbar = rbsUeberObjekt;
    regler->ReglerAbschalten = raUeberObjekt;
    regler->FrostHitzeschutz = fhsFrostschutzAutomatik;
    regler->LuefterstufenAnzeige = T_DB_EnumDataBasis::Ja;
    regler->ObjekttypLuefterstufen = olEinByte;

    EXPECT_TRUE(regler->CreateObjects());
    // Type 5 with PWM cooling gives heating 9, 0, 3, 0 and cooling 5, 2, 1, 0, sent three times
    // each like the defaults.
    EXPECT_EQ(Requests(), Lines({{"set 3050=2 @-1900", "set 3060=0 @-1500"},
                                 Heating(9, 0, 3, 0),
                                 Heating(9, 0, 3, 0),
                                 Heating(9, 0, 3, 0),
                                 Cooling(5, 2, 1, 0),
                                 Cooling(5, 2, 1, 0),
                                 Cooling(5, 2, 1, 0),
                                 {"set 3130=1 @-1200", "set 3140=1 @-1100", "set 3080=0 @-1400", "set 3090=2 @-1300",
                                  "set 3000=1 @-2000", "set 3150=1 @-1000", "set 3280=2 @-100"}}));
}

// Deleting must reach the same objects at the same positions with the value 0. The expected list
// is derived from what CreateObjects sent; for example, "set 3160=3 @-900" becomes "set 3160=0
// @-900".
TEST_F(ReglerFunktionFixture, DeleteObjectsSwitchesTheSameObjectsOff)
{
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    regler->LuefterstufenAnzeige = T_DB_EnumDataBasis::Ja;
    ASSERT_TRUE(regler->CreateObjects());
    std::vector<std::string> expected;
    for (const std::string& line : Requests()) {
        const auto equals = line.find('=');
        const auto at = line.find(" @");
        expected.push_back(line.substr(0, equals + 1) + "0" + line.substr(at));
    }
    window.Clear();

    EXPECT_TRUE(regler->DeleteObjects());
    EXPECT_EQ(Requests(), expected);
}

TEST_F(ReglerFunktionFixture, TheFirstFailedSwitchEndsCreateObjects)
{
    // With 3200 answering 0, the fourth switch fails. CreateObjects returns false, and nothing
    // after 3200 is sent.
    Device().AnswerAddObject(3200, 0);
    EXPECT_FALSE(regler->CreateObjects());
    EXPECT_EQ(Requests(), (std::vector<std::string>{"set 3050=1 @-1900", "set 3060=1 @-1500", "set 3160=3 @-900",
                                                    "set 3200=0 @-899"}));
}

// The value tables of the heating and cooling objects.
struct ValueCase {
    const char* name;
    std::function<void(TReglerFunktion&)> setup;
    // The four values expected for 3160, 3200, 3170, 3210 in this order.
    std::array<int, 4> heating;
    // The four values expected for 3180, 3220, 3190, 3230 in this order.
    std::array<int, 4> cooling;
};

class ActuatingValueObjects : public ReglerFunktionFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ActuatingValueObjects, TakeTheValuesOfTheTable)
{
    GetParam().setup(*regler);
    // Both arguments are false here, so no ask line is expected. As the Questions cases show, a
    // true first argument sends zeros for heating and a true second argument adds the question.
    EXPECT_TRUE(regler->ModifyArtHeizregelungObjekte(false, false));
    EXPECT_TRUE(regler->ModifyArtKuehlregelungObjekte(false, false));
    const auto& h = GetParam().heating;
    const auto& c = GetParam().cooling;
    EXPECT_EQ(Requests(), Lines({Heating(h[0], h[1], h[2], h[3]), Cooling(c[0], c[1], c[2], c[3])}));
}

// Builds a setup: operating type, circuits, common object and the control types
// (heating, heating circuit 2, additional heating, cooling, cooling circuit 2, additional
// cooling, common, common additional stage).
std::function<void(TReglerFunktion&)> Setup(TEnumReglerBetriebsart type, TEnumRegelkreise circuits, bool common,
                                            std::array<TEnumArtRegelung, 8> arten)
{
    // The lambda captures by value, so each case keeps its own copy of the operating type, the
    // circuits and the eight types after Setup returns.
    return [=](TReglerFunktion& r) {
        r.ReglerBetriebsart = type;
        r.Regelkreise = circuits;
        // The bool is mapped onto Ja or Nein, the values the member holds.
        r.StellgrHeizenKuehlenGemObjekt = common ? T_DB_EnumDataBasis::Ja : T_DB_EnumDataBasis::Nein;
        r.ArtHeizregelung = arten[0];
        r.ArtHeizregelungRk2 = arten[1];
        r.ArtZusatzstufeHeizen = arten[2];
        r.ArtKuehlregelung = arten[3];
        r.ArtKuehlregelungRk2 = arten[4];
        r.ArtZusatzstufeKuehlen = arten[5];
        r.ArtRegelung = arten[6];
        r.ArtRegelungZusatzstufe = arten[7];
    };
}

// Short names for the circuit counts in the table below.
constexpr TEnumRegelkreise One = rkEinRegelkreis;
constexpr TEnumRegelkreise Two = rkZweiRegelkreise;

// Only the types the operating type uses count. HeatingPWM sends heating 2, 1, 0, 0 and cooling
// zeros, although cooling is set to 2P. With two circuits, the second heating value follows
// circuit 2: P2 gives 5, PWM 6 and PI 7, where one circuit gives 1 or 0. For type 2 with the
// common object, the common type fills heating (PWM 5, 3; 2P 4, 0; PI 6, 0) and cooling stays
// zero. Type4CommonFlagIgnored shows that the common flag leaves type 4's cooling values as they
// are.
INSTANTIATE_TEST_SUITE_P(
    Table, ActuatingValueObjects,
    ::testing::Values(ValueCase{"Heating2P",
                                Setup(rbaHeizen, One, false, {P2, PI, PI, PWM, PWM, PWM, PWM, PWM}),
                                {1, 0, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"HeatingPWM",
                                Setup(rbaHeizen, One, false, {PWM, P2, P2, P2, P2, P2, P2, P2}),
                                {2, 1, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"HeatingPI",
                                Setup(rbaHeizen, One, false, {PI, PWM, PWM, PWM, PWM, PWM, PWM, PWM}),
                                {3, 0, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"HeatingTwoCircuits2P",
                                Setup(rbaHeizen, Two, false, {PWM, P2, PI, PI, PI, PI, PI, PI}),
                                {2, 5, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"HeatingTwoCircuitsPWM",
                                Setup(rbaHeizen, Two, false, {PI, PWM, PI, PI, PI, PI, PI, PI}),
                                {3, 6, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"HeatingTwoCircuitsPI",
                                Setup(rbaHeizen, Two, false, {P2, PI, PI, PI, PI, PI, PI, PI}),
                                {1, 7, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"CoolingPWM",
                                Setup(rbaKuehlen, One, false, {PWM, PWM, PWM, PWM, P2, PI, PI, PI}),
                                {0, 0, 0, 0},
                                {2, 1, 0, 0}},
                      ValueCase{"CoolingTwoCircuits2P",
                                Setup(rbaKuehlen, Two, false, {PI, PI, PI, PI, P2, PI, PI, PI}),
                                {0, 0, 0, 0},
                                {3, 3, 0, 0}},
                      ValueCase{"CoolingTwoCircuitsPWM",
                                Setup(rbaKuehlen, Two, false, {PI, PI, PI, P2, PWM, PI, PI, PI}),
                                {0, 0, 0, 0},
                                {1, 4, 0, 0}},
                      ValueCase{"CoolingTwoCircuitsPI",
                                Setup(rbaKuehlen, Two, false, {PI, PI, PI, PWM, PI, PI, PI, PI}),
                                {0, 0, 0, 0},
                                {2, 5, 0, 0}},
                      ValueCase{"Type2Separate",
                                Setup(rbaHeizenUndKuehlen, One, false, {PWM, PI, PI, P2, PI, PI, PI, PI}),
                                {2, 1, 0, 0},
                                {1, 0, 0, 0}},
                      ValueCase{"Type2CommonPWM",
                                Setup(rbaHeizenUndKuehlen, One, true, {PI, PI, PI, P2, PI, PI, PWM, PI}),
                                {5, 3, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"Type2Common2P",
                                Setup(rbaHeizenUndKuehlen, One, true, {PWM, PI, PI, PWM, PI, PI, P2, PI}),
                                {4, 0, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"Type2CommonPI",
                                Setup(rbaHeizenUndKuehlen, One, true, {P2, PI, PI, P2, PI, PI, PI, PI}),
                                {6, 0, 0, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"Type3PWM",
                                Setup(rbaGrundZusatzHeizen, One, false, {PWM, PI, PWM, PWM, PI, PWM, PI, PI}),
                                {8, 2, 2, 1},
                                {0, 0, 0, 0}},
                      ValueCase{"Type3Mixed",
                                Setup(rbaGrundZusatzHeizen, One, true, {P2, PI, PI, PWM, PI, PWM, PWM, PWM}),
                                {7, 0, 3, 0},
                                {0, 0, 0, 0}},
                      ValueCase{"Type4Mixed",
                                Setup(rbaGrundZusatzKuehlen, One, false, {PWM, PI, PWM, PI, PI, PWM, PI, PI}),
                                {0, 0, 0, 0},
                                {6, 0, 2, 1}},
                      ValueCase{"Type4CommonFlagIgnored",
                                Setup(rbaGrundZusatzKuehlen, One, true, {PI, PI, PI, PWM, PI, P2, PI, PI}),
                                {0, 0, 0, 0},
                                {5, 2, 1, 0}},
                      ValueCase{"Type5Separate",
                                Setup(rbaGrundZusatzHeizenKuehlen, One, false, {PI, PI, P2, PWM, PI, PWM, P2, P2}),
                                {9, 0, 1, 0},
                                {5, 2, 2, 1}},
                      ValueCase{"Type5CommonPWM",
                                Setup(rbaGrundZusatzHeizenKuehlen, One, true, {PI, PI, PI, PI, PI, PI, PWM, PWM}),
                                {11, 4, 5, 2},
                                {0, 0, 0, 0}},
                      ValueCase{"Type5CommonMixed",
                                Setup(rbaGrundZusatzHeizenKuehlen, One, true, {PWM, PI, PWM, PWM, PI, PWM, P2, PI}),
                                {10, 0, 6, 0},
                                {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Who asks before objects go.
struct QuestionCase {
    // The call under test; its bool result must be true.
    const char* name;
    std::function<bool(TReglerFunktion&)> operation;
    // Every request expected from the call, in order, including the ask lines.
    std::vector<std::string> requests;
};

class Questions : public ReglerFunktionFixture, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(Questions, AreAskedAsTheOperationSays)
{
    // Base and additional heating with PWM for both stages gives heating 8, 2, 2, 1, the same as
    // Type3PWM in the value table.
    regler->ReglerBetriebsart = rbaGrundZusatzHeizen;
    regler->ArtHeizregelung = arSchaltendePWM;
    regler->ArtZusatzstufeHeizen = arSchaltendePWM;
    EXPECT_TRUE(GetParam().operation(*regler));
    EXPECT_EQ(Requests(), GetParam().requests);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Questions,
    ::testing::Values(
        QuestionCase{"HeatingAsksWhateverTheValues", [](R& r) { return r.ModifyArtHeizregelungObjekte(false, true); },
                     Lines({{AskHeating}, Heating(8, 2, 2, 1)})},
        QuestionCase{"HeatingPassOnAsksTheSame", [](R& r) { return r.ModifyArtZusatzstufeHeizenObjekte(false, true); },
                     Lines({{AskHeating}, Heating(8, 2, 2, 1)})},
        QuestionCase{"CoolingAsksAsWell", [](R& r) { return r.ModifyArtKuehlregelungObjekte(false, true); },
                     Lines({{AskCooling}, Cooling(0, 0, 0, 0)})},
        QuestionCase{"CoolingPassOnAsksTheSame", [](R& r) { return r.ModifyArtKuehlregelungRk2Objekte(true, true); },
                     Lines({{AskCooling}, Cooling(0, 0, 0, 0)})},
        QuestionCase{"WithoutAskNobodyAsks", [](R& r) { return r.ModifyArtHeizregelungObjekte(true, false); },
                     Heating(0, 0, 0, 0)},
        QuestionCase{"OperatingModeAsksWhateverTheValues",
                     [](R& r) { return r.ModifyBetriebsmodusUmschaltungObjekte(false, true); },
                     {"ask 3050 3060", "set 3050=1 @-1900", "set 3060=1 @-1500"}},
        QuestionCase{"StandardObjectsAskOnlyWhenRemoving",
                     [](R& r) { return r.ModifyReglerStandardObjekte(false, true); },
                     {"set 3000=1 @-2000"}},
        QuestionCase{"StandardObjectsRemoved",
                     [](R& r) { return r.ModifyReglerStandardObjekte(true, true); },
                     {"ask 3000", "set 3000=0 @-2000"}},
        QuestionCase{"WindowStatePassesTheQuestionOn",
                     [](R& r) { return r.ModifyFensterstatusObjekte(false, true); },
                     {"set 3080=1 @-1400 ask"}},
        QuestionCase{"SwitchOverPassesTheQuestionOn",
                     [](R& r) { return r.ModifyHeizenKuehlenUmschaltungObjekte(false, true); },
                     {"set 3090=0 @-1300 ask"}},
        QuestionCase{"LockPassesTheQuestionOn",
                     [](R& r) { return r.ModifyReglerBedienungSperrObjekte(true, true); },
                     {"set 3130=0 @-1200 ask"}},
        QuestionCase{"DewPointPassesTheQuestionOn",
                     [](R& r) { return r.ModifyReglerSperrObjekte(false, true); },
                     {"set 3140=0 @-1100 ask"}},
        QuestionCase{"AdditionalStageLockPassesTheQuestionOn",
                     [](R& r) { return r.ModifySperrobjektZusatzstufe(false, true); },
                     {"set 3150=0 @-1000 ask"}},
        QuestionCase{"FanStagesPassTheQuestionOn",
                     [](R& r) { return r.ModifyLuefterstufenAnzeigeObjekte(false, true); },
                     {"set 3280=0 @-100 ask"}},
        QuestionCase{"CircuitsAlwaysAsk", [](R& r) { return r.ModifyRegelkreise(); },
                     Lines({{AskCircuits, "udm 38/1", "set 3150=0 @-1000", "udm 8/0", "set 3150=0 @-1000"},
                            Cooling(0, 0, 0, 0),
                            Heating(8, 2, 2, 1),
                            {"set 3090=0 @-1300", "udm 14/0", "udm 15/0"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReglerFunktionFixture, ARefusedQuestionSwitchesNothing)
{
    // With the question refused, each of the four calls returns false before any object switch or
    // device request, so the question comes before both.
    Device().AnswerDeleteAllowed(0);
    EXPECT_FALSE(regler->ModifyArtHeizregelungObjekte(false, true));
    EXPECT_FALSE(regler->ModifyBetriebsmodusUmschaltungObjekte(false, true));
    EXPECT_FALSE(regler->ModifyReglerStandardObjekte(true, true));
    EXPECT_FALSE(regler->ModifyRegelkreise());
    EXPECT_TRUE(ObjectSwitches().empty());
    EXPECT_TRUE(Device().DeviceRequests().empty());
}

// The common actuating object.

TEST_F(ReglerFunktionFixture, SeparateObjectsSwitchHeatingThenCooling)
{
    // Leaving the common object for separate objects sends AskCommonObject, then the output-table
    // request (udm 8/0), then heating before cooling. Here PWM cooling gives 2, 1, 0, 0.
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    regler->ArtKuehlregelung = arSchaltendePWM;
    EXPECT_TRUE(regler->ModifyStellgrHeizenKuehlenGemObjekt(true));
    EXPECT_EQ(Requests(), Lines({{AskCommonObject, "udm 8/0"}, Heating(3, 0, 0, 0), Cooling(2, 1, 0, 0)}));
}

TEST_F(ReglerFunktionFixture, ACommonObjectRemovesCoolingThenSwitchesHeating)
{
    // Taking the common object on type 5: after udm 8/0 the cooling objects go to zero first, and
    // then heating takes the common values 11, 4, 6, 0.
    regler->ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
    regler->StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
    regler->ArtRegelung = arSchaltendePWM;
    EXPECT_TRUE(regler->ModifyStellgrHeizenKuehlenGemObjekt(false));
    EXPECT_EQ(Requests(), Lines({{"udm 8/0"}, Cooling(0, 0, 0, 0), Heating(11, 4, 6, 0)}));
}

TEST_F(ReglerFunktionFixture, WithoutHeatingAndCoolingOnlyTheOutputPageIsAdapted)
{
    // Base and additional heating has no heating-and-cooling objects to switch, so only the
    // question and the output-table request are sent.
    regler->ReglerBetriebsart = rbaGrundZusatzHeizen;
    EXPECT_TRUE(regler->ModifyStellgrHeizenKuehlenGemObjekt(true));
    EXPECT_EQ(Requests(), (std::vector<std::string>{AskCommonObject, "udm 8/0"}));
}

TEST_F(ReglerFunktionFixture, TheCommonObjectFailsWhenTheOutputPageOrAQuestionRefuses)
{
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    // When the output table is refused, the call fails and no object is switched.
    Device().AnswerDeviceRequest(UDM_UPDATE_TABLE_STELLGROESSEN_STATUS_AUSGABE, 0);
    EXPECT_FALSE(regler->ModifyStellgrHeizenKuehlenGemObjekt(false));
    EXPECT_TRUE(ObjectSwitches().empty());

    window.Clear();
    // When the question is refused, only the ask line is sent and no udm 8/0 follows, so the
    // question precedes the output-table request.
    Device().AnswerDeleteAllowed(0);
    EXPECT_FALSE(regler->ModifyStellgrHeizenKuehlenGemObjekt(true));
    EXPECT_EQ(Requests(), std::vector<std::string>{AskCommonObject});
}

// A failed step is not hidden by the steps after it.
TEST_F(ReglerFunktionFixture, AFailedHeatingSwitchFailsTheCommonObjectChange)
{
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    // 3170 fails, so heating stops at 3170, cooling is never switched, and the call returns false.
    Device().AnswerAddObject(3170, 0);
    EXPECT_FALSE(regler->ModifyStellgrHeizenKuehlenGemObjekt(false));
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"udm 8/0", "set 3160=3 @-900", "set 3200=0 @-899", "set 3170=0 @-898"}));

    window.Clear();
    regler->StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
    // Setting 3170 back to 1 lets only 3220 fail in this second run. The cooling removal stops at
    // 3220 and heating is not reached.
    Device().AnswerAddObject(3170, 1);
    Device().AnswerAddObject(3220, 0);
    EXPECT_FALSE(regler->ModifyStellgrHeizenKuehlenGemObjekt(false)) << "the cooling objects could not go";
    EXPECT_EQ(Requests(), (std::vector<std::string>{"udm 8/0", "set 3180=0 @-500", "set 3220=0 @-499"}));
}

// The operating type.

struct OperatingTypeCase {
    const char* name;
    TEnumReglerBetriebsart type;
    // The expected switches after AskOperatingType and udm 8/0.
    std::vector<std::string> switches;
};

class OperatingTypeObjects : public ReglerFunktionFixture, public ::testing::WithParamInterface<OperatingTypeCase> {};

TEST_P(OperatingTypeObjects, FollowTheOperatingType)
{
    regler->ReglerBetriebsart = GetParam().type;
    // With the additional-stage lock on, 3150 is 1 only for the types with base and additional
    // stages; the others send 0.
    regler->SperrobjektZusatzstufe = T_DB_EnumDataBasis::Ja;
    EXPECT_TRUE(regler->ModifyReglerBetriebsart(true));
    // The order is 3150, then the stage the type drops (switched to zeros), then the stage it
    // keeps, then 3090. 3090 is 1 only for the types that both heat and cool.
    EXPECT_EQ(Requests(), Lines({{AskOperatingType, "udm 8/0"}, GetParam().switches}));
}

INSTANTIATE_TEST_SUITE_P(
    Types, OperatingTypeObjects,
    ::testing::Values(
        OperatingTypeCase{
            "Heating", rbaHeizen,
            Lines({{"set 3150=0 @-1000"}, Cooling(0, 0, 0, 0), Heating(3, 0, 0, 0), {"set 3090=0 @-1300"}})},
        OperatingTypeCase{
            "Cooling", rbaKuehlen,
            Lines({{"set 3150=0 @-1000"}, Heating(0, 0, 0, 0), Cooling(3, 0, 0, 0), {"set 3090=0 @-1300"}})},
        OperatingTypeCase{
            "HeatingAndCooling", rbaHeizenUndKuehlen,
            Lines({{"set 3150=0 @-1000"}, Heating(3, 0, 0, 0), Cooling(3, 0, 0, 0), {"set 3090=1 @-1300"}})},
        OperatingTypeCase{
            "BaseAndAdditionalHeating", rbaGrundZusatzHeizen,
            Lines({{"set 3150=1 @-1000"}, Cooling(0, 0, 0, 0), Heating(9, 0, 3, 0), {"set 3090=0 @-1300"}})},
        OperatingTypeCase{
            "BaseAndAdditionalCooling", rbaGrundZusatzKuehlen,
            Lines({{"set 3150=1 @-1000"}, Heating(0, 0, 0, 0), Cooling(6, 0, 1, 0), {"set 3090=0 @-1300"}})},
        OperatingTypeCase{
            "BaseAndAdditionalBoth", rbaGrundZusatzHeizenKuehlen,
            Lines({{"set 3150=1 @-1000"}, Heating(9, 0, 3, 0), Cooling(6, 0, 1, 0), {"set 3090=1 @-1300"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReglerFunktionFixture, AFailedLockObjectFailsTheOperatingTypeChange)
{
    // 3150 fails, yet both stages are still switched. The call returns false, and 3090 is not
    // sent.
    Device().AnswerAddObject(3150, 0);
    EXPECT_FALSE(regler->ModifyReglerBetriebsart(false));
    EXPECT_EQ(Requests(), Lines({{"udm 8/0", "set 3150=0 @-1000"}, Cooling(0, 0, 0, 0), Heating(3, 0, 0, 0)}))
        << "the stages are switched, the switch-over object is left";
}

TEST_F(ReglerFunktionFixture, ARefusedOutputPageEndsTheOperatingTypeChange)
{
    // The refused output-table request ends the change before any object is switched.
    Device().AnswerDeviceRequest(UDM_UPDATE_TABLE_STELLGROESSEN_STATUS_AUSGABE, 0);
    EXPECT_FALSE(regler->ModifyReglerBetriebsart(false));
    EXPECT_EQ(Requests(), std::vector<std::string>{"udm 8/0"});
}

TEST_F(ReglerFunktionFixture, TwoCircuitsUpdateTheSetPointAndMeasurementPages)
{
    regler->Regelkreise = rkZweiRegelkreise;
    regler->ArtHeizregelungRk2 = arSchaltendePWM;
    // With two circuits and PWM on circuit 2, 3150 is 2 and is sent before and after udm 8/0.
    // Heating is 3, 6, 0, 0, and the set-point and measurement requests 14 and 15 come last.
    EXPECT_TRUE(regler->ModifyRegelkreise());
    EXPECT_EQ(Requests(), Lines({{AskCircuits, "udm 38/1", "set 3150=2 @-1000", "udm 8/0", "set 3150=2 @-1000"},
                                 Cooling(0, 0, 0, 0),
                                 Heating(3, 6, 0, 0),
                                 {"set 3090=0 @-1300", "udm 14/0", "udm 15/0"}}));

    window.Clear();
    // The set-point request is udm 14. When it is refused, the call fails and the measurement
    // request 15 is never sent.
    Device().AnswerDeviceRequest(UDM_UPDATE_TABLE_SOLLWERTE, 0);
    EXPECT_FALSE(regler->ModifyRegelkreise());
    EXPECT_EQ(Requests().back(), "udm 14/0") << "the measurement page is not updated after a failure";
}

} // namespace
} // namespace climatest
