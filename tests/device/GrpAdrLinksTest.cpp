/*
 * Tests linking a communication object to group addresses, checking both the project held by the
 * host link (ProjectLinks and the write counts of link_) and the in-memory model (the object's
 * GrpAdrIdList, RecordLinks and node images). Before each test, LinksTest adds one object with
 * handle 100, host id ids_.WohnenTime and number 57. Message boxes are flattened to "text |
 * caption | style" strings, so each refusal can be compared exactly. Further groups cover
 * unlinking, the selection dialog replacing all links, moving the sending flag, the object flags,
 * and the rows built for a sub group's objects.
 */
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/ObjektFlag.h"
#include "outside/datacore/MainWindowMessages.h"
#include "tests/device/GrpAdrFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace grpadrtest {
namespace {

using TLinks = std::map<std::int32_t, int>;
using TModelLinks = TObjektBasis::TGrpAdrIdList;

// Caption of every box about making a link; the tests append " | 48" as the style those boxes
// carry.
const std::string LinkCaption = "Verbindung Objekt <-> Gruppenadresse";

// The demo's "Uhrzeit" of Tastsensor Wohnen: linked to 1/0/1 and 1/0/2 (sending) in the project,
// not yet in the model.
class LinksTest : public GrpAdrTest {
protected:
    // Handle 100 is what the link calls below pass as the object; 999 and 300 serve as handles
    // that do not lead to an object.
    LinksTest() : time_(AddObject(100, ids_.WohnenTime, 57)) {}

    // Joins each shown box into one string, in the order shown, so a whole sequence of refusals is
    // checked with one comparison.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ui_.boxes())
            texts.push_back(box.text + " | " + box.caption + " | " + std::to_string(box.style));
        return texts;
    }

    TEtsObjekt* time_;
};

TEST_F(LinksTest, ALinkIsMadeInTheProjectAndInTheModel)
{
    // With the last argument true the link is written to the project first. Afterwards the project
    // holds the two demo links plus the new one, and the sending flag has moved: 1/0/2 drops to 0
    // and the new 1/0/3 holds 1.
    ASSERT_TRUE(device_->LinkToSubGroup(ids_.SubKuecheLight, 100, true));
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 0}, {ids_.SubWohnenLight, 0}, {ids_.SubKuecheLight, 1}}),
              ProjectLinks(ids_.WohnenTime));
    // The project made it the sending link: the object marks it so.
    EXPECT_EQ((TModelLinks{{ids_.SubKuecheLight, 0x0803, true}}), time_->GetGrpAdrIdList());
    // RecordLinks writes each link as "id:address:sending"; 2051 is 0x0803, that is 1*2048 + 0*256
    // + 3.
    EXPECT_EQ(std::to_string(ids_.SubKuecheLight) + ":2051:1", RecordLinks(time_));
    EXPECT_EQ(9, SubNode(0x0803)->GetSubAdrTyp()); // the address took the object's type
    // Exactly one icon change is recorded, for this object, switching it to the linked icon.
    ASSERT_EQ(1u, config_.NodeImages.size());
    EXPECT_EQ(time_, config_.NodeImages[0].first);
    EXPECT_EQ(ICON_ETS_OBJEKT_LINKED, config_.NodeImages[0].second);
    // The new sub group is checked for resources once, by its id.
    EXPECT_EQ(std::vector<std::int32_t>{ids_.SubKuecheLight}, device_->ResourceChecks);
    EXPECT_TRUE(ui_.boxes().empty());
    // The cursor is back to default after the link, so any wait cursor was reset.
    EXPECT_EQ(platform::crDefault, ui_.ScreenCursor());
}

TEST_F(LinksTest, ALinkTheHostMadeIsOnlyRecordedInTheModel)
{
    // With the last argument false the host already made the link, so only the model learns of it.
    ASSERT_TRUE(device_->LinkToSubGroup(ids_.SubFlurLight, 100, false));
    // No link is written to the project.
    EXPECT_EQ(0, link_.Writes(TCoCall::LinkObject));
    EXPECT_EQ((TModelLinks{{ids_.SubFlurLight, 0x0801, false}}), time_->GetGrpAdrIdList());
    EXPECT_EQ(1u, config_.NodeImages.size());
    EXPECT_EQ(-1, SubNode(0x0801)->GetSubAdrTyp()); // untouched without the project
}

// One way the host refuses a link: Name labels the test, HostAnswer is the code the fake link
// returns for LinkObject, and Box is the expected flattened box.
struct RefusedLink {
    const char* Name;
    std::int32_t HostAnswer; // 0: the host is not asked for a fault
    std::string Box;
};

