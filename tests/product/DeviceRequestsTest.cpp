/*
 * Drives the key-sensor device through the two messages its main window forwards,
 * WM_USER_USERDEVICEMESSAGE and WM_USER_DATENTRANSPORT, and checks what the device answers itself
 * and which of its function hooks it asks instead. device_->Asked records hook numbers in calling
 * order, 0 to 5 for requests and 10 to 15 for transports, and Scripts lets a test make a hook take
 * a request with a chosen recognised byte. RequestTest builds a system with keys, and Make
 * supplies a sender of each kind, either an object of the device or an unregistered probe kept
 * alive by objects_. The tables cover routing and default names.
 */
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerSollwerte.h"
#include "product/DatenTyp.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/datacore/RequestRecords.h"
#include "outside/scenefunc/SzenenFunktion.h"
#include "outside/sysfunc/TalvoDatumUhrzeitSenden.h"
#include "outside/sysfunc/TalvoDisplay.h"
#include "tests/product/support/KeySensorFixture.h"
#include "tests/product/support/ProbeObject.h"
#include "tests/support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace keysensortest {
namespace {

using producttest::ProbeObject;

// The senders of the routing table.
enum class Sender { None, RecordOnly, System, Display, DateTime, Key, RockerStatus, Controller, Other };

struct Route {
    const char* Name;
    Sender From;
    std::uint8_t Code;
    std::uint8_t Answer;
    std::vector<int> Hooks; // asked, in order
    bool SystemDelivered = false;
};

void PrintTo(const Route& r, std::ostream* os)
{
    *os << r.Name;
}

class RequestTest : public KeySensorTest {
protected:
    void SetUp() override
    {
        // MakeSystem and BuildFunction set up the system and its key-sensor function; Asked is
        // cleared so the tests see only their own hook calls.
        MakeSystem(10);
        ASSERT_EQ(BuildFunction(), 1);
        device_->Asked.clear();
    }

    // A sender of that kind: a registered object of the device where the kind has one, else a
    // probe of its type.
    TDataBasis* Make(Sender from)
    {
        // None and RecordOnly fall to the default and give no sender, and RecordOnly then supplies
        // only a record. The date-time sender is built below the system but not registered with
        // the device.
        switch (from) {
        case Sender::System:
            return system_;
        case Sender::Key:
            return Key(1);
        case Sender::DateTime:
            return Own(std::make_unique<TTalvoDatumUhrzeitSenden>(Window(), 0, system_->GetHandle(), "Datum", 0));
        case Sender::Display:
            return Probe(DT_TALVO_DISPLAY);
        case Sender::RockerStatus:
            return Probe(DT_TS_WIPPE_STATUS);
        case Sender::Controller:
            return Probe(DT_REGLER_FUNKTION);
        case Sender::Other:
            return Probe(DT_IR_FERNBEDIENUNG);
        default:
            return nullptr;
        }
    }
    // Each probe gets handle 900 and parent 1; it is owned by objects_ and never registered, so
    // the device meets it only as a sender.
    TDataBasis* Probe(int typ) { return Own(std::make_unique<ProbeObject>(alive_, typ, 0, 1, 900)); }
    // Keeps the object alive until the fixture ends and returns a plain pointer to it.
    TDataBasis* Own(std::unique_ptr<TDataBasis> object)
    {
        objects_.push_back(std::move(object));
        return objects_.back().get();
    }

