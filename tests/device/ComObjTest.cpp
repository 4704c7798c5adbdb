/*
 * Tests how the device model creates, keeps, replaces and deletes communication objects by display
 * order against a demo project, how the change of a linked object is asked about, what follows a
 * failed parameter write, how result codes become messages, how display orders are collected below
 * a function and how group addresses are read anew. ObjectsTest adds objects under the fixture's
 * function object and compares the model's objects, the stored records, the project database and
 * the boxes of the scripted UI.
 */
#include "outside/hostdata/EtsDeviceParam.h"
#include "tests/device/ComObjFixture.h"

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace comobjtest {
namespace {

using TLinks = TObjektBasis::TGrpAdrIdList;

const std::string AskText = "Dieser Vorgang wird Assoziationen l\xF6schen.\nFortfahren?";
// The question as BoxTexts writes it: text, caption, and style 36.
const std::string AskBox = AskText + " | Best\xE4tigen | 36";

class ObjectsTest : public ComObjTest {
protected:
    ObjectsTest() : device_(*setup_->Device), owner_(setup_->Function) {}

    // Adds under the fixture's function object with position base -500 unless given; ask lets the
    // model ask before linked objects go.
    bool Add(int displayOrder, int value, bool ask = false, int positionBase = -500)
    {
        return device_.AddEtsObjectByDisplayOrder(static_cast<std::int16_t>(displayOrder), value, positionBase, owner_,
                                                  ask);
    }
    // The map is made anew on each call, so an object made again is found under its new pointer.
    TEtsObjekt* Object(int number)
    {
        const auto objects = setup_->Objects();
        const auto found = objects.find(number);
        return found == objects.end() ? nullptr : found->second;
    }
    // The query gives -99 when the device has no object of that number.
    std::int32_t DeviceObjectId(int number, std::int32_t deviceId = WohnenDevice)
    {
        return static_cast<std::int32_t>(Query("SELECT id FROM device_object WHERE device_id = "
                                               + std::to_string(deviceId) + " AND number = " + std::to_string(number)));
    }
    std::int64_t ProjectLinkCount(std::int32_t deviceObjectId)
    {
        return Query("SELECT count(*) FROM sub_to_object WHERE device_object_id = " + std::to_string(deviceObjectId));
    }
    // Object 57 made for display order 3300 with value 1, then linked to 0/0/1 in project and model.
    TEtsObjekt* LinkedTime()
    {
        // In this project display order 3300 with value 1 makes object 57.
        EXPECT_TRUE(Add(3300, 1));
        TEtsObjekt* time = Object(57);
        EXPECT_NE(nullptr, time);
        EXPECT_TRUE(device_.LinkToSubGroup(SubGroupId(0, 0, 1), time->GetHandle(), true));
        return time;
    }

    ObjectsDevice& device_;
    TDataBasis* owner_;
};

TEST_F(ObjectsTest, ADisplayOrderSwitchedOnMakesTheDataObjectsOfTheHostsObjects)
{
    // Display order 4100 with value 1 and position base -300 makes objects 73 and 74.
    ASSERT_TRUE(Add(4100, 1, false, -300));
    EXPECT_EQ(1, ParameterValue(4100));
    EXPECT_EQ((std::vector<int>{73, 74}), ProjectObjects());

    const auto objects = setup_->Objects();
    ASSERT_EQ(2u, objects.size());
    TEtsObjekt* text = objects.at(73);
    TEtsObjekt* light = objects.at(74);
    EXPECT_EQ("Anzeige Text [Empfangen]", text->GetName(true));
    // Base plus object number: -300 + 73 = -227 and -300 + 74 = -226.
    EXPECT_EQ(-227, text->GetPosId());
    EXPECT_EQ(-226, light->GetPosId());
    EXPECT_EQ(owner_->GetHandle(), text->GetParentHandle());
    EXPECT_EQ(setup_->System->GetSystem(), text->GetSystem());
    EXPECT_EQ(DeviceObjectId(73), text->GetDeviceObjectId());
    EXPECT_EQ(4100, text->GetDisplayOrder());
    EXPECT_EQ(1, text->GetParameterValue());
    EXPECT_EQ(14, text->GetEtsObjektTyp());
    EXPECT_EQ(0, light->GetEtsObjektTyp());
    EXPECT_EQ(0, text->GetObjIdent());
    EXPECT_EQ(1, light->GetObjIdent()); // the running index
    EXPECT_TRUE(text->GetEnableFlag(0) && text->GetEnableFlag(3) && !text->GetEnableFlag(4));

    // The flags came from the project (the communication flag of the product's objects).
    bool read, write, communication, transmit, update, readOnInit;
    text->GetFlags(read, write, communication, transmit, update, readOnInit);
    EXPECT_EQ((std::vector<bool>{false, false, true, false, false, false}),
              (std::vector<bool>{read, write, communication, transmit, update, readOnInit}));

    // The stored record holds type 806, object number in Param4, display order in Param16, value
    // in Param17 and device object id in Param10.
    const TDatenStruktur* record = device_.FindRecord(text->GetHandle());
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(806, record->Typ);
    EXPECT_EQ(73, record->Param4);
    EXPECT_EQ(4100, record->Param16);
    EXPECT_EQ(1, record->Param17);
    EXPECT_EQ(DeviceObjectId(73), record->Param10);

    // One tree node per object, each below its owner and asked to be made visible.
    ASSERT_EQ(2u, setup_->Config.Added.size());
    EXPECT_EQ(owner_, setup_->Config.Added[0].Parent);
    EXPECT_EQ(text, setup_->Config.Added[0].Object);
    EXPECT_TRUE(setup_->Config.Added[0].MakeVisible);
    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_EQ(platform::crDefault, ui_.ScreenCursor());
}

TEST_F(ObjectsTest, TheSameValueWithObjectsPresentChangesNothing)
{
    ASSERT_TRUE(Add(3300, 1));
    TEtsObjekt* time = Object(57);
    // Counting SetParameter writes before the repeat shows that the repeat sends none.
    const int sets = setup_->Link.Writes(TCoCall::SetParameter);
    EXPECT_TRUE(Add(3300, 1, true));
    EXPECT_EQ(sets, setup_->Link.Writes(TCoCall::SetParameter));
    EXPECT_EQ(time, Object(57));
    EXPECT_EQ(1u, setup_->Objects().size());
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(ObjectsTest, ValueZeroWithoutObjectsDoesNotSetTheParameter)
{
    // Value 0 with no objects: nothing to remove, so the parameter is not written.
    EXPECT_TRUE(Add(3300, 0, true));
    EXPECT_EQ(0, setup_->Link.Writes(TCoCall::SetParameter));
    EXPECT_TRUE(setup_->Objects().empty());
    EXPECT_TRUE(ProjectObjects().empty());
}

TEST_F(ObjectsTest, ValueZeroWithObjectsDeletesThemAndSetsTheParameter)
{
    ASSERT_TRUE(Add(4100, 1));
    EXPECT_TRUE(Add(4100, 0));
    EXPECT_EQ(0, ParameterValue(4100));
    EXPECT_TRUE(ProjectObjects().empty());
    EXPECT_TRUE(setup_->Objects().empty());
    // Objects 73 and 74 both leave the tree through the configuration window.
    EXPECT_EQ(2u, setup_->Config.Deleted.size());
}

TEST_F(ObjectsTest, AChangedValueOfALinkedObjectIsRefusedOnNo)
{
    TEtsObjekt* time = LinkedTime();
    const std::int32_t deviceObject = time->GetDeviceObjectId();
    // No refuses the change: parameter, object, and its link in model and project all stay.
    ui_.Answer({platform::IDNO});
    EXPECT_FALSE(Add(3300, 2, true));
    EXPECT_EQ((std::vector<std::string>{AskBox}), BoxTexts());
    EXPECT_EQ(1, ParameterValue(3300));
    EXPECT_EQ(time, Object(57));
    EXPECT_EQ(1u, time->GetGrpAdrIdList().size());
    EXPECT_EQ(1, ProjectLinkCount(deviceObject));
    // DeleteQuestion is on again after the refused change.
    EXPECT_TRUE(device_.DeleteQuestion);
}

TEST_F(ObjectsTest, AChangedValueOfALinkedObjectAcceptedDeletesUnlinksAndCreatesAnew)
{
    TEtsObjekt* time = LinkedTime();
    const std::int32_t oldDeviceObject = time->GetDeviceObjectId();
    const std::int32_t oldHandle = time->GetHandle();
    ui_.Answer({platform::IDYES});
    ASSERT_TRUE(Add(3300, 2, true));
    EXPECT_EQ((std::vector<std::string>{AskBox}), BoxTexts());
    // Accepting removes the old link from the project, and object 57 comes back with value 2, a
    // new handle and no links.
    EXPECT_EQ(0, ProjectLinkCount(oldDeviceObject));
    EXPECT_EQ(2, Query("SELECT c.parameter_value FROM device_object o JOIN comm_object c ON c.id = o.comm_object_id "
                       "WHERE o.device_id = 2 AND o.number = 57"));
    EXPECT_EQ((std::vector<int>{57}), ProjectObjects());
    // The old handle is gone from both the object list and the stored records.
    EXPECT_EQ(nullptr, device_.FindHandle(oldHandle));
    EXPECT_EQ(nullptr, device_.FindRecord(oldHandle));
    ASSERT_EQ(1u, setup_->Config.Deleted.size());

    TEtsObjekt* again = Object(57);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ("Uhrzeit [Senden]", again->GetName(true));
    EXPECT_EQ(2, again->GetParameterValue());
    EXPECT_EQ(DeviceObjectId(57), again->GetDeviceObjectId());
    EXPECT_EQ(Query("SELECT comm_object_id FROM device_object WHERE device_id = 2 AND number = 57"),
              again->GetCommObjectId());
    EXPECT_TRUE(again->GetGrpAdrIdList().empty());
    EXPECT_EQ(2, ParameterValue(3300));
    EXPECT_TRUE(device_.DeleteQuestion);
}

TEST_F(ObjectsTest, WithoutAskingOrWithNoDeleteQuestionLinkedObjectsGoSilently)
{
    LinkedTime();
    // Without asking, the linked object goes and no box is shown.
    EXPECT_TRUE(Add(3300, 2, false));
    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_TRUE(device_.DeleteQuestion);

    ASSERT_TRUE(device_.LinkToSubGroup(SubGroupId(0, 0, 1), Object(57)->GetHandle(), true));
    // With NoDeleteQuestion set, no question is shown even when the call asks, and the delete
    // check allows.
    device_.NoDeleteQuestion = true;
    EXPECT_TRUE(Add(3300, 1, true));
    EXPECT_TRUE(device_.CheckIfDeleteObjectsAllowed({3300}));
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(ObjectsTest, TheDeleteQuestionIsOnAgainAfterAnException)
{
    ASSERT_TRUE(Add(3300, 1));
    // The throw from deleting the tree node leaves Add, yet DeleteQuestion is on again.
    setup_->Config.ThrowOnDelete = true;
    EXPECT_THROW(Add(3300, 2, false), std::runtime_error);
    EXPECT_TRUE(device_.DeleteQuestion);
}

TEST_F(ObjectsTest, AFailedSetBringsBackTheDataObjectsOfWhatTheHostStillHas)
{
    TEtsObjekt* time = LinkedTime();
    const std::int32_t deviceObject = time->GetDeviceObjectId();
    // SetParameter now fails at the host, so the project keeps value 1 and the model must follow
    // it.
    setup_->Link.FailWrites(TCoCall::SetParameter, CO_PARAMETER_FAILED);
    EXPECT_FALSE(Add(3300, 2, false));
    EXPECT_EQ((std::vector<std::string>{
                  "Die Kommunikationsobjekte der Funktion konnten nicht im Projekt angelegt werden.\n\nAngaben f\xFCr "
                  "den Support:\nBeim Erzeugen des Objektes ist ein Fehler aufgetreten.\nDisplayOrder: 3300\n"
                  "ParameterValue: 2 | Fehler | 0"}),
              BoxTexts());
    EXPECT_EQ(1, ParameterValue(3300));
    // Object 57 is made again from what the project still has: the same device object id and the
    // name of value 1.
    TEtsObjekt* back = Object(57);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(deviceObject, back->GetDeviceObjectId());
    EXPECT_EQ("Uhrzeit [Empfangen]", back->GetName(true));
    EXPECT_TRUE(back->GetGrpAdrIdList().empty()); // its link went with the deletion, in both places
    EXPECT_EQ(0, ProjectLinkCount(deviceObject));
    EXPECT_EQ(1u, setup_->Objects().size());
    EXPECT_TRUE(device_.DeleteQuestion);
}

// One result code with the display order and value passed in, and the whole message expected.
struct ResultCase {
    std::uint8_t Code;
    std::int16_t DisplayOrder;
    std::int32_t Value;
    std::string Text;
};

// Cases print as their code only.
void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << "Code" << static_cast<int>(c.Code);
}

class ResultTest : public ObjectsTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTest, EveryCodeButZeroIsShownWithDisplayOrderAndValue)
{
    const ResultCase& c = GetParam();
    // Only code 0 counts as success; any other shows one box with caption, OK style and the
    // values.
    EXPECT_EQ(c.Code == 0, device_.CheckObjectParamResult(c.Code, c.DisplayOrder, c.Value));
    if (c.Code == 0) {
        EXPECT_TRUE(ui_.boxes().empty());
        return;
    }
    ASSERT_EQ(1u, ui_.boxes().size());
    EXPECT_EQ(c.Text, ui_.boxes()[0].text);
    EXPECT_EQ("Fehler", ui_.boxes()[0].caption);
    EXPECT_EQ(platform::MB_OK, ui_.boxes()[0].style);
}

// 40000 does not fit an int16 and wraps to 40000 - 65536 = -25536, which the last message shows.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResultTest,
    ::testing::Values(ResultCase{0, 3300, 1, ""},
                      ResultCase{1, 3300, 7,
                                 "Diese Einstellung der Funktion ist im Projekt nicht vorhanden.\n\nAngaben f\xFCr den "
                                 "Support:\nObjekt nicht gefunden.\nDisplayOrder: 3300\nParameterValue: 7"},
                      ResultCase{2, 4100, -1,
                                 "Die Kommunikationsobjekte der Funktion konnten nicht im Projekt angelegt werden.\n\n"
                                 "Angaben f\xFCr den Support:\nBeim Erzeugen des Objektes ist ein Fehler aufgetreten.\n"
                                 "DisplayOrder: 4100\nParameterValue: -1"},
                      // A removal refused: no word of a creation.
                      ResultCase{2, 4060, 0,
                                 "Die Kommunikationsobjekte der Funktion konnten nicht aus dem Projekt entfernt "
                                 "werden.\n\nAngaben f\xFCr den Support:\nDisplayOrder: 4060\nParameterValue: 0"},
                      ResultCase{9, static_cast<std::int16_t>(40000), 0,
                                 "Die Kommunikationsobjekte der Funktion konnten nicht ge\xE4ndert werden.\n\nAngaben "
                                 "f\xFCr den Support:\nObjekt konnte nicht erzeugt werden.\n Unbekannter Fehler.\n"
                                 "DisplayOrder: -25536\nParameterValue: 0"}));

TEST_F(ObjectsTest, AnUnknownDisplayOrderIsReportedWithTheValueDelivered)
{
    // 1234 is not in the project; the message shows value 0, not the 1 passed.
    EXPECT_FALSE(Add(1234, 1));
    EXPECT_EQ((std::vector<std::string>{"Diese Einstellung der Funktion ist im Projekt nicht vorhanden.\n\nAngaben "
                                        "f\xFCr den Support:\nObjekt nicht gefunden.\nDisplayOrder: 1234\n"
                                        "ParameterValue: 0 | Fehler | 0"}),
              BoxTexts());
    std::int32_t value = 5;
    std::list<TEtsObjekt*> objects;
    // The failed lookup adds nothing to the list.
    EXPECT_FALSE(device_.GetEtsObjectByDisplayOrder(1234, value, objects));
    EXPECT_TRUE(objects.empty());
}

TEST_F(ObjectsTest, ObjectsOfADisplayOrderAreFoundInTheHostsOrderAndAppended)
{
    ASSERT_TRUE(Add(4100, 1));
    ASSERT_TRUE(Add(3300, 2));
    TEtsObjekt* first = Object(73);
    device_.DeletePointerFromList(Object(74)); // a record without a data object is passed over
    // The list starts with a null entry to show that results are appended to what is there.
    std::list<TEtsObjekt*> objects{nullptr};
    std::int32_t value = 0;
    EXPECT_TRUE(device_.GetEtsObjectByDisplayOrder(4100, value, objects));
    EXPECT_EQ(1, value);
    EXPECT_EQ((std::list<TEtsObjekt*>{nullptr, first}), objects);
    EXPECT_TRUE(device_.GetEtsObjectByDisplayOrder(3300, value, objects));
    EXPECT_EQ(2, value);
    // 3300 with value 2 adds its one object after the null and object 73.
    EXPECT_EQ(3u, objects.size());
}

TEST_F(ObjectsTest, TheDeleteCheckAsksOnceWhenAnObjectIsLinkedAndDeletesNothing)
{
    // An empty list allows deletion without asking.
    EXPECT_TRUE(device_.CheckIfDeleteObjectsAllowed({}));
    ASSERT_TRUE(Add(4100, 1));
    EXPECT_TRUE(device_.CheckIfDeleteObjectsAllowed({4100, 3300})); // nothing linked
    EXPECT_TRUE(ui_.boxes().empty());

    TEtsObjekt* time = LinkedTime();
    ui_.Answer({platform::IDNO});
    // One question covers the whole list, and No refuses; 1234 comes after 3300, so it gets no
    // box.
    EXPECT_FALSE(device_.CheckIfDeleteObjectsAllowed({4100, 3300, 1234}));
    EXPECT_EQ((std::vector<std::string>{AskBox}), BoxTexts()); // 1234 was not looked at
    EXPECT_TRUE(device_.CheckIfDeleteObjectsAllowed({3300}));
    EXPECT_EQ(2u, ui_.boxes().size());
    // The check deletes nothing: 57 is the same object and all three objects stay.
    EXPECT_EQ(time, Object(57));
    EXPECT_EQ(3u, setup_->Objects().size());
}

TEST_F(ObjectsTest, ADeleteCheckGoesOnAfterADisplayOrderThatFails)
{
    LinkedTime();
    // OK closes the error box for 1234 and No answers the question for 3300, so the check goes on
    // past a failed display order.
    ui_.Answer({platform::IDOK, platform::IDNO});
    EXPECT_FALSE(device_.CheckIfDeleteObjectsAllowed({1234, 3300}));
    ASSERT_EQ(2u, ui_.boxes().size());
    EXPECT_EQ("Diese Einstellung der Funktion ist im Projekt nicht vorhanden.\n\nAngaben f\xFCr den Support:\nObjekt "
              "nicht gefunden.\nDisplayOrder: 1234\nParameterValue: 0",
              ui_.boxes()[0].text);
    EXPECT_EQ(AskText, ui_.boxes()[1].text);
}

TEST_F(ObjectsTest, ObjectsAreNamedWithoutBracketsWhenTheyHaveNoFunctionTextAndNeedAnOwner)
{
    tagDAL_OBJECT_INFO bare;
    bare.Name = "Nackt";
    bare.ObjectNumber = -2; // sign-extended
    bare.ObjectType = 0xFF; // free
    bare.DeviceObjectId = 4711;
    // An empty list succeeds, but an object without an owner fails and makes nothing.
    EXPECT_TRUE(device_.CreateObjects({}, 0, nullptr, 1));
    EXPECT_FALSE(device_.CreateObjects({bare}, 0, nullptr, 1));
    EXPECT_TRUE(setup_->Objects().empty());

    ASSERT_TRUE(device_.CreateObjects({bare}, 10, owner_, 77));
    TEtsObjekt* object = Object(-2);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ("Nackt", object->GetName(true));
    // Position base 10 plus object number -2 gives 8.
    EXPECT_EQ(8, object->GetPosId());
    EXPECT_EQ(0, object->GetObjTyp());
    EXPECT_EQ(-1, object->GetEtsObjektTyp());
    EXPECT_EQ(77, object->GetDisplayOrder());
}

TEST_F(ObjectsTest, TheDisplayOrdersBelowAFunctionAreCollectedDepthFirst)
{
    // A page below the function and a deeper object below the page, each written into its own
    // record.
    auto nested = std::make_unique<TestFunction>(setup_->Hub.Handle(), 0, owner_->GetHandle(), "Seite", 6577, 0);
    TDataBasis* page = nested.get();
    ASSERT_TRUE(device_.SetPointer2List(nested.release()));
    page->Write(*device_.GetDatenSatz(page));
    auto deeper = std::make_unique<TestFunction>(setup_->Hub.Handle(), 0, page->GetHandle(), "Tiefer", 6578, 0);
    TDataBasis* deepest = deeper.get();
    ASSERT_TRUE(device_.SetPointer2List(deeper.release()));
    deepest->Write(*device_.GetDatenSatz(deepest));

    ASSERT_TRUE(device_.AddEtsObjectByDisplayOrder(3300, 1, 0, owner_, false));
    ASSERT_TRUE(device_.AddEtsObjectByDisplayOrder(4100, 1, 0, deepest, false));
    ASSERT_TRUE(device_.AddEtsObjectByDisplayOrder(3305, 1, 0, page, false));
    tagDAL_OBJECT_INFO zero;
    zero.ObjectNumber = 200;
    zero.DeviceObjectId = 9999;
    ASSERT_TRUE(device_.CreateObjects({zero}, 0, page, 0)); // display order 0: left out

    std::list<int> orders;
    // From the owner all four orders below come back, 4100 twice for objects 73 and 74; only the
    // sorted list is compared.
    EXPECT_TRUE(device_.FillDONListWithEtsObjectsRecursivFromParent(orders, owner_));
    std::list<int> sorted = orders;
    sorted.sort();
    EXPECT_EQ((std::list<int>{3300, 3305, 4100, 4100}), sorted);
    EXPECT_EQ(4u, orders.size());

    std::list<int> fromPage{5};
    EXPECT_TRUE(device_.FillDONListWithEtsObjectsRecursivFromParent(fromPage, deepest));
    // From the deepest object only its own two, appended after the 5 already there.
    EXPECT_EQ((std::list<int>{5, 4100, 4100}), fromPage);
    std::list<int> none;
    // Null, or a communication object with an empty list, gives false; with a non-empty list it
    // gives true.
    EXPECT_FALSE(device_.FillDONListWithEtsObjectsRecursivFromParent(none, nullptr));
    EXPECT_FALSE(device_.FillDONListWithEtsObjectsRecursivFromParent(none, Object(57)));
    std::list<int> kept{1};
    EXPECT_TRUE(device_.FillDONListWithEtsObjectsRecursivFromParent(kept, Object(57)));
}

TEST_F(ObjectsTest, TheAddressesOfAllLinksAreReadAnewAndFailuresReportedTogether)
{
    TEtsObjekt* time = LinkedTime();
    const std::int32_t timeGroup = SubGroupId(0, 0, 1);
    // The link gets the wrong address 0x1234, so reading anew must bring back the project's
    // 0x0001.
    time->ClearAllSubGroupLink();
    time->AddSubGroupLink(timeGroup, 0x1234, false);
    EXPECT_TRUE(device_.UpdateGroupAddressFromId());
    EXPECT_EQ((TLinks{{timeGroup, 0x0001, false}}), time->GetGrpAdrIdList());
    // The stored record's Param15 follows the new address.
    EXPECT_EQ(0x0001, device_.FindRecord(time->GetHandle())->Param15);
    EXPECT_TRUE(ui_.detailBoxes().empty());

    time->AddSubGroupLink(99999, 0x0777, false); // no such sub group
    EXPECT_FALSE(device_.UpdateGroupAddressFromId());
    ASSERT_FALSE(ui_.detailBoxes().empty());
    const auto& box = ui_.detailBoxes().back();
    EXPECT_EQ("Beim Laden der Gruppendressen ist ein Fehler aufgetreten.", box.text);
    EXPECT_EQ("Talvo-Display", box.caption);
    EXPECT_EQ("TDeviceInstanz::UpdateGroupAddressFromId", box.function);
    // All failures go into one detail box, whose detail names the missing sub group.
    EXPECT_EQ(16u, box.style);
    EXPECT_NE(std::string::npos, box.detail.find("99999"));
    EXPECT_EQ(0x0777, time->GetGrpAdrIdList()[1].GrpAdr); // kept
    // Written all the same: the chained record holds the second link.
    EXPECT_EQ(std::to_string(timeGroup) + ":1:0;99999:1911:0", devicetest::TDeviceHub::RecordLinks(device_, time));
}

TEST_F(ObjectsTest, TheDeviceParameterObjectNeedsTheHostLink)
{
    EXPECT_NE(nullptr, device_.GetEtsDeviceParam());
    // Each call returns the same parameter object.
    EXPECT_EQ(device_.GetEtsDeviceParam(), device_.GetEtsDeviceParam());
    EXPECT_EQ(WohnenDevice, device_.GetEtsDeviceParam()->DeviceId());

    // Without the host link a renewed device has no parameter object, and adding objects fails.
    setup_->Main.Link = nullptr;
    setup_->Renew();
    EXPECT_EQ(nullptr, setup_->Device->GetEtsDeviceParam());
    EXPECT_FALSE(setup_->Device->AddEtsObjectByDisplayOrder(3300, 1, 0, nullptr, false));
}

} // namespace
} // namespace comobjtest