// Lets the test output name a case by its Name instead of its bytes.
void PrintTo(const RefusedLink& c, std::ostream* os)
{
    *os << c.Name;
}

class RefusedLinkTest : public LinksTest, public ::testing::WithParamInterface<RefusedLink> {};

TEST_P(RefusedLinkTest, LeavesProjectAndModelAlone)
{
    // Only a non-zero answer is scripted into the fake link.
    if (GetParam().HostAnswer != 0)
        link_.FailWrites(TCoCall::LinkObject, GetParam().HostAnswer);
    // The refusal comes back as false. The box, the model, the project and the cursor must all
    // show that nothing took effect.
    EXPECT_FALSE(device_->LinkToSubGroup(ids_.SubKuecheLight, 100, true));
    EXPECT_EQ(std::vector<std::string>{GetParam().Box}, BoxTexts());
    EXPECT_TRUE(time_->GetGrpAdrIdList().empty());
    // The two demo links stay in the project, and no new one is added.
    EXPECT_EQ(2u, ProjectLinks(ids_.WohnenTime).size());
    EXPECT_TRUE(config_.NodeImages.empty());
    EXPECT_EQ(platform::crDefault, ui_.ScreenCursor());
}

// The test names come from Name, so the cases run as
// Host/RefusedLinkTest.LeavesProjectAndModelAlone/Failed and …/TypeUnfit.
INSTANTIATE_TEST_SUITE_P(
    Host, RefusedLinkTest,
    ::testing::Values(RefusedLink{"Failed", CO_LINK_FAILED,
                                  "Herstellen der Verbindung fehlgeschlagen. | " + LinkCaption + " | 48"},
                      RefusedLink{"TypeUnfit", CO_LINK_TYPE_UNFIT,
                                  "Herstellen der Verbindung nicht m\xF6glich.\n Objekt hat den falschen Typ. | "
                                      + LinkCaption + " | 48"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LinksTest, AnAddressOfAnotherTypeIsRefusedByTheProject)
{
    EXPECT_FALSE(device_->LinkToSubGroup(SubGroupId(1, 0, 4), 100, true)); // "Flur Licht Status", 1 bit
    // Here the project itself refuses, without a scripted failure, and the box is the same one the
    // TypeUnfit answer gives.
    EXPECT_EQ(std::vector<std::string>{"Herstellen der Verbindung nicht m\xF6glich.\n Objekt hat den falschen Typ. | "
                                       + LinkCaption + " | 48"},
              BoxTexts());
    EXPECT_TRUE(time_->GetGrpAdrIdList().empty());
}

// Each case below is stopped by the device before any LinkObject write, and each shows its own box
// in call order.
TEST_F(LinksTest, WhatCannotBeLinkedIsToldWithoutAskingTheProject)
{
    // Loads the middle and sub group nodes so a middle group can be picked from GrpAdrNodes below.
    device_->LoadGrpAdr();
    auto* folder = new TGrpAdrOrdner(0, 1, 0, "Ordner", 300); // a data object that is no communication object
    // The folder is registered under handle 300, so that handle finds a data object of the wrong
    // kind.
    ASSERT_TRUE(device_->SetPointer2List(folder));
    const std::string error = " | Error: TDeviceInstanz::LinkToSubGroup | 0";
    // The node map is ordered by id, and its last entry is a middle group here; its id is used
    // where a sub group is expected.
    const std::int32_t middleGroup = device_->GrpAdrNodes.Map().rbegin()->first;
    ASSERT_EQ(DT_SORV_GRP_ADR_MIDDLE, device_->GrpAdrNodes.Map().rbegin()->second->GetTyp());

    // In order: an unknown handle, an unknown sub group id, the folder, a middle group, then a sub
    // group the object already holds. These give the five boxes below.
    EXPECT_FALSE(device_->LinkToSubGroup(ids_.SubKuecheLight, 999, true));
    EXPECT_FALSE(device_->LinkToSubGroup(4711, 100, true));
    EXPECT_FALSE(device_->LinkToSubGroup(ids_.SubKuecheLight, 300, true));
    EXPECT_FALSE(device_->LinkToSubGroup(middleGroup, 100, true));
    // The link is added only to the model, so the "already linked" check goes by the model.
    time_->AddSubGroupLink(ids_.SubKuecheLight, 0x0803, false);
    EXPECT_FALSE(device_->LinkToSubGroup(ids_.SubKuecheLight, 100, true));
    EXPECT_EQ((std::vector<std::string>{
                  "Object not found.\nAbort function" + error, "Group Address not found.\nAbort function" + error,
                  "Invalid DataPointer" + error, "Invalid DataPointer" + error,
                  "Objekt ist schon mit einer Gruppenadresse verbunden. | " + LinkCaption + " | 48"}),
              BoxTexts());
    EXPECT_EQ(0, link_.Writes(TCoCall::LinkObject));
    EXPECT_TRUE(device_->ResourceChecks.empty());
}

// Neither refusal here shows a box or writes to the project.
TEST_F(LinksTest, ALimitOrTheDeviceRefusingEndsTheLinkSilently)
{
    // The limit of one is reached by the single link added next, so a second link is refused.
    time_->SetNumberSelectableGrpAdr(1);
    time_->AddSubGroupLink(ids_.SubFlurLight, 0x0801, false);
    EXPECT_FALSE(device_->LinkToSubGroup(ids_.SubKuecheLight, 100, true));
    // The limit is lifted before the second case so that only AllowLinks refuses.
    time_->SetNumberSelectableGrpAdr(0);
    device_->AllowLinks = false;
    EXPECT_FALSE(device_->LinkToSubGroup(ids_.SubKuecheLight, 100, true));
    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_EQ(0, link_.Writes(TCoCall::LinkObject));
    EXPECT_EQ(platform::crDefault, ui_.ScreenCursor());
}

// LinkObjectToGrpAddr takes main, middle and sub numbers plus a name, and creates the address when
// the project lacks it.
TEST_F(LinksTest, LinkingToANewAddressCreatesItLinksAndRefreshesTheViews)
{
    device_->LoadGrpAdr();
    device_->LinkObjectToGrpAddr(time_, 5, 3, 7, "Garage");
    const std::int32_t garage = SubGroupId(5, 3, 7);
    ASSERT_GT(garage, 0);
    EXPECT_EQ(1, ProjectLinks(ids_.WohnenTime).at(garage));
    // 5/3/7 is 5*2048 + 3*256 + 7 = 11015, and the new link is the sending one.
    EXPECT_EQ((TModelLinks{{garage, 5 * 2048 + 3 * 256 + 7, true}}), time_->GetGrpAdrIdList());
    // Both messages are posted, in this order, after a link is made.
    EXPECT_EQ((std::vector<platform::UINT>{WM_USER_UPDATEALLVIEWS, WM_USER_UPDATETREENAMES}), Posted());
}

// 1/0/1 is already linked in the model, so nothing is written and no box appears, yet the views
// are still refreshed.
TEST_F(LinksTest, LinkingToAnAddressHeldAlreadyStillWritesAndRefreshes)
{
    device_->LoadGrpAdr();
    time_->AddSubGroupLink(ids_.SubFlurLight, 0x0801, false);
    device_->LinkObjectToGrpAddr(time_, 1, 0, 1, "anders");
    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_EQ(0, link_.Writes(TCoCall::LinkObject));
    EXPECT_EQ(std::to_string(ids_.SubFlurLight) + ":2049:0", RecordLinks(time_));
    EXPECT_EQ((std::vector<platform::UINT>{WM_USER_UPDATEALLVIEWS, WM_USER_UPDATETREENAMES}), Posted());
    // The existing address keeps its name; the name "anders" passed in is not applied.
    EXPECT_EQ("Flur Licht", SubNode(0x0801)->GetName(false));

    // A negative main group and a null object are both ignored before anything is posted.
    device_->LinkObjectToGrpAddr(time_, -1, 0, 1, "");
    device_->LinkObjectToGrpAddr(nullptr, 1, 0, 1, "");
    // Still only the two messages from the first call.
    EXPECT_TRUE(Posted().size() == 2u);
}

// Unlinking is done by sub group id and host object id, not by handle.
TEST_F(LinksTest, UnlinkingRemovesTheLinkFromProjectAndModel)
{
    time_->AddSubGroupLink(ids_.SubFlurLight, 0x0801, false);
    time_->AddSubGroupLink(ids_.SubWohnenLight, 0x0802, false);
    EXPECT_TRUE(device_->UnLinkFromSubGroup(ids_.SubFlurLight, ids_.WohnenTime));
    // The remaining demo link still carries the sending flag 1.
    EXPECT_EQ((TLinks{{ids_.SubWohnenLight, 1}}), ProjectLinks(ids_.WohnenTime));
    EXPECT_EQ((TModelLinks{{ids_.SubWohnenLight, 0x0802, false}}), time_->GetGrpAdrIdList());
    EXPECT_EQ(std::to_string(ids_.SubWohnenLight) + ":2050:0", RecordLinks(time_));
}

// Kueche is only in the model: the project has nothing to unlink, so the model entry is dropped
// without a write and the icon goes back to the unlinked one.
TEST_F(LinksTest, ALinkTheProjectDoesNotHoldIsRemovedFromTheModel)
{
    time_->AddSubGroupLink(ids_.SubKuecheLight, 0x0803, false);
    EXPECT_TRUE(device_->UnLinkFromSubGroup(ids_.SubKuecheLight, ids_.WohnenTime));
    EXPECT_TRUE(time_->GetGrpAdrIdList().empty());
    EXPECT_EQ(0, link_.Writes(TCoCall::UnlinkObject));
    EXPECT_EQ(ICON_ETS_OBJEKT, config_.NodeImages.back().second);
}

// Two failures in turn: a refused unlink write, then a failed read of the project's links. Each
// leaves both sides as they were.
TEST_F(LinksTest, AnUnlinkTheProjectRefusesOrCannotReadStaysInTheModel)
{
    time_->AddSubGroupLink(ids_.SubFlurLight, 0x0801, false);
    link_.FailWrites(TCoCall::UnlinkObject, 0);
    EXPECT_FALSE(device_->UnLinkFromSubGroup(ids_.SubFlurLight, ids_.WohnenTime));
    EXPECT_EQ(1u, time_->GetGrpAdrIdList().size());
    // Clears the scripted write failure so that only the read failure applies next.
    link_.Heal();
    link_.FailReads(TDalKind::SubToObject, DAL_ERR);
    EXPECT_FALSE(device_->UnLinkFromSubGroup(ids_.SubFlurLight, ids_.WohnenTime));
    EXPECT_EQ(1u, time_->GetGrpAdrIdList().size());
    EXPECT_EQ(2u, ProjectLinks(ids_.WohnenTime).size());
}

// Unlinks every sub group in the object's model list. With a null object the call reports false.
TEST_F(LinksTest, UnlinkingAllStopsAtTheFirstRefusal)
{
    time_->AddSubGroupLink(ids_.SubFlurLight, 0x0801, false);
    time_->AddSubGroupLink(ids_.SubWohnenLight, 0x0802, false);
    EXPECT_TRUE(device_->UnLinkAllSubGroups(time_));
    EXPECT_TRUE(ProjectLinks(ids_.WohnenTime).empty());
    EXPECT_TRUE(time_->GetGrpAdrIdList().empty());
    EXPECT_FALSE(device_->UnLinkAllSubGroups(nullptr));

    // A second object, with handle 101 and number 58.
    TEtsObjekt* date = AddObject(101, ids_.WohnenDate, 58);
    date->AddSubGroupLink(ids_.SubSetPoint, 0x1101, false);
    date->AddSubGroupLink(ids_.SubKuecheLight, 0x0803, false);
    // The first unlink is refused, so the call fails and both links stay in the model.
    link_.FailWrites(TCoCall::UnlinkObject, 0);
    EXPECT_FALSE(device_->UnLinkAllSubGroups(date));
    EXPECT_EQ(2u, date->GetGrpAdrIdList().size());
}

// The answer comes from the model list: false while it is empty, true after one link is added.
TEST_F(LinksTest, WhetherAnObjectIsLinked)
{
    EXPECT_FALSE(device_->CheckObjectVerbunden(time_));
    time_->AddSubGroupLink(ids_.SubFlurLight, 0x0801, false);
    EXPECT_TRUE(device_->CheckObjectVerbunden(time_));
    device_->LoadGrpAdr();
    // A null pointer and a folder, which is no object, both throw instead of answering false.
    EXPECT_THROW(device_->CheckObjectVerbunden(nullptr), std::runtime_error);
    EXPECT_THROW(device_->CheckObjectVerbunden(device_->GrpAdrOrdner.get()), std::runtime_error);
}

// Lookups by host id and by number return the object of the first node kind, even though the other
// kind's object has the lower handle and the same id and number.
TEST_F(LinksTest, ObjectsAreFoundByHostIdAndNumberAmongTheFirstNodeKindOnly)
{
    TEtsObjekt* second = AddObject2(90, ids_.WohnenTime, 57); // lower handle, other node kind
    TEtsObjekt* date = AddObject(120, ids_.WohnenDate, 58);
    EXPECT_EQ(time_, device_->GetObjectFromDeviceObjectId(ids_.WohnenTime));
    EXPECT_EQ(time_, device_->GetObjectFromObjectNr(57));
    EXPECT_EQ(date, device_->GetObjectFromObjectNr(58));
    EXPECT_EQ(nullptr, device_->GetObjectFromObjectNr(59));
    EXPECT_EQ(nullptr, device_->GetObjectFromDeviceObjectId(4711));
    EXPECT_NE(nullptr, second);
}

// Before each test the model holds 1/0/1 and 1/0/2, which the project already holds from the demo.
class SelectionTest : public LinksTest {
protected:
    SelectionTest()
    {
        time_->AddSubGroupLink(ids_.SubFlurLight, 0x0801, false);
        time_->AddSubGroupLink(ids_.SubWohnenLight, 0x0802, false);
    }
};

// The chosen links are the same set in another order, so nothing is unlinked or linked and only
// the tree names are refreshed.
TEST_F(SelectionTest, ConfirmedWithoutChangesNeitherUnlinksNorLinks)
{
    // Chosen is what the scripted dialog hands back as the user's choice.
    main_.Chosen = {{ids_.SubWohnenLight, 0, false}, {ids_.SubFlurLight, 0, false}};
    EXPECT_TRUE(device_->OpenDlgGrpAdrToObject(time_));
    EXPECT_EQ(0, link_.Writes(TCoCall::LinkObject));
    EXPECT_EQ(0, link_.Writes(TCoCall::UnlinkObject));
    EXPECT_EQ(std::vector<platform::UINT>{WM_USER_UPDATETREENAMES}, Posted());

    // The dialog is opened once: with level 3, the object, its current links, and the device's
    // node map and group addresses.
    ASSERT_EQ(1u, main_.Selections.size());
    const auto& call = main_.Selections[0];
    EXPECT_EQ(3, call.Level);
    EXPECT_EQ(time_, call.Object);
    EXPECT_EQ(time_->GetGrpAdrIdList(), call.Links);
    EXPECT_EQ(&device_->GrpAdrNodes, call.Nodes);
    EXPECT_EQ(device_->EtsGruppenAdressen.get(), call.Groups);
    EXPECT_EQ(platform::crDefault, main_.CursorAtShow); // the hourglass was gone
}

TEST_F(SelectionTest, TheChosenLinksReplaceTheOldOnes)
{
    // Wohnen is kept, Flur is dropped and Kueche is added.
    main_.Chosen = {{ids_.SubKuecheLight, 0, false}, {ids_.SubWohnenLight, 0, false}};
    EXPECT_TRUE(device_->OpenDlgGrpAdrToObject(time_));
    EXPECT_EQ((TLinks{{ids_.SubWohnenLight, 0}, {ids_.SubKuecheLight, 1}}), ProjectLinks(ids_.WohnenTime));
    // The project marks the Kueche link as the sending one: the object lists it first, marked.
    EXPECT_EQ((TModelLinks{{ids_.SubKuecheLight, 0x0803, true}, {ids_.SubWohnenLight, 0x0802, false}}),
              time_->GetGrpAdrIdList());
    // The record follows the model order, so the sending Kueche link comes first.
    EXPECT_EQ(std::to_string(ids_.SubKuecheLight) + ":2051:1;" + std::to_string(ids_.SubWohnenLight) + ":2050:0",
              RecordLinks(time_));
}

TEST_F(SelectionTest, CancelOrNoDialogChangesNothing)
{
    // Neither answer 2 nor answer 0 applies anything: the links on both sides and the posted
    // messages stay as they were.
    main_.SelectionAnswer = 2;
    main_.Chosen = {};
    EXPECT_FALSE(device_->OpenDlgGrpAdrToObject(time_));
    main_.SelectionAnswer = 0;
    EXPECT_FALSE(device_->OpenDlgGrpAdrToObject(time_));
    EXPECT_EQ(2u, time_->GetGrpAdrIdList().size());
    EXPECT_EQ(2u, ProjectLinks(ids_.WohnenTime).size());
    EXPECT_TRUE(Posted().empty());
    // A null object returns false before any dialog.
    EXPECT_FALSE(device_->OpenDlgGrpAdrToObject(nullptr));
}

TEST_F(SelectionTest, AFailingLinkEndsTheSelection)
{
    main_.Chosen = {{SubGroupId(1, 0, 4), 0, false}}; // 1 bit, unfit
    // Linking 1/0/4 fails, so the whole selection reports false and posts nothing.
    EXPECT_FALSE(device_->OpenDlgGrpAdrToObject(time_));
    // The chosen links are one road: the project keeps the links the road removed before.
    EXPECT_EQ(2u, ProjectLinks(ids_.WohnenTime).size());
    EXPECT_TRUE(Posted().empty());
}

// Same setup as SelectionTest: both demo links are in the model as well as in the project.
class SendingTest : public LinksTest {
protected:
    SendingTest()
    {
        time_->AddSubGroupLink(ids_.SubFlurLight, 0x0801, false);
        time_->AddSubGroupLink(ids_.SubWohnenLight, 0x0802, false);
    }
};

// Setting the sending flag unlinks the address and links it again as the sending one: Flur becomes
// 1 and Wohnen drops to 0, while the model keeps both links.
TEST_F(SendingTest, SettingRelinksTheAddressAsTheSendingOne)
{
    EXPECT_TRUE(device_->GrpAdrSendend(ids_.SubFlurLight, ids_.WohnenTime, true));
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 1}, {ids_.SubWohnenLight, 0}}), ProjectLinks(ids_.WohnenTime));
    EXPECT_EQ(2u, time_->GetGrpAdrIdList().size());
    EXPECT_EQ(platform::crDefault, ui_.ScreenCursor());
    EXPECT_TRUE(ui_.boxes().empty());
}

