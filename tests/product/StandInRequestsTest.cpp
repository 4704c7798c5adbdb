#include "texts/Sprsysfunc.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/keyplan/FunktionBasis.h"
#include "outside/keyplan/StatusObjekt.h"
#include "outside/keyplan/TsBetaetigung.h"
#include "outside/keyplan/TsTaste.h"
#include "outside/keyplan/TsWippe.h"
#include "outside/scenefunc/Szene.h"
#include "outside/scenefunc/SzenenFunktion.h"
#include "outside/sysfunc/TalvoDatumUhrzeitSenden.h"
#include "tests/product/support/StandInFixture.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace producttest {
namespace {

// --- System object: a switched function asks the device, which finds the new value set ---

class SystemSwitch : public StandInFixture, public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    // Maps a tag to the system getter it reads. The default branch serves tagSchaltuhr2, the only
    // tag in Switches without a case of its own, so any other tag would also read time switch 2.
    std::uint8_t Value(int tag) const
    {
        switch (tag) {
        case TTalvoSystem::tagTastsensorFunktion:
            return system->GetValueOfTastsensorFunktion();
        case TTalvoSystem::tagReglerFunktion:
            return system->GetValueOfReglerFunktion();
        case TTalvoSystem::tagReglernebenstellenFunktion:
            return system->GetValueOfReglernebenstellenFunktion();
        case TTalvoSystem::tagSzenenFunktion:
            return system->GetValueOfSzenenFunktion();
        case TTalvoSystem::tagSchaltuhr1:
            return system->GetValueOfSchaltuhr(1);
        default:
            return system->GetValueOfSchaltuhr(2);
        }
    }
};

// One switchable system function: the tag chosen in the grid, the request code the system must
// send, and the number that request carries in Integer. Only the two time switches carry a number
// (1 and 2), which tells the device which switch.
struct Expected {
    int Tag;
    std::uint8_t Code;
    std::int32_t Number;
};

// The row's index also picks the stored Param, as 5 + index: row 0 is checked against Param5 and
// row 5 against Param10. Reordering the rows would check the wrong Params.
const Expected Switches[] = {
    {TTalvoSystem::tagTastsensorFunktion, UDM_MODIFY_TASTSENSOR_FUNKTION, 0},
    {TTalvoSystem::tagReglerFunktion, UDM_MODIFY_REGLER_FUNKTION, 0},
    {TTalvoSystem::tagReglernebenstellenFunktion, UDM_MODIFY_REGLERNEBENSTELLEN_FUNKTION, 0},
    {TTalvoSystem::tagSzenenFunktion, UDM_MODIFY_SZENEN_FUNKTION, 0},
    {TTalvoSystem::tagSchaltuhr1, UDM_MODIFY_SCHALTUHR, 1},
    {TTalvoSystem::tagSchaltuhr2, UDM_MODIFY_SCHALTUHR, 2},
};

TEST_P(SystemSwitch, AsksTheDeviceWithTheNewValueAndPutsTheOldBackOnRefusal)
{
    // index comes from Range(0, 6) and picks the row; accepted picks the scripted answer (1 takes
    // the change, 0 refuses it).
    const auto [index, accepted] = GetParam();
    const Expected expected = Switches[index];
    const std::uint8_t old = Value(expected.Tag);
    // The wanted value always differs from the old one: an old value of 1 asks for 0, and any
    // other old value asks for 1.
    const std::uint8_t wanted = old == 1 ? 0 : 1;
    // Read before the choice, so a refusal can be checked against the record as last written and
    // not only against the value in memory.
    const std::int32_t storedBefore = WriteRecord(*system).ParamAt(5 + index);
    window.AnswerDeviceRequest(expected.Code, accepted ? 1 : 0);
    // 99 is neither 0 nor 1, so if no request runs the hook, the check on seen fails instead of
    // matching by chance.
    std::uint8_t seen = 99;
    // The hook requires the new value to be set already while the device answers: the device reads
    // it as it follows the change.
    window.OnDeviceRequest = [&](const tagWmUserDevice&) { seen = Value(expected.Tag); };
    window.Clear();

    Choose(*system, expected.Tag, wanted);

    ASSERT_EQ(window.DeviceRequests.size(), 1u);
    EXPECT_EQ(window.DeviceRequests[0].Code, expected.Code);
    EXPECT_EQ(window.DeviceRequests[0].Integer, expected.Number);
    EXPECT_EQ(window.DeviceRequests[0].Sender, system);
    EXPECT_EQ(seen, wanted) << "the device reads the new value while it follows";
    // On refusal both the object's value and its stored record go back to what they were; on
    // acceptance both hold the wanted value.
    EXPECT_EQ(Value(expected.Tag), accepted ? wanted : old);
    EXPECT_EQ(device.FindRecord(0, system->GetHandle())->ParamAt(5 + index), accepted ? wanted : storedBefore);
    // Posted messages reach the window only here; one view update is expected whether the change
    // was taken or not.
    window.DeliverPosted();
    EXPECT_EQ(window.Received(WM_USER_UPDATEALLVIEWS).size(), 1u) << "the grid shows the value kept";
}

