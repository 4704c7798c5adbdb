// The function manager of the controller extension unit.
#include "texts/Sprclimalib.h"
#include "climalib/ReglernebenstellenFunktion.h"
#include "climalib/ReglernebenstellenRaumtemperaturMessung.h"
#include "product/ClimaMakers.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/UpdateGuard.h"
#include "outside/datacore/E_Basis.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"

namespace {

// Passed to CreateFunctionObject as the position of the function under its parent; PosIdMessung
// below is the position of the measurement under the function.
constexpr int PosIdReglernebenstellenFunktion = 5;
constexpr int PosIdMessung = 1;
// A handle no live object has: the objects made to tell what a new function would make are
// registered nowhere and ask the device for no handle.
constexpr std::int32_t Unregistered = -1;

} // namespace

// Creates the function under parent, then its room temperature measurement under it. It returns
// false for a null parent or a failed creation; otherwise it returns the result of creating the
// measurement.
bool TDeviceInstanzTalvo::CreateReglernebenstellenFunktion(TDataBasis* parent, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateReglernebenstellenFunktion");
    if (!parent)
        return false;
    TDataBasis* function =
        CreateFunctionObject(parent, DT_REGLERNEBENSTELLEN_FUNKTION, PosIdReglernebenstellenFunktion, withNode,
                             ClimaMaker<TReglernebenstellenFunktion>(ModelWindow(), *parent, Sprclimalib::Text14217));
    if (!function)
        return false;
    // The handle is taken before ClimaCreateObjects, and the function is looked up again by it
    // afterwards; should that lookup yield null, the measurement step returns false.
    const std::int32_t handle = function->GetHandle();
    ClimaCreateObjects<TReglernebenstellenFunktion>(function);
    return CreateReglernebenstellenRaumtemperaturMessung(FindHandle(handle), withNode);
}

// Creates the measurement page under function; a null function returns false without creating
// anything.
bool TDeviceInstanzTalvo::CreateReglernebenstellenRaumtemperaturMessung(TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateReglernebenstellenRaumtemperaturMessung");
    if (!function)
        return false;
    TDataBasis* made = CreateFunctionObject(
        function, DT_REGLERNEBENSTELLEN_RAUMTEMPERATUR_MESSUNG, PosIdMessung, withNode,
        ClimaMaker<TReglernebenstellenRaumtemperaturMessung>(ModelWindow(), *function, Sprclimalib::Text14218));
    if (!made)
        return false;
    ClimaCreateObjects<TReglernebenstellenRaumtemperaturMessung>(made);
    return true;
}

// Tells what switching the function on would create without creating or registering anything: the
// function's name and object requests, followed by the measurement's requests.
// ModifyReglernebenstellenFunktion hands this to MayCreateFunction before any creation.
TDeviceInstanzTalvo::TNewFunction TDeviceInstanzTalvo::NewReglernebenstellenFunktion()
{
    // The extension unit's function and its measurement page, with their default values.
    const TReglernebenstellenFunktion unit(0, 0, 0, Sprclimalib::Text14217, Unregistered);
    TNewFunction function{unit.GetName(false), unit.ObjectRequests(false)};
    const std::vector<TDataBasis::TObjectRequest> measurement =
        TReglernebenstellenRaumtemperaturMessung(0, 0, 0, Sprclimalib::Text14218, Unregistered).ObjectRequests(false);
    // The order is the function's requests first and the measurement's after, the same order in
    // which the create methods make them.
    function.Objects.insert(function.Objects.end(), measurement.begin(), measurement.end());
    return function;
}

// The measurement goes first. If no function is found under parent, or deleting the measurement
// fails, the function itself is left in place and false is returned.
bool TDeviceInstanzTalvo::DeleteReglernebenstellenFunktion(TDataBasis* parent)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteReglernebenstellenFunktion");
    TDataBasis* function = FindChild(parent, DT_REGLERNEBENSTELLEN_FUNKTION);
    if (!function || !DeleteReglernebenstellenRaumtemperaturMessung(function))
        return false;
    return DeleteFunctionObject(parent, DT_REGLERNEBENSTELLEN_FUNKTION,
                                ClimaDeleteObjects<TReglernebenstellenFunktion>());
}