// Clearing touches only the named link's flag and leaves Flur as it was.
TEST_F(SendingTest, ClearingTakesTheSendingFlagOffOneLink)
{
    EXPECT_TRUE(device_->GrpAdrSendend(ids_.SubWohnenLight, ids_.WohnenTime, false));
    EXPECT_EQ((TLinks{{ids_.SubFlurLight, 0}, {ids_.SubWohnenLight, 0}}), ProjectLinks(ids_.WohnenTime));
}

TEST_F(SendingTest, WithoutTheLinkOrOnAHostErrorNothingChanges)
{
    // Kueche is not linked, so the call fails before any write.
    EXPECT_FALSE(device_->GrpAdrSendend(ids_.SubKuecheLight, ids_.WohnenTime, true));
    // A failed read of the project's links also stops the call before the unlink.
    link_.FailReads(TDalKind::SubToObject, DAL_ERR);
    EXPECT_FALSE(device_->GrpAdrSendend(ids_.SubFlurLight, ids_.WohnenTime, true));
    EXPECT_EQ(0, link_.Writes(TCoCall::UnlinkObject));
    EXPECT_EQ(0, link_.Writes(TCoCall::SendFlag));
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(SendingTest, ARefusedUnlinkIsTold)
{
    link_.FailWrites(TCoCall::UnlinkObject, 0);
    EXPECT_FALSE(device_->GrpAdrSendend(ids_.SubFlurLight, ids_.WohnenTime, true));
    // A refused unlink shows this box and does not go on to link again.
    EXPECT_EQ(std::vector<std::string>{"Unlink geht nicht | Fehler | 0"}, BoxTexts());
    EXPECT_EQ(0, link_.Writes(TCoCall::LinkObject));
}

// The unlink succeeds but the relink fails, so Flur is gone from the project and the model alike.
TEST_F(SendingTest, AFailedRelinkLeavesTheModelAgreeingWithTheProject)
{
    link_.FailWrites(TCoCall::LinkObject, CO_LINK_FAILED);
    EXPECT_FALSE(device_->GrpAdrSendend(ids_.SubFlurLight, ids_.WohnenTime, true));
    EXPECT_EQ(std::vector<std::string>{"Herstellen der Verbindung fehlgeschlagen. | " + LinkCaption + " | 48"},
              BoxTexts());
    EXPECT_EQ((TLinks{{ids_.SubWohnenLight, 1}}), ProjectLinks(ids_.WohnenTime));
    EXPECT_EQ((TModelLinks{{ids_.SubWohnenLight, 0x0802, false}}), time_->GetGrpAdrIdList());
}

// SQL_FAILED from the flag write shows a box naming the sub group id; another code such as 7 fails
// without a further box.
TEST_F(SendingTest, AFailedFlagClearIsToldWhenTheHostSaysFailed)
{
    link_.FailWrites(TCoCall::SendFlag, SQL_FAILED);
    EXPECT_FALSE(device_->GrpAdrSendend(ids_.SubWohnenLight, ids_.WohnenTime, false));
    EXPECT_EQ(std::vector<std::string>{"SubGroupId " + std::to_string(ids_.SubWohnenLight)
                                       + " | Error: TDeviceInstanz::GrpAdrSendend | 48"},
              BoxTexts());
    link_.FailWrites(TCoCall::SendFlag, 7);
    EXPECT_FALSE(device_->GrpAdrSendend(ids_.SubWohnenLight, ids_.WohnenTime, false));
    EXPECT_EQ(1u, ui_.boxes().size());
    // The failed clear leaves the Wohnen link marked as sending.
    EXPECT_EQ(1, ProjectLinks(ids_.WohnenTime).at(ids_.SubWohnenLight));
}

// One of the five stored object flags: the constant passed in, the fake link call that writes it,
// and the database column that holds it.
struct FlagKind {
    std::int32_t Kind;
    TCoCall Call;
    const char* Column;
};

void PrintTo(const FlagKind& flag, std::ostream* os)
{
    *os << flag.Column;
}

class FlagTest : public LinksTest, public ::testing::WithParamInterface<FlagKind> {};

// ChangeObjektFlag stores any non-zero value as 1, so the value 2 reads back as 1. CheckObjektFlag
// then compares exactly: it is true for 1 and false for 2.
TEST_P(FlagTest, AChangeReachesTheProjectAndATestComparesExactly)
{
    const FlagKind& flag = GetParam();
    const std::string column =
        "SELECT " + std::string(flag.Column) + " FROM device_object WHERE id = " + std::to_string(ids_.WohnenDate);
    // The fields are the host object id, the flag kind and the value.
    RecObjektFlag request{ids_.WohnenDate, flag.Kind, 2};
    EXPECT_TRUE(device_->ChangeObjektFlag(&request));
    EXPECT_EQ(1, Query(column));
    request.Value = 1;
    EXPECT_TRUE(device_->CheckObjektFlag(&request));
    request.Value = 2;
    EXPECT_FALSE(device_->CheckObjektFlag(&request)); // stored 1, expected 2
    request.Value = 0;
    EXPECT_TRUE(device_->ChangeObjektFlag(&request));
    EXPECT_EQ(0, Query(column));
    EXPECT_TRUE(device_->CheckObjektFlag(&request));
    // The two changes made two writes; the checks wrote nothing.
    EXPECT_EQ(2, link_.Writes(flag.Call));

    // Between them, the two scripted failures leave exactly one box.
    link_.FailWrites(flag.Call, SQL_FAILED);
    EXPECT_FALSE(device_->ChangeObjektFlag(&request));
    link_.FailWrites(flag.Call, 7);
    EXPECT_FALSE(device_->ChangeObjektFlag(&request));
    EXPECT_EQ(std::vector<std::string>{"Setting flag: " + std::to_string(flag.Kind)
                                       + " | Error: TDeviceInstanz::ChangeObjektFlag | 48"},
              BoxTexts());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlagTest,
                         ::testing::Values(FlagKind{OBJEKT_FLAG_KOMMUNIKATION, TCoCall::CommFlag, "comm_flag"},
                                           FlagKind{OBJEKT_FLAG_LESEN, TCoCall::ReadFlag, "read_flag"},
                                           FlagKind{OBJEKT_FLAG_SCHREIBEN, TCoCall::WriteFlag, "write_flag"},
                                           FlagKind{OBJEKT_FLAG_UEBERTRAGEN, TCoCall::TransFlag, "trans_flag"},
                                           FlagKind{OBJEKT_FLAG_AKTUALISIEREN, TCoCall::UpdateFlag, "update_flag"}));

// The flag with value 5 is accepted by ChangeObjektFlag without any write, but CheckObjektFlag
// throws for it and shows a box with style 0.
TEST_F(LinksTest, TheSixthFlagChangesNothingAndCannotBeTested)
{
    RecObjektFlag request{ids_.WohnenDate, OBJEKT_FLAG_LESEN_BEI_INIT, 1};
    EXPECT_TRUE(device_->ChangeObjektFlag(&request));
    for (TCoCall call :
         {TCoCall::CommFlag, TCoCall::ReadFlag, TCoCall::WriteFlag, TCoCall::TransFlag, TCoCall::UpdateFlag})
        EXPECT_EQ(0, link_.Writes(call));
    try {
        device_->CheckObjektFlag(&request);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string("unknown flag: 5"), error.what());
    }
    // A flag outside the known kinds makes the change fail with a box of style 48.
    request.Flag = 9;
    EXPECT_FALSE(device_->ChangeObjektFlag(&request));
    EXPECT_EQ((std::vector<std::string>{"unknown flag: 5 | Error: TDeviceInstanz::CheckObjektFlag | 0",
                                        "Setting flag: 9 | Error: TDeviceInstanz::ChangeObjektFlag | 48"}),
              BoxTexts());
}