// Combine gives 12 cases: each of the six switches, accepted and refused.
INSTANTIATE_TEST_SUITE_P(Switches, SystemSwitch, ::testing::Combine(::testing::Range(0, 6), ::testing::Bool()));

TEST_F(StandInFixture, AccessToTheOperatingLevelsLetsTheDeviceAdaptTheSetPointsWhileTheControllerIsOn)
{
    using namespace T_DB_EnumTalvoSystem;
    window.AnswerDeviceRequest(UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG, 0);
    // While the controller is on, locking the operating levels asks the device to adapt the set
    // points; the refusal keeps zbFreigegeben.
    Choose(*system, TTalvoSystem::tagZugriffAufBedienebenen, zbGesperrt);
    EXPECT_EQ(system->GetValueOfZugriffAufBedienebenen(), zbFreigegeben) << "refused";
    ASSERT_EQ(window.DeviceRequests.size(), 1u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG);

    window.Clear();
    window.AnswerDeviceRequest(UDM_MODIFY_REGLER_FUNKTION, 1);
    // Switching the controller off is accepted, so the next access change has no set points to
    // adapt and sends no request.
    Choose(*system, TTalvoSystem::tagReglerFunktion, 0);
    window.Clear();
    Choose(*system, TTalvoSystem::tagZugriffAufBedienebenen, zbUeberObjekt);
    EXPECT_EQ(system->GetValueOfZugriffAufBedienebenen(), zbUeberObjekt);
    EXPECT_TRUE(window.DeviceRequests.empty()) << "no controller, no set points to adapt";
}

// --- Key operation ---

TEST_F(StandInFixture, APairModeAsksTheDeviceToRebuildThePair)
{
    TTsBetaetigung* operation =
        Register(std::make_unique<TTsBetaetigung>(Window(), 0, system->GetHandle(), "Bedienung", Keys, 0));
    std::uint8_t seen = 0;
    window.OnDeviceRequest = [&](const tagWmUserDevice&) { seen = operation->GetValueOfTastenpaar2(); };

    // tagTastenpaar + 1 addresses the second pair, which GetValueOfTastenpaar2 reads back.
    Choose(*operation, TTsBetaetigung::tagTastenpaar + 1, T_DB_EnumTsBetaetigung::tpWippe);
    ASSERT_EQ(window.DeviceRequests.size(), 1u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_MODIFY_TS_BETAETIGUNG);
    EXPECT_EQ(seen, T_DB_EnumTsBetaetigung::tpWippe);
    EXPECT_EQ(operation->GetValueOfTastenpaar2(), T_DB_EnumTsBetaetigung::tpWippe);

    // From here on the device refuses, so the pair keeps tpWippe from the accepted choice above.
    window.AnswerDeviceRequest(UDM_MODIFY_TS_BETAETIGUNG, 0);
    Choose(*operation, TTsBetaetigung::tagTastenpaar + 1, T_DB_EnumTsBetaetigung::tpZweiTasten);
    EXPECT_EQ(operation->GetValueOfTastenpaar2(), T_DB_EnumTsBetaetigung::tpWippe) << "refused";
}

