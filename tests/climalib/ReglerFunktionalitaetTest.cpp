/*
 * Checks the TReglerFunktionalitaet page through the PageFixture helpers. It covers its record
 * defaults and their round trip, the grid rows for each combination of the two presence settings,
 * and the ordered device and object steps when a presence option is chosen, including rollback. It
 * also covers paste from a record table and copying its global parameters into another record. The
 * helpers record device calls, stores and posted messages as trace strings, so each test checks
 * the order of those entries as well as the resulting values.
 */
#include "climalib/E_DataBasis.h"
#include "climalib/ReglerFunktionalitaet.h"
#include "tests/climalib/PageFixture.h"

#include <gmock/gmock.h>

namespace climatest {
namespace {

using ::testing::ElementsAre;
using F = TReglerFunktionalitaet;
using Funktionalitaet = PageFixture<F>;

TEST_F(Funktionalitaet, NewRecordHoldsTheDefaultsAndNoObjectIsCreated)
{
    // The expected values are the page defaults as seen by the next test's mapping: Param3 mode
    // after reset 1, Param4 presence off, Param5 duration 30 and Param6 kind 0, with Next 0
    // meaning no chained record.
    const TDatenStruktur& record = WriteRecord();
    EXPECT_EQ(record.Typ, F::Typ);
    EXPECT_EQ(record.Param3, 1);
    EXPECT_EQ(record.Param4, 0);
    EXPECT_EQ(record.Param5, 30);
    EXPECT_EQ(record.Param6, 0);
    EXPECT_EQ(record.Next, 0);
    // Even with presence off, object 3070 is registered, at value 0.
    ASSERT_TRUE(page->CreateObjects());
    EXPECT_EQ(ObjectValues(), (std::map<int, int>{{3070, 0}}));
}

TEST_F(Funktionalitaet, RecordReadsBackWithTheDurationBetweenPresenceAndItsKind)
{
    TDatenStruktur record = WriteRecord();
    record.Param3 = 4;
    record.Param4 = 1;
    record.Param5 = 90;
    record.Param6 = 1;
    F restored(window.Handle(), System, controller->GetHandle(), "", page->GetHandle());
    // InitFromDB maps Param3 to the mode after reset, Param4 to presence, Param5 to the duration
    // and Param6 to the kind of presence.
    restored.InitFromDB(record);
    EXPECT_EQ(restored.BetriebsmodusNachReset, 4);
    EXPECT_EQ(restored.GetValueOfAnwesenheitsErfassung(), 1);
    EXPECT_EQ(restored.DauerKomfortverlaengerung, 90);
    EXPECT_EQ(restored.GetValueOfArtPraesenzErfassung(), 1);
}

// One grid configuration: the two presence settings and the row tags expected for them, in order.
struct RowCase {
    int presence;
    int kind;
    std::vector<int> tags;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << "presence " << c.presence << ", kind " << c.kind;
}

class FunktionalitaetRows : public Funktionalitaet, public ::testing::WithParamInterface<RowCase> {};

TEST_P(FunktionalitaetRows, FollowThePresenceSettings)
{
    page->AnwesenheitsErfassung = static_cast<std::int8_t>(GetParam().presence);
    page->ArtPraesenzErfassung = static_cast<std::int8_t>(GetParam().kind);
    Build(false);
    EXPECT_EQ(RowTags(), GetParam().tags);
    std::vector<bool> flags(GetParam().tags.size(), true);
    // Only the page's first row carries a false flag; every other row is true.
    flags.front() = false;
    EXPECT_EQ(RowFlags(), flags);
}

// With presence off, only rows 0 and 1 show, whatever the kind. With presence on, kind 0 shows
// four rows and kind 1 drops the fourth.
INSTANTIATE_TEST_SUITE_P(Settings, FunktionalitaetRows,
                         ::testing::Values(RowCase{0, 0, {0, 1}}, RowCase{0, 1, {0, 1}}, RowCase{1, 0, {0, 1, 2, 3}},
                                           RowCase{1, 1, {0, 1, 2}}));

TEST_F(Funktionalitaet, TheGridNeedsNoController)
{
    LoseController();
    Build();
    EXPECT_EQ(RowTags(), (std::vector<int>{0, 1}));
    // Building without a controller must not ask the window for a data pointer.
    EXPECT_TRUE(window.Received(WM_USER_GETDATAPOINTER).empty());
}

TEST_F(Funktionalitaet, PresenceOverObjectAdaptsTheKeysBeforeTheObjectIsCreated)
{
    Choose(F::tagAnwesenheitsErfassung, 1);
    const std::string cell = Cell(Row(F::tagAnwesenheitsErfassung));
    // Switching presence on makes the device request first, then sets object 3070 to 1, and only
    // then stores and posts. Both posts name the changed cell.
    EXPECT_THAT(TakeTrace(),
                ElementsAre("UDM12:0/0", "UDT8:3070=1/0", "store", "post ABGLEICH " + cell, "post ALL " + cell));
    EXPECT_EQ(StoredRecord()->Param4, 1);
    Build();
    EXPECT_EQ(RowTags(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Funktionalitaet, KeysRefusedByTheUserPutThePresenceBack)
{
    // A device answer of 0 stops the change before any object or store, so only the refresh post
    // remains.
    Device().AnswerDeviceRequest(UDM_MODIFY_TASTEN_WIPPEN_FUNKTION_VALUES, 0);
    Choose(F::tagAnwesenheitsErfassung, 1);
    EXPECT_THAT(TakeTrace(), ElementsAre("UDM12:0/0", "post ALL " + Cell(Row(F::tagAnwesenheitsErfassung))));
    EXPECT_EQ(page->AnwesenheitsErfassung, 0);
    EXPECT_TRUE(ObjectValues().empty()) << "no object 3070";
}

TEST_F(Funktionalitaet, AFailingObjectAfterTheKeysPutsThePresenceBack)
{
    Device().AnswerAddObject(0);
    Choose(F::tagAnwesenheitsErfassung, 1);
    EXPECT_THAT(TakeTrace(),
                ElementsAre("UDM12:0/0", "UDT8:3070=1/0", "post ALL " + Cell(Row(F::tagAnwesenheitsErfassung))));
    // The failed object step after the keys request leaves no store, and the choice reverts to 0.
    EXPECT_EQ(page->AnwesenheitsErfassung, 0);
}

TEST_F(Funktionalitaet, SwitchingPresenceOffAsksAboutTheObjectBeforeTheKeysAreAdapted)
{
    page->AnwesenheitsErfassung = 1;
    Choose(F::tagAnwesenheitsErfassung, 0);
    const std::string cell = Cell(Row(F::tagAnwesenheitsErfassung));
    // Switching off reverses the order: the delete query on 3070 comes first, then the keys
    // request, then the object goes to 0.
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT10:3070", "UDM12:0/0", "UDT8:3070=0/0", "store", "post ABGLEICH " + cell,
                                         "post ALL " + cell));

    page->AnwesenheitsErfassung = 1;
    Device().AnswerDeleteAllowed(0);
    Choose(F::tagAnwesenheitsErfassung, 0);
    // A refused delete query ends the change right there, with no keys request or store.
    EXPECT_THAT(TakeTrace(), ElementsAre("UDT10:3070", "post ALL " + cell)) << "the keys stay as they were";
    EXPECT_EQ(page->AnwesenheitsErfassung, 1);
}

TEST_F(Funktionalitaet, KindOfPresenceAdaptsTheKeysAndKeepsTheHiddenDuration)
{
    page->AnwesenheitsErfassung = 1;
    Choose(F::tagArtPraesenzErfassung, 1);
    const std::string cell = Cell(Row(F::tagArtPraesenzErfassung));
    // A change of kind makes only the keys request, with no object step and no ABGLEICH post.
    EXPECT_THAT(TakeTrace(), ElementsAre("UDM12:0/0", "store", "post ALL " + cell));
    Build();
    EXPECT_EQ(RowTags(), (std::vector<int>{0, 1, 2}));
    // The duration row is hidden with kind 1, but the stored duration keeps its 30.
    EXPECT_EQ(StoredRecord()->Param5, 30);

    Device().AnswerDeviceRequest(UDM_MODIFY_TASTEN_WIPPEN_FUNKTION_VALUES, 0);
    Choose(F::tagArtPraesenzErfassung, 0);
    EXPECT_THAT(TakeTrace(), ElementsAre("UDM12:0/0", "post ALL " + cell));
    // A refused keys request restores the previous kind.
    EXPECT_EQ(page->ArtPraesenzErfassung, 1);
}

TEST_F(Funktionalitaet, ModeAfterResetAndDurationAreStoredOnly)
{
    Choose(F::tagBetriebsmodusNachReset, 3);
    // These two settings have no device side, so they store and post OTHER instead of ALL.
    EXPECT_THAT(TakeTrace(), ElementsAre("store", "post OTHER"));
    page->AnwesenheitsErfassung = 1;
    Spin(F::tagDauerKomfortverlaengerung, 120);
    EXPECT_THAT(TakeTrace(), ElementsAre("store", "post OTHER"));
    EXPECT_EQ(StoredRecord()->Param3, 3);
    EXPECT_EQ(StoredRecord()->Param5, 120);
    Spin(F::tagDauerKomfortverlaengerung, 120);
    // Spinning to the value it already has leaves the trace empty.
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(Funktionalitaet, PasteTakesAllFourSettingsAndSwitchesNothing)
{
    TDatenStruktur source;
    source.Typ = static_cast<std::int16_t>(F::Typ);
    source.Param3 = 0;
    source.Param4 = 1;
    source.Param5 = 5;
    source.Param6 = 1;
    const auto table = RecordTable({source});
    std::string message;
    // Paste copies all four fields from the matching record and switches no objects, so the trace
    // stays empty.
    EXPECT_TRUE(page->Paste(table.get(), message));
    EXPECT_EQ(page->BetriebsmodusNachReset, 0);
    EXPECT_EQ(page->AnwesenheitsErfassung, 1);
    EXPECT_EQ(page->DauerKomfortverlaengerung, 5);
    EXPECT_EQ(page->ArtPraesenzErfassung, 1);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(Funktionalitaet, PasteWithoutRecordOfItsTypeThrows)
{
    const auto table = RecordTable({});
    std::string message;
    // A table with no record of this page's Typ makes Paste throw E_DataBasis.
    EXPECT_THROW(page->Paste(table.get(), message), E_DataBasis);
}

class FunktionalitaetGlobal : public PageGlobalFixture<F> {
protected:
    FunktionalitaetGlobal()
    {
        // These values differ from the defaults, so a copy into the target can be seen.
        page->BetriebsmodusNachReset = 2;
        page->DauerKomfortverlaengerung = 45;
    }
};

TEST_F(FunktionalitaetGlobal, DeclaresModeAfterResetAndDuration)
{
    // Of tags 0 to 3, only 0 and 3 are offered as global parameters.
    EXPECT_NE(page->GetGlobalParameter(0), nullptr);
    EXPECT_NE(page->GetGlobalParameter(3), nullptr);
    EXPECT_EQ(page->GetGlobalParameter(1), nullptr);
    EXPECT_EQ(page->GetGlobalParameter(2), nullptr);
}

TEST_F(FunktionalitaetGlobal, WritesIntoAPresenceKeyTarget)
{
    std::string message = "alt";
    // Copying the marked tags 0 and 3 answers 4, clears the old message and writes Param3 and
    // Param5.
    EXPECT_EQ(Copy({0, 3}, message), 4);
    EXPECT_EQ(message, "");
    EXPECT_EQ(target.Param3, 2);
    EXPECT_EQ(target.Param5, 45);
}

TEST_F(FunktionalitaetGlobal, APresenceDetectorTargetKeepsItsDurationAndIsReported)
{
    target.Param6 = 1;
    std::string message;
    // A target whose kind is 1 gets the mode after reset, but its duration stays 0. The copy
    // answers -9 and names the cause in the message.
    EXPECT_EQ(Copy({0, 3}, message), -9);
    EXPECT_EQ(message, "Art der Pr\xE4senzerfassung nicht 'Pr\xE4senztaste'!");
    EXPECT_EQ(target.Param3, 2) << "the mode after reset is written";
    EXPECT_EQ(target.Param5, 0);
}

TEST_F(FunktionalitaetGlobal, AnotherControllerStructureIsLeftAlone)
{
    targetController.Param15 = 1;
    std::string message = "alt";
    // A controller setting that differs stops the copy with answer 0, and the message names the
    // differing setting. Nothing is written.
    EXPECT_EQ(Copy({0, 3}, message), 0);
    EXPECT_EQ(message, "Regelkreise: 1 Regelkreis (im Ger\xE4t: 2 Regelkreise)") << "the setting that differs";
    EXPECT_EQ(target.Param3, 0);
}

TEST_F(FunktionalitaetGlobal, AnswersMinus9WithoutControllers)
{
    std::string message;
    // With handle 499 the target's controller is not found. Both this and a lost page controller
    // answer -9 and write nothing.
    targetController.Handle = 499;
    EXPECT_EQ(Copy({0}, message), -9);
    targetController.Handle = 500;
    LoseController();
    EXPECT_EQ(Copy({0}, message), -9);
    EXPECT_EQ(target.Param3, 0);
}

} // namespace
} // namespace climatest
