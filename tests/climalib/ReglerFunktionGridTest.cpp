/*
 * Checks how the controller function fills the grid: which rows appear for each configuration,
 * what the rows hold, and how clicks on group titles open and close groups. Each test starts from
 * the fixture's fresh controller with its set-up messages cleared. A parameterised case first
 * changes members or the fake device in its setup. Build then fills the grid, and RowTags is
 * compared with the expected tags in display order. Group clicks are judged by the controller's
 * group states and by the messages the fake window delivers afterwards.
 */
#include "tests/climalib/ReglerFunktionFixture.h"
#include "tests/climalib/support/NamedCase.h"

#include <functional>

namespace climatest {
namespace {

using climatest::PrintTo;
using namespace T_DB_EnumReglerFunktion;
using R = TReglerFunktion;

// One grid configuration. The name becomes the test's name. Setup changes the controller or the
// fake device before the grid is built. Tags is the expected row list of the built grid, top to
// bottom.
struct GridCase {
    const char* name;
    std::function<void(TReglerFunktion&, FakeDevice&)> setup;
    std::vector<int> tags;
};

// The rows of the group "Weitere Einstellungen" with the defaults (frost protection over the
// window state).
constexpr int W1 = 37, W2 = 38, W3 = 72, W4 = 42, W5 = 46;

// Joins the fixture to the GridCase parameter so that each case gets its own fresh controller and
// window.
class GridRows : public ReglerFunktionFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridRows, ShowTheRowsOfTheConfiguration)
{
    // The setup must run before Build, because the rows follow the members; a setup after Build
    // would leave the rows of the defaults on the grid.
    GetParam().setup(*regler, Device());
    Build();
    EXPECT_EQ(RowTags(), GetParam().tags);
}

// Read each case against FullAccessDefaults, whose rows are 56, 0, 73, 1, 2, 3, 4, 59 and then the
// W rows. For example, HeatingTwoPoint trades 4 for 7, 8, and HeatingOverControlParameters adds 5,
// 6 after 4. The cases that set heating and cooling add 15 after 2 and put 41 before W5.
INSTANTIATE_TEST_SUITE_P(
    Configurations, GridRows,
    ::testing::Values(
        GridCase{"NoFullAccess", [](R&, FakeDevice& d) { d.SetHighAccess(false); },
                 {56, 0, 73, 59, W1, W2, W3, W4, W5}},
        GridCase{"NoFullAccessWithFanStages",
                 [](R& r, FakeDevice& d) {
                     // Without full access, rows 1 to 4 of the defaults are left out, while 56, 0,
                     // 73, 59 and the W rows stay.
                     d.SetHighAccess(false);
                     // With the fan-stage display on, row 74 appears between 73 and 59; nothing
                     // else changes.
                     r.LuefterstufenAnzeige = T_DB_EnumDataBasis::Ja;
                 },
                 {56, 0, 73, 74, 59, W1, W2, W3, W4, W5}},
        GridCase{"FullAccessDefaults", [](R&, FakeDevice&) {}, {56, 0, 73, 1, 2, 3, 4, 59, W1, W2, W3, W4, W5}},
        GridCase{"HeatingOverControlParameters", [](R& r, FakeDevice&) { r.ArtHeizung = ahUeberRegelparameter; },
                 {56, 0, 73, 1, 2, 3, 4, 5, 6, 59, W1, W2, W3, W4, W5}},
        GridCase{"HeatingTwoPoint", [](R& r, FakeDevice&) { r.ArtHeizregelung = arZweiPunkt; },
                 {56, 0, 73, 1, 2, 3, 7, 8, 59, W1, W2, W3, W4, W5}},
        GridCase{"CoolingOverControlParameters",
                 [](R& r, FakeDevice&) {
                     // Cooling over control parameters puts 9, 10, 11, 12 where heating had 3, 4.
                     r.ReglerBetriebsart = rbaKuehlen;
                     r.ArtKuehlung = akUeberRegelparameter;
                 },
                 {56, 0, 73, 1, 2, 9, 10, 11, 12, 59, W1, W2, W3, W4, W5}},
        GridCase{"Type2SeparateTwoPointAutomatic",
                 [](R& r, FakeDevice&) {
                     // With separate two-point objects and automatic switch-over, the W group
                     // gains 41, 44, 45 before W5.
                     r.ReglerBetriebsart = rbaHeizenUndKuehlen;
                     r.ArtHeizregelung = arZweiPunkt;
                     r.ArtKuehlregelung = arZweiPunkt;
                 },
                 {56, 0, 73, 1, 2, 15, 3, 8, 9, 13, 59, W1, W2, W3, W4, 41, 44, 45, W5}},
        GridCase{"Type2SeparateTwoPointOverObject",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaHeizenUndKuehlen;
                     r.ArtHeizregelung = arZweiPunkt;
                     r.ArtKuehlregelung = arZweiPunkt;
                     // Switching over by object adds 7 and 14 and puts 43 in place of 44, 45.
                     r.UmschaltungHeizenKuehlen = uhkUeberObjekt;
                 },
                 {56, 0, 73, 1, 2, 15, 3, 7, 8, 9, 13, 14, 59, W1, W2, W3, W4, 41, 43, W5}},
        GridCase{"Type2CommonContinuous",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaHeizenUndKuehlen;
                     // The common actuating object adds row 16 after 15, and heating's row 3 is
                     // dropped.
                     r.StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
                     r.ArtKuehlung = akUeberRegelparameter;
                 },
                 {56, 0, 73, 1, 2, 15, 16, 4, 10, 11, 12, 59, W1, W2, W3, W4, 41, 44, 45, W5}},
        GridCase{"Type2CommonTwoPointAutomatic",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaHeizenUndKuehlen;
                     r.StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
                     r.ArtRegelung = arZweiPunkt;
                 },
                 {56, 0, 73, 1, 2, 15, 16, 8, 13, 59, W1, W2, W3, W4, 41, 44, 45, W5}},
        GridCase{"Type3",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaGrundZusatzHeizen;
                     // Base and additional heating adds 17 after 2, together with the rows 18 to
                     // 29 of its two stages.
                     r.ArtZusatzstufeHeizen = arZweiPunkt;
                 },
                 {56, 0, 73, 1, 2, 17, 18, 19, 24, 28, 29, 59, W1, W2, W3, W4, W5}},
        GridCase{"Type4",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaGrundZusatzKuehlen;
                     r.ArtKuehlregelung = arZweiPunkt;
                     r.ArtZusatzkuehlung = akUeberRegelparameter;
                     r.ArtZusatzstufeKuehlen = arSchaltendePWM;
                 },
                 {56, 0, 73, 1, 2, 17, 47, 31, 32, 50, 33, 51, 52, 59, W1, W2, W3, W4, W5}},
        GridCase{"Type5SeparateAutomatic",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
                     r.ArtHeizung = ahUeberRegelparameter;
                     r.ArtZusatzstufeHeizen = arZweiPunkt;
                     r.ArtKuehlregelung = arSchaltendePWM;
                     r.ArtZusatzstufeKuehlen = arZweiPunkt;
                 },
                 {56, 0, 73, 1, 2, 17, 15, 18, 19, 20, 21, 24, 29, 47, 30, 50, 34, 59, W1, W2, W3, W4, 41, 44, 45,
                  W5}},
        GridCase{"Type5SeparateBaseCoolingTwoPointAutomatic",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
                     r.ArtKuehlregelung = arZweiPunkt;
                 },
                 {56, 0, 73, 1, 2, 17, 15, 18, 19, 24, 25, 47, 31, 50, 34, 59, W1, W2, W3, W4, 41, 44, 45, W5}},
        GridCase{"Type5SeparateOverObject",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
                     r.UmschaltungHeizenKuehlen = uhkUeberObjekt;
                     r.ArtHeizregelung = arZweiPunkt;
                     r.ArtZusatzstufeHeizen = arZweiPunkt;
                     r.ArtKuehlregelung = arZweiPunkt;
                     r.ArtZusatzstufeKuehlen = arZweiPunkt;
                 },
                 {56, 0, 73, 1, 2, 17, 15, 18, 22, 23, 24, 28, 29, 47, 31, 32, 50, 34, 35, 59, W1, W2, W3, W4, 41, 43,
                  W5}},
        GridCase{"Type5CommonTwoPointAutomatic",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
                     r.StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
                     r.ArtRegelung = arZweiPunkt;
                     r.ArtRegelungZusatzstufe = arZweiPunkt;
                 },
                 {56, 0, 73, 1, 2, 17, 15, 53, 23, 31, 54, 29, 34, 59, W1, W2, W3, W4, 41, 44, 45, W5}},
        GridCase{"Type5CommonOverControlParameters",
                 [](R& r, FakeDevice&) {
                     r.ReglerBetriebsart = rbaGrundZusatzHeizenKuehlen;
                     r.StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Ja;
                     r.ArtHeizung = ahUeberRegelparameter;
                     r.ArtKuehlung = akUeberRegelparameter;
                     r.ArtRegelungZusatzstufe = arSchaltendePWM;
                 },
                 {56, 0, 73, 1, 2, 17, 15, 53, 19, 20, 21, 30, 48, 49, 54, 25, 33, 59, W1, W2, W3, W4, 41, 44, 45,
                  W5}},
        GridCase{"TwoCircuitsHeating", [](R& r, FakeDevice&) { r.Regelkreise = rkZweiRegelkreise; },
                 {56, 0, 73, 1, 55, 57, 3, 4, 58, 60, 61, 59, W1, W2, W3, W4, W5}},
        GridCase{"TwoCircuitsHeatingSecondTwoPoint",
                 [](R& r, FakeDevice&) {
                     // With two circuits, the circuit-2 rows after 58 change with its own types:
                     // 60, 64, 65 here against 60, 61 for the defaults.
                     r.Regelkreise = rkZweiRegelkreise;
                     r.ArtHeizregelungRk2 = arZweiPunkt;
                     r.ArtHeizungRk2 = ahUeberRegelparameter;
                 },
                 {56, 0, 73, 1, 55, 57, 3, 4, 58, 60, 64, 65, 59, W1, W2, W3, W4, W5}},
        GridCase{"TwoCircuitsCooling",
                 [](R& r, FakeDevice&) {
                     r.Regelkreise = rkZweiRegelkreise;
                     r.ReglerBetriebsart = rbaKuehlen;
                     r.ArtKuehlregelung = arZweiPunkt;
                     r.ArtKuehlungRk2 = akUeberRegelparameter;
                 },
                 {56, 0, 73, 1, 55, 57, 9, 13, 14, 58, 66, 67, 68, 69, 59, W1, W2, W3, W4, W5}},
        GridCase{"TwoCircuitsGroupsClosed",
                 [](R& r, FakeDevice&) {
                     r.Regelkreise = rkZweiRegelkreise;
                     // Closing both circuit groups drops 3, 4 and 60, 61, but 57 and 58 stay in
                     // the list.
                     r.GruppeRegelkreis1 = TCell::gtsClosed;
                     r.GruppeRegelkreis2 = TCell::gtsClosed;
                 },
                 {56, 0, 73, 1, 55, 57, 58, 59, W1, W2, W3, W4, W5}},
        GridCase{"GroupsClosed",
                 [](R& r, FakeDevice&) {
                     // With these two groups closed, only 56 and 59 are left.
                     r.GruppeAllgemein = TCell::gtsClosed;
                     r.GruppeWeitereEinstellungen = TCell::gtsClosed;
                 },
                 {56, 59}},
        GridCase{"AllGroupsOpenMode",
                 [](R& r, FakeDevice&) {
                     r.Regelkreise = rkZweiRegelkreise;
                     r.GruppeAllgemein = TCell::gtsClosed;
                     r.GruppeRegelkreis2 = TCell::gtsClosed;
                     r.GruppeWeitereEinstellungen = TCell::gtsClosed;
                     // Three groups are closed before this call, yet the expected rows are those
                     // of TwoCircuitsHeating with every group open, so the call must outweigh the
                     // states set before it.
                     r.SetAllGroupsOpenMode();
                 },
                 {56, 0, 73, 1, 55, 57, 3, 4, 58, 60, 61, 59, W1, W2, W3, W4, W5}},
        GridCase{"FrostAutomaticOff", [](R& r, FakeDevice&) { r.FrostHitzeschutz = fhsFrostschutzAutomatik; },
                 {56, 0, 73, 1, 2, 3, 4, 59, W1, W2, W3, 39, W5}},
        GridCase{"FrostAutomaticOn",
                 [](R& r, FakeDevice&) {
                     // Frost automatic puts 39 where W4 (42) stood.
                     r.FrostHitzeschutz = fhsFrostschutzAutomatik;
                     // A set frost automatic rate adds row 40 after 39.
                     r.FrostschutzAutomatik = fsa03KProMin;
                 },
                 {56, 0, 73, 1, 2, 3, 4, 59, W1, W2, W3, 39, 40, W5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that the access mode is the first message and the only sent one while the grid is built;
// posted messages are not counted by Sent.
TEST_F(ReglerFunktionFixture, TheAccessModeIsAskedBeforeAnyRowAndChangesNothing)
{
    Build();
    ASSERT_FALSE(window.Messages().empty());
    EXPECT_EQ(window.Messages().front().message, WM_USER_GETACCESSMODE);
    EXPECT_EQ(window.Sent().size(), 1u) << "building the grid asks nothing else";
}

// Checks the content of single cells and the flag that Build passes on.
TEST_F(ReglerFunktionFixture, RowsCarryTheirItemsLimitsAndFlags)
{
    regler->ReglerBetriebsart = rbaHeizenUndKuehlen;
    regler->ArtHeizregelung = arZweiPunkt;
    regler->UmschaltungHeizenKuehlen = uhkUeberObjekt;
    // Build(false): the flag on the Allgemein title follows this argument, as the Build(true) at
    // the end of the test shows.
    Build(false);

    const TCell* betriebsart = grid.GetCell(1, Row(R::tagBetriebsart));
    ASSERT_EQ(betriebsart->Choices.size(), 6u);
    EXPECT_EQ(betriebsart->Choices[5].Caption, "Grund- /Zusatz- Heizen/K\xFChlen");
    // The combo holds the value 2 for rbaHeizenUndKuehlen.
    EXPECT_EQ(betriebsart->Value, 2);
    EXPECT_EQ(grid.GetCell(0, Row(R::tagUmschaltungHeizenKuehlen))->Text, "Umschalten zwischen Heizen und K\xFChlen ")
        << "the caption ends with a blank";
    // The lower hysteresis limit for heating is a spin cell limited to -128 to -5, and its default
    // -5 sits at the top of that range.
    const TCell* untere = grid.GetCell(1, Row(R::tagUntereHysteresegrenzeHeizen));
    EXPECT_EQ(untere->Kind, TCell::ckSpinEdit);
    EXPECT_EQ(untere->MinValue, -128);
    EXPECT_EQ(untere->MaxValue, -5);
    EXPECT_EQ(untere->Value, -5);
    EXPECT_EQ(untere->HelpNumber, 808);

    EXPECT_FALSE(grid.GetCell(0, Row(R::tagGruppeAllgemein))->Flag) << "the caller's flag";
    // The title of Weitere Einstellungen carries the flag even when Build gets false.
    EXPECT_TRUE(grid.GetCell(0, Row(R::tagGruppeWeitereEinstellungen))->Flag);
    // Every editable value cell must carry the flag, whatever Build was given; the failure names
    // the row's tag.
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const TCell* value = grid.GetCell(1, row);
        if (value->IsEditable()) {
            EXPECT_TRUE(value->Flag) << "row " << grid.GetCell(0, row)->Tag;
        }
    }
    Build(true);
    EXPECT_TRUE(grid.GetCell(0, Row(R::tagGruppeAllgemein))->Flag);
}

// With two circuits, the operating type row offers two items, and circuit 2 has its own group and
// its own six heating choices.
TEST_F(ReglerFunktionFixture, TwoCircuitsOfferTwoOperatingTypesAndTheirGroups)
{
    regler->Regelkreise = rkZweiRegelkreise;
    Build();
    const TCell* betriebsart = grid.GetCell(1, Row(R::tagBetriebsartRegelkreise));
    ASSERT_EQ(betriebsart->Choices.size(), 2u);
    EXPECT_EQ(betriebsart->Choices[1].Caption, "K\xFChlen");
    EXPECT_EQ(grid.GetCell(0, Row(R::tagGruppeRegelkreis2))->Text, "Regelkreis 2");
    EXPECT_TRUE(grid.GetCell(0, Row(R::tagGruppeRegelkreis1))->Flag);
    EXPECT_EQ(grid.GetCell(1, Row(R::tagArtHeizungRk2))->Choices.size(), 6u);
}

// A title click flips only the clicked group, from open to closed. It posts WM_USER_UPDATEALLVIEWS
// with 0 and that title's row. The next Build drops 60, 61 and keeps the title 58.
TEST_F(ReglerFunktionFixture, AClickOnRegelkreis2SwitchesOnlyThatGroup)
{
    regler->Regelkreise = rkZweiRegelkreise;
    Build();
    window.Clear();
    grid.ClickGroupTitle(Row(R::tagGruppeRegelkreis2));

    EXPECT_EQ(regler->GruppeRegelkreis2, TCell::gtsClosed);
    EXPECT_EQ(regler->GruppeRegelkreis1, TCell::gtsOpen);
    EXPECT_EQ(regler->GruppeAllgemein, TCell::gtsOpen);
    EXPECT_EQ(regler->GruppeWeitereEinstellungen, TCell::gtsOpen);
    const int row = Row(R::tagGruppeRegelkreis2);
    // DeliveredPosts returns only what was posted after the Clear above, so this single message is
    // the click's whole output.
    EXPECT_EQ(DeliveredPosts(), std::vector{Post(WM_USER_UPDATEALLVIEWS, 0, row)});
    Build();
    EXPECT_EQ(RowTags(), (std::vector<int>{56, 0, 73, 1, 55, 57, 3, 4, 58, 59, W1, W2, W3, W4, W5}));
}

// A title click on a cell whose tag is not a group title leaves all four group states open and
// posts nothing.
TEST_F(ReglerFunktionFixture, ATitleClickWithAnotherTagChangesNoGroup)
{
    TCell cell;
    cell.Tag = R::tagArtHeizregelung;
    regler->GridGroupTitleClick(nullptr, cell, 0, 3, 0);
    for (const auto state : {regler->GruppeAllgemein, regler->GruppeRegelkreis1, regler->GruppeRegelkreis2,
                             regler->GruppeWeitereEinstellungen})
        EXPECT_EQ(state, TCell::gtsOpen);
    window.DeliverPosted();
    EXPECT_TRUE(window.Messages().empty());
}

} // namespace
} // namespace climatest
