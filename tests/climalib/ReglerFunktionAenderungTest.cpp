/*
 * Drives a controller function through its grid rows as a user would, using Choose for choice rows
 * and Spin for number rows. Each test checks what a change leaves behind: the requests sent, in
 * order, the members, whether the record was stored, and which view updates were posted. A change
 * is guarded by questions and device requests. A refusal at any of them must leave every member as
 * the Members snapshot shows, store nothing and only rebuild all views. The CommonObject table
 * cross-checks the grid, the output page, a record round trip and the objects the device ends up
 * with.
 */
#include "climalib/ReglerStellgroessenStatusAusgabe.h"
#include "tests/climalib/ReglerFunktionFixture.h"
#include "tests/climalib/support/NamedCase.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>

namespace climatest {
namespace {

using climatest::PrintTo;
using namespace T_DB_EnumReglerFunktion;
using R = TReglerFunktion;

class Aenderung : public ReglerFunktionFixture {
protected:
    // The posts of a change, delivered.
    std::vector<FakeMainWindow::Message> Posts() { return DeliveredPosts(); }
    // Posts of an accepted change that switched objects: the reconcile comes before the all-views
    // update, both with wParam 1 and the row of the changed tag. Order counts because whole
    // vectors are compared.
    std::vector<FakeMainWindow::Message> ObjectsAndAll(int tag)
    {
        return {Post(WM_USER_ABGLEICHFORMVERW, 1, Row(tag)), Post(WM_USER_UPDATEALLVIEWS, 1, Row(tag))};
    }
    // The only post of a refused change, and of some accepted changes that bring no object
    // reconcile.
    std::vector<FakeMainWindow::Message> All(int tag) { return {Post(WM_USER_UPDATEALLVIEWS, 1, Row(tag))}; }
    // A plain value rebuilds only the other views, with both parameters zero.
    std::vector<FakeMainWindow::Message> Others() { return {Post(WM_USER_UPDATEOTHERVIEWS, 0, 0)}; }
    // A change counts as stored once the window has received a request for the record.
    bool Stored() { return !window.Received(WM_USER_GETDATENSATZ).empty(); }

