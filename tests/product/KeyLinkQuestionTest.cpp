/*
 * Checks the question asked when a grid change to the key sensor would remove a communication
 * object. Prepare builds the switch system and returns the object the change will remove. The test
 * then links that object or not, takes a snapshot of Objects and Records, queues the answer in
 * ui_, applies the change with Make and checks it with Made. An unlinked object, or a linked one
 * answered Yes, goes together with its record and project links; No must leave every object,
 * record and link as it was. A last test shows that choosing another function raises no question
 * and keeps the linked object.
 */
#include "texts/Spredit.h"
#include "product/DatenTyp.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/keyplan/TsBetaetigung.h"
#include "outside/keyplan/TsTaste.h"
#include "tests/product/support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace managertest {
namespace {

using T_DB_EnumTsBetaetigung::tpWippe;
using T_DB_EnumTsBetaetigung::tpZweiTasten;

// What the user changes in a grid.
enum class Change { PairToRocker, RockerToPair, StatusLedOff, KeyFunctionNone };

// One row of the table: Linked decides whether the object is linked before the change. Answer is
// queued either way, so unlinked rows still carry IDNO, which must never be read.
struct LinkCase {
    const char* Name;
    Change What;
    bool Linked;
    int Answer; // to the question, when it comes
};

// gtest calls this to print a parameter, so failure messages show only the row's Name.
void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.Name;
}

// A change of the key sensor in its grids that removes a communication object, linked to a group
// address or not: the user is asked once before a linked one goes, and No keeps everything.
class LinkedObjectQuestion : public ManagerTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    // Builds the key sensor for the change and answers the communication object that goes.
    TEtsObjekt* Prepare(Change what)
    {
        // RockerToPair needs a rocker to remove, so the first pair is set to rocker mode before
        // the system is built. The other changes keep the fixture's modes.
        if (what == Change::RockerToPair)
            keyplan_.Modes = {tpWippe, tpZweiTasten, tpZweiTasten, tpZweiTasten, tpZweiTasten};
        MakeSwitchSystem(true, false, false, false, false, false);
        // EXPECT and not ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_EQ(BuildFunction(), 1);
        switch (what) {
        case Change::PairToRocker:
        // Both changes remove key 3's status object: turning the second pair into a rocker removes
        // key 3 itself, and switching the LED off removes the status child. Key 3 first gets its
        // LED "over object" so that such a status object exists.
        case Change::StatusLedOff: {
            // The status object of key 3 (display order 4630) is the one that goes.
            Choose(*Key(3), TTsTaste::tagStatusLed, TTsTaste::StatusLedUeberObjekt);
            const std::vector<TDataBasis*> states = Children(Key(3), DT_TS_TASTE_STATUS);
            EXPECT_EQ(states.size(), 1u);
            return states.empty() ? nullptr : EtsObjects(states.front()).front();
        }
        case Change::RockerToPair:
            return EtsObjects(Rocker(1)).front();
        case Change::KeyFunctionNone:
            return EtsObjects(Key(3)).front();
        }
        // Reached only for a value outside the enum.
        return nullptr;
    }

    void Make(Change what)
    {
        switch (what) {
        case Change::PairToRocker:
            // The tag of the second pair's row; rocker mode there replaces keys 3 and 4 with
            // rocker 2, as Made checks.
            Choose(*First(DT_TS_BETAETIGUNG), TTsBetaetigung::tagTastenpaar + 1, tpWippe);
            break;
        case Change::RockerToPair:
            Choose(*First(DT_TS_BETAETIGUNG), TTsBetaetigung::tagTastenpaar, tpZweiTasten);
            break;
        case Change::StatusLedOff:
            Choose(*Key(3), TTsTaste::tagStatusLed, 0);
            break;
        case Change::KeyFunctionNone:
            Choose(*Key(3), TTsTaste::tagFunktion, DT_TASTEN_FUNKTION_KEINE_FKT);
            break;
        }
    }

    // Whether the change shows in the key sensor.
    bool Made(Change what)
    {
        // Read before the switch; only the two pair-mode cases use it.
        const TTsBetaetigung* operation = dynamic_cast<TTsBetaetigung*>(First(DT_TS_BETAETIGUNG));
        switch (what) {
        case Change::PairToRocker:
            // Each case checks the setting, the removed node and, for pair changes, the new one,
            // so a change applied only half-way counts as not made.
            return operation->GetValueOfTastenpaar(2) == tpWippe && Key(3) == nullptr && Rocker(2) != nullptr;
        case Change::RockerToPair:
            return operation->GetValueOfTastenpaar(1) == tpZweiTasten && Rocker(1) == nullptr && Key(1) != nullptr;
        case Change::StatusLedOff:
            return Key(3)->GetFktStatusLed() == 0 && Children(Key(3), DT_TS_TASTE_STATUS).empty();
        case Change::KeyFunctionNone:
            return Key(3)->GetFunktionsTyp() == DT_TASTEN_FUNKTION_KEINE_FKT && EtsObjects(Key(3)).empty();
        }
        return false;
    }
};