// The checked object must be readable and belong to this device; otherwise the check throws, and
// each throw comes with a box of style 0.
TEST_F(LinksTest, AFlagTestOfAnUnreadableObjectThrows)
{
    RecObjektFlag request{4711, OBJEKT_FLAG_LESEN, 1};
    EXPECT_THROW(device_->CheckObjektFlag(&request), std::runtime_error);
    // An object of another device is treated like an unknown id, with the same DAL_END box.
    request.DeviceObjectId = ids_.FlurTime; // another device's object
    EXPECT_THROW(device_->CheckObjektFlag(&request), std::runtime_error);
    // A read error gives its own exception text, and the box text starts with DAL_ERR instead of
    // DAL_END.
    link_.FailReads(TDalKind::DeviceObject, DAL_ERR);
    request.DeviceObjectId = ids_.WohnenDate;
    try {
        device_->CheckObjektFlag(&request);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string("Error DALE_ERR at DalGetDeviceObjectData"), error.what());
    }
    const std::string caption = " | Error: TDeviceInstanz::CheckObjektFlag | 0";
    EXPECT_EQ((std::vector<std::string>{"DAL_END: DalGetDeviceObjectData" + caption,
                                        "DAL_END: DalGetDeviceObjectData" + caption,
                                        "DAL_ERR: DalGetDeviceObjectData" + caption}),
              BoxTexts());
}