    // Heating and cooling together, with a common object and values far from the defaults.
    void HeatingAndCoolingConfigured()
    {
        regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
        regler->StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
        regler->ArtRegelung = arSchaltendePWM;
        regler->ArtHeizregelung = arSchaltendePWM;
        regler->ArtKuehlregelung = arSchaltendePWM;
        regler->ArtHeizung = ahUeberRegelparameter;
        // Presets replace the first two entries, while the last two are the limits. Accepting two
        // circuits turns 77, 33 into 50, 150 and keeps 9, -9.
        regler->RegelparameterHeizen = {77, 33, 9, -9};
        regler->ArtKuehlung = akSplitUnit;
        regler->RegelparameterKuehlen = {40, 90, 8, -8};
        regler->ArtHeizregelungRk2 = arZweiPunkt;
        regler->ArtHeizungRk2 = ahElektroheizung;
        regler->RegelparameterHeizenRk2 = {40, 100, 6, -6};
        regler->UmschaltungHeizenKuehlen = uhkUeberObjekt;
        regler->BetriebsartNachReset = bnrBetriebsartVorReset;
    }
};

// The number of circuits.

TEST_F(Aenderung, RefusingTwoCircuitsKeepsEverythingAndOnlyRebuildsTheViews)
{
    HeatingAndCoolingConfigured();
    const auto before = Members(*regler);
    // The first question is refused, so nothing after it is sent.
    Device().AnswerDeleteAllowed(0);

    Choose(R::tagRegelkreise, rkZweiRegelkreise);

    EXPECT_EQ(Requests(), std::vector<std::string>{AskCircuits}) << "exactly the objects that may go";
    // The circuit count stays at one circuit although two was chosen.
    EXPECT_EQ(regler->Regelkreise, rkEinRegelkreis);
    EXPECT_EQ(regler->ReglerBetriebsart, rbaHeizenUndKuehlen);
    EXPECT_EQ(Members(*regler), before);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(StoredRecord(), nullptr);
    EXPECT_EQ(Posts(), All(R::tagRegelkreise));
}

// A page the change would bring in line is not there: the device's check refuses it before the
// first object step, and nothing changes.
TEST_F(Aenderung, TwoCircuitsWithoutTheirPagesAreRefusedBeforeAnyObject)
{
    HeatingAndCoolingConfigured();
    const auto before = Members(*regler);
    // Only the device's check is refused. The question before it goes through, as in the accepting
    // test below, which sets no answers.
    Device().AnswerDeviceRequest(UDM_CHECK_UPDATE_TABLES, 0);

    Choose(R::tagRegelkreise, rkZweiRegelkreise);

    EXPECT_EQ(Requests(), (std::vector<std::string>{AskCircuits, "udm 38/1"}));
    // No object may have been switched before the refusal.
    EXPECT_TRUE(ObjectSwitches().empty());
    EXPECT_EQ(Members(*regler), before);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(Posts(), All(R::tagRegelkreise));
}

TEST_F(Aenderung, AcceptingTwoCircuitsForcesHeatingAndSetsItsDefaults)
{
    HeatingAndCoolingConfigured();
    Choose(R::tagRegelkreise, rkZweiRegelkreise);
    const int row = Row(R::tagRegelkreise);

    // Lines joins the groups in order, so here the cooling group must come before the heating
    // group, unlike the operating-type change below. The whole sequence is compared.
    EXPECT_EQ(Requests(), Lines({{AskCircuits, "udm 38/1", "set 3150=2 @-1000", "udm 8/0", "set 3150=2 @-1000"},
                                 Cooling(0, 0, 0, 0),
                                 Heating(3, 7, 0, 0),
                                 {"set 3090=0 @-1300", "udm 14/0", "udm 15/0"}}));
    EXPECT_EQ(regler->Regelkreise, rkZweiRegelkreise);
    // Two circuits force plain heating, switch off the common object and reset the heating kinds
    // of both circuits to their defaults. The switch-over and the type after reset are reset along
    // with them.
    EXPECT_EQ(regler->ReglerBetriebsart, rbaHeizen);
    EXPECT_EQ(regler->StellgrHeizenKuehlenGemObjekt, T_DB_EnumDataBasis::Nein);
    EXPECT_EQ(regler->ArtHeizregelung, arStetigePI);
    EXPECT_EQ(regler->ArtHeizung, ahWarmwasserheizung);
    EXPECT_EQ(regler->RegelparameterHeizen, (TRegelparameter{50, 150, 9, -9})) << "the limits stay";
    EXPECT_EQ(regler->ArtHeizregelungRk2, arStetigePI);
    EXPECT_EQ(regler->ArtHeizungRk2, ahWarmwasserheizung);
    EXPECT_EQ(regler->RegelparameterHeizenRk2, (TRegelparameter{50, 150, 6, -6}));
    EXPECT_EQ(regler->UmschaltungHeizenKuehlen, uhkAutomatisch);
    EXPECT_EQ(regler->BetriebsartNachReset, bnrHeizen);
    EXPECT_EQ(regler->ArtKuehlregelung, arSchaltendePWM) << "the cooling values are not those of heating";
    ASSERT_NE(StoredRecord(), nullptr);
    EXPECT_EQ(StoredRecord()->Param15, 1);
    EXPECT_EQ(StoredRecord()->Param4, 0);
    // Although objects were switched, only the all-views update is expected here, with no
    // object-form reconcile.
    EXPECT_EQ(Posts(), (std::vector{Post(WM_USER_UPDATEALLVIEWS, 1, row)}));
}

TEST_F(Aenderung, AFailedPageUpdateRestoresTheCircuitsTheTypeAndTheSavedValues)
{
    HeatingAndCoolingConfigured();
    const auto before = Members(*regler);
    // This refusal hits a page update rather than the check, yet the outcome must be the same: the
    // snapshot comes back whole, nothing is stored and only all views are rebuilt.
    Device().AnswerDeviceRequest(UDM_UPDATE_TABLE_RAUMTEMPERATUR_MESSUNG, 0);
    Choose(R::tagRegelkreise, rkZweiRegelkreise);

    EXPECT_EQ(Members(*regler), before);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(Posts(), All(R::tagRegelkreise));
}

// The operating type: the question first, then the set-point page, then the objects.

TEST_F(Aenderung, AnAcceptedOperatingTypeAsksThenAdaptsTheSetPointsThenTheObjects)
{
    // Set away from its default so that the new type's defaults visibly replace it with
    // arStetigePI.
    regler->ArtHeizregelung = arSchaltendePWM;
    Choose(R::tagBetriebsart, rbaHeizenUndKuehlen);

    // Here the heating group precedes the cooling group.
    EXPECT_EQ(Requests(), Lines({{AskOperatingType, "udm 38/0", "udm 27/0", "udm 8/0", "set 3150=0 @-1000"},
                                 Heating(3, 0, 0, 0),
                                 Cooling(3, 0, 0, 0),
                                 {"set 3090=1 @-1300"}}));
    EXPECT_EQ(regler->ReglerBetriebsart, rbaHeizenUndKuehlen);
    EXPECT_EQ(regler->ArtHeizregelung, arStetigePI) << "the defaults of the new type";
    ASSERT_NE(StoredRecord(), nullptr);
    EXPECT_EQ(StoredRecord()->Param4, 2);
    EXPECT_EQ(Posts(), ObjectsAndAll(R::tagBetriebsart));
}

// One refusal point: a setup that makes the fake device refuse one step, and the requests expected
// before the change stops.
struct RefusalCase {
    const char* name;
    std::function<void(FakeDevice&)> refuse;
    std::vector<std::string> requests;
};

class OperatingTypeRefusal : public Aenderung, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OperatingTypeRefusal, LeavesTheOldTypeAndTheOldControlChoices)
{
    HeatingAndCoolingConfigured();
    const auto before = Members(*regler);
    GetParam().refuse(Device());

    // The setup starts from heating and cooling, and the change to base and additional heating
    // must be undone whichever step refuses.
    Choose(R::tagBetriebsart, rbaGrundZusatzHeizen);