TEST_F(StandInFixture, TheKeyOperationShowsTheUsablePairsOnly)
{
    // The grid shows one row for three keys and five for twelve; the twelve-key operation's pair 6
    // reads 0.
    TTsBetaetigung three(Window(), 0, 1, "Bedienung", 3, 0);
    Build(three);
    EXPECT_EQ(grid.GetRowCount(), 1);
    TTsBetaetigung twelve(Window(), 0, 1, "Bedienung", 12, 0);
    Build(twelve);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(twelve.GetValueOfTastenpaar(6), 0);
}

// --- Keys and rockers make their functions through the device ---

class KeyFunction : public StandInFixture {
protected:
    // Keys are made under parent handle 50; number 3 is the key number used unless a test picks
    // another.
    TTsTaste* MakeKey(int number = 3)
    {
        return Register(std::make_unique<TTsTaste>(Window(), 0, 50, "Taste", number, 0));
    }
};

TEST_F(KeyFunction, ANewKeyAsksRegistersItsFunctionAndSwitchesItsObjects)
{
    TTsTaste* key = MakeKey(3);
    ASSERT_TRUE(key->InitFunktion(true));

    // Exactly two requests, in this order: the check that the function may be made, then its
    // registration. The registration's Result is the new function object.
    ASSERT_EQ(window.DeviceRequests.size(), 2u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_CHECK_CREATE_KEY_FUNCTION);
    EXPECT_EQ(window.DeviceRequests[0].Integer, TTastenFunktionSchalten::Typ);
    EXPECT_EQ(window.DeviceRequests[1].Code, UDM_REGISTER_OBJEKT);
    auto* function = static_cast<TDataBasis*>(window.DeviceRequests[1].Result);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(device.FindHandle(key->GetFunktionsHandle()), function);
    EXPECT_EQ(function->GetTyp(), TTastenFunktionSchalten::Typ);
    EXPECT_EQ(function->GetParentHandle(), key->GetHandle());
    EXPECT_NE(device.FindRecord(0, function->GetHandle()), nullptr);
    // The key switches its communication objects on with one transport request: Value 1 switches
    // on and Ask 0 means no question to the user.
    ASSERT_EQ(window.TransportRequests.size(), 1u);
    EXPECT_EQ(window.TransportRequests[0].Code, UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER);
    EXPECT_EQ(window.TransportRequests[0].Sender, key) << "the key holds the communication objects";
    EXPECT_EQ(window.TransportRequests[0].DisplayOrder, 300);
    EXPECT_EQ(window.TransportRequests[0].Value, 1);
    EXPECT_EQ(window.TransportRequests[0].Ask, 0);
}

// With functions not allowed, InitFunktion still succeeds but leaves no function and sends no
// transport request.
TEST_F(KeyFunction, WithoutFunctionsAllowedAKeyGetsNoFunctionAndNoObjects)
{
    TTsTaste* key = MakeKey();
    ASSERT_TRUE(key->InitFunktion(false));
    EXPECT_EQ(key->GetFunktionsTyp(), TTastenFunktionKeineFkt::Typ);
    EXPECT_TRUE(window.TransportRequests.empty());
}

// Two points of refusal: the check refused, then the check taken but the registration refused.
// Either way InitFunktion fails, the device map keeps its size and the key holds handle 0.
TEST_F(KeyFunction, ARefusalMakesNoFunction)
{
    TTsTaste* key = MakeKey();
    const std::size_t before = device.GetDataPointerMap().size();
    window.AnswerDeviceRequest(UDM_CHECK_CREATE_KEY_FUNCTION, 0);
    EXPECT_FALSE(key->InitFunktion(true));
    window.AnswerDeviceRequest(UDM_CHECK_CREATE_KEY_FUNCTION, 1);
    window.AnswerDeviceRequest(UDM_REGISTER_OBJEKT, 0);
    EXPECT_FALSE(key->InitFunktion(true)) << "a function the device does not take is freed";
    EXPECT_EQ(device.GetDataPointerMap().size(), before);
    EXPECT_EQ(key->GetFunktionsHandle(), 0);
}