    int alive_ = 0;
    std::vector<std::unique_ptr<TDataBasis>> objects_;
};

class Routing : public RequestTest, public ::testing::WithParamInterface<Route> {};

TEST_P(Routing, AnswersAndAsksTheHooksInOrder)
{
    const Route& r = GetParam();
    TDatenStruktur record;
    record.Typ = DT_TS_TASTE;
    tagWmUserDevice request;
    request.Code = r.Code;
    request.Sender = Make(r.From);
    // The handle follows the sender, so handle and pointer name the same object; without a sender
    // it is 0.
    request.Handle = request.Sender ? request.Sender->GetHandle() : 0;
    if (r.From == Sender::RecordOnly)
        request.Record = &record;
    // Scripts a Cancel for the time dialog, the only route in the table that shows a box.
    ui_.Answer({platform::IDCANCEL});
    device_->Asked.clear();

    // SendMessage's result is the recognised byte, cut to 8 bits.
    const auto answer = static_cast<std::uint8_t>(
        platform::SendMessage(Window(), WM_USER_USERDEVICEMESSAGE, 0, reinterpret_cast<platform::LPARAM>(&request)));

    EXPECT_EQ(answer, r.Answer);
    EXPECT_EQ(device_->Asked, r.Hooks);
    if (r.SystemDelivered) {
        EXPECT_EQ(request.Result, system_);
    }
    // The dialog's result lands in request.Integer; a refused request shows no box and leaves
    // Integer at 0.
    if (r.Code == UDM_SHOW_DLG_EDIT_TIME) {
        EXPECT_EQ(ui_.boxes().size(), r.Answer ? 1u : 0u);
        EXPECT_EQ(request.Integer, r.Answer ? platform::IDCANCEL : 0) << "the dialog's result";
    }
}

const std::vector<int> AllHooks = {0, 1, 2, 3, 4, 5};

// A request without a sender answers 0 and asks no hook. UDM_GET_SYSTEM is answered by the device
// itself for the system and a display, after hook 0 for a key, a record-only request or any other
// sender, while a rocker status passes through all six hooks and gets 0. Unknown codes such as 19
// and 99 ask all six hooks.
INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(Route{"NoSenderSystem", Sender::None, UDM_GET_SYSTEM, 0, {}},
                      Route{"NoSenderKeySensor", Sender::None, UDM_MODIFY_TASTSENSOR_FUNKTION, 0, {}},
                      Route{"NoSenderTime", Sender::None, UDM_SHOW_DLG_EDIT_TIME, 0, {}},
                      Route{"RecordOnlyKeyGetsSystem", Sender::RecordOnly, UDM_GET_SYSTEM, 1, {0}, true},
                      Route{"Code19", Sender::Key, 19, 0, AllHooks},
                      Route{"Code19FromSystem", Sender::System, 19, 0, AllHooks},
                      Route{"SystemFromSystem", Sender::System, UDM_GET_SYSTEM, 1, {}, true},
                      Route{"SystemFromDisplay", Sender::Display, UDM_GET_SYSTEM, 1, {}, true},
                      Route{"SystemFromKey", Sender::Key, UDM_GET_SYSTEM, 1, {0}, true},
                      Route{"SystemFromRockerStatus", Sender::RockerStatus, UDM_GET_SYSTEM, 0, AllHooks},
                      Route{"SystemFromAnyOther", Sender::Other, UDM_GET_SYSTEM, 1, {0}, true},
                      Route{"TimeDialog", Sender::DateTime, UDM_SHOW_DLG_EDIT_TIME, 1, {}},
                      Route{"TimeDialogFromAKey", Sender::Key, UDM_SHOW_DLG_EDIT_TIME, 0, {}},
                      Route{"TimeDialogFromTheSystem", Sender::System, UDM_SHOW_DLG_EDIT_TIME, 0, {}},
                      Route{"ControllerOfNoDevice", Sender::System, UDM_GET_REGLER_FUNKTION, 0, {}},
                      Route{"ControllerAskedByAKey", Sender::Key, UDM_GET_REGLER_FUNKTION, 0, AllHooks},
                      Route{"SetPointsWithoutController", Sender::System, UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG, 0, {}},
                      Route{"ControllerTableUpdate", Sender::Controller, UDM_UPDATE_TABLE_SOLLWERTE, 0, AllHooks},
                      Route{"KeySensorSwitch", Sender::System, UDM_MODIFY_TASTSENSOR_FUNKTION, 1, {}},
                      Route{"UnknownCode", Sender::Other, 99, 0, AllHooks}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RequestTest, TheFirstHookThatTakesEndsTheSearchAndItsRecognisedByteIsTheAnswer)
{
    ProbeObject sender(alive_, DT_REGLER_FUNKTION, 0, 1, 900);
    // Hook 2 is scripted to decline and hook 3 to take, so the walk stops after hook 3 and returns
    // its byte 1. Then hook 1 takes with recognised 0: the walk stops there and 0 comes back
    // although the request was taken.
    device_->Scripts[2] = {false, 1};
    device_->Scripts[3] = {true, 1};
    EXPECT_EQ(Send(&sender, UDM_UPDATE_TABLE_SOLLWERTE), 1);
    EXPECT_EQ(device_->Asked, (std::vector<int>{0, 1, 2, 3}));

    device_->Asked.clear();
    device_->Scripts[1] = {true, 0};
    EXPECT_EQ(Send(&sender, UDM_UPDATE_TABLE_SOLLWERTE), 0) << "taken, but not recognised";
    EXPECT_EQ(device_->Asked, (std::vector<int>{0, 1}));
}

TEST_F(RequestTest, TheDisplayIsFoundBelowTheSystem)
{
    tagWmUserDevice out;
    // Before any display is registered below the system, the request answers 0.
    EXPECT_EQ(Send(system_, UDM_GET_DISPLAY, 0, 0, nullptr, &out), 0);
    auto owned = std::make_unique<TTalvoDisplay>(Window(), 0, system_->GetHandle(), "Anzeige", 0);
    TTalvoDisplay* display = owned.get();
    ASSERT_TRUE(device_->SetPointer2List(owned.release()));
    // The display is found only after its record is written, as for every object these tests add.
    display->Write(*device_->GetDatenSatz(display));
    EXPECT_EQ(Send(system_, UDM_GET_DISPLAY, 0, 0, nullptr, &out), 1);
    EXPECT_EQ(out.Result, display);
    EXPECT_EQ(Send(display, UDM_GET_SYSTEM, 0, 0, nullptr, &out), 1);
    EXPECT_EQ(out.Result, system_);
}

TEST_F(RequestTest, ChangedSetPointsAreWrittenAndTheViewsToldInOrder)
{
    auto regler = std::make_unique<TReglerFunktion>(Window(), 0, system_->GetHandle(), "Regler", 0);
    TReglerFunktion* controller = regler.get();
    ASSERT_TRUE(device_->SetPointer2List(regler.release()));
    controller->Write(*device_->GetDatenSatz(controller));
    auto sollwerte = std::make_unique<TReglerSollwerte>(Window(), 0, controller->GetHandle(), "Sollwerte", 0);
    TReglerSollwerte* setPoints = sollwerte.get();
    ASSERT_TRUE(device_->SetPointer2List(sollwerte.release()));
    setPoints->Write(*device_->GetDatenSatz(setPoints));
    // The controller's page manager answers the access to the operating levels.
    device_->Scripts[1] = {true, 1, 1};
    // Clears the recorded window messages so only the refreshes caused by this request are
    // counted.
    hub_.Window().clear();

    tagWmUserDevice out;
    EXPECT_EQ(Send(system_, UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG, 0, 0, nullptr, &out), 1);
    EXPECT_EQ(out.Result, setPoints);
    // The refreshes are posted, so they are counted only after delivery, and
    // WM_USER_ABGLEICHFORMVERW must come before WM_USER_UPDATEOTHERVIEWS.
    testsupport::DeliverPostedMessages();
    std::vector<platform::UINT> refreshes;
    for (const auto& message : hub_.Window().messages())
        if (message.message == WM_USER_ABGLEICHFORMVERW || message.message == WM_USER_UPDATEOTHERVIEWS)
            refreshes.push_back(message.message);
    EXPECT_EQ(refreshes, (std::vector<platform::UINT>{WM_USER_ABGLEICHFORMVERW, WM_USER_UPDATEOTHERVIEWS}));

    tagWmUserDevice found;
    EXPECT_EQ(Send(system_, UDM_GET_REGLER_FUNKTION, 0, 0, nullptr, &found), 1);
    EXPECT_EQ(found.Result, controller);
    // A key is given the same controller as the system.
    EXPECT_EQ(Send(Key(1), UDM_GET_REGLER_FUNKTION, 0, 0, nullptr, &found), 1);
    EXPECT_EQ(found.Result, controller);
}

TEST_F(RequestTest, TheKeySensorHookLooksFunctionsUpForKeysRockersAndTheKeyOperation)
{
    auto owned = std::make_unique<TSzenenFunktion>(Window(), 0, system_->GetHandle(), "Szenen-Funktion", 0);
    TSzenenFunktion* scenes = owned.get();
    ASSERT_TRUE(device_->SetPointer2List(owned.release()));
    scenes->Write(*device_->GetDatenSatz(scenes));
    tagWmUserDevice out;
    // The first key-operation object stands in for a key when asking for the scene function.
    EXPECT_EQ(Send(First(DT_TS_BETAETIGUNG), UDM_GET_SZENEN_FUNKTION, 0, 0, nullptr, &out), 1)
        << "the key operation is answered as a key";
    EXPECT_EQ(out.Result, scenes);
    EXPECT_EQ(Send(Key(1), UDM_GET_SZENEN_FUNKTION, 0, 0, nullptr, &out), 1);
    EXPECT_EQ(out.Result, scenes);
    // Neither function exists in this system, so both requests answer 0.
    EXPECT_EQ(Send(Key(1), UDM_GET_RAUMTEMP_SCHALTUHR), 0);
    EXPECT_EQ(Send(Key(1), UDM_GET_REGLERNEBENSTELLEN_FUNKTION), 0);

    // An unregistered rocker probe: the scene question is not handled for it and passes through
    // all six hooks, while the system question is answered directly.
    ProbeObject rocker(alive_, DT_TS_WIPPE, 0, 1, 902);
    device_->Asked.clear();
    EXPECT_EQ(Send(&rocker, UDM_GET_SZENEN_FUNKTION), 0) << "not a rocker's question";
    EXPECT_EQ(device_->Asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Send(&rocker, UDM_GET_SYSTEM, 0, 0, nullptr, &out), 1);
    EXPECT_EQ(out.Result, system_);

    // The controller-operation key function is given the system but gets neither a controller nor
    // a scene function.
    ProbeObject control(alive_, DT_TASTEN_FUNKTION_REGLER_BEDIENUNG, 0, 1, 903);
    EXPECT_EQ(Send(&control, UDM_GET_SYSTEM, 0, 0, nullptr, &out), 1);
    EXPECT_EQ(out.Result, system_);
    EXPECT_EQ(Send(&control, UDM_GET_REGLER_FUNKTIONALITAET), 0) << "no controller";
    EXPECT_EQ(Send(&control, UDM_GET_SZENEN_FUNKTION), 0);
}

TEST_F(RequestTest, AnObjectDeletedOnRequestLosesItsNodeRecordAndRegistration)
{
    // The probe's parent is key 1 and its handle 904; UDM_REGISTER_OBJEKT registers it with the
    // device and writes its record.
    auto owned = std::make_unique<ProbeObject>(alive_, DT_TASTEN_FUNKTION_DIMMEN, 0, Key(1)->GetHandle(), 904);
    ProbeObject* probe = owned.get();
    EXPECT_EQ(Send(Key(1), UDM_REGISTER_OBJEKT, 0, 0, probe), 1);
    // Released only after registration answered, so if it had failed the unique_ptr would still
    // free the probe.
    static_cast<void>(owned.release()); // the device's now
    ASSERT_EQ(device_->FindHandle(904), probe);
    ASSERT_EQ(device_->GetDatenSatz(probe)->Typ, DT_TASTEN_FUNKTION_DIMMEN) << "written when registered";

    bool registeredAtNode = false;
    // The tree hook runs during deletion and records whether the object was still registered when
    // its node was removed.
    tree_.OnDelete = [&](TDataBasis* object) {
        if (object == probe)
            registeredAtNode = device_->FindHandle(904) == probe;
    };
    EXPECT_EQ(Send(Key(1), UDM_DELETE_OBJEKT, 0, 0, probe), 1);
    EXPECT_TRUE(registeredAtNode) << "the node goes while the object still lives";
    EXPECT_EQ(device_->FindHandle(904), nullptr);
    // alive_ back at 0 shows the probe itself was destroyed.
    EXPECT_EQ(alive_, 0);
    EXPECT_EQ(device_->FindChild(Key(1), DT_TASTEN_FUNKTION_DIMMEN), nullptr);
    // With no object named the request still answers 1.
    EXPECT_EQ(Send(Key(1), UDM_DELETE_OBJEKT), 1) << "nothing named, nothing done";
}

// --- Data transport ---

class Transport : public RequestTest {
protected:
    std::uint8_t Send(tagRecDatenTransport& request)
    {
        // Clears Asked before each transport so a test sees only this request's hook calls.
        device_->Asked.clear();
        return static_cast<std::uint8_t>(
            platform::SendMessage(Window(), WM_USER_DATENTRANSPORT, 0, reinterpret_cast<platform::LPARAM>(&request)));
    }
    tagRecDatenTransport Request(TDataBasis* sender, std::uint8_t code)
    {
        tagRecDatenTransport request;
        // The handle follows the sender, or is 0 without one.
        request.Handle = sender ? sender->GetHandle() : 0;
        request.Sender = sender;
        request.Code = code;
        return request;
    }
};

TEST_F(Transport, NoSenderTypeAnswersNothing)
{
    std::string name = "alt";
    tagRecDatenTransport request = Request(nullptr, UDT_GET_DEFAULT_NAME);
    request.Payload = &name;
    // Without a sender no type can be read, so the name stays "alt" and no hook is asked.
    EXPECT_EQ(Send(request), 0);
    EXPECT_EQ(name, "alt");
    EXPECT_TRUE(device_->Asked.empty());
}

TEST_F(Transport, AddingAnObjectByDisplayOrderSwitchesItInTheProject)
{
    TTsTaste* key = Key(1);
    tagRecDatenTransport request = Request(key, UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER);
    // Value 0 writes parameter 100 as 0 and adds no objects; value 1 with PositionBase 10 sets it
    // to 1 and adds two objects to the key. The device handles both itself and asks no hook.
    request.DisplayOrder = 100;
    request.Value = 0;
    EXPECT_EQ(Send(request), 1);
    EXPECT_EQ(ParameterValue(100), 0);
    EXPECT_TRUE(EtsObjects(key).empty());
    request.Value = 1;
    request.PositionBase = 10;
    EXPECT_EQ(Send(request), 1);
    EXPECT_EQ(ParameterValue(100), 1);
    ASSERT_EQ(EtsObjects(key).size(), 2u);
    EXPECT_TRUE(device_->Asked.empty());
}

TEST_F(Transport, ObjectsOfADisplayOrderAreDelivered)
{
    std::int32_t value = -1;
    std::list<TEtsObjekt*> objects;
    tagRecDatenTransport request = Request(Key(2), UDT_GET_ETS_OBJECT_BY_DISPLAY_ORDER);
    request.DisplayOrder = 200;
    // The parameter value goes to ValuePointer and the objects to the list in Payload; with a null
    // Payload the request answers 0.
    request.ValuePointer = &value;
    request.Payload = &objects;
    EXPECT_EQ(Send(request), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(objects.size(), 2u);
    request.Payload = nullptr;
    EXPECT_EQ(Send(request), 0) << "nowhere to deliver";
}

TEST_F(Transport, TheDeletionQuestionIsAskedOnlyForALinkedObject)
{
    // Display order 300 of key 3: while its object is linked to no group the deletion is allowed
    // without a question; once linked, the user is asked and IDNO refuses it.
    std::list<int> orders = {300};
    tagRecDatenTransport request = Request(Key(3), UDT_CHECK_IF_DELETE_OBJECTS_ALLOWED);
    request.Payload = &orders;
    EXPECT_EQ(Send(request), 1);
    EXPECT_TRUE(ui_.boxes().empty());
    Link(EtsObjects(Key(3)).front(), SubGroup(1, 0, 1));
    ui_.Answer({platform::IDNO});
    EXPECT_EQ(Send(request), 0);
    EXPECT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(orders, (std::list<int>{300})) << "the sender's list stays";
}

TEST_F(Transport, ASubGroupDeliversItsObjectsAndNothingElse)
{
    const std::int32_t subGroup = SubGroup(1, 0, 1);
    // Linking key 3's first object gives the sub-group an object to deliver.
    Link(EtsObjects(Key(3)).front(), subGroup);
    TSorvGrpAdrBasis* node = nullptr;
    ASSERT_TRUE(device_->GetGrpAdrDataPointer(subGroup, node));
    std::list<RecSubGroupObjekt> objects;
    tagRecDatenTransport request = Request(node, UDT_GET_OBJEKT_DATA_FROM_SUB_GROUP);
    request.Payload = &objects;
    EXPECT_EQ(Send(request), 1);
    EXPECT_FALSE(objects.empty());
    EXPECT_TRUE(device_->Asked.empty());

    // From a sub-group sender other codes answer 0 without reaching any hook.
    request.Code = UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER;
    EXPECT_EQ(Send(request), 0);
    EXPECT_TRUE(device_->Asked.empty());

    // The same code from a key is not handled by the device: all six transport hooks are asked and
    // none takes it.
    tagRecDatenTransport fromKey = Request(Key(3), UDT_GET_OBJEKT_DATA_FROM_SUB_GROUP);
    fromKey.Payload = &objects;
    EXPECT_EQ(Send(fromKey), 0);
    EXPECT_EQ(device_->Asked, (std::vector<int>{10, 11, 12, 13, 14, 15}));
}

// --- Default names ---

struct NameCase {
    const char* Name;
    int Typ; // 806: the communication object of key 1
    std::string HostName;
    std::string HostFunction;
    bool FailRead;
    std::uint8_t Answer;
    std::string Expected;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DefaultName : public Transport, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DefaultName, IsTheTypesTextOrTheHostsName)
{
    const NameCase& c = GetParam();
    TDataBasis* sender = nullptr;
    // For a communication object the host's name and function text are first written into its
    // comm_object row; any other type is sent by a probe.
    if (c.Typ == DT_ETS_OBJEKT) {
        TEtsObjekt* object = EtsObjects(Key(1)).front();
        Execute("UPDATE comm_object SET name = '" + c.HostName + "', function_text = '" + c.HostFunction
                + "' WHERE id = " + std::to_string(object->GetCommObjectId()));
        sender = object;
    } else {
        sender = Probe(c.Typ);
    }
    if (c.FailRead)
        link_.FailReads(TDalKind::CommObject, DAL_ERR);
    std::string name = "alt";
    tagRecDatenTransport request = Request(sender, UDT_GET_DEFAULT_NAME);
    request.Payload = &name;
    EXPECT_EQ(Send(request), c.Answer);
    EXPECT_EQ(name, c.Expected);
}

// A 100-character name; NameBeyondItsField shows that the name field holds 100 characters, so
// three more are cut before the function text is added in brackets.
const std::string Hundred(100, 'N');

// Some types get a fixed text, the folder type and a key answer 0 and leave the name as it was,
// and a communication object gets the host's name with its function in brackets when it has one; a
// failed read answers 0 and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultName,
    ::testing::Values(NameCase{"TimeSwitch", DT_SCHALTUHR, "", "", false, 1, "Schaltuhr %d"},
                      NameCase{"KeyOperation", DT_TS_BETAETIGUNG, "", "", false, 1, "Bedienung"},
                      NameCase{"Controller", DT_REGLER_FUNKTION, "", "", false, 1, "Raumtemperaturregler-Funktion"},
                      NameCase{"Folder", 203, "", "", false, 0, "alt"},
                      NameCase{"Key", DT_TS_TASTE, "", "", false, 0, "alt"},
                      NameCase{"ObjectWithFunction", DT_ETS_OBJEKT, "Taste 1", "Schalten", false, 1,
                               "Taste 1 [Schalten]"},
                      NameCase{"ObjectWithoutFunction", DT_ETS_OBJEKT, "Taste 1", "", false, 1, "Taste 1"},
                      NameCase{"FailedRead", DT_ETS_OBJEKT, "Taste 1", "Schalten", true, 0, "alt"},
                      NameCase{"NameFillsItsField", DT_ETS_OBJEKT, Hundred, "", false, 1, Hundred},
                      NameCase{"NameBeyondItsField", DT_ETS_OBJEKT, Hundred + "XYZ", "F", false, 1, Hundred + " [F]"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- The enable-cell flag ---

TEST_F(RequestTest, TheEnableCellFlagIsWrittenIntoTheObjectsRecord)
{
    TEtsObjekt* object = EtsObjects(Key(1)).front();
    ASSERT_FALSE(object->GetEnableCellFlagStatus());
    // The flag is found by object number and written both into the object and into Bool7 of its
    // record; an unknown number such as 4711 returns false.
    EXPECT_TRUE(device_->ModifyEnableCellFlagStatus(object->GetObjectNumber(), true));
    EXPECT_TRUE(object->GetEnableCellFlagStatus());
    EXPECT_TRUE(device_->GetDatenSatz(object)->Bool7);
    EXPECT_TRUE(device_->ModifyEnableCellFlagStatus(object->GetObjectNumber(), false));
    EXPECT_FALSE(device_->GetDatenSatz(object)->Bool7);
    EXPECT_FALSE(device_->ModifyEnableCellFlagStatus(4711, true));
}

} // namespace
} // namespace keysensortest