// Each object linked to the sub group becomes one row of display texts.
TEST_F(LinksTest, TheObjectsOfASubGroup)
{
    device_->LoadGrpAdr();
    std::list<RecSubGroupObjekt> objects;
    ASSERT_TRUE(device_->GetObjektDataFromSubGroup(SubNode(0x0802), objects));
    ASSERT_EQ(1u, objects.size());
    const RecSubGroupObjekt& time = objects.front();
    EXPECT_EQ("01.01.002", time.PhysAdr);
    EXPECT_EQ(57, time.ObjectNumber);
    EXPECT_EQ("Tastsensor Wohnen", time.DeviceName);
    EXPECT_EQ("Wohnzimmer", time.DeviceDescription);
    EXPECT_EQ("", time.Text);
    EXPECT_EQ("Empfangen", time.FunctionText);
    EXPECT_EQ("Uhrzeit", time.ObjectName);
    EXPECT_EQ("3 Byte", time.SizeText);
    // In order: communication, read, write, transmit and update.
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1, 0}),
              (std::vector<int>{time.Communication, time.Read, time.Write, time.Transmit, time.Update}));
    // Lists the object's linked addresses in three-level form.
    EXPECT_EQ("1/0/2, 1/0/1", time.ObjectText);
    EXPECT_EQ(-1, time.Value);

    // In two-level form the addresses read 1/2 and 1/1, and type -1 is shown as "Frei".
    dataModule_.Level = 2;
    Execute("UPDATE device_object SET type = -1 WHERE id = " + std::to_string(ids_.WohnenTime));
    objects.clear();
    ASSERT_TRUE(device_->GetObjektDataFromSubGroup(SubNode(0x0801), objects));
    ASSERT_EQ(1u, objects.size());
    EXPECT_EQ("1/2, 1/1", objects.front().ObjectText);
    EXPECT_EQ("Frei", objects.front().SizeText);

    objects.clear();
    // No object is linked to 1/0/3, which still counts as success with no rows.
    ASSERT_TRUE(device_->GetObjektDataFromSubGroup(SubNode(0x0803), objects));
    EXPECT_TRUE(objects.empty());
}