// If the objects cannot be switched on, the function already made is removed again, with
// UDM_DELETE_OBJEKT as the last request, so the map is back to its old size.
TEST_F(KeyFunction, AFunctionWithoutItsObjectsGoesAgain)
{
    TTsTaste* key = MakeKey();
    const std::size_t before = device.GetDataPointerMap().size();
    window.AnswerTransport(UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER, 0);
    EXPECT_FALSE(key->InitFunktion(true));
    EXPECT_EQ(device.GetDataPointerMap().size(), before);
    EXPECT_EQ(window.DeviceRequests.back().Code, UDM_DELETE_OBJEKT);
}

// The objects are switched off (Value 0) before the single delete request. Afterwards the function
// has no object, no record and no handle on the rocker.
TEST_F(KeyFunction, DeletingAFunctionSwitchesItsObjectsOffThenHasTheDeviceRemoveIt)
{
    TTsWippe* rocker = Register(std::make_unique<TTsWippe>(Window(), 0, 50, "Wippe 2", 2, 0));
    ASSERT_TRUE(rocker->InitFunktion(true));
    const std::int32_t function = rocker->GetFunktionsHandle();
    window.Clear();

    ASSERT_TRUE(rocker->DeleteFunktion());

    ASSERT_EQ(window.TransportRequests.size(), 1u);
    EXPECT_EQ(window.TransportRequests[0].DisplayOrder, 2200);
    EXPECT_EQ(window.TransportRequests[0].Value, 0);
    ASSERT_EQ(window.DeviceRequests.size(), 1u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_DELETE_OBJEKT);
    EXPECT_EQ(device.FindHandle(function), nullptr);
    EXPECT_EQ(device.FindRecord(0, function), nullptr);
    EXPECT_EQ(rocker->GetFunktionsHandle(), 0);
}

// CheckFunktion reports a needed change when its second argument is false, and makes it when that
// argument is true. Refusing UDM_GET_REGLER_FUNKTION plays a device without a controller.
TEST_F(KeyFunction, AFunctionTheDeviceCannotServeAnyLongerBecomesNoFunction)
{
    TTsTaste* key = MakeKey();
    ASSERT_TRUE(key->InitFunktion(true));
    Choose(*key, TFunktionsContainer::tagFunktion, TTastenFunktionReglerBedienung::Typ);
    ASSERT_EQ(key->GetFunktionsTyp(), TTastenFunktionReglerBedienung::Typ);

    bool changeNeeded = false;
    ASSERT_TRUE(key->CheckFunktion(changeNeeded, false));
    EXPECT_FALSE(changeNeeded) << "the controller is there";

    window.AnswerDeviceRequest(UDM_GET_REGLER_FUNKTION, 0);
    ASSERT_TRUE(key->CheckFunktion(changeNeeded, false));
    EXPECT_TRUE(changeNeeded);
    EXPECT_EQ(key->GetFunktionsTyp(), TTastenFunktionReglerBedienung::Typ) << "only reported";
    ASSERT_TRUE(key->CheckFunktion(changeNeeded, true));
    EXPECT_EQ(key->GetFunktionsTyp(), TTastenFunktionKeineFkt::Typ);
    EXPECT_EQ(device.FindHandle(key->GetFunktionsHandle())->GetTyp(), TTastenFunktionKeineFkt::Typ);
}