TEST_P(LinkedObjectQuestion, LinkedObjectsGoOnlyAfterTheUsersYes)
{
    const LinkCase& c = GetParam();
    TEtsObjekt* object = Prepare(c.What);
    ASSERT_NE(object, nullptr);
    // Handle and device-object id are kept as numbers because after a Yes the object is deleted
    // and the pointer can no longer be used.
    const std::int32_t handle = object->GetHandle();
    const std::int32_t deviceObject = object->GetDeviceObjectId();
    const std::int32_t sub = SubGroup(1, 0, 4);
    if (c.Linked)
        Link(object, sub);
    // Full snapshots, so a No is shown to change nothing anywhere, not just the one object.
    const std::vector<std::string> objects = Objects();
    const std::vector<std::string> records = Records();
    // Queued before Make because the box is raised inside the change.
    ui_.Answer({c.Answer});

    Make(c.What);

    // ASSERT because boxes()[0] is read next; an unlinked object must raise no box at all.
    ASSERT_EQ(ui_.boxes().size(), c.Linked ? 1u : 0u);
    if (c.Linked) {
        EXPECT_EQ(ui_.boxes()[0].text, Spredit::Text9044);
        EXPECT_EQ(ui_.boxes()[0].caption, Spredit::Text9043);
        EXPECT_EQ(ui_.boxes()[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    }
    // The unlinked case and a linked Yes must end the same way: change made, object gone by
    // handle, no record under the system, no project links.
    if (!c.Linked || c.Answer == platform::IDYES) {
        EXPECT_TRUE(Made(c.What));
        EXPECT_EQ(device_->FindHandle(handle), nullptr);
        EXPECT_EQ(device_->FindDatenSatz(device_->GetDevice()->GetSystem(), handle), nullptr);
        EXPECT_EQ(ProjectLinks(deviceObject), 0);
    } else {
        // After a No the change is refused and the link stays both in the project and in the
        // object's own address list.
        EXPECT_FALSE(Made(c.What));
        EXPECT_EQ(Objects(), objects);
        EXPECT_EQ(Records(), records) << "keys, objects and links as they were";
        EXPECT_EQ(device_->FindHandle(handle), object);
        EXPECT_EQ(ProjectLinks(deviceObject, sub), 1);
        ASSERT_EQ(object->GetGrpAdrIdList().size(), 1u);
        EXPECT_EQ(object->GetGrpAdrIdList().front().SubGroupId, sub);
    }
}

// Three rows per change: unlinked, linked with No, linked with Yes. The lambda uses Name as the
// test's suffix, so names must be unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkedObjectQuestion,
    ::testing::Values(LinkCase{"PairToRocker", Change::PairToRocker, false, platform::IDNO},
                      LinkCase{"PairToRockerLinkedNo", Change::PairToRocker, true, platform::IDNO},
                      LinkCase{"PairToRockerLinkedYes", Change::PairToRocker, true, platform::IDYES},
                      LinkCase{"RockerToPair", Change::RockerToPair, false, platform::IDNO},
                      LinkCase{"RockerToPairLinkedNo", Change::RockerToPair, true, platform::IDNO},
                      LinkCase{"RockerToPairLinkedYes", Change::RockerToPair, true, platform::IDYES},
                      LinkCase{"StatusLedOff", Change::StatusLedOff, false, platform::IDNO},
                      LinkCase{"StatusLedOffLinkedNo", Change::StatusLedOff, true, platform::IDNO},
                      LinkCase{"StatusLedOffLinkedYes", Change::StatusLedOff, true, platform::IDYES},
                      LinkCase{"KeyFunctionNone", Change::KeyFunctionNone, false, platform::IDNO},
                      LinkCase{"KeyFunctionNoneLinkedNo", Change::KeyFunctionNone, true, platform::IDNO},
                      LinkCase{"KeyFunctionNoneLinkedYes", Change::KeyFunctionNone, true, platform::IDYES}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ManagerTest, AnotherFunctionKeepsTheKeysObjectsAndTheirLinks)
{
    MakeSwitchSystem(true, false, false, false, false, false);
    ASSERT_EQ(BuildFunction(), 1);
    TEtsObjekt* object = EtsObjects(Key(3)).front();
    const std::int32_t sub = SubGroup(1, 0, 4);
    Link(object, sub);
    const std::int32_t handle = object->GetHandle();

    // Dimming replaces the function child (DIMMEN present, SCHALTEN gone) but keeps the key's
    // communication object, so no box appears even though it is linked.
    Choose(*Key(3), TTsTaste::tagFunktion, DT_TASTEN_FUNKTION_DIMMEN);

    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_EQ(Key(3)->GetFunktionsTyp(), DT_TASTEN_FUNKTION_DIMMEN);
    EXPECT_EQ(Children(Key(3), DT_TASTEN_FUNKTION_DIMMEN).size(), 1u);
    EXPECT_TRUE(Children(Key(3), DT_TASTEN_FUNKTION_SCHALTEN).empty());
    EXPECT_EQ(device_->FindHandle(handle), object);
    EXPECT_EQ(ProjectLinks(object->GetDeviceObjectId(), sub), 1);
    // The key's record mirrors the new function type in Param3.
    EXPECT_EQ(device_->GetDatenSatz(Key(3))->Param3, DT_TASTEN_FUNKTION_DIMMEN);
}

} // namespace
} // namespace managertest