bool TDeviceInstanzTalvo::DeleteReglernebenstellenRaumtemperaturMessung(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteReglernebenstellenRaumtemperaturMessung");
    return DeleteFunctionObject(function, DT_REGLERNEBENSTELLEN_RAUMTEMPERATUR_MESSUNG,
                                ClimaDeleteObjects<TReglernebenstellenRaumtemperaturMessung>());
}

// A value of 1 from the system switches the function on; any other value switches it off.
bool TDeviceInstanzTalvo::ModifyReglernebenstellenFunktion(TTalvoSystem* system)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyReglernebenstellenFunktion");
    if (!system)
        return false;
    if (system->GetValueOfReglernebenstellenFunktion() == 1) {
        // Both checks run before anything is created, so a refusal leaves the device unchanged.
        if (!MayCreateFunction(*system, DT_REGLERNEBENSTELLEN_FUNKTION, NewReglernebenstellenFunktion()))
            return false;
        if (!CheckTastenWippenFkt(true))
            return false;
        // The guard on ConfigWindow lives until return, so it spans both the function's creation
        // and the push-button sensor function's creation.
        const TUpdateGuard<TConfigWindowServices*> guard(ConfigWindow);
        if (!CreateReglernebenstellenFunktion(system, true))
            return false;
        // Its result is not checked; once the function exists, the switch-on counts as done.
        CreateTastsensorFunktion(ModelWindow(), system, true);
        return true;
    }
    // May be null when no such function exists; it is handed to SwitchFunctionOff as it is.
    TDataBasis* const function = GetPointerFromDatenTyp(GetDevice(), DT_REGLERNEBENSTELLEN_FUNKTION);
    return SwitchFunctionOff(*system, function, [this, system, function] {
        // The other functions' claims are computed before deletion and installed in StayingClaims
        // only while DeleteReglernebenstellenFunktion runs; the scope puts the field back when the
        // lambda returns.
        const TObjectClaims staying = ClaimsOfOtherFunctions(function);
        const TClaimsScope<const TObjectClaims> handOver(StayingClaims, &staying);
        return DeleteReglernebenstellenFunktion(system);
    });
}

// The record is copied before use. Only the function's and the measurement's types are built; any
// other type, or an E_Basis thrown while building or registering, returns false.
bool TDeviceInstanzTalvo::InitDaten_ReglernebenstellenFunktion(TDatenStruktur& record)
{
    LOG_FKT_START("TDeviceInstanzTalvo::InitDaten_ReglernebenstellenFunktion");
    const TDatenStruktur copy = record;
    try {
        if (copy.Typ == DT_REGLERNEBENSTELLEN_FUNKTION)
            return RegisterObject(ClimaFromRecord<TReglernebenstellenFunktion>(ModelWindow(), copy), copy);
        if (copy.Typ == DT_REGLERNEBENSTELLEN_RAUMTEMPERATUR_MESSUNG)
            return RegisterObject(ClimaFromRecord<TReglernebenstellenRaumtemperaturMessung>(ModelWindow(), copy), copy);
    } catch (const E_Basis&) {
        return false;
    }
    return false;
}

bool TDeviceInstanzTalvo::UserDeviceMessage_ReglernebenstellenFunktion(platform::HWND /*mainWindow*/,
                                                                       tagWmUserDevice* request,
                                                                       std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::UserDeviceMessage_ReglernebenstellenFunktion");
    recognised = 0;
    // A null request or another sender type leaves recognised at 0.
    if (!request || GetSenderTyp(*request) != DT_REGLERNEBENSTELLEN_FUNKTION)
        return false;
    // Set as soon as the sender matches, so an unknown code returns false yet counts as
    // recognised.
    recognised = 1;
    switch (request->Code) {
    case UDM_MODIFY_TASTEN_WIPPEN_FUNKTION:
        return ModifyTastenWippenFunktion(true);
    case UDM_MODIFY_ENABLE_CELL_FLAG_STATUS:
        // The flag is true for any nonzero Byte.
        return ModifyEnableCellFlagStatus(request->Integer, request->Byte != 0);
    default:
        return false;
    }
}

// Handles no data transport: recognised is always 0 and the result always false.
bool TDeviceInstanzTalvo::WmUserDatenTransport_ReglernebenstellenFunktion(platform::HWND /*mainWindow*/,
                                                                          tagRecDatenTransport* /*request*/,
                                                                          std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::WmUserDatenTransport_ReglernebenstellenFunktion");
    recognised = 0;
    return false;
}