TEST_F(KeyFunction, AFunctionChosenInTheGridReplacesTheOldOneOrKeepsItOnRefusal)
{
    TTsTaste* key = MakeKey();
    ASSERT_TRUE(key->InitFunktion(true));
    const std::int32_t first = key->GetFunktionsHandle();

    Choose(*key, TFunktionsContainer::tagFunktion, TTastenFunktionDimmen::Typ);
    EXPECT_EQ(key->GetFunktionsTyp(), TTastenFunktionDimmen::Typ);
    EXPECT_EQ(device.FindHandle(first), nullptr);
    EXPECT_EQ(device.FindHandle(key->GetFunktionsHandle())->GetTyp(), TTastenFunktionDimmen::Typ);
    // The key's own stored record holds the Typ of its function in Param3.
    EXPECT_EQ(device.FindRecord(0, key->GetHandle())->Param3, TTastenFunktionDimmen::Typ);

    const std::int32_t dimming = key->GetFunktionsHandle();
    // The new function is refused at the check, so the dimming function and its objects stay.
    window.AnswerDeviceRequest(UDM_CHECK_CREATE_KEY_FUNCTION, 0);
    window.Clear();
    Choose(*key, TFunktionsContainer::tagFunktion, TTastenFunktionJalousie::Typ);
    EXPECT_EQ(key->GetFunktionsTyp(), TTastenFunktionDimmen::Typ) << "the new function is refused";
    EXPECT_EQ(key->GetFunktionsHandle(), dimming);
    EXPECT_TRUE(window.TransportRequests.empty()) << "the old one keeps its objects";

    window.AnswerDeviceRequest(UDM_CHECK_CREATE_KEY_FUNCTION, 1);
    // The check is taken, but removing the old function is refused, so the old one is kept under
    // the same handle.
    window.AnswerDeviceRequest(UDM_DELETE_OBJEKT, 0);
    window.Clear();
    Choose(*key, TFunktionsContainer::tagFunktion, TTastenFunktionJalousie::Typ);
    EXPECT_EQ(key->GetFunktionsTyp(), TTastenFunktionDimmen::Typ) << "the old function could not go";
    EXPECT_EQ(key->GetFunktionsHandle(), dimming);
    EXPECT_TRUE(window.TransportRequests.empty()) << "from one function to another the objects stay";

    // To "no function" the objects go, after the device's question; a refusal keeps them.
    window.AnswerDeviceRequest(UDM_DELETE_OBJEKT, 1);
    // The question whether the objects may go is answered no, so the key keeps its dimming
    // function.
    window.AnswerTransport(UDT_CHECK_IF_DELETE_OBJECTS_ALLOWED, 0);
    window.Clear();
    Choose(*key, TFunktionsContainer::tagFunktion, TTastenFunktionKeineFkt::Typ);
    EXPECT_EQ(key->GetFunktionsTyp(), TTastenFunktionDimmen::Typ) << "the user said no";
    ASSERT_EQ(window.TransportRequests.size(), 1u);
    EXPECT_EQ(window.TransportRequests[0].Code, UDT_CHECK_IF_DELETE_OBJECTS_ALLOWED);
    window.AnswerTransport(UDT_CHECK_IF_DELETE_OBJECTS_ALLOWED, 1);
    window.Clear();
    Choose(*key, TFunktionsContainer::tagFunktion, TTastenFunktionKeineFkt::Typ);
    EXPECT_EQ(key->GetFunktionsTyp(), TTastenFunktionKeineFkt::Typ);
    // The question comes first, then the switch-off with Value 0, once the user has said yes.
    ASSERT_EQ(window.TransportRequests.size(), 2u);
    EXPECT_EQ(window.TransportRequests[1].Code, UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER);
    EXPECT_EQ(window.TransportRequests[1].Value, 0);
}

TEST_F(KeyFunction, TheStatusLedAsksForTheStatusObject)
{
    TTsTaste* key = MakeKey();
    // A status LED via object needs the device's consent. Integer carries the key's handle and
    // Byte 1 asks for the status object.
    window.AnswerDeviceRequest(UDM_MODIFY_TASTEN_STATUS, 0);
    Choose(*key, TFunktionsContainer::tagStatusLed, TTsTaste::StatusLedUeberObjekt);
    EXPECT_EQ(key->GetFktStatusLed(), 0) << "refused";
    ASSERT_EQ(window.DeviceRequests.size(), 1u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_MODIFY_TASTEN_STATUS);
    EXPECT_EQ(window.DeviceRequests[0].Integer, key->GetHandle());
    EXPECT_EQ(window.DeviceRequests[0].Byte, 1);

    window.AnswerDeviceRequest(UDM_MODIFY_TASTEN_STATUS, 1);
    Choose(*key, TFunktionsContainer::tagStatusLed, TTsTaste::StatusLedUeberObjekt);
    EXPECT_EQ(key->GetFktStatusLed(), TTsTaste::StatusLedUeberObjekt);
    window.Clear();
    Choose(*key, TFunktionsContainer::tagStatusLed, 0);
    // Leaving the status object sends a request too; a plain LED value of 1 needs none in either
    // direction.
    EXPECT_EQ(window.DeviceRequests.size(), 1u) << "and again when it goes";
    window.Clear();
    Choose(*key, TFunktionsContainer::tagStatusLed, 1);
    EXPECT_TRUE(window.DeviceRequests.empty()) << "no status object either way";
    EXPECT_EQ(key->GetFktStatusLed(), 1);
}

