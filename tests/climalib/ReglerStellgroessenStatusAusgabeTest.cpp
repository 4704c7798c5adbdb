/*
 * Tests the output-and-status page of a controller function. It covers which grid rows the page
 * shows for the parent controller's circuits, operating type and common-object setting, and how
 * grid choices and spin edits are stored and posted. It also covers how communication objects are
 * switched or refused, and how the record round-trips, pastes and copies into another device.
 * Every test runs on the Ausgabe fixture or a subclass: it registers a TReglerFunktion under
 * Parent with the device, then each test configures that controller, builds the grid, acts, and
 * checks the delivered trace, the stored record or the members. AusgabeUnterGeraet answers the
 * controller's table-update request the way the device would, and AusgabeGlobal prepares a foreign
 * controller record and target record for the global-parameter copy.
 */
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerStellgroessenStatusAusgabe.h"
#include "climalib/ReglernebenstellenFunktion.h"
#include "outside/tablebox/DrawGridSEComboBox.h"
#include "outside/tablebox/LkSpinEdit.h"
#include "tests/climalib/DataObjectFixture.h"
#include "tests/climalib/support/NamedCase.h"

#include <algorithm>

namespace climatest {
namespace {

using climatest::PrintTo;
using A = TReglerStellgroessenStatusAusgabe;
using Strings = std::vector<std::string>;
using Tags = std::vector<int>;
using namespace T_DB_EnumReglerFunktion;

// The output page below its controller function (the page's Parent), both registered with the
// device.
class Ausgabe : public DataObjectFixture<A> {
protected:
    // The controller is built in the initializer list so it exists before any test body runs; it
    // gets Parent, so the device can find it as the page's parent.
    Ausgabe() : regler(std::make_unique<TReglerFunktion>(window.Handle(), System, 1, "Regler", Parent))
    {
        // Registration must come before the window is cleared, so whatever registering sends is
        // dropped and each test's trace checks start from nothing.
        Device().Register(regler.get());
        window.Clear();
    }
    // Sets only the three controller fields the page reads. Call it before Build, because the rows
    // are chosen when the grid is built. The common-object flag is stored as Ja or Nein, not as a
    // bool.
    void Configure(TEnumRegelkreise kreise, TEnumReglerBetriebsart betriebsart, bool gemeinsam = false)
    {
        regler->Regelkreise = kreise;
        regler->ReglerBetriebsart = betriebsart;
        regler->StellgrHeizenKuehlenGemObjekt = gemeinsam ? Ja : Nein;
    }
    // The row tags without the time rows (tags 0 to 2).
    Tags ChoiceTags() const
    {
        // remove_if keeps the order of the rest, so the result follows grid row order; RowTags {0,
        // 2, 4, 7, 9} gives {4, 7, 9}.
        Tags tags = RowTags();
        tags.erase(std::remove_if(tags.begin(), tags.end(), [](int tag) { return tag <= 2; }), tags.end());
        return tags;
    }
    Tags TimeTags() const
    {
        // The complement of ChoiceTags: RowTags {0, 2, 4, 7, 9} gives {0, 2}.
        Tags tags = RowTags();
        tags.erase(std::remove_if(tags.begin(), tags.end(), [](int tag) { return tag > 2; }), tags.end());
        return tags;
    }
    std::unique_ptr<A> Restore(const TDatenStruktur& record)
    {
        // A fresh object is built from the record's own system, parent, name and handle, so
        // round-trip checks do not depend on the fixture's object.
        auto restored = std::make_unique<A>(window.Handle(), record.System, record.Parent, record.Name, record.Handle);
        restored->InitFromDB(record);
        return restored;
    }

