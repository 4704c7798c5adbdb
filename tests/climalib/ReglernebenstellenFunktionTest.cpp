/*
 * Tests the class with type 6593 against a fake device and window. The tests cover its identity,
 * its eleven object switches with their flag-cell requests, and the fan-stage display variant.
 * They also cover grid rows and group toggling, record round trips, and paste. Object switches
 * appear in the trace as "UDT8:order=value/ask" and flag-cell requests (code 33) as
 * "UDM33:integer/byte". Each test starts from a fresh fixture object, and window.Clear() starts a
 * new trace within a test.
 */
#include "climalib/ReglernebenstellenFunktion.h"
#include "tests/climalib/DataObjectFixture.h"
#include "tests/climalib/support/NamedCase.h"

namespace climatest {
namespace {

using climatest::PrintTo;
using N = TReglernebenstellenFunktion;
using Strings = std::vector<std::string>;

using Nebenstelle = DataObjectFixture<N>;

TEST_F(Nebenstelle, IdentityOfTheClass)
{
    // The identity values are read through the base reference, so the overrides seen by callers
    // holding a TDataBasis are checked; constructing the object must post no message.
    const TDataBasis& base = *object;
    EXPECT_EQ(base.GetTyp(), 6593);
    EXPECT_EQ(base.GetIcon(), 48);
    EXPECT_EQ(base.GetQuickHelpIndexOffset(), 1600);
    EXPECT_EQ(base.ListStyle(), 1);
    EXPECT_FALSE(base.GlobalParameterEnabled());
    EXPECT_TRUE(base.IsVisible());
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(Nebenstelle, TakesNoPartInTheGlobalParameterCopy)
{
    // The record already carries the class's type and set fields, so an unchanged record shows the
    // call skips it on purpose rather than for a type mismatch.
    TDatenStruktur target;
    target.Typ = 6593;
    target.Bool4 = true;
    target.Param4 = 1;
    const TDatenStruktur before = target;
    const auto table = RecordTable({target});
    std::string message = "vorher";
    // The call reports 1 but leaves both the record and the caller's message text as they were.
    EXPECT_EQ(object->WriteGlobalParameter(table.get(), &target, message), 1);
    EXPECT_EQ(target.ToString(), before.ToString());
    EXPECT_EQ(message, "vorher");
}

TEST_F(Nebenstelle, CreateObjectsSwitchesTheElevenObjectsWithTheirFlagCellRequestsInOrder)
{
    EXPECT_TRUE(object->CreateObjects());
    // Eleven object switches go out, all with ask 0; a flag-cell request follows only some of
    // them, and the last one (3280) gets value 0 because the display defaults to Nein.
    EXPECT_EQ(Trace(), (Strings{"UDT8:3000=1/0", "UDT8:3050=3/0", "UDM33:28/1", "UDT8:3060=2/0", "UDM33:32/1",
                                "UDT8:3260=2/0", "UDM33:52/1", "UDT8:3270=2/0", "UDT8:3070=2/0", "UDM33:33/1",
                                "UDT8:3100=3/0", "UDM33:36/1", "UDT8:3110=2/0", "UDM33:37/1", "UDT8:3120=2/0",
                                "UDM33:38/1", "UDT8:3240=2/0", "UDM33:50/1", "UDT8:3280=0/0"}));
    std::vector<int> bases;
    for (const auto& request : Device().TransportRequests()) {
        EXPECT_EQ(request.Sender, object.get());
        bases.push_back(request.PositionBase);
    }
    // Each object carries its own position base, in the same order as the switches.
    EXPECT_EQ(bases, (std::vector<int>{-1200, -1100, -1000, -400, -300, -900, -800, -700, -600, -500, -200}));
    for (const auto& request : Device().DeviceRequests()) {
        EXPECT_EQ(request.Handle, object->GetHandle());
        EXPECT_EQ(request.Sender, object.get());
    }
}

TEST_F(Nebenstelle, DeleteObjectsRemovesAllElevenAndSendsNoFlagCellRequest)
{
    // Even with the display on, removal sends value 0 for 3280, so the stored setting has no
    // effect on deletion.
    object->LuefterstufenAnzeige = Ja;
    EXPECT_TRUE(object->DeleteObjects());
    EXPECT_EQ(Trace(), (Strings{"UDT8:3000=0/0", "UDT8:3050=0/0", "UDT8:3060=0/0", "UDT8:3260=0/0", "UDT8:3270=0/0",
                                "UDT8:3070=0/0", "UDT8:3100=0/0", "UDT8:3110=0/0", "UDT8:3120=0/0", "UDT8:3240=0/0",
                                "UDT8:3280=0/0"}));
}

TEST_F(Nebenstelle, ARefusedFlagCellRequestEndsCreateObjects)
{
    // Refusing code 33 stops the run at the first flag-cell request, so no object after 3050 is
    // touched.
    Device().AnswerDeviceRequest(UDM_MODIFY_ENABLE_CELL_FLAG_STATUS, 0);
    EXPECT_FALSE(object->CreateObjects());
    EXPECT_EQ(Trace(), (Strings{"UDT8:3000=1/0", "UDT8:3050=3/0", "UDM33:28/1"}));
}

TEST_F(Nebenstelle, AFailedObjectEndsDeleteObjects)
{
    // With every object change refused, deletion stops after the first object.
    Device().AnswerAddObject(0);
    EXPECT_FALSE(object->DeleteObjects());
    EXPECT_EQ(Trace(), (Strings{"UDT8:3000=0/0"}));
}

// One object operation with a failed object change.
struct FailedObject {
    const char* name;
    bool (N::*operation)(bool, bool);
    int objectNumber;
    // The expected trace shows whether the flag-cell request is sent even when the object change
    // fails.
    Strings trace; // of (false, true) when ModifyObject fails
};

class NebenstelleFailedObject : public Nebenstelle, public ::testing::WithParamInterface<FailedObject> {};

TEST_P(NebenstelleFailedObject, AnswersFalseAndSendsTheFlagCellRequestOnlyWhereThePartSays)
{
    Device().AnswerAddObject(0);
    // The second argument shows up as the ask digit "/1"; with the first argument false, a failed
    // change still sends the flag request for 3070, 3100, 3110, 3120 and 3240, but not for 3050,
    // 3060, 3260 or 3270.
    EXPECT_FALSE((object.get()->*GetParam().operation)(false, true));
    EXPECT_EQ(Trace(), GetParam().trace);

    window.Clear();
    // With the first argument true, the object gets value 0 and no flag-cell request follows,
    // whatever the outcome.
    EXPECT_FALSE((object.get()->*GetParam().operation)(true, true));
    EXPECT_EQ(Trace(), Strings{"UDT8:" + std::to_string(GetParam().objectNumber) + "=0/1"})
        << "removing sends no request";
}

// The lambda names each instance after the operation, so a failure points at one object directly.
INSTANTIATE_TEST_SUITE_P(
    Operations, NebenstelleFailedObject,
    ::testing::Values(
        FailedObject{"IstTemperatur", &N::ModifyIstTemperaturObjekt, 3000, {"UDT8:3000=1/1"}},
        FailedObject{"BetriebsmodusUmschaltung", &N::ModifyBetriebsmodusUmschaltungObjekte, 3050, {"UDT8:3050=3/1"}},
        FailedObject{"BetriebsmodusZwang", &N::ModifyBetriebsmodusZwangsObjekte, 3060, {"UDT8:3060=2/1"}},
        FailedObject{
            "AktuelleSollwertverschiebung", &N::ModifyAktuelleSollwertverschiebungObjekte, 3260, {"UDT8:3260=2/1"}},
        FailedObject{"Sollwertverschiebung", &N::ModifySollwertverschiebungObjekte, 3270, {"UDT8:3270=2/1"}},
        FailedObject{"Praesenz", &N::ModifyPraesenzObjekt, 3070, {"UDT8:3070=2/1", "UDM33:33/1"}},
        FailedObject{"StatusBetriebsmodus", &N::ModifyStatusBetriebsmodusObjekt, 3100, {"UDT8:3100=3/1", "UDM33:36/1"}},
        FailedObject{"MeldungHeizen", &N::ModifyMeldungHeizenObjekt, 3110, {"UDT8:3110=2/1", "UDM33:37/1"}},
        FailedObject{"MeldungKuehlen", &N::ModifyMeldungKuehlenObjekt, 3120, {"UDT8:3120=2/1", "UDM33:38/1"}},
        FailedObject{"SollTemperatur", &N::ModifySollTemperaturObjekt, 3240, {"UDT8:3240=2/1", "UDM33:50/1"}},
        FailedObject{"LuefterstufenAnzeige", &N::ModifyLuefterstufenAnzeigeObjekte, 3280, {"UDT8:3280=0/1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Nebenstelle, ARefusedFlagCellRequestFailsTheOperationAfterItsObjectWasSet)
{
    // The object switch succeeds ("=2/0") but the refused flag request still makes the operation
    // report false.
    Device().AnswerDeviceRequest(UDM_MODIFY_ENABLE_CELL_FLAG_STATUS, 0);
    EXPECT_FALSE(object->ModifySollTemperaturObjekt(false, false));
    EXPECT_EQ(Trace(), (Strings{"UDT8:3240=2/0", "UDM33:50/1"}));
}

// The fan-stage display.
struct FanVariant {
    T_DB_EnumDataBasis::TEnumBool anzeige;
    std::int8_t objekttyp;
    int variant;
};

// Gives each parameter case a readable name such as "AnzeigeJa_Typ1".
void PrintTo(const FanVariant& c, std::ostream* os)
{
    *os << "Anzeige" << (c.anzeige == Ja ? "Ja" : "Nein") << "_Typ" << static_cast<int>(c.objekttyp);
}

class NebenstelleFanVariant : public Nebenstelle, public ::testing::WithParamInterface<FanVariant> {};

TEST_P(NebenstelleFanVariant, FollowsTheDisplayAndItsObjectType)
{
    object->LuefterstufenAnzeige = GetParam().anzeige;
    object->ObjekttypLuefterstufen = GetParam().objekttyp;
    EXPECT_TRUE(object->ModifyLuefterstufenAnzeigeObjekte(false, false));
    // The variant comes only from the two settings: Nein gives 0 for any type; Ja gives 1 with
    // type 0 and 2 with any other type, so types 1 and 5 both give 2.
    EXPECT_EQ(Trace(), Strings{"UDT8:3280=" + std::to_string(GetParam().variant) + "/0"});
}

// Cases: Nein with type 0 or 1 gives 0, Ja with type 0 gives 1, and Ja with type 1 or 5 gives 2.
INSTANTIATE_TEST_SUITE_P(Settings, NebenstelleFanVariant,
                         ::testing::Values(FanVariant{Nein, 0, 0}, FanVariant{Nein, 1, 0}, FanVariant{Ja, 0, 1},
                                           FanVariant{Ja, 1, 2}, FanVariant{Ja, 5, 2}));

TEST_F(Nebenstelle, SwitchingTheDisplayOnUsesTheKeptObjectTypeAndRebuildsAllViewsBeforeTheAlignment)
{
    object->ObjekttypLuefterstufen = 1;
    // Rebuilding before each choice ensures the chosen value cell exists in the freshly cleared
    // grid.
    Build();
    ChooseItem(N::tagLuefterstufenAnzeige, 1);
    EXPECT_EQ(object->LuefterstufenAnzeige, Ja);
    // With type 1 kept, turning on the display sends variant 2 with ask 1; the record store
    // follows, then "ALL" and "ABGLEICH" both at cell 1,1 (the display row), in that order.
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3280=2/1", "store", "post ALL 1,1", "post ABGLEICH 1,1"}));
    // Bool4 holds the display switch and Param4 the object type in the stored record.
    EXPECT_TRUE(StoredRecord()->Bool4);
    EXPECT_EQ(StoredRecord()->Param4, 1);

    window.Clear();
    Build();
    ChooseItem(N::tagLuefterstufenAnzeige, 0);
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3280=0/1", "store", "post ALL 1,1", "post ABGLEICH 1,1"}));
}

TEST_F(Nebenstelle, ChangingTheObjectTypeWhileTheDisplayIsOnSwitchesTheVariant)
{
    object->LuefterstufenAnzeige = Ja;
    Build();
    ChooseItem(N::tagObjekttypLuefterstufen, 1);
    EXPECT_EQ(object->ObjekttypLuefterstufen, 1);
    // A type change while the display is on re-sends 3280, and the posts carry row 2, the type
    // row.
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3280=2/1", "store", "post ALL 1,2", "post ABGLEICH 1,2"}));
}

TEST_F(Nebenstelle, ARefusedObjectChangePutsTheOldValueBack)
{
    object->LuefterstufenAnzeige = Ja;
    Device().AnswerAddObject(0);
    Build();
    ChooseItem(N::tagLuefterstufenAnzeige, 0);
    // The refused change leaves Ja in place and is not stored; only the view refresh is posted, so
    // the grid shows the old value again.
    EXPECT_EQ(object->LuefterstufenAnzeige, Ja);
    EXPECT_EQ(DeliveredTrace(), (Strings{"UDT8:3280=0/1", "post ALL 1,1"}));
    EXPECT_EQ(StoredRecord(), nullptr);
}

TEST_F(Nebenstelle, TheSameValueChangesNothing)
{
    Build();
    // Choosing 0 when the display is already Nein sends, stores and posts nothing.
    ChooseItem(N::tagLuefterstufenAnzeige, 0);
    EXPECT_TRUE(DeliveredTrace().empty());
}

// Grid rows.
TEST_F(Nebenstelle, TheTypeRowIsShownOnlyWhileTheDisplayIsOn)
{
    Build(true);
    // With the display off, only the title and the display rows exist; Build(true) puts the flag
    // on the title cell.
    EXPECT_EQ(RowTags(), (std::vector<int>{N::tagAllgemein, N::tagLuefterstufenAnzeige}));
    const TCell& title = *grid.GetCell(0, 0);
    EXPECT_EQ(title.Kind, TCell::ckGroupTitle);
    EXPECT_EQ(title.Text, "Allgemein");
    EXPECT_TRUE(title.Flag) << "the title row takes the flag";
    EXPECT_EQ(grid.GetCell(0, 1)->Text, "Anzeige der L\xFC"
                                        "fterstufen verwenden");
    EXPECT_EQ(ValueCell(N::tagLuefterstufenAnzeige).Text, "Nein");

    object->LuefterstufenAnzeige = Ja;
    object->ObjekttypLuefterstufen = 1;
    Build(false);
    EXPECT_FALSE(grid.GetCell(0, 0)->Flag);
    // Turning the display on adds the type row.
    EXPECT_EQ(RowTags(), (std::vector<int>{N::tagAllgemein, N::tagLuefterstufenAnzeige, N::tagObjekttypLuefterstufen}));
    const TCell& type = ValueCell(N::tagObjekttypLuefterstufen);
    ASSERT_EQ(type.Choices.size(), 2u);
    EXPECT_EQ(type.Choices[0].Caption, "3 x 1 Bit");
    EXPECT_EQ(type.Choices[1].Caption, "1 Byte");
    EXPECT_EQ(type.Text, "1 Byte");
    EXPECT_TRUE(type.Flag);
    // The type cell's help number is 1602, two above the offset 1600 checked in
    // IdentityOfTheClass.
    EXPECT_EQ(type.HelpNumber, 1602);
}

TEST_F(Nebenstelle, AClosedGroupShowsOnlyItsTitleUnlessAllGroupsAreOpen)
{
    object->LuefterstufenAnzeige = Ja;
    object->GruppeAllgemein = TCell::gtsClosed;
    Build();
    EXPECT_EQ(RowTags(), std::vector<int>{N::tagAllgemein});
    // All-groups-open mode overrides the closed state of the group when the rows are rebuilt.
    object->SetAllGroupsOpenMode();
    Build();
    EXPECT_EQ(RowTags(), (std::vector<int>{N::tagAllgemein, N::tagLuefterstufenAnzeige, N::tagObjekttypLuefterstufen}));
}

TEST_F(Nebenstelle, TwoTitleEventsSwitchTheGroupOnceAndOtherRowsStillToggle)
{
    Build();
    TCell title = *grid.GetCell(0, 0);
    // Each call inverts GroupTitleToggle, and the group switches only on a call made while the
    // toggle is 0: here the first call closes the group and sets the toggle to 1, and the second
    // is ignored and sets it back to 0.
    object->GridGroupTitleClick(nullptr, title, 0, 0, 0);
    object->GridGroupTitleClick(nullptr, title, 0, 0, 1);
    EXPECT_EQ(object->GruppeAllgemein, TCell::gtsClosed);
    EXPECT_EQ(object->GroupTitleToggle, 0);

    TCell other = ValueCell(N::tagLuefterstufenAnzeige);
    object->GridGroupTitleClick(nullptr, other, 1, 1, 0);
    EXPECT_EQ(object->GroupTitleToggle, 1) << "any tag inverts the toggle";
    // The toggle is 1 after the call on the other row, so this title call is ignored.
    object->GridGroupTitleClick(nullptr, title, 0, 0, 0);
    EXPECT_EQ(object->GruppeAllgemein, TCell::gtsClosed) << "ignored while the toggle is 1";
    // Only the one real group switch posted a refresh.
    EXPECT_EQ(DeliveredTrace(), Strings{"post ALL 0,0"});
}

TEST_F(Nebenstelle, OneClickOnTheTitleClosesAndTheNextOpensTheGroup)
{
    Build();
    grid.ClickGroupTitle(0);
    EXPECT_EQ(object->GruppeAllgemein, TCell::gtsClosed);
    // The posted refresh must be delivered before the rebuild; the rebuild then shows the title
    // row only.
    window.DeliverPosted();
    Build();
    EXPECT_EQ(RowTags(), std::vector<int>{N::tagAllgemein});
    grid.ClickGroupTitle(0);
    EXPECT_EQ(object->GruppeAllgemein, TCell::gtsOpen);
}

// Record and paste.
TEST_F(Nebenstelle, ANewObjectsRecordHoldsTheDefaults)
{
    // WriteRecord fetches or creates the record in the fake device and lets the object fill it.
    const TDatenStruktur& record = WriteRecord();
    EXPECT_EQ(record.Typ, 6593);
    EXPECT_FALSE(record.Bool4);
    EXPECT_EQ(record.Param4, 0);
    EXPECT_EQ(record.Next, 0);
    EXPECT_EQ(Device().RecordCount(), 1u) << "one record, no chain";
}

TEST_F(Nebenstelle, TheSettingSurvivesTheRecordAndARestoredGroupIsOpen)
{
    object->LuefterstufenAnzeige = Ja;
    object->ObjekttypLuefterstufen = 1;
    object->GruppeAllgemein = TCell::gtsClosed;
    const TDatenStruktur record = WriteRecord();
    EXPECT_TRUE(record.Bool4);
    EXPECT_EQ(record.Param4, 1);
    // Restoring goes through the constructor with the record's identity and then InitFromDB, as
    // loading does.
    N restored(window.Handle(), record.System, record.Parent, record.Name, record.Handle);
    window.Clear();
    restored.InitFromDB(record);
    EXPECT_EQ(restored.LuefterstufenAnzeige, Ja);
    EXPECT_EQ(restored.ObjekttypLuefterstufen, 1);
    // The group state is not kept in the record, so a restored group always starts open.
    EXPECT_EQ(restored.GruppeAllgemein, TCell::gtsOpen);
    EXPECT_TRUE(Trace().empty()) << "reading switches no object";
}

// Builds a source record of the class's type, with handle 70 and name "Quelle", carrying the two
// settings in Bool4 and Param4.
TDatenStruktur NebenstellenRecord(bool anzeige, int objekttyp)
{
    TDatenStruktur record;
    record.Handle = 70;
    record.Typ = 6593;
    record.Name = "Quelle";
    record.Bool4 = anzeige;
    record.Param4 = objekttyp;
    return record;
}

TEST_F(Nebenstelle, PasteTakesTheSettingOfTheFirstRecordOfTheType)
{
    TDatenStruktur other = NebenstellenRecord(false, 0);
    // A record of another type comes first, so the paste must skip it rather than take the first
    // row.
    other.Typ = 806;
    const auto table = RecordTable({other, NebenstellenRecord(true, 1), NebenstellenRecord(false, 0)});
    std::string message;
    EXPECT_TRUE(object->Paste(table.get(), message));
    EXPECT_EQ(object->LuefterstufenAnzeige, Ja);
    EXPECT_EQ(object->ObjekttypLuefterstufen, 1);
    // Only the two settings are copied; the object's own name stays.
    EXPECT_EQ(object->GetName(false), "Objekt") << "the name and identity stay";
    EXPECT_TRUE(Trace().empty()) << "the paste itself switches no object";
}

TEST_F(Nebenstelle, PasteWithoutARecordOfTheTypeThrowsAndChangesNothing)
{
    object->ObjekttypLuefterstufen = 1;
    TDatenStruktur other = NebenstellenRecord(true, 0);
    other.Typ = 6594;
    const auto table = RecordTable({other});
    std::string message;
    try {
        object->Paste(table.get(), message);
        FAIL() << "no exception";
    } catch (const E_DataBasis& e) {
        EXPECT_EQ(e.Code, 3);
        EXPECT_EQ(e.Message, "Objekt:\nEs wurden keine g\xFCltigen Daten gefunden.");
    }
    // A null table throws too.
    EXPECT_THROW(object->Paste(nullptr, message), E_DataBasis);
    // Neither attempt touched the settings; the type keeps the 1 set above.
    EXPECT_EQ(object->LuefterstufenAnzeige, Nein);
    EXPECT_EQ(object->ObjekttypLuefterstufen, 1);
}

} // namespace
} // namespace climatest