TEST_F(KeyFunction, TheTemplateImportConversionsAskTheDevice)
{
    TTsTaste* key = MakeKey();
    // Without a status object the conversion has nothing to hand on and succeeds without asking.
    EXPECT_TRUE(key->ConvertDBDataAfterTemplateImport());
    EXPECT_TRUE(window.DeviceRequests.empty()) << "no status object, nothing to hand on";
    Choose(*key, TFunktionsContainer::tagStatusLed, TTsTaste::StatusLedUeberObjekt);
    window.Clear();
    EXPECT_TRUE(key->ConvertDBDataAfterTemplateImport());
    ASSERT_EQ(window.DeviceRequests.size(), 1u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_CONVERT_TASTEN_STATUS_OBJECT_GRP_ADDR_AFTER_TEMPLATE_IMPORT);

    TTsWippeStatus status(Window(), 0, 60, "Status Wippe", 2, 0);
    // A rocker status whose conversion the device refuses reports failure.
    window.AnswerDeviceRequest(UDM_CONVERT_WIPPEN_STATUS_OBJECT_GRP_ADDR_AFTER_TEMPLATE_IMPORT, 0);
    EXPECT_FALSE(status.ConvertDBDataAfterTemplateImport());
    EXPECT_EQ(window.DeviceRequests.back().Code, UDM_CONVERT_WIPPEN_STATUS_OBJECT_GRP_ADDR_AFTER_TEMPLATE_IMPORT);
}

// One status object case: rocker or key, its number, and the DisplayOrder its object must be
// switched at.
struct StatusCase {
    bool Rocker;
    int Number;
    int DisplayOrder;
};

// Gives each case a readable name, such as Taste1 or Wippe2, which the instantiation uses as the
// test name.
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << (c.Rocker ? "Wippe" : "Taste") << c.Number;
}