    EXPECT_EQ(Requests(), GetParam().requests);
    EXPECT_EQ(Members(*regler), before);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(Posts(), All(R::tagBetriebsart));
}

// Each case refuses one step later than the one before, so the expected list grows by one request
// each time, from one to four.
INSTANTIATE_TEST_SUITE_P(
    Refusals, OperatingTypeRefusal,
    ::testing::Values(
        RefusalCase{
            "QuestionBeforeTheSetPointPage", [](FakeDevice& d) { d.AnswerDeleteAllowed(0); }, {AskOperatingType}},
        RefusalCase{"PagesMissing",
                    [](FakeDevice& d) { d.AnswerDeviceRequest(UDM_CHECK_UPDATE_TABLES, 0); },
                    {AskOperatingType, "udm 38/0"}},
        RefusalCase{"SetPointPage",
                    [](FakeDevice& d) { d.AnswerDeviceRequest(UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG, 0); },
                    {AskOperatingType, "udm 38/0", "udm 27/0"}},
        RefusalCase{"OutputPage",
                    [](FakeDevice& d) { d.AnswerDeviceRequest(UDM_UPDATE_TABLE_STELLGROESSEN_STATUS_AUSGABE, 0); },
                    {AskOperatingType, "udm 38/0", "udm 27/0", "udm 8/0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Aenderung, TwoCircuitsChangeTheirOperatingTypeTheSameWay)
{
    // With two circuits the operating type is chosen on its own row tag. The requests follow the
    // single-circuit pattern, and the type after reset follows the new type.
    regler->Regelkreise = rkZweiRegelkreise;
    Choose(R::tagBetriebsartRegelkreise, rbaKuehlen);
    EXPECT_EQ(Requests(), Lines({{AskOperatingType, "udm 38/0", "udm 27/0", "udm 8/0", "set 3150=2 @-1000"},
                                 Heating(0, 0, 0, 0),
                                 Cooling(3, 5, 0, 0),
                                 {"set 3090=0 @-1300"}}));
    EXPECT_EQ(regler->ReglerBetriebsart, rbaKuehlen);
    EXPECT_EQ(regler->BetriebsartNachReset, bnrKuehlen);
}

// The lock of the controller's operation.

struct LockCase {
    const char* name;
    TEnumReglerBedienungSperrbar value;
    // Prepares the refusal; an empty lambda lets every step through.
    std::function<void(FakeDevice&)> refuse;
    std::vector<std::string> requests;
    // Whether the change is expected to be kept.
    bool accepted;
};

class OperationLock : public Aenderung, public ::testing::WithParamInterface<LockCase> {};

TEST_P(OperationLock, SendsTheRequestsInOrder)
{
    GetParam().refuse(Device());
    Choose(R::tagReglerBedienungSperrbar, GetParam().value);

    EXPECT_EQ(Requests(), GetParam().requests);
    // Kept changes store the value in Param5 and post the object reconcile. Refused ones store
    // nothing and only rebuild all views.
    if (GetParam().accepted) {
        EXPECT_EQ(regler->ReglerBedienungSperrbar, GetParam().value);
        ASSERT_NE(StoredRecord(), nullptr);
        EXPECT_EQ(StoredRecord()->Param5, GetParam().value);
        EXPECT_EQ(Posts(), ObjectsAndAll(R::tagReglerBedienungSperrbar));
    } else {
        // No case sets the lock beforehand, so a refusal must bring back the starting value
        // rbsNein.
        EXPECT_EQ(regler->ReglerBedienungSperrbar, rbsNein);
        EXPECT_FALSE(Stored());
        EXPECT_EQ(Posts(), All(R::tagReglerBedienungSperrbar));
    }
}

// Refusing the levels expects the same two requests as refusing the set points, so the set-point
// request still goes out after the levels are refused. A refused object comes after every request,
// so its list matches the accepted over-object case even though the change is dropped.
INSTANTIATE_TEST_SUITE_P(
    Values, OperationLock,
    ::testing::Values(LockCase{"AlwaysLockedAdaptsTheLevelsFirst",
                               rbsImmerGesperrt,
                               [](FakeDevice&) {},
                               {"udm 28/0", "udm 27/0", "udm 10/0", "set 3130=0 @-1200 ask"},
                               true},
                      LockCase{"OverObjectOnlyAsksTheKeys",
                               rbsUeberObjekt,
                               [](FakeDevice&) {},
                               {"udm 10/0", "set 3130=1 @-1200 ask"},
                               true},
                      LockCase{"RefusedLevelsStillSendTheSetPointRequest",
                               rbsImmerGesperrt,
                               [](FakeDevice& d) { d.AnswerDeviceRequest(UDM_MODIFY_SYSTEM_ZUGRIFF_BEDIENEBENEN, 0); },
                               {"udm 28/0", "udm 27/0"},
                               false},
                      LockCase{"RefusedSetPoints",
                               rbsImmerGesperrt,
                               [](FakeDevice& d) { d.AnswerDeviceRequest(UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG, 0); },
                               {"udm 28/0", "udm 27/0"},
                               false},
                      LockCase{"RefusedKeys",
                               rbsImmerGesperrt,
                               [](FakeDevice& d) { d.AnswerDeviceRequest(UDM_MODIFY_TASTEN_WIPPEN_FUNKTION, 0); },
                               {"udm 28/0", "udm 27/0", "udm 10/0"},
                               false},
                      LockCase{"RefusedObject",
                               rbsUeberObjekt,
                               [](FakeDevice& d) { d.AnswerAddObject(0); },
                               {"udm 10/0", "set 3130=1 @-1200 ask"},
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows that switch objects and adapt other members.

TEST_F(Aenderung, WindowStateSwitchesFrostAutomaticOff)
{
    // Frost automatic is on before the change, so switching to the window state has something to
    // turn off.
    regler->FrostHitzeschutz = fhsFrostschutzAutomatik;
    regler->FrostschutzAutomatik = fsa04KProMin;
    Choose(R::tagFrostHitzeschutz, fhsUeberFensterstatus);

    EXPECT_EQ(Requests(), std::vector<std::string>{"set 3080=1 @-1400 ask"});
    EXPECT_EQ(regler->FrostschutzAutomatik, fsaAus);
    ASSERT_NE(StoredRecord(), nullptr);
    // Param11 of the stored record carries the switched-off frost automatic.
    EXPECT_EQ(StoredRecord()->Param11, 0);
    EXPECT_EQ(Posts(), ObjectsAndAll(R::tagFrostHitzeschutz));
}

TEST_F(Aenderung, ARefusedWindowStateObjectKeepsFrostAutomatic)
{
    regler->FrostHitzeschutz = fhsFrostschutzAutomatik;
    regler->FrostschutzAutomatik = fsa04KProMin;
    // The device refuses to add the window-state object, so both members must stay as they were.
    Device().AnswerAddObject(0);
    Choose(R::tagFrostHitzeschutz, fhsUeberFensterstatus);

    EXPECT_EQ(regler->FrostHitzeschutz, fhsFrostschutzAutomatik);
    EXPECT_EQ(regler->FrostschutzAutomatik, fsa04KProMin);
    EXPECT_FALSE(Stored());
}

TEST_F(Aenderung, AutomaticSwitchOverResetsTheTypeAfterReset)
{
    // The type after reset starts at the value before reset, so the switch to automatic visibly
    // sets it to heating.
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    regler->UmschaltungHeizenKuehlen = uhkUeberObjekt;
    regler->BetriebsartNachReset = bnrBetriebsartVorReset;
    Choose(R::tagUmschaltungHeizenKuehlen, uhkAutomatisch);

    EXPECT_EQ(Requests(), std::vector<std::string>{"set 3090=1 @-1300 ask"});
    EXPECT_EQ(regler->BetriebsartNachReset, bnrHeizen);
    EXPECT_EQ(Posts(), ObjectsAndAll(R::tagUmschaltungHeizenKuehlen));
}

TEST_F(Aenderung, TheCommonControlTypeSetsBothStages)
{
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    regler->StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
    // With the common object, the one control-type row sets both the heating and the cooling
    // stage, and the record stores both.
    Choose(R::tagArtRegelung, arZweiPunkt);

    EXPECT_EQ(Requests(), Lines({{"ask 3160 3200 3170 3210"}, Heating(4, 0, 0, 0)}));
    EXPECT_EQ(regler->ArtHeizregelung, arZweiPunkt);
    EXPECT_EQ(regler->ArtKuehlregelung, arZweiPunkt);
    ASSERT_NE(StoredRecord(), nullptr);
    EXPECT_EQ(StoredRecord()->Param16, 2);
    EXPECT_EQ(StoredRecord()->Param18, 2);

    // Cleared so that the second choice is judged alone. Its question is refused, and all three
    // members keep two-point.
    window.Clear();
    Device().AnswerDeleteAllowed(0);
    Choose(R::tagArtRegelung, arSchaltendePWM);
    EXPECT_EQ(regler->ArtRegelung, arZweiPunkt);
    EXPECT_EQ(regler->ArtHeizregelung, arZweiPunkt);
    EXPECT_EQ(regler->ArtKuehlregelung, arZweiPunkt);
}

TEST_F(Aenderung, TheCommonAdditionalControlTypeSetsBothAdditionalStages)
{
    regler->ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
    regler->StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
    // The common row for the additional stages likewise sets both of them.
    Choose(R::tagArtRegelungZusatzstufe, arSchaltendePWM);

    EXPECT_EQ(Requests(), Lines({{"ask 3160 3200 3170 3210"}, Heating(12, 0, 5, 2)}));
    EXPECT_EQ(regler->ArtZusatzstufeHeizen, arSchaltendePWM);
    EXPECT_EQ(regler->ArtZusatzstufeKuehlen, arSchaltendePWM);
}

TEST_F(Aenderung, TheCommonObjectRowCarriesTheChangeThroughTheOutputPage)
{
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    // Choosing 1 switches the common object on, and the record keeps it as Bool4.
    Choose(R::tagStellgrHeizenKuehlenGemObjekt, 1);

    EXPECT_EQ(Requests(), Lines({{"ask 3160 3200 3170 3210 3180 3220 3190 3230 3090 3110 3120", "udm 8/0"},
                                 Cooling(0, 0, 0, 0),
                                 Heating(6, 0, 0, 0)}));
    EXPECT_EQ(regler->StellgrHeizenKuehlenGemObjekt, T_DB_EnumDataBasis::Ja);
    ASSERT_NE(StoredRecord(), nullptr);
    EXPECT_TRUE(StoredRecord()->Bool4);
    EXPECT_EQ(Posts(), ObjectsAndAll(R::tagStellgrHeizenKuehlenGemObjekt));
}

// The common actuating object of operating types 2 and 5, switched on, switched off or refused,
// whatever control types the stages have: the grid, the objects, the output page and the record
// read back tell the same.
enum class CommonStep { On, Off, Refused };

// One table row: the operating type, the control types chosen for heating and for cooling, and
// whether the common object is switched on, off or refused.
struct CommonCase {
    std::string name;
    TEnumReglerBetriebsart type;
    TEnumArtRegelung heating;
    TEnumArtRegelung cooling;
    CommonStep step;
};

class CommonObject : public Aenderung, public ::testing::WithParamInterface<CommonCase> {
protected:
    // True for the one type in the table that has additional stages. It picks between the
    // base-stage and plain row tags and adds the additional-stage checks.
    bool Five() const { return GetParam().type == rbaGrundZusatzHeizenKuehlen; }
    // A user's choice; the objects it switched are kept.
    void Step(int tag, int value)
    {
        // Every step adds its switched objects to objects, so by the end the map holds the last
        // value each object was given, from SetUp as well as from the test body.
        Choose(tag, value);
        KeepObjects(objects);
    }
    // The value each object switched since the last clear was set to.
    void KeepObjects(std::map<int, int>& into)
    {
        // Only object-adding requests count. They are keyed by display order, so a later request
        // for the same object overwrites the earlier value.
        for (const FakeDevice::TransportRequest& request : Device().TransportRequests()) {
            if (request.Code == UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER)
                into[request.DisplayOrder] = request.Value;
        }
    }
    // The stages' control types as the user sets them up: the operating type, then the control
    // types; the additional stages take the base stages' types the other way round, so that
    // they differ as well. Switching off starts from a common object set up the same way.
    void SetUp() override
    {
        const auto [name, type, heating, cooling, step] = GetParam();
        Step(R::tagBetriebsart, type);
        // Off starts from a common object. It is switched on first, then its common rows set
        // heating for the base stages and, with additional stages, cooling for those.
        if (step == CommonStep::Off) {
            Step(R::tagStellgrHeizenKuehlenGemObjekt, 1);
            Step(Five() ? R::tagArtRegelungGrundstufe : R::tagArtRegelung, heating);
            if (Five())
                Step(R::tagArtRegelungZusatzstufe, cooling);
            return;
        }
        // On and Refused start from separate rows. The additional stages get cooling for heating
        // and heating for cooling, so all four stage types can differ.
        Step(Five() ? R::tagArtRegelungGrundstufeHeizen : R::tagArtHeizregelung, heating);
        Step(Five() ? R::tagArtRegelungGrundstufeKuehlen : R::tagArtKuehlregelung, cooling);
        if (Five()) {
            Step(R::tagArtRegelungZusatzstufeHeizen, cooling);
            Step(R::tagArtRegelungZusatzstufeKuehlen, heating);
        }
    }
    int ShownValue(int tag) const { return static_cast<int>(ValueCell(tag).Value); }
    // The rows of a grid with their values.
    static std::vector<std::pair<int, double>> Shown(const TDrawGridSE& rows)
    {
        std::vector<std::pair<int, double>> shown;
        for (int row = 0; row < rows.GetRowCount(); ++row)
            shown.emplace_back(rows.GetCell(0, row)->Tag, rows.GetCell(1, row)->Value);
        return shown;
    }

    std::map<int, int> objects;
};

TEST_P(CommonObject, GridObjectsOutputPageAndRecordAgree)
{
    const auto [name, type, heating, cooling, step] = GetParam();
    // Only On ends with the common object. Refused never had it on, because SetUp took the
    // separate-row path.
    const bool common = step == CommonStep::On;
    const auto before = Members(*regler);
    // The question that guards the common-object switch is refused.
    if (step == CommonStep::Refused)
        Device().AnswerDeleteAllowed(0);

    Step(R::tagStellgrHeizenKuehlenGemObjekt, step == CommonStep::Off ? 0 : 1);

    EXPECT_EQ(regler->StellgrHeizenKuehlenGemObjekt, common ? T_DB_EnumDataBasis::Ja : T_DB_EnumDataBasis::Nein);
    if (step == CommonStep::Refused) {
        EXPECT_EQ(Members(*regler), before) << "a refusal puts every member back";
        EXPECT_TRUE(ObjectSwitches().empty());
        EXPECT_FALSE(Stored());
    }
    // Heating, cooling, additional heating, additional cooling: a common object stands for the
    // heating stages, switched off it leaves their types to both directions.
    const std::array<TEnumArtRegelung, 4> stages = step == CommonStep::Refused
                                                       ? std::array{heating, cooling, cooling, heating}
                                                       : std::array{heating, heating, cooling, cooling};
    // Worked example for type 5, heating PI, cooling PWM, step On. Before the switch, the stages
    // are PI, PWM, PWM, PI. The common object copies the heating stage of each pair, giving PI,
    // PI, PWM, PWM. Off keeps that pairwise state, and Refused keeps SetUp's state.
    EXPECT_EQ(regler->ArtHeizregelung, stages[0]);
    EXPECT_EQ(regler->ArtKuehlregelung, stages[1]);
    if (Five()) {
        EXPECT_EQ(regler->ArtZusatzstufeHeizen, stages[2]);
        EXPECT_EQ(regler->ArtZusatzstufeKuehlen, stages[3]);
    }

    // The grid rebuilt from the members shows the common rows with the common object and the
    // separate rows without it, and both must carry the same stage types.
    Build();
    if (common) {
        EXPECT_EQ(ShownValue(Five() ? R::tagArtRegelungGrundstufe : R::tagArtRegelung), stages[0]);
        if (Five()) {
            EXPECT_EQ(ShownValue(R::tagArtRegelungZusatzstufe), stages[2]);
        }
    } else {
        EXPECT_EQ(ShownValue(Five() ? R::tagArtRegelungGrundstufeHeizen : R::tagArtHeizregelung), stages[0]);
        EXPECT_EQ(ShownValue(Five() ? R::tagArtRegelungGrundstufeKuehlen : R::tagArtKuehlregelung), stages[1]);
        if (Five()) {
            EXPECT_EQ(ShownValue(R::tagArtRegelungZusatzstufeHeizen), stages[2]);
            EXPECT_EQ(ShownValue(R::tagArtRegelungZusatzstufeKuehlen), stages[3]);
        }
    }

    // The output page's time rows by the stages in use: sending on change with a continuous
    // stage, the cycle time with a PWM stage, cyclic sending with any other.
    TReglerStellgroessenStatusAusgabe page(window.Handle(), System, regler->GetHandle(), "Ausgabe", 0);
    TDrawGridSE pageGrid;
    page.BuildInfoWindow(&pageGrid, nullptr, false, -1, -1);
    // Without additional stages only the first two stage types are in use.
    const auto inUse = Five() ? std::vector(stages.begin(), stages.end()) : std::vector{stages[0], stages[1]};
    const auto any = [&inUse](auto test) { return std::any_of(inUse.begin(), inUse.end(), test); };
    std::vector<int> timeRows;
    if (any([](TEnumArtRegelung art) { return art == PI; }))
        timeRows.push_back(TReglerStellgroessenStatusAusgabe::tagAutomatischesSendenBeiAenderung);
    if (any([](TEnumArtRegelung art) { return art == PWM; }))
        timeRows.push_back(TReglerStellgroessenStatusAusgabe::tagStellzykluszeit);
    // Example: stages PI and PI give the send-on-change and cyclic rows, PWM and PWM give only the
    // cycle time, and PI with PWM gives all three, in this order.
    if (any([](TEnumArtRegelung art) { return art != PWM; }))
        timeRows.push_back(TReglerStellgroessenStatusAusgabe::tagZykluszeitAutomatischesSenden);
    std::vector<int> pageTimeRows = climatest::RowTags(pageGrid);
    // Tags above 2 are dropped, leaving only the time rows to compare with timeRows in page order.
    std::erase_if(pageTimeRows, [](int tag) { return tag > 2; });
    EXPECT_EQ(pageTimeRows, timeRows);

    // Written and read back: the same rows, and the objects the device has are those the
    // stored setting switches.
    TReglerFunktion restored(window.Handle(), System, Parent, "Regler", regler->GetHandle());
    // The record written from the controller is read into a new object, which must build the same
    // rows and values as the grid built above.
    restored.InitFromDB(WriteRecord());
    TDrawGridSE restoredGrid;
    restored.BuildInfoWindow(&restoredGrid, nullptr, false, -1, -1);
    EXPECT_EQ(Shown(restoredGrid), Shown(grid));

    // Cleared so that only the objects switched from the restored setting are collected.
    window.Clear();
    ASSERT_TRUE(restored.ModifyArtHeizregelungObjekte(false, false));
    ASSERT_TRUE(restored.ModifyArtKuehlregelungObjekte(false, false));
    std::map<int, int> stored;
    KeepObjects(stored);
    // Eight objects are expected from the two calls together.
    ASSERT_EQ(stored.size(), 8u);
    for (const auto& [number, value] : stored)
        EXPECT_EQ(objects[number], value) << "object " << number;
}

// Every combination of two operating types, three heating types, three cooling types and three
// steps, 54 cases in all. Each is named from the enum's number and the parts' names.
std::vector<CommonCase> CommonCases()
{
    const std::pair<TEnumArtRegelung, const char*> arten[]{{PI, "PI"}, {PWM, "PWM"}, {P2, "TwoPoint"}};
    const std::pair<CommonStep, const char*> steps[]{
        {CommonStep::On, "On"}, {CommonStep::Off, "Off"}, {CommonStep::Refused, "Refused"}};
    std::vector<CommonCase> cases;
    for (const auto type : {rbaHeizenUndKuehlen, rbaGrundZusatzHeizenKuehlen}) {
        for (const auto& [heating, heatingName] : arten) {
            for (const auto& [cooling, coolingName] : arten) {
                for (const auto& [step, stepName] : steps) {
                    cases.push_back({std::string("Type") + std::to_string(type) + "Heating" + heatingName + "Cooling"
                                         + coolingName + stepName,
                                     type, heating, cooling, step});
                }
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, CommonObject, ::testing::ValuesIn(CommonCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(Aenderung, TheOperatingModeRowAsksForItsTwoObjects)
{
    // The operating-mode row asks for its two objects, then sets both.
    Choose(R::tagBetriebsmodusUmschaltung, bmuUeberSchalten);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"ask 3050 3060", "set 3050=2 @-1900", "set 3060=0 @-1500"}));
    EXPECT_EQ(Posts(), ObjectsAndAll(R::tagBetriebsmodusUmschaltung));
}

TEST_F(Aenderung, TheFanStageRowsSwitchTheirObject)
{
    // The fan stage display is turned on first. Across both choices one object request is
    // expected, and the object type is kept.
    Choose(R::tagLuefterstufenAnzeige, 1);
    Choose(R::tagObjekttypLuefterstufen, olEinByte);
    EXPECT_EQ(Requests(), std::vector<std::string>{"set 3280=2 @-100 ask"});
    EXPECT_EQ(regler->ObjekttypLuefterstufen, olEinByte);
}

// Presets of the heating and cooling systems.

struct PresetCase {
    const char* name;
    std::function<void(TReglerFunktion&)> setup;
    int tag;
    int value;
    // Points at the parameter set the preset writes, so one test serves every circuit and stage.
    TRegelparameter TReglerFunktion::*satz;
    TRegelparameter expected;
};

class Presets : public Aenderung, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, SetBandAndResetTimeAndKeepTheLimits)
{
    GetParam().setup(*regler);
    (*regler).*GetParam().satz = {11, 22, 9, -9};
    Choose(GetParam().tag, GetParam().value);

    EXPECT_EQ((*regler).*GetParam().satz, GetParam().expected);
    EXPECT_TRUE(Requests().empty()) << "no object depends on the system";
    ASSERT_NE(StoredRecord(), nullptr);
    // A preset stores the record and rebuilds all views, with no object reconcile.
    EXPECT_EQ(Posts(), All(GetParam().tag));
}

// A setup that changes nothing.
const auto Nothing = [](TReglerFunktion&) {};

// Fussbodenheizung and Kuehldecke give 50, 240, Elektroheizung gives 40, 100, and the remaining
// systems give 40, 90.
INSTANTIATE_TEST_SUITE_P(Systems, Presets,
                         ::testing::Values(PresetCase{"Fussbodenheizung",
                                                      Nothing,
                                                      R::tagArtHeizung,
                                                      ahFussbodenheizung,
                                                      &R::RegelparameterHeizen,
                                                      {50, 240, 9, -9}},
                                           PresetCase{"Elektroheizung",
                                                      Nothing,
                                                      R::tagArtHeizung,
                                                      ahElektroheizung,
                                                      &R::RegelparameterHeizen,
                                                      {40, 100, 9, -9}},
                                           PresetCase{"OverControlParametersKeeps",
                                                      Nothing,
                                                      R::tagArtHeizung,
                                                      ahUeberRegelparameter,
                                                      &R::RegelparameterHeizen,
                                                      {11, 22, 9, -9}},
                                           PresetCase{"Grundheizung",
                                                      [](R& r) { r.ReglerBetriebsart = rbaGrundZusatzHeizen; },
                                                      R::tagArtGrundheizung,
                                                      ahGeblaesekonvektor,
                                                      &R::RegelparameterHeizen,
                                                      {40, 90, 9, -9}},
                                           PresetCase{"Zusatzheizung",
                                                      [](R& r) { r.ReglerBetriebsart = rbaGrundZusatzHeizen; },
                                                      R::tagArtZusatzheizung,
                                                      ahSplitUnit,
                                                      &R::RegelparameterZusatzheizen,
                                                      {40, 90, 9, -9}},
                                           PresetCase{"HeizungRk2",
                                                      [](R& r) { r.Regelkreise = rkZweiRegelkreise; },
                                                      R::tagArtHeizungRk2,
                                                      ahElektroheizung,
                                                      &R::RegelparameterHeizenRk2,
                                                      {40, 100, 9, -9}},
                                           PresetCase{"Kuehlung",
                                                      [](R& r) { r.ReglerBetriebsart = rbaKuehlen; },
                                                      R::tagArtKuehlung,
                                                      akGeblaesekonvektor,
                                                      &R::RegelparameterKuehlen,
                                                      {40, 90, 9, -9}},
                                           PresetCase{"Grundkuehlung",
                                                      [](R& r) {
                                                          r.ReglerBetriebsart = rbaGrundZusatzKuehlen;
                                                          r.ArtKuehlung = akSplitUnit;
                                                      },
                                                      R::tagArtGrundkuehlung,
                                                      akKuehldecke,
                                                      &R::RegelparameterKuehlen,
                                                      {50, 240, 9, -9}},
                                           PresetCase{"Zusatzkuehlung",
                                                      [](R& r) {
                                                          r.ReglerBetriebsart = rbaGrundZusatzKuehlen;
                                                          r.ArtZusatzstufeKuehlen = arStetigePI;
                                                      },
                                                      R::tagArtZusatzkuehlung,
                                                      akSplitUnit,
                                                      &R::RegelparameterZusatzkuehlen,
                                                      {40, 90, 9, -9}},
                                           PresetCase{"KuehlungRk2",
                                                      [](R& r) {
                                                          r.Regelkreise = rkZweiRegelkreise;
                                                          r.ReglerBetriebsart = rbaKuehlen;
                                                      },
                                                      R::tagArtKuehlungRk2,
                                                      akGeblaesekonvektor,
                                                      &R::RegelparameterKuehlenRk2,
                                                      {40, 90, 9, -9}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The preset's 50 and 240 stay when switching to over control parameters, and they become visible
// in the band and reset-time rows.
TEST_F(Aenderung, OverControlParametersAfterAPresetShowsItsValuesAsRows)
{
    Choose(R::tagArtHeizung, ahFussbodenheizung);
    Choose(R::tagArtHeizung, ahUeberRegelparameter);
    Build();
    ASSERT_GE(Row(R::tagProportionalbereichHeizen), 0);
    EXPECT_EQ(grid.GetCell(1, Row(R::tagProportionalbereichHeizen))->Value, 50);
    EXPECT_EQ(grid.GetCell(1, Row(R::tagNachstellzeitHeizen))->Value, 240);
}

// Plain values.

struct NumberCase {
    const char* name;
    std::function<void(TReglerFunktion&)> setup;
    int tag;
    int value;
    // Reads back the member that the row changes.
    std::function<std::int32_t(const TReglerFunktion&)> member;
};

class Numbers : public Aenderung, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(Numbers, AreStoredAndRebuildTheOtherViews)
{
    GetParam().setup(*regler);
    // The number must land in the member with no requests, be stored, and rebuild only the other
    // views.
    Spin(GetParam().tag, GetParam().value);
    EXPECT_EQ(GetParam().member(*regler), GetParam().value);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Stored());
    EXPECT_EQ(Posts(), Others());
}

INSTANTIATE_TEST_SUITE_P(
    SpinRows, Numbers,
    ::testing::Values(
        NumberCase{"HeatingBand", [](R& r) { r.ArtHeizung = ahUeberRegelparameter; }, R::tagProportionalbereichHeizen,
                   99, [](const R& r) { return r.RegelparameterHeizen.Proportionalbereich; }},
        NumberCase{"BaseHeatingLower",
                   [](R& r) {
                       r.ReglerBetriebsart = rbaGrundZusatzHeizen;
                       r.ArtHeizregelung = arZweiPunkt;
                   },
                   R::tagUntereHysteresegrenzeGrundheizen, -100,
                   [](const R& r) { return r.RegelparameterHeizen.UntereHysteresegrenze; }},
        NumberCase{"AdditionalCoolingUpper", [](R& r) { r.ReglerBetriebsart = rbaGrundZusatzKuehlen; },
                   R::tagObereHysteresegrenzeZusatzkuehlen, 50,
                   [](const R& r) { return r.RegelparameterZusatzkuehlen.ObereHysteresegrenze; }},
        NumberCase{"CoolingCircuit2Reset",
                   [](R& r) {
                       r.Regelkreise = rkZweiRegelkreise;
                       r.ReglerBetriebsart = rbaKuehlen;
                       // The second circuit's cooling kind is set to over control parameters, as
                       // the heating band case does for heating.
                       r.ArtKuehlungRk2 = akUeberRegelparameter;
                   },
                   R::tagNachstellzeitKuehlenRk2, 0,
                   [](const R& r) { return r.RegelparameterKuehlenRk2.Nachstellzeit; }},
        NumberCase{"WindowDelay", Nothing, R::tagVerzoegerungFensterstatus, 255,
                   [](const R& r) { return r.VerzoegerungFensterstatus; }},
        NumberCase{"FrostDuration",
                   [](R& r) {
                       r.FrostHitzeschutz = fhsFrostschutzAutomatik;
                       r.FrostschutzAutomatik = fsa02KProMin;
                   },
                   R::tagFrostschutzdauerAutomatik, 1, [](const R& r) { return r.FrostschutzdauerAutomatik; }},
        NumberCase{"CyclicSending", [](R& r) { r.ReglerBetriebsart = rbaHeizenUndKuehlen; },
                   R::tagZyklischesSendenUmschaltung, 17, [](const R& r) { return r.ZyklischesSendenUmschaltung; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Aenderung, AnUnchangedNumberNeitherStoresNorPosts)
{
    regler->FrostHitzeschutz = fhsFrostschutzAutomatik;
    regler->FrostschutzAutomatik = fsa02KProMin;
    // Twenty is expected to match the current duration, so the spin is no change: nothing is
    // stored and nothing is posted.
    Spin(R::tagFrostschutzdauerAutomatik, 20);
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(Posts().empty());
}

// Each check expects a single post, so Posts() sees only what was delivered since its last call.
// StoredRecord gives the latest record stored.
TEST_F(Aenderung, PlainChoicesStoreAndRebuildAsTheirRuleSays)
{
    Choose(R::tagVentilschutz, 1);
    EXPECT_EQ(regler->Ventilschutz, T_DB_EnumDataBasis::Ja);
    EXPECT_TRUE(StoredRecord()->Bool3);
    EXPECT_EQ(Posts(), Others());

    regler->FrostHitzeschutz = fhsFrostschutzAutomatik;
    // Frost automatic rebuilds all views rather than only the others, with no object reconcile.
    Choose(R::tagFrostschutzAutomatik, fsa06KProMin);
    EXPECT_EQ(regler->FrostschutzAutomatik, fsa06KProMin);
    EXPECT_EQ(Posts(), All(R::tagFrostschutzAutomatik));

    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    Choose(R::tagAutomatischesSendenUmschaltung, asuBeimAendernDerAusgangsgroesse);
    EXPECT_EQ(StoredRecord()->Param10, 1);
    EXPECT_EQ(Posts(), Others());
    EXPECT_TRUE(Requests().empty());
}

} // namespace
} // namespace climatest