// One object type and the size text expected for it.
struct SizeCase {
    int Type;
    std::string Text;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << "Type" << c.Type;
}

class SizeTextTest : public LinksTest, public ::testing::WithParamInterface<SizeCase> {};

// The type is set in the database, so the next read of the sub group's objects picks it up.
TEST_P(SizeTextTest, NamesTheObjectType)
{
    device_->LoadGrpAdr();
    Execute("UPDATE device_object SET type = " + std::to_string(GetParam().Type)
            + " WHERE id = " + std::to_string(ids_.WohnenTime));
    std::list<RecSubGroupObjekt> objects;
    ASSERT_TRUE(device_->GetObjektDataFromSubGroup(SubNode(0x0801), objects));
    ASSERT_EQ(1u, objects.size());
    EXPECT_EQ(GetParam().Text, objects.front().SizeText);
}

// Spans "Frei" for -1, bit sizes for 0 to 6, byte sizes from 7 to 14, and "VARDATA" for 15.
INSTANTIATE_TEST_SUITE_P(Types, SizeTextTest,
                         ::testing::Values(SizeCase{-1, "Frei"}, SizeCase{0, "1 Bit"}, SizeCase{6, "7 Bit"},
                                           SizeCase{7, "1 Byte"}, SizeCase{10, "4 Byte"}, SizeCase{11, "6 Byte"},
                                           SizeCase{12, "8 Byte"}, SizeCase{13, "10 Byte"}, SizeCase{14, "14 Byte"},
                                           SizeCase{15, "VARDATA"}));

} // namespace
} // namespace grpadrtest