class StatusObjects : public StandInFixture, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusObjects, SwitchTheirObjectOnAndOffWithoutAsking)
{
    const StatusCase c = GetParam();
    std::unique_ptr<TStatusObjekt> status;
    if (c.Rocker)
        status = std::make_unique<TTsWippeStatus>(Window(), 0, 60, "Status Wippe", c.Number, 0);
    else
        status = std::make_unique<TTsTasteStatus>(Window(), 0, 60, "Status Taste", c.Number, 0);
    EXPECT_TRUE(status->CreateObjects());
    // Scripted after CreateObjects, so only the switch-off is refused and DeleteObjects fails.
    window.AnswerTransport(UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER, 0);
    EXPECT_FALSE(status->DeleteObjects());
    ASSERT_EQ(window.TransportRequests.size(), 2u);
    // Both requests use the case's DisplayOrder and never ask the user; the first switches on
    // (Value 1), the second off (Value 0).
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(window.TransportRequests[i].DisplayOrder, c.DisplayOrder);
        EXPECT_EQ(window.TransportRequests[i].Value, i == 0 ? 1 : 0);
        EXPECT_EQ(window.TransportRequests[i].Ask, 0);
        EXPECT_EQ(window.TransportRequests[i].Sender, status.get());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StatusObjects,
                         ::testing::Values(StatusCase{false, 1, 4610}, StatusCase{false, 5, 4650},
                                           StatusCase{true, 1, 1700}, StatusCase{true, 2, 1710}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// --- Scenes ---

TEST_F(StandInFixture, ANewDataTypeOfAnOutputIsAskedForThenDeactivatesItInTheScenes)
{
    TSzenenFunktion* function =
        Register(std::make_unique<TSzenenFunktion>(Window(), 0, system->GetHandle(), "Szenen-Funktion", 0));
    function->SetDefaultValues();

    window.AnswerDeviceRequest(UDM_ASK_USER_BEFOR_MODIFY_DATENTYP, 0);
    // tagDatentyp + 1 is output 2, which the request carries in Integer. The user refuses, so the
    // output keeps dtSchalten.
    Choose(*function, TSzenenFunktion::tagDatentyp + 1, T_DB_EnumSzenenFunktion::dtJalousie);
    EXPECT_EQ(function->GetDatentyp(2), T_DB_EnumSzenenFunktion::dtSchalten) << "the user said no";
    ASSERT_EQ(window.DeviceRequests.size(), 1u);
    EXPECT_EQ(window.DeviceRequests[0].Integer, 2);

    window.Clear();
    window.AnswerDeviceRequest(UDM_ASK_USER_BEFOR_MODIFY_DATENTYP, 1);
    Choose(*function, TSzenenFunktion::tagDatentyp + 1, T_DB_EnumSzenenFunktion::dtWert);
    EXPECT_EQ(function->GetDatentyp(2), T_DB_EnumSzenenFunktion::dtWert);
    ASSERT_EQ(window.DeviceRequests.size(), 2u);
    // With the user's consent the new data type is kept, then the scenes are asked to deactivate
    // output 2 (Byte 1).
    EXPECT_EQ(window.DeviceRequests[1].Code, UDM_MODIFY_DEFAULT_VALUE_SZENEN_AUSGAENGE);
    EXPECT_EQ(window.DeviceRequests[1].Integer, 2);
    EXPECT_EQ(window.DeviceRequests[1].Byte, 1) << "deactivate";

    window.Clear();
    // Here a scene refuses the change of its default values, so the value type stays wtByte. A
    // value type change sends Byte 0, which resets the value.
    window.AnswerDeviceRequest(UDM_MODIFY_DEFAULT_VALUE_SZENEN_AUSGAENGE, 0);
    Choose(*function, TSzenenFunktion::tagWerteTyp + 1, T_DB_EnumSzenenFunktion::wtProzent);
    EXPECT_EQ(function->GetWerteTyp(2), T_DB_EnumSzenenFunktion::wtByte) << "a scene refused";
    ASSERT_EQ(window.DeviceRequests.size(), 2u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_ASK_USER_BEFOR_MODIFY_WERTE_TYP);
    EXPECT_EQ(window.DeviceRequests[1].Byte, 0) << "reset the value";

    window.Clear();
    // Creating and deleting scene instances each send exactly one request, in that order.
    EXPECT_TRUE(function->CallCreateSzenenInstanz());
    EXPECT_TRUE(function->CallDeleteSzenenInstanzen());
    ASSERT_EQ(window.DeviceRequests.size(), 2u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_CREATE_SZENEN_INSTANZ);
    EXPECT_EQ(window.DeviceRequests[1].Code, UDM_DELETE_SZENEN_INSTANZEN);
}

TEST(Szene, KeepsOutputsAsTheFunctionAsks)
{
    // The scene's number follows the position set on it: position 2 gives number 2.
    TSzene scene(0, 0, 1, "Szene 2", 7);
    scene.SetPosId(2);
    scene.SetDefaultValues();
    EXPECT_EQ(scene.GetSzenennummer(), 2);
    EXPECT_TRUE(scene.NeedAusgang(3));
    // Deactivating output 3 makes it no longer needed; a call with false for output 4 only resets
    // its value, so it stays needed. Output 9 is refused and output 0 is never needed.
    EXPECT_TRUE(scene.ModifyDefaultValues(3, true));
    EXPECT_FALSE(scene.NeedAusgang(3));
    EXPECT_TRUE(scene.ModifyDefaultValues(4, false));
    EXPECT_TRUE(scene.NeedAusgang(4)) << "a new value type only resets the value";
    EXPECT_FALSE(scene.ModifyDefaultValues(9, true));
    EXPECT_FALSE(scene.NeedAusgang(0));
}

// --- Time switch ---

TEST_F(StandInFixture, ATimeSwitchLockAsksForItsObjectWithTheQuestion)
{
    TSchaltuhr* timeSwitch =
        Register(std::make_unique<TSchaltuhr>(Window(), 0, system->GetHandle(), "Schaltuhr 2", 2, 0));
    // Creating the objects switches on one object, at 3530; the lock object at 3540 comes only
    // with the lock.
    EXPECT_TRUE(timeSwitch->CreateObjects());
    ASSERT_EQ(window.TransportRequests.size(), 1u);
    EXPECT_EQ(window.TransportRequests[0].DisplayOrder, 3530);

    window.Clear();
    window.AnswerTransport(UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER, 0);
    // A lock via object asks the user (Ask 1) before switching its object on; the refusal leaves
    // the lock off.
    Choose(*timeSwitch, TSchaltuhr::tagSperren, 1);
    EXPECT_FALSE(timeSwitch->GetSperrenUeberObjekt()) << "refused";
    ASSERT_EQ(window.TransportRequests.size(), 1u);
    EXPECT_EQ(window.TransportRequests[0].DisplayOrder, 3540);
    EXPECT_EQ(window.TransportRequests[0].Value, 1);
    EXPECT_EQ(window.TransportRequests[0].Ask, 1);

    window.AnswerTransport(UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER, 1);
    Choose(*timeSwitch, TSchaltuhr::tagSperren, 1);
    EXPECT_TRUE(timeSwitch->GetSperrenUeberObjekt());
    window.Clear();
    // DeleteObjects switches both objects off, the base one first and the lock object second.
    EXPECT_TRUE(timeSwitch->DeleteObjects());
    ASSERT_EQ(window.TransportRequests.size(), 2u);
    EXPECT_EQ(window.TransportRequests[0].DisplayOrder, 3530);
    EXPECT_EQ(window.TransportRequests[1].DisplayOrder, 3540);
    EXPECT_EQ(window.TransportRequests[1].Value, 0);
}

// --- Date and time ---

TEST_F(StandInFixture, SettingTheTimeGoesThroughTheDevice)
{
    TTalvoDatumUhrzeitSenden* sending =
        Register(std::make_unique<TTalvoDatumUhrzeitSenden>(Window(), 0, system->GetHandle(), "Datum/Uhrzeit", 0));
    testsupport::ScriptedUi ui;
    // The device takes the request, then the scripted UI answers the box with cancel, which
    // CallShowDlgEditTime returns.
    ui.Answer({platform::IDCANCEL});
    EXPECT_EQ(sending->CallShowDlgEditTime(), platform::IDCANCEL);
    ASSERT_EQ(window.DeviceRequests.size(), 1u);
    EXPECT_EQ(window.DeviceRequests[0].Code, UDM_SHOW_DLG_EDIT_TIME);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, Sprsysfunc::Text11158);
    EXPECT_EQ(ui.boxes()[0].caption, Sprsysfunc::Text11157);

    // When the device refuses, CallShowDlgEditTime returns 0.
    window.AnswerDeviceRequest(UDM_SHOW_DLG_EDIT_TIME, 0);
    EXPECT_EQ(sending->CallShowDlgEditTime(), 0);
}

// --- Communication object ---

TEST(EtsObjekt, SendsOnTheChosenLink)
{
    TEtsObjekt object(0, 0, 1, "Uhrzeit", 1, 2, 57, 3, 3300, 1, 0, 10, 2, 1, 9);
    object.AddSubGroupLink(71, 0x0801, false);
    object.AddSubGroupLink(72, 0x0802, false);
    object.AddSubGroupLink(73, 0x0803, false);
    // SetGrpAdrSend moves the chosen link to the front and keeps the rest in order: 71, 72, 73
    // becomes 73, 71, 72.
    object.SetGrpAdrSend(73);
    ASSERT_EQ(object.GetGrpAdrIdList().size(), 3u);
    EXPECT_EQ(object.GetGrpAdrIdList()[0].SubGroupId, 73);
    EXPECT_EQ(object.GetGrpAdrIdList()[1].SubGroupId, 71);
    EXPECT_EQ(object.GetGrpAdrIdList()[2].SubGroupId, 72);
    // 99 is not linked, so the order stays as it was.
    object.SetGrpAdrSend(99);
    EXPECT_EQ(object.GetGrpAdrIdList()[0].SubGroupId, 73) << "not linked: nothing changes";
    EXPECT_EQ(object.GetObjIdent(), 1);
}

} // namespace
} // namespace producttest