    // Tests set its fields directly to drive the page; AusgabeUnterGeraet also drives it through
    // its own grid.
    std::unique_ptr<TReglerFunktion> regler;
};

TEST_F(Ausgabe, IdentityOfTheClass)
{
    // Queried through the base reference, so the values are checked as a caller holding TDataBasis
    // sees them.
    const TDataBasis& base = *object;
    EXPECT_EQ(base.GetTyp(), 6580);
    EXPECT_EQ(base.GetIcon(), 42);
    EXPECT_EQ(base.GetQuickHelpIndexOffset(), 1010);
    EXPECT_EQ(base.ListStyle(), 1);
    EXPECT_TRUE(base.GlobalParameterEnabled());
}

TEST_F(Ausgabe, IsShownInTheTreeOnlyWithFullAccess)
{
    // Each IsVisible call asks the window for the access mode instead of caching it, which is why
    // two messages are received for two calls.
    EXPECT_TRUE(object->IsVisible());
    Device().SetHighAccess(false);
    EXPECT_FALSE(object->IsVisible());
    EXPECT_EQ(window.Received(WM_USER_GETACCESSMODE).size(), 2u);
}

TEST_F(Ausgabe, ANewObjectsRecordHoldsTheDefaults)
{
    // The expected defaults line up with other tests: Param3 3 and Param4 15 are the texts the two
    // time rows show, and the direction fields start at 1, the value
    // ModifyValueAusgabeStellgroessen restores.
    const TDatenStruktur& record = WriteRecord();
    EXPECT_EQ(record.Typ, 6580);
    EXPECT_EQ(record.Param3, 3);
    EXPECT_EQ(record.Param4, 15);
    EXPECT_EQ(record.Param5, 10);
    for (const int field : {6, 7, 10, 11, 12, 13, 14, 15})
        EXPECT_EQ(record.ParamAt(field), 1) << "Param" << field;
    EXPECT_EQ(record.Param8, 0);
    EXPECT_EQ(record.Param9, 0);
    EXPECT_TRUE(record.Bool3);
    EXPECT_FALSE(record.Bool4);
    EXPECT_FALSE(record.Bool5);
    EXPECT_EQ(record.Next, 0);
    // Writing the record adds exactly one record to the device.
    EXPECT_EQ(Device().RecordCount(), 1u);
}

// The output-direction, message and status rows by circuits, operating type and common object.
struct ChoiceRows {
    const char* name;
    TEnumRegelkreise kreise;
    TEnumReglerBetriebsart betriebsart;
    bool gemeinsam;
    // Tags are in grid order, not sorted: {4, 11, 7, 9} shows the second-circuit row 11 right
    // after row 4.
    Tags tags;
};

class AusgabeChoiceRows : public Ausgabe, public ::testing::WithParamInterface<ChoiceRows> {};

TEST_P(AusgabeChoiceRows, FollowTheControllerFunction)
{
    // Configure runs before Build so the rows reflect this case's controller.
    Configure(GetParam().kreise, GetParam().betriebsart, GetParam().gemeinsam);
    Build();
    EXPECT_EQ(ChoiceTags(), GetParam().tags);
    for (const int tag : GetParam().tags) {
        EXPECT_TRUE(ValueCell(tag).Flag) << tag;
        // The help number is the quick-help offset from the identity test plus the tag, so tag 9
        // expects 1019.
        EXPECT_EQ(ValueCell(tag).HelpNumber, 1010 + tag);
    }
}

// One circuit and two circuits give the same rows for heating and cooling together; the
// second-circuit rows 11 and 12 appear only for heating alone or cooling alone. The common object
// replaces 4 and 5 by 6, and 13 to 16 by 17 and 18. Row 9 is present in every case. The lambda
// turns each name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Configurations, AusgabeChoiceRows,
    ::testing::Values(
        ChoiceRows{"Heizen", rkEinRegelkreis, rbaHeizen, false, {4, 7, 9}},
        ChoiceRows{"HeizenZweiKreise", rkZweiRegelkreise, rbaHeizen, false, {4, 11, 7, 9}},
        ChoiceRows{"Kuehlen", rkEinRegelkreis, rbaKuehlen, false, {5, 8, 9}},
        ChoiceRows{"KuehlenZweiKreise", rkZweiRegelkreise, rbaKuehlen, false, {5, 12, 8, 9}},
        ChoiceRows{"HeizenUndKuehlen", rkEinRegelkreis, rbaHeizenUndKuehlen, false, {4, 5, 7, 8, 9}},
        ChoiceRows{"HeizenUndKuehlenGemeinsam", rkEinRegelkreis, rbaHeizenUndKuehlen, true, {6, 7, 8, 9}},
        ChoiceRows{"HeizenUndKuehlenZweiKreise", rkZweiRegelkreise, rbaHeizenUndKuehlen, false, {4, 5, 7, 8, 9}},
        ChoiceRows{"GrundZusatzHeizen", rkEinRegelkreis, rbaGrundZusatzHeizen, false, {13, 14, 7, 9}},
        ChoiceRows{"GrundZusatzKuehlen", rkEinRegelkreis, rbaGrundZusatzKuehlen, false, {15, 16, 8, 9}},
        ChoiceRows{
            "GrundZusatzHeizenKuehlen", rkEinRegelkreis, rbaGrundZusatzHeizenKuehlen, false, {13, 14, 15, 16, 7, 8, 9}},
        ChoiceRows{"GrundZusatzHeizenKuehlenGemeinsam",
                   rkEinRegelkreis,
                   rbaGrundZusatzHeizenKuehlen,
                   true,
                   {17, 18, 7, 8, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// The time rows by the control types of the stages in use.
struct TimeRows {
    const char* name;
    TEnumReglerBetriebsart betriebsart;
    TEnumArtRegelung heizen;
    TEnumArtRegelung kuehlen;
    // Expected time-row tags, in grid order.
    Tags tags;
};

class AusgabeTimeRows : public Ausgabe, public ::testing::WithParamInterface<TimeRows> {};

TEST_P(AusgabeTimeRows, FollowTheControlTypesAndTheFirstTakesTheFlag)
{
    // The grid is built with Build(false) first, then Build(true), to compare the flag on the
    // first time row.
    Configure(rkEinRegelkreis, GetParam().betriebsart);
    regler->ArtHeizregelung = GetParam().heizen;
    regler->ArtKuehlregelung = GetParam().kuehlen;
    Build(false);
    // ASSERT ends the test on a mismatch, so the lookups below only use rows that exist.
    ASSERT_EQ(TimeTags(), GetParam().tags);
    // With Build(false) only the first time row shown has its Flag cleared, whichever tag that is;
    // in the Pwm case that is tag 1.
    EXPECT_FALSE(ValueCell(GetParam().tags.front()).Flag) << "the first row shown takes the flag";
    for (std::size_t i = 1; i < GetParam().tags.size(); ++i)
        EXPECT_TRUE(ValueCell(GetParam().tags[i]).Flag) << GetParam().tags[i];
    Build(true);
    // With Build(true) the first row's Flag is set as well.
    EXPECT_TRUE(ValueCell(GetParam().tags.front()).Flag);
}

// The cooling control type matters only when cooling is used. Heating-only with PWM shows just
// {1}, although the cooling type is PI. PWM heating with PI cooling shows all three rows.
// Two-point control for both shows only {2}.
INSTANTIATE_TEST_SUITE_P(
    ControlTypes, AusgabeTimeRows,
    ::testing::Values(TimeRows{"Continuous", rbaHeizen, arStetigePI, arStetigePI, {0, 2}},
                      TimeRows{"Pwm", rbaHeizen, arSchaltendePWM, arStetigePI, {1}},
                      TimeRows{"PwmAndContinuous", rbaHeizenUndKuehlen, arSchaltendePWM, arStetigePI, {0, 1, 2}},
                      TimeRows{"TwoPointOnly", rbaHeizenUndKuehlen, arZweiPunkt, arZweiPunkt, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ausgabe, TimeRowsCarryTheirLimits)
{
    // PWM heating together with PI cooling shows all three time rows, as the PwmAndContinuous case
    // proves.
    Configure(rkEinRegelkreis, rbaHeizenUndKuehlen);
    regler->ArtHeizregelung = arSchaltendePWM;
    Build();
    const TCell& aenderung = ValueCell(A::tagAutomatischesSendenBeiAenderung);
    EXPECT_EQ(aenderung.MaxValue, 100);
    EXPECT_EQ(aenderung.MinValue, 0);
    // The texts are the record defaults Param3 3 and Param4 15.
    EXPECT_EQ(aenderung.Text, "3");
    const TCell& zyklus = ValueCell(A::tagStellzykluszeit);
    EXPECT_EQ(zyklus.MaxValue, 255);
    EXPECT_EQ(zyklus.MinValue, 1);
    EXPECT_EQ(zyklus.Text, "15");
    // A lower bound of 0 lets the automatic-send cycle be set to 0, which the record round-trip
    // test stores.
    EXPECT_EQ(ValueCell(A::tagZykluszeitAutomatischesSenden).MinValue, 0);
}

TEST_F(Ausgabe, WithoutAControllerTheGridStaysEmpty)
{
    // With the parent gone the page finds no controller.
    Device().Unregister(Parent);
    // The last two Build arguments are the active column and row, as
    // TheActiveCellIsPostedAfterTheRows shows.
    Build(false, 1, 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    // With no rows, the requested active cell is not posted.
    EXPECT_EQ(DeliveredTrace(), Strings{}) << "no active cell either";
    // The column count stays 2 even without rows.
    EXPECT_EQ(grid.GetColCount(), 2);
}

TEST_F(Ausgabe, AParentThatIsNoControllerCountsAsNone)
{
    // A registered object of another type at Parent counts as no controller.
    TReglernebenstellenFunktion other(window.Handle(), System, 1, "Andere", Parent);
    Device().Register(&other);
    Build(false, 1, 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    TDatenStruktur target;
    const auto table = RecordTable({target});
    std::string message;
    // The copy fails with -9, the same answer as a missing controller in AusgabeGlobal.
    EXPECT_EQ(object->WriteGlobalParameter(table.get(), &target, message), -9);
}

TEST_F(Ausgabe, TheActiveCellIsPostedAfterTheRows)
{
    Build(false, 1, 3);
    // Once rows exist, the requested active cell (column 1, row 3) is posted.
    EXPECT_EQ(DeliveredTrace(), Strings{"post ACTIVE 1,3"});
}

// Changes in the grid.
TEST_F(Ausgabe, TheCommonDirectionGoesIntoBothStoredDirectionsAndComesBack)
{
    // The common object makes tag 6 replace tags 4 and 5, as the ChoiceRows cases show.
    Configure(rkEinRegelkreis, rbaHeizenUndKuehlen, true);
    Build();
    // One choice writes item 0 into both the heating and the cooling member, stored as Param6 and
    // Param7, followed by one store and one OTHER post.
    ChooseItem(A::tagAusgabeStellgroesse, 0);
    EXPECT_EQ(object->AusgabeStellgroesseHeizen, 0);
    EXPECT_EQ(object->AusgabeStellgroesseKuehlen, 0);
    EXPECT_EQ(DeliveredTrace(), (Strings{"store", "post OTHER"}));
    const TDatenStruktur record = *StoredRecord();
    EXPECT_EQ(record.Param6, 0);
    EXPECT_EQ(record.Param7, 0);

    // The common direction is not stored itself; the restored object rebuilds it from the stored
    // directions, so item 0 shows again as "Invertiert".
    const auto restored = Restore(record);
    // The grid is cleared so ValueCell reads only the restored object's rows.
    grid.Clear();
    restored->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    EXPECT_EQ(ValueCell(A::tagAusgabeStellgroesse).Text, "Invertiert");
}

TEST_F(Ausgabe, TheCommonBasicStageSetsBothBasicStagesOnly)
{
    Configure(rkEinRegelkreis, rbaGrundZusatzHeizenKuehlen, true);
    Build();
    // Choosing the common basic stage writes only the two basic-stage members; the additional
    // stages keep their default 1.
    ChooseItem(A::tagAusgabeStellgroesseGrundstufe, 0);
    EXPECT_EQ(object->AusgabeStellgroesseGrundstufeHeizen, 0);
    EXPECT_EQ(object->AusgabeStellgroesseGrundstufeKuehlen, 0);
    EXPECT_EQ(object->AusgabeStellgroesseZusatzstufeHeizen, 1);
    EXPECT_EQ(object->AusgabeStellgroesseZusatzstufeKuehlen, 1);

    // Clearing and rebuilding before the second choice gives it a fresh trace and grid.
    window.Clear();
    Build();
    ChooseItem(A::tagAusgabeStellgroesseZusatzstufe, 0);
    EXPECT_EQ(object->AusgabeStellgroesseZusatzstufeHeizen, 0);
    EXPECT_EQ(object->AusgabeStellgroesseZusatzstufeKuehlen, 0);
    // Param13 and Param15 hold the additional stages (fields 13 and 15 in the PlainChoice table);
    // Param12 still holds the earlier basic-stage 0, so both choices persisted.
    EXPECT_EQ(StoredRecord()->Param13, 0);
    EXPECT_EQ(StoredRecord()->Param15, 0);
    EXPECT_EQ(StoredRecord()->Param12, 0);
}

struct PlainChoice {
    const char* name;
    TEnumRegelkreise kreise;
    TEnumReglerBetriebsart betriebsart;
    int tag;
    int itemIndex;
    int field; // Param field that stores it
    // The value expected in that field; in every case it equals itemIndex.
    int stored;
};

class AusgabePlainChoice : public Ausgabe, public ::testing::WithParamInterface<PlainChoice> {};

TEST_P(AusgabePlainChoice, IsStoredAndRebuildsTheOtherViews)
{
    Configure(GetParam().kreise, GetParam().betriebsart);
    // Status 2 makes the single-state row (tag 10) appear, which the EinzelStatus case needs; the
    // other rows ignore it.
    object->StatusRegler = 2;
    Build();
    ChooseItem(GetParam().tag, GetParam().itemIndex);
    // A plain choice gives only a store and an OTHER post, with no object change, unlike the
    // status and message rows.
    EXPECT_EQ(DeliveredTrace(), (Strings{"store", "post OTHER"}));
    EXPECT_EQ(StoredRecord()->ParamAt(GetParam().field), GetParam().stored);
}

// Maps each row to its record field: 4 to Param6, 5 to 7, 11 to 10, 12 to 11, 13 to 12, 14 to 13,
// 15 to 14, 16 to 15, and the single state 10 to Param9, where item 7 is stored as 7.
INSTANTIATE_TEST_SUITE_P(
    Rows, AusgabePlainChoice,
    ::testing::Values(PlainChoice{"Heizen", rkEinRegelkreis, rbaHeizen, 4, 0, 6, 0},
                      PlainChoice{"Kuehlen", rkEinRegelkreis, rbaKuehlen, 5, 0, 7, 0},
                      PlainChoice{"HeizenRk2", rkZweiRegelkreise, rbaHeizen, 11, 0, 10, 0},
                      PlainChoice{"KuehlenRk2", rkZweiRegelkreise, rbaKuehlen, 12, 0, 11, 0},
                      PlainChoice{"GrundstufeHeizen", rkEinRegelkreis, rbaGrundZusatzHeizen, 13, 0, 12, 0},
                      PlainChoice{"ZusatzstufeHeizen", rkEinRegelkreis, rbaGrundZusatzHeizen, 14, 0, 13, 0},
                      PlainChoice{"GrundstufeKuehlen", rkEinRegelkreis, rbaGrundZusatzKuehlen, 15, 0, 14, 0},
                      PlainChoice{"ZusatzstufeKuehlen", rkEinRegelkreis, rbaGrundZusatzKuehlen, 16, 0, 15, 0},
                      PlainChoice{"EinzelStatus", rkEinRegelkreis, rbaHeizen, 10, 7, 9, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ausgabe, TheStatusObjectFollowsTheStatusChoice)
{
    Build();
    // With the default status 0 the single-state row is not shown, so Row answers -1.
    EXPECT_EQ(Row(A::tagEinzelStatus), -1);
    const std::string row = std::to_string(Row(A::tagStatusRegler));
    // The posts are built once from the first row number; the later expectations reuse them, so
    // the status row keeps its position even when the single-state row appears.
    const Strings posts{"store", "post ABGLEICH 1," + row, "post ALL 1," + row};
    ChooseItem(A::tagStatusRegler, 1);
    // The object change comes first, then the store, then the ABGLEICH and ALL posts for column 1
    // and the status row.
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3100=1/1", posts[0], posts[1], posts[2]}));
    // Only the first transport request is checked for its position base.
    EXPECT_EQ(Device().TransportRequests()[0].PositionBase, -100);
    Build();
    EXPECT_EQ(Row(A::tagEinzelStatus), -1);

    window.Clear();
    ChooseItem(A::tagStatusRegler, 2);
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3100=2/1", posts[0], posts[1], posts[2]}));
    Build();
    EXPECT_NE(Row(A::tagEinzelStatus), -1) << "the single state is shown";
    ChooseItem(A::tagEinzelStatus, 4);
    // Delivering what is still posted before the next Clear keeps it out of the next trace.
    window.DeliverPosted();

    window.Clear();
    Build();
    ChooseItem(A::tagStatusRegler, 0);
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3100=0/1", posts[0], posts[1], posts[2]}));
    Build();
    EXPECT_EQ(Row(A::tagEinzelStatus), -1);
    // Hiding the single-state row leaves its member and its stored Param9 alone.
    EXPECT_EQ(object->EinzelStatus, 4) << "the hidden single state keeps its value";
    EXPECT_EQ(StoredRecord()->Param8, 0);
    EXPECT_EQ(StoredRecord()->Param9, 4);
}

TEST_F(Ausgabe, ARefusedStatusObjectPutsTheOldValueBack)
{
    // Answer 0 makes the device refuse the next object change.
    Device().AnswerAddObject(0);
    Build();
    ChooseItem(A::tagStatusRegler, 2);
    // The refused change leaves the member at its old value 0.
    EXPECT_EQ(object->StatusRegler, 0);
    // After the refusal only the ALL post follows: no store and no ABGLEICH post, so StoredRecord
    // stays null.
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3100=2/1", "post ALL 1," + std::to_string(Row(A::tagStatusRegler))}));
    EXPECT_EQ(StoredRecord(), nullptr);
}

struct MessageChoice {
    const char* name;
    TEnumReglerBetriebsart betriebsart;
    int tag;
    std::string switched; // the object change it sends
    // Expected position base of the first transport request.
    int positionBase;
};

class AusgabeMessage : public Ausgabe, public ::testing::WithParamInterface<MessageChoice> {};

TEST_P(AusgabeMessage, SwitchesItsObjectOrPutsTheOldValueBack)
{
    Configure(rkEinRegelkreis, GetParam().betriebsart);
    Build();
    ChooseItem(GetParam().tag, 1);
    const std::string row = std::to_string(Row(GetParam().tag));
    // The same order as the status row: object change, store, then the ABGLEICH and ALL posts for
    // the row.
    EXPECT_EQ(DeliveredTrace(), (Strings{GetParam().switched, "store", "post ABGLEICH 1," + row, "post ALL 1," + row}));
    EXPECT_EQ(Device().TransportRequests()[0].PositionBase, GetParam().positionBase);

    window.Clear();
    // The second choice is refused, and the ALL post redraws the old value.
    Device().AnswerAddObject(0);
    Build();
    ChooseItem(GetParam().tag, 0);
    EXPECT_EQ(DeliveredTrace().back(), "post ALL 1," + row);
    // Only the chosen message was set to 1 and the other stays 0, so the sum of 1 checks both
    // cases with one line.
    EXPECT_EQ(object->MeldungHeizen + object->MeldungKuehlen, 1) << "the old value is back";
}

// Heating uses row 7 and cooling row 8, each with its own object change and position base.
INSTANTIATE_TEST_SUITE_P(Messages, AusgabeMessage,
                         ::testing::Values(MessageChoice{"Heizen", rbaHeizen, 7, "UDT8:3110=1/1", -300},
                                           MessageChoice{"Kuehlen", rbaKuehlen, 8, "UDT8:3120=1/1", -200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ausgabe, ATimeIsStoredWhenTheSpinEditorIsLeft)
{
    Build();
    // 50 lies inside the 0 to 100 range of this row.
    SpinAndLeave(A::tagAutomatischesSendenBeiAenderung, 50);
    EXPECT_EQ(object->AutomatischesSendenBeiAenderung, 50);
    EXPECT_EQ(DeliveredTrace(), (Strings{"store", "post OTHER"}));
    EXPECT_EQ(StoredRecord()->Param3, 50);

    window.Clear();
    Build();
    SpinAndLeave(A::tagAutomatischesSendenBeiAenderung, 50);
    // Leaving the editor with an unchanged value is compared first and neither stores nor posts.
    EXPECT_TRUE(DeliveredTrace().empty()) << "the same value changes nothing";
}

TEST_F(Ausgabe, TheSpinHandlerActsOnlyOnTheSpinEditor)
{
    TCell cell;
    cell.Tag = A::tagStellzykluszeit;
    TDrawGridSEComboBox combo({{"a", 40}}, 40);
    // A combo box is not a spin editor and is ignored.
    object->GridExitCell(&grid, &combo, cell, 1, 0);
    // A null editor is ignored too.
    object->GridExitCell(&grid, nullptr, cell, 1, 0);
    TLkSpinEdit spin;
    spin.Value = 40;
    // Without a grid, even a spin editor changes nothing, so the default 15 stays.
    object->GridExitCell(nullptr, &spin, cell, 1, 0);
    EXPECT_EQ(object->Stellzykluszeit, 15);
    // Only a grid with a spin editor stores the value; 40 lies inside 1 to 255.
    object->GridExitCell(&grid, &spin, cell, 1, 0);
    EXPECT_EQ(object->Stellzykluszeit, 40);
}

// Communication objects.
TEST_F(Ausgabe, CreateAndDeleteObjectsSwitchTheMessagesThenTheStatus)
{
    object->MeldungKuehlen = Ja;
    object->StatusRegler = 2;
    EXPECT_TRUE(object->CreateObjects());
    EXPECT_TRUE(object->DeleteObjects());
    // Creation switches the heating message, then the cooling message, then the status object,
    // each with its current value. Deletion goes through the same order with all values zero.
    EXPECT_EQ(Trace(), (Strings{"UDT8:3110=0/0", "UDT8:3120=1/0", "UDT8:3100=2/0", "UDT8:3110=0/0", "UDT8:3120=0/0",
                                "UDT8:3100=0/0"}));
    window.Clear();
    Device().AnswerAddObject(0);
    // The first refused object ends CreateObjects with false and nothing more is sent.
    EXPECT_FALSE(object->CreateObjects());
    EXPECT_EQ(Trace(), Strings{"UDT8:3110=0/0"}) << "the first failure ends the call";
}

TEST_F(Ausgabe, AStoredStatusOutsideItsChoicesRemovesTheStatusObject)
{
    TDatenStruktur record = WriteRecord();
    // 5 is not among the status values the tests choose (0 to 2).
    record.Param8 = 5;
    object->InitFromDB(record);
    window.Clear();
    // The call removes the status object and still reports success.
    EXPECT_TRUE(object->ModifyStatusBetriebsmodusObjekt(false, false));
    EXPECT_EQ(Trace(), Strings{"UDT8:3100=0/0"});
}

// The operations the device calls after the controller changed.
TEST_F(Ausgabe, EveryOutputDirectionBecomesNormalWithoutWritingOrPosting)
{
    // Pointers let one loop set every direction member, the common ones included, to 0.
    for (std::int8_t* ausgabe :
         {&object->AusgabeStellgroesse, &object->AusgabeStellgroesseHeizen, &object->AusgabeStellgroesseKuehlen,
          &object->AusgabeStellgroesseHeizenRk2, &object->AusgabeStellgroesseKuehlenRk2,
          &object->AusgabeStellgroesseGrundstufeHeizen, &object->AusgabeStellgroesseZusatzstufeHeizen,
          &object->AusgabeStellgroesseGrundstufeKuehlen, &object->AusgabeStellgroesseZusatzstufeKuehlen,
          &object->AusgabeStellgroesseGrundstufe, &object->AusgabeStellgroesseZusatzstufe})
        *ausgabe = 0;
    // Every member goes back to 1, the common ones included.
    EXPECT_TRUE(object->ModifyValueAusgabeStellgroessen());
    for (const std::int8_t ausgabe :
         {object->AusgabeStellgroesse, object->AusgabeStellgroesseHeizen, object->AusgabeStellgroesseKuehlen,
          object->AusgabeStellgroesseHeizenRk2, object->AusgabeStellgroesseKuehlenRk2,
          object->AusgabeStellgroesseGrundstufeHeizen, object->AusgabeStellgroesseZusatzstufeHeizen,
          object->AusgabeStellgroesseGrundstufeKuehlen, object->AusgabeStellgroesseZusatzstufeKuehlen,
          object->AusgabeStellgroesseGrundstufe, object->AusgabeStellgroesseZusatzstufe})
        EXPECT_EQ(ausgabe, 1);
    // Nothing is stored or posted; the caller writes and posts, as UpdateTable does.
    EXPECT_TRUE(DeliveredTrace().empty());
}

TEST_F(Ausgabe, AMessageSetByTheDeviceSwitchesItsObjectOnly)
{
    object->MeldungHeizen = Ja;
    EXPECT_TRUE(object->ModifyValueMeldungHeizen(Nein, true));
    EXPECT_EQ(object->MeldungHeizen, Nein);
    EXPECT_TRUE(object->ModifyValueMeldungKuehlen(Ja, false));
    EXPECT_EQ(object->MeldungKuehlen, Ja);
    // The second argument shows up in each object change. Neither call stores or posts.
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3110=0/1", "UDT8:3120=1/0"})) << "no store, no post";

    window.Clear();
    Device().AnswerAddObject(0);
    // On refusal the call answers false and the member keeps its old value, for either message.
    EXPECT_FALSE(object->ModifyValueMeldungKuehlen(Nein, true));
    EXPECT_EQ(object->MeldungKuehlen, Ja);
    EXPECT_FALSE(object->ModifyValueMeldungHeizen(Ja, true));
    EXPECT_EQ(object->MeldungHeizen, Nein);
}

// The device's answer to the controller's request after a change of its operating type, as the
// device model carries it out: the page's three operations, its record, two posts.
class AusgabeUnterGeraet : public Ausgabe {
protected:
    // Every update request the device gets for this page now runs UpdateTable.
    void SetUp() override
    {
        Device().CarryOutDeviceRequest(UDM_UPDATE_TABLE_STELLGROESSEN_STATUS_AUSGABE,
                                       [this](tagWmUserDevice& request) { return UpdateTable(request); });
    }
    // Answers 0 on the first failing step, so nothing is written or posted. Otherwise it resets
    // the directions, switches off the message the new operating type does not use, writes the
    // record, posts twice and answers 1.
    std::uint8_t UpdateTable(tagWmUserDevice& request)
    {
        // A sender that is not a controller is refused before anything changes.
        auto* sender = dynamic_cast<TReglerFunktion*>(request.Sender);
        if (!sender || !object->ModifyValueAusgabeStellgroessen())
            return 0;
        // A non-zero Byte is passed to both message calls as their second argument.
        const bool ask = request.Byte != 0;
        const int betriebsart = sender->GetValueOfReglerBetriebsart();
        // The tests reach these branches by switching to cooling, which switches the heating
        // message off, and to heating, which switches the cooling message off. Any other value
        // keeps both messages.
        if ((betriebsart == 0 || betriebsart == 3) && !object->ModifyValueMeldungKuehlen(Nein, ask))
            return 0;
        if ((betriebsart == 1 || betriebsart == 4) && !object->ModifyValueMeldungHeizen(Nein, ask))
            return 0;
        // Writes into the device's stored record for this object, which is what StoredRecord
        // returns.
        object->Write(*Device().GetDatenSatz(System, Parent, object->GetHandle()));
        platform::PostMessage(window.Handle(), WM_USER_ABGLEICHFORMVERW, static_cast<platform::WPARAM>(-1), -1);
        platform::PostMessage(window.Handle(), WM_USER_UPDATEOTHERVIEWS, 0, 0);
        return 1;
    }
};

TEST_F(AusgabeUnterGeraet, ChangingTheControllerToCoolingSwitchesTheHeatingMessageOffAndEveryDirectionToNormal)
{
    object->MeldungHeizen = Ja;
    object->AusgabeStellgroesseHeizen = 0;
    object->AusgabeStellgroesseGrundstufeKuehlen = 0;
    regler->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    // Choosing the operating type in the controller's grid makes the controller send the request
    // that UpdateTable answers.
    ChooseItem(TReglerFunktion::tagBetriebsart, rbaKuehlen);
    ASSERT_EQ(regler->ReglerBetriebsart, rbaKuehlen);

    EXPECT_EQ(object->MeldungHeizen, Nein);
    EXPECT_EQ(object->AusgabeStellgroesseHeizen, 1);
    EXPECT_EQ(object->AusgabeStellgroesseGrundstufeKuehlen, 1);
    // Looks among all transport requests for the page removing its heating-message object.
    const auto& removed = Device().TransportRequests();
    EXPECT_TRUE(std::any_of(removed.begin(), removed.end(), [this](const auto& r) {
        return r.Sender == object.get() && r.DisplayOrder == A::ObjektMeldungHeizen && r.Value == 0;
    })) << "the heating message object goes";
    const TDatenStruktur* record = StoredRecord();
    ASSERT_NE(record, nullptr);
    // Bool4 holds the heating message, and Param6 holds the heating direction back at 1.
    EXPECT_FALSE(record->Bool4);
    EXPECT_EQ(record->Param6, 1);

    grid.Clear();
    object->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    // The rows match the plain Kuehlen case.
    EXPECT_EQ(ChoiceTags(), (Tags{5, 8, 9})) << "the page follows the new operating type";
}

TEST_F(AusgabeUnterGeraet, ChangingTheControllerToHeatingKeepsTheHeatingMessage)
{
    // Heating and cooling together is the starting type, so both messages can be on.
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    object->MeldungHeizen = Ja;
    object->MeldungKuehlen = Ja;
    regler->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    ChooseItem(TReglerFunktion::tagBetriebsart, rbaHeizen);
    ASSERT_EQ(regler->ReglerBetriebsart, rbaHeizen);
    EXPECT_EQ(object->MeldungHeizen, Ja);
    // Switching to heating turns only the cooling message off.
    EXPECT_EQ(object->MeldungKuehlen, Nein);
}

// Record and paste.
TEST_F(Ausgabe, EveryMemberSurvivesTheRecordAndTheCommonRowsFollowTheHeatingMembers)
{
    object->AutomatischesSendenBeiAenderung = 77;
    object->Stellzykluszeit = 200;
    object->ZykluszeitAutomatischesSenden = 0;
    object->AusgabeStellgroesseHeizen = 0;
    object->AusgabeStellgroesseGrundstufeHeizen = 0;
    object->AusgabeStellgroesseZusatzstufeHeizen = 1;
    object->AusgabeStellgroesseKuehlenRk2 = 0;
    object->StatusRegler = 2;
    object->EinzelStatus = 6;
    object->MeldungKuehlen = Ja;
    // Flag3 has no grid row but is stored in Bool3.
    object->Flag3 = Nein;
    object->AusgabeStellgroesse = 1; // the common ones are not stored
    const TDatenStruktur record = WriteRecord();
    EXPECT_FALSE(record.Bool3);
    // The record does not hold the common members. The restored object derives them from the
    // heating members: AusgabeStellgroesse becomes 0 from AusgabeStellgroesseHeizen, although 1
    // was set before writing; the basic stage becomes 0 and the additional stage 1.
    const auto restored = Restore(record);
    EXPECT_EQ(restored->AutomatischesSendenBeiAenderung, 77);
    EXPECT_EQ(restored->Stellzykluszeit, 200);
    EXPECT_EQ(restored->ZykluszeitAutomatischesSenden, 0);
    EXPECT_EQ(restored->AusgabeStellgroesseHeizen, 0);
    EXPECT_EQ(restored->AusgabeStellgroesseKuehlenRk2, 0);
    EXPECT_EQ(restored->StatusRegler, 2);
    EXPECT_EQ(restored->EinzelStatus, 6);
    EXPECT_EQ(restored->MeldungHeizen, Nein);
    EXPECT_EQ(restored->MeldungKuehlen, Ja);
    EXPECT_EQ(restored->Flag3, Nein);
    EXPECT_EQ(restored->AusgabeStellgroesse, 0);
    EXPECT_EQ(restored->AusgabeStellgroesseGrundstufe, 0);
    EXPECT_EQ(restored->AusgabeStellgroesseZusatzstufe, 1);
    TDatenStruktur again;
    restored->Write(again);
    // Writing the restored object again gives the same record text, so reading and writing are
    // inverse.
    EXPECT_EQ(again.ToString(), record.ToString());
}

TDatenStruktur AusgabeRecord(int heizen, bool flag3)
{
    TDatenStruktur record;
    // The handle encodes heizen so the records in one table differ.
    record.Handle = 80 + heizen;
    record.Typ = 6580;
    record.Name = "Quelle";
    record.Param3 = 9;
    record.Param6 = heizen;
    record.Param8 = 1;
    record.Param12 = 0;
    record.Bool3 = flag3;
    record.Bool4 = true;
    return record;
}

TEST_F(Ausgabe, PasteTakesEveryMemberOfTheFirstRecordOfTheType)
{
    TDatenStruktur other = AusgabeRecord(1, true);
    // A record of type 6579 comes first; Paste skips it.
    other.Typ = 6579;
    // The second record, with heizen 0 and flag3 false, is taken rather than the third; the 0 and
    // Nein checked below prove the first match wins.
    const auto table = RecordTable({other, AusgabeRecord(0, false), AusgabeRecord(1, true)});
    std::string message;
    EXPECT_TRUE(object->Paste(table.get(), message));
    EXPECT_EQ(object->AutomatischesSendenBeiAenderung, 9);
    EXPECT_EQ(object->AusgabeStellgroesseHeizen, 0);
    EXPECT_EQ(object->AusgabeStellgroesse, 0) << "the common rows follow";
    EXPECT_EQ(object->AusgabeStellgroesseGrundstufe, 0);
    EXPECT_EQ(object->StatusRegler, 1);
    EXPECT_EQ(object->MeldungHeizen, Ja);
    EXPECT_EQ(object->Flag3, Nein) << "the flag without a row is pasted too";
    // The object keeps its own name rather than the source's "Quelle".
    EXPECT_EQ(object->GetName(false), "Objekt");
    EXPECT_TRUE(Trace().empty()) << "the paste switches no object";
}

TEST_F(Ausgabe, PasteWithoutUsableDataThrowsAndChangesNothing)
{
    std::string message;
    try {
        // A null table throws E_DataBasis with the import message instead of returning false.
        object->Paste(nullptr, message);
        FAIL() << "no exception";
    } catch (const E_DataBasis& e) {
        EXPECT_EQ(e.Message, "Objekt:\nDatenquelle f\xFCr den Import wurde nicht gefunden.");
    }
    const auto empty = RecordTable({});
    // An empty table throws the same way.
    EXPECT_THROW(object->Paste(empty.get(), message), E_DataBasis);
    // After both failures the members still hold their defaults.
    EXPECT_EQ(object->StatusRegler, 0);
    EXPECT_EQ(object->Flag3, Ja);
}

// Copying into other devices.
class AusgabeGlobal : public Ausgabe {
protected:
    // Another device's controller record (Param15 circuits, Param4 operating type, Bool4 common
    // object) and its output record below it.
    void SetUp() override
    {
        // The target controller is a separate record; the target's Parent 500 places the output
        // record below it.
        zielRegler.Handle = 500;
        zielRegler.Typ = 6576;
        target.Handle = 501;
        target.Parent = 500;
        target.Typ = 6580;
        // Every copyable field starts at 55, so any field the copy leaves alone stays visibly 55.
        for (const int field : {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15})
            target.ParamAt(field) = 55;
        // These source values differ from 55, so a copied field is easy to see.
        object->AusgabeStellgroesseHeizen = 0;
        object->AusgabeStellgroesseKuehlen = 0;
        object->AutomatischesSendenBeiAenderung = 20;
        object->EinzelStatus = 3;
    }
    // The table holds the controller and the target. message starts as "vorher" so the tests can
    // see whether the copy overwrites it.
    int Copy()
    {
        const auto table = RecordTable({zielRegler, target});
        return object->WriteGlobalParameter(table.get(), &target, message);
    }
    void Mark(std::initializer_list<int> tags)
    {
        // Only tags marked with gpvAendern are copied.
        for (const int tag : tags)
            object->SetGlobalParameterValue(tag, gpvAendern);
    }
    TDatenStruktur zielRegler;
    TDatenStruktur target;
    std::string message = "vorher";
};

TEST_F(AusgabeGlobal, WritesTheMarkedParametersIntoAFittingTarget)
{
    Mark({A::tagAutomatischesSendenBeiAenderung, A::tagAusgabeStellgroesseHeizen, A::tagEinzelStatus});
    // A successful copy answers 4 and clears the message.
    EXPECT_EQ(Copy(), 4);
    EXPECT_EQ(message, "");
    EXPECT_EQ(target.Param3, 20);
    EXPECT_EQ(target.Param6, 0);
    EXPECT_EQ(target.Param9, 3);
    // Unmarked fields keep 55.
    EXPECT_EQ(target.Param7, 55) << "not marked";
    EXPECT_EQ(target.Param4, 55);
}

TEST_F(AusgabeGlobal, TheCommonDirectionCarriesBothStoredDirections)
{
    Mark({A::tagAusgabeStellgroesse});
    EXPECT_EQ(Copy(), 4);
    // The common direction writes both Param6 and Param7 from the two direction members.
    EXPECT_EQ(target.Param6, 0);
    EXPECT_EQ(target.Param7, 0);
    EXPECT_EQ(target.Param3, 55);
}

TEST_F(AusgabeGlobal, ACommonStageCarriesTheStageOfBothDirections)
{
    object->AusgabeStellgroesseGrundstufeHeizen = 0;
    object->AusgabeStellgroesseGrundstufeKuehlen = 0;
    Mark({A::tagAusgabeStellgroesseGrundstufe});
    TDatenStruktur expected = target;
    expected.Param12 = 0;
    expected.Param14 = 0;
    EXPECT_EQ(Copy(), 4);
    // The whole record is compared, so no field besides Param12 and Param14 may change.
    EXPECT_EQ(target.ToString(), expected.ToString()) << "the stage fields and nothing else";
}

struct Mismatch {
    const char* name;
    TEnumRegelkreise kreise;
    TEnumReglerBetriebsart betriebsart;
    bool gemeinsam;
    int zielKreise;
    int zielBetriebsart;
    bool zielGemeinsam;
    // The expected answer: 4 copies, 0 refuses.
    int answer;
};

class AusgabeGlobalFit : public AusgabeGlobal, public ::testing::WithParamInterface<Mismatch> {};

TEST_P(AusgabeGlobalFit, NeedsTheSameControllerStructure)
{
    Configure(GetParam().kreise, GetParam().betriebsart, GetParam().gemeinsam);
    zielRegler.Param15 = GetParam().zielKreise;
    zielRegler.Param4 = GetParam().zielBetriebsart;
    zielRegler.Bool4 = GetParam().zielGemeinsam;
    Mark({A::tagAusgabeStellgroesseHeizen});
    EXPECT_EQ(Copy(), GetParam().answer);
    // Param6 changes only when the copy is accepted.
    EXPECT_EQ(target.Param6, GetParam().answer == 4 ? 0 : 55);
}

// The target numbers are the stored form that is compared with the source's enum values. The
// common-object flag is ignored for heating alone, but refuses the copy when it differs for
// heating and cooling or for the stage modes. A different number of circuits or a different
// operating type also refuses it.
INSTANTIATE_TEST_SUITE_P(
    Targets, AusgabeGlobalFit,
    ::testing::Values(Mismatch{"Same", rkEinRegelkreis, rbaHeizen, false, 0, 0, false, 4},
                      Mismatch{"CommonObjectIgnoredForHeating", rkEinRegelkreis, rbaHeizen, false, 0, 0, true, 4},
                      Mismatch{"OtherCircuits", rkEinRegelkreis, rbaHeizen, false, 1, 0, false, 0},
                      Mismatch{"OtherOperatingType", rkEinRegelkreis, rbaHeizen, false, 0, 1, false, 0},
                      Mismatch{"OtherCommonObject", rkEinRegelkreis, rbaHeizenUndKuehlen, true, 0, 2, false, 0},
                      Mismatch{"OtherCommonObjectStages", rkEinRegelkreis, rbaGrundZusatzHeizenKuehlen, false, 0, 5,
                               true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AusgabeGlobal, AMissingTableTargetOrControllerAnswersMinusNine)
{
    Mark({A::tagAusgabeStellgroesseHeizen});
    // A null table or a null target answers -9.
    EXPECT_EQ(object->WriteGlobalParameter(nullptr, &target, message), -9);
    const auto table = RecordTable({zielRegler, target});
    EXPECT_EQ(object->WriteGlobalParameter(table.get(), nullptr, message), -9);

    const auto withoutController = RecordTable({target});
    // -9 also when the table has no controller record, or when the controller record has another
    // type.
    EXPECT_EQ(object->WriteGlobalParameter(withoutController.get(), &target, message), -9);
    zielRegler.Typ = 6577;
    const auto wrongType = RecordTable({zielRegler, target});
    EXPECT_EQ(object->WriteGlobalParameter(wrongType.get(), &target, message), -9);

    // Without the page's own controller the copy answers -9, and neither the target nor the
    // message changes.
    Device().Unregister(Parent);
    EXPECT_EQ(Copy(), -9);
    EXPECT_EQ(target.Param6, 55);
    EXPECT_EQ(message, "vorher");
}

TEST_F(Ausgabe, TheGlobalParametersAreTheTimesTheDirectionsAndTheSingleState)
{
    // The mode is switched on before Build, so the grid gets a third column with a cell only for
    // each row that can be copied.
    object->SetGlobalParameterMode();
    Configure(rkEinRegelkreis, rbaHeizen);
    // Status 2 makes the single-state row 10 appear.
    object->StatusRegler = 2;
    Build();
    for (const int tag : {0, 2, 4, 10})
        EXPECT_NE(grid.GetCell(2, Row(tag)), nullptr) << tag;
    // Rows 7 and 9 get no cell in that column.
    for (const int tag : {7, 9})
        EXPECT_EQ(grid.GetCell(2, Row(tag)), nullptr) << tag;
}

} // namespace
} // namespace climatest
