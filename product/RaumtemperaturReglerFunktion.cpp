// The function manager of the room-temperature controller and the controller's requests that
// carry a change of one page into the other pages and into the system object.
#include "texts/Sprclimalib.h"
#include "climalib/DatenSicherung.h"
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionalitaet.h"
#include "climalib/ReglerRaumtemperaturMessung.h"
#include "climalib/ReglerSollwerte.h"
#include "climalib/ReglerStellgroessenStatusAusgabe.h"
#include "product/ClimaMakers.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/UpdateGuard.h"
#include "device/RecordSectionReader.h"
#include "records/CommaText.h"
#include "texts/Spredit.h"
#include "platform/UiService.h"
#include "outside/datacore/E_Basis.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Position ids handed to CreateFunctionObject: the first places the controller function below its
// parent, and the rest place the five pages below the controller.
constexpr int PosIdReglerFunktion = 4;
constexpr int PosIdSollwerte = 1;
constexpr int PosIdFunktionalitaet = 2;
constexpr int PosIdMessung = 3;
constexpr int PosIdAusgabe = 4;
constexpr int PosIdRaumtempSchaltuhr = 5;

// A handle no live object has: the objects made to tell what a new function would make are
// registered nowhere and ask the device for no handle.
constexpr std::int32_t Unregistered = -1;

// RefuseWithoutPage shows this text when no kept line in the tree matches the set-aside line of
// the missing page. It shows PageKeptText when one does.
constexpr char PageDamagedText[] =
    "Diese Einstellung kann nicht ge\xE4ndert werden, weil der Datensatz ihrer Seite besch\xE4"
    "digt ist. Die Seite wird nicht angezeigt und beim Speichern unver\xE4ndert \xFC"
    "bernommen.";
// The same where the page's line stands in the tree, kept as read.
constexpr char PageKeptText[] =
    "Diese Einstellung kann nicht ge\xE4ndert werden, weil der Datensatz ihrer Seite besch\xE4"
    "digt ist. Die Seite steht im Baum als besch\xE4"
    "digte Zeile und bleibt beim Speichern unver\xE4ndert erhalten.";

} // namespace

// --- Creation ---

bool TDeviceInstanzTalvo::CreateReglerFunktion(TDataBasis* parent, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateReglerFunktion");
    // A null parent fails before anything is made. Otherwise the controller is made first, then
    // each page below it, and the result is that of SetDbDataUserDeviceParam(true) once all pages
    // exist.
    if (!parent)
        return false;
    TDataBasis* function =
        CreateFunctionObject(parent, DT_REGLER_FUNKTION, PosIdReglerFunktion, withNode,
                             ClimaMaker<TReglerFunktion>(ModelWindow(), *parent, Sprclimalib::Text14206));
    if (!function)
        return false;
    // The handle is kept instead of the pointer. Each page is given FindHandle(handle), so it is
    // made below whatever object that handle names at the moment of its creation.
    const std::int32_t handle = function->GetHandle();
    ClimaCreateObjects<TReglerFunktion>(function);
    using TCreate = bool (TDeviceInstanzTalvo::*)(TDataBasis*, bool);
    static constexpr TCreate Pages[] = {
        &TDeviceInstanzTalvo::CreateReglerSollwerte,
        &TDeviceInstanzTalvo::CreateReglerFunktionalitaet,
        &TDeviceInstanzTalvo::CreateReglerRaumtemperaturMessung,
        &TDeviceInstanzTalvo::CreateReglerStellgroessenStatusAusgabe,
        &TDeviceInstanzTalvo::CreateRaumtempSchaltuhr,
    };
    // Pages are made in the table's order. The first one that fails ends the loop with false: the
    // controller and the pages made before it stay, and SetDbDataUserDeviceParam is not called.
    for (const TCreate create : Pages)
        if (!(this->*create)(FindHandle(handle), withNode))
            return false;
    return SetDbDataUserDeviceParam(true);
}

namespace {

// The creation of one controller page below the controller function.
template <class T>
bool CreatePage(TDataBasis* made)
{
    // A null object means CreateFunctionObject made nothing, so no child objects are made and the
    // caller's chain of creations stops.
    if (!made)
        return false;
    ClimaCreateObjects<T>(made);
    return true;
}

} // namespace

bool TDeviceInstanzTalvo::CreateReglerSollwerte(TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateReglerSollwerte");
    // The && short-circuits, so a null function returns false without calling
    // CreateFunctionObject. The four page creators below follow the same pattern.
    return function
           && CreatePage<TReglerSollwerte>(
               CreateFunctionObject(function, DT_REGLER_SOLLWERTE, PosIdSollwerte, withNode,
                                    ClimaMaker<TReglerSollwerte>(ModelWindow(), *function, Sprclimalib::Text14209)));
}

bool TDeviceInstanzTalvo::CreateReglerFunktionalitaet(TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateReglerFunktionalitaet");
    return function
           && CreatePage<TReglerFunktionalitaet>(CreateFunctionObject(
               function, DT_REGLER_FUNKTIONALITAET, PosIdFunktionalitaet, withNode,
               ClimaMaker<TReglerFunktionalitaet>(ModelWindow(), *function, Sprclimalib::Text14207)));
}

bool TDeviceInstanzTalvo::CreateReglerRaumtemperaturMessung(TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateReglerRaumtemperaturMessung");
    return function
           && CreatePage<TReglerRaumtemperaturMessung>(CreateFunctionObject(
               function, DT_REGLER_RAUMTEMPERATUR_MESSUNG, PosIdMessung, withNode,
               ClimaMaker<TReglerRaumtemperaturMessung>(ModelWindow(), *function, Sprclimalib::Text14208)));
}

bool TDeviceInstanzTalvo::CreateReglerStellgroessenStatusAusgabe(TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateReglerStellgroessenStatusAusgabe");
    return function
           && CreatePage<TReglerStellgroessenStatusAusgabe>(CreateFunctionObject(
               function, DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, PosIdAusgabe, withNode,
               ClimaMaker<TReglerStellgroessenStatusAusgabe>(ModelWindow(), *function, Sprclimalib::Text14210)));
}

bool TDeviceInstanzTalvo::CreateRaumtempSchaltuhr(TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateRaumtempSchaltuhr");
    return function
           && CreatePage<TRaumtemperaturSchaltuhr>(CreateFunctionObject(
               function, DT_RAUMTEMPERATUR_SCHALTUHR, PosIdRaumtempSchaltuhr, withNode,
               ClimaMaker<TRaumtemperaturSchaltuhr>(ModelWindow(), *function, Sprclimalib::Text14205)));
}

// Nothing here is registered or added to the model. It describes what CreateReglerFunktion would
// request, so MayCreateFunction can judge a creation before it happens.
TDeviceInstanzTalvo::TNewFunction TDeviceInstanzTalvo::NewReglerFunktion()
{
    // The controller and the pages its creation makes, with their default values.
    const TReglerFunktion controller(0, 0, 0, Sprclimalib::Text14206, Unregistered);
    // Starts with the controller's name and its own object requests. The pages' requests are then
    // appended in the same order in which CreateReglerFunktion makes the pages.
    TNewFunction function{controller.GetName(false), controller.ObjectRequests(false)};
    const auto add = [&function](const std::vector<TDataBasis::TObjectRequest>& requests) {
        function.Objects.insert(function.Objects.end(), requests.begin(), requests.end());
    };
    // Unlike the other pages, the set-point page reports its requests relative to the controller
    // object built above.
    add(TReglerSollwerte(0, 0, 0, Sprclimalib::Text14209, Unregistered).ObjectRequestsBelow(&controller, false));
    add(TReglerFunktionalitaet(0, 0, 0, Sprclimalib::Text14207, Unregistered).ObjectRequests(false));
    // The measurement page's requests depend on the controller's Regelkreise value. Here that is
    // the value of a freshly built controller with default values.
    add(TReglerRaumtemperaturMessung(0, 0, 0, Sprclimalib::Text14208, Unregistered)
            .ObjectRequestsWith(controller.GetValueOfRegelkreise(), false));
    add(TReglerStellgroessenStatusAusgabe(0, 0, 0, Sprclimalib::Text14210, Unregistered).ObjectRequests(false));
    add(TRaumtemperaturSchaltuhr(0, 0, 0, Sprclimalib::Text14205, Unregistered).ObjectRequests(false));
    return function;
}

// --- Deletion ---

bool TDeviceInstanzTalvo::DeleteReglerFunktion(TDataBasis* parent)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteReglerFunktion");
    // A null parent, or a parent without a controller child, gives false before any page is
    // touched.
    TDataBasis* function = FindChild(parent, DT_REGLER_FUNKTION);
    if (!function)
        return false;
    const std::int32_t handle = function->GetHandle();
    using TDelete = bool (TDeviceInstanzTalvo::*)(TDataBasis*);
    // Pages are removed in the same order in which they are created, each looked up again by the
    // controller's handle. The controller itself is removed only after all five pages are gone.
    static constexpr TDelete Pages[] = {
        &TDeviceInstanzTalvo::DeleteReglerSollwerte,
        &TDeviceInstanzTalvo::DeleteReglerFunktionalitaet,
        &TDeviceInstanzTalvo::DeleteReglerRaumtemperaturMessung,
        &TDeviceInstanzTalvo::DeleteReglerStellgroessenStatusAusgabe,
        &TDeviceInstanzTalvo::DeleteRaumtempSchaltuhr,
    };
    // The first page that cannot be removed ends the deletion with false. Pages removed before it
    // stay removed, and the controller remains.
    for (const TDelete remove : Pages)
        if (!(this->*remove)(FindHandle(handle)))
            return false;
    if (!DeleteFunctionObject(parent, DT_REGLER_FUNKTION, ClimaDeleteObjects<TReglerFunktion>()))
        return false;
    // These run only once the controller is deleted. Their results are ignored, and the deletion
    // reports true regardless.
    SetDbDataUserDeviceParam(false);
    SetDbDataRaumtempSchaltuhr(false);
    return true;
}

bool TDeviceInstanzTalvo::DeleteReglerSollwerte(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteReglerSollwerte");
    return DeleteFunctionObject(function, DT_REGLER_SOLLWERTE, ClimaDeleteObjects<TReglerSollwerte>());
}

bool TDeviceInstanzTalvo::DeleteReglerFunktionalitaet(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteReglerFunktionalitaet");
    return DeleteFunctionObject(function, DT_REGLER_FUNKTIONALITAET, ClimaDeleteObjects<TReglerFunktionalitaet>());
}

bool TDeviceInstanzTalvo::DeleteReglerRaumtemperaturMessung(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteReglerRaumtemperaturMessung");
    return DeleteFunctionObject(function, DT_REGLER_RAUMTEMPERATUR_MESSUNG,
                                ClimaDeleteObjects<TReglerRaumtemperaturMessung>());
}

bool TDeviceInstanzTalvo::DeleteReglerStellgroessenStatusAusgabe(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteReglerStellgroessenStatusAusgabe");
    return DeleteFunctionObject(function, DT_REGLER_STELLGROESSEN_STATUS_AUSGABE,
                                ClimaDeleteObjects<TReglerStellgroessenStatusAusgabe>());
}

bool TDeviceInstanzTalvo::DeleteRaumtempSchaltuhr(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteRaumtempSchaltuhr");
    return DeleteFunctionObject(function, DT_RAUMTEMPERATUR_SCHALTUHR, ClimaDeleteObjects<TRaumtemperaturSchaltuhr>());
}

// --- Switching, restoring, looking up ---

bool TDeviceInstanzTalvo::ModifyReglerFunktion(TTalvoSystem* system)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyReglerFunktion");
    if (!system)
        return false;
    // Only the value 1 switches the function on; any other value goes to the switch-off path. Both
    // checks run before anything is made, and either one can refuse the creation.
    if (system->GetValueOfReglerFunktion() == 1) {
        if (!MayCreateFunction(*system, DT_REGLER_FUNKTION, NewReglerFunktion()))
            return false;
        if (!CheckTastenWippenFkt(true))
            return false;
        // The guard is held for the whole creation and ends when the function returns.
        const TUpdateGuard<TConfigWindowServices*> guard(ConfigWindow);
        if (!CreateReglerFunktion(system, true))
            return false;
        // The push-button function's creation follows the controller's, and its outcome does not
        // change the result.
        CreateTastsensorFunktion(ModelWindow(), system, true);
        return true;
    }
    TDataBasis* const function = GetPointerFromDatenTyp(GetDevice(), DT_REGLER_FUNKTION);
    return SwitchFunctionOff(*system, function, [this, system, function] {
        // The claims of all other functions are collected before anything is deleted.
        // StayingClaims points at them only while DeleteReglerFunktion runs; when the scope ends,
        // the pointer is released.
        const TObjectClaims staying = ClaimsOfOtherFunctions(function);
        const TClaimsScope<const TObjectClaims> handOver(StayingClaims, &staying);
        return DeleteReglerFunktion(system);
    });
}

bool TDeviceInstanzTalvo::InitDaten_RaumtemperaturReglerFunktion(TDatenStruktur& record)
{
    LOG_FKT_START("TDeviceInstanzTalvo::InitDaten_RaumtemperaturReglerFunktion");
    // The object is built from a copy, and that same copy is passed to RegisterObject, so the
    // caller's record is never touched.
    const TDatenStruktur copy = record;
    const platform::HWND window = ModelWindow();
    std::unique_ptr<TDataBasis> made;
    try {
        switch (copy.Typ) {
        case DT_REGLER_FUNKTION:
            made = ClimaFromRecord<TReglerFunktion>(window, copy);
            break;
        case DT_REGLER_SOLLWERTE:
            made = ClimaFromRecord<TReglerSollwerte>(window, copy);
            break;
        case DT_REGLER_FUNKTIONALITAET:
            made = ClimaFromRecord<TReglerFunktionalitaet>(window, copy);
            break;
        case DT_REGLER_RAUMTEMPERATUR_MESSUNG:
            made = ClimaFromRecord<TReglerRaumtemperaturMessung>(window, copy);
            break;
        case DT_REGLER_STELLGROESSEN_STATUS_AUSGABE:
            made = ClimaFromRecord<TReglerStellgroessenStatusAusgabe>(window, copy);
            break;
        case DT_RAUMTEMPERATUR_SCHALTUHR:
            made = ClimaFromRecord<TRaumtemperaturSchaltuhr>(window, copy);
            break;
        // A record of any other type is not this function's, so nothing is made and nothing is
        // registered.
        default:
            return false;
        }
    } catch (const E_Basis&) {
        return false;
    }
    return RegisterObject(std::move(made), copy);
}

TRaumtemperaturSchaltuhr* TDeviceInstanzTalvo::GetPointerRaumtempSchaltuhr()
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetPointerRaumtempSchaltuhr");
    // Null when the device has no object of that type, or when the object found is not a
    // TRaumtemperaturSchaltuhr.
    return dynamic_cast<TRaumtemperaturSchaltuhr*>(GetPointerFromDatenTyp(GetDevice(), DT_RAUMTEMPERATUR_SCHALTUHR));
}

// --- The controller's requests ---

namespace {

// The object's record and the records chained to it, as the device keeps them now.
std::vector<TDatenStruktur> RecordChain(TDeviceInstanzTalvo& device, TDataBasis& object)
{
    // The object's own record comes first; chained records follow in Next order.
    std::vector<TDatenStruktur> chain{*device.GetDatenSatz(&object)};
    std::set<std::int32_t> seen{object.GetHandle()};
    // The walk stops at a Next that is not positive, at a handle already seen, or at a record that
    // cannot be found. Example: handle 10 with Next 12, and 12 with Next 10, gives the chain [10,
    // 12] and stops, because 10 is already in seen.
    for (std::int32_t next = chain.front().Next; next > 0 && seen.insert(next).second;) {
        const TDatenStruktur* chained = device.FindDatenSatz(object.GetSystem(), next);
        if (!chained)
            break;
        chain.push_back(*chained);
        next = chained->Next;
    }
    return chain;
}

// A sender that passes a keep in the request's Result has the object's records kept there
// before the object is adapted.
void KeepRecords(TDeviceInstanzTalvo& device, const tagWmUserDevice& request, TDataBasis& object)
{
    // A null Result keeps nothing. The copy is taken before the caller calls the Modify method, so
    // the keep holds the records as they were before the change.
    if (auto* keep = static_cast<TDatenSicherung*>(request.Result))
        keep->Sichern(RecordChain(device, object));
}

} // namespace

bool TDeviceInstanzTalvo::RefuseWithoutPage(int typ) const
{
    // Field positions within a set-aside line after comma splitting. A leading '#' is dropped
    // before splitting.
    constexpr std::size_t NameField = 1;
    constexpr std::size_t TypField = 2;
    // Always returns false. Only the first set-aside line whose type field matches typ gets a box.
    // With no such line, the request is refused silently.
    for (const std::string& line : SetAsideLines) {
        const std::string_view text = !line.empty() && line.front() == '#' ? std::string_view(line).substr(1) : line;
        const std::vector<std::string> fields = SplitCommaText(text);
        if (fields.size() <= TypField || fields[TypField] != std::to_string(typ))
            continue;
        // The line stands in the tree where a kept line of its handle, or of its name, was made of it.
        const std::int32_t handle = SetAsideLineHandle(line);
        const auto& objects = GetDataPointerMap();
        // The page counts as shown in the tree when any kept-line entry has the set-aside line's
        // handle or the same name.
        const bool shown = std::any_of(objects.begin(), objects.end(), [&](const auto& entry) {
            const TDataBasis* kept = entry.second;
            return kept && kept->GetTyp() == DT_KEPT_LINE
                   && (entry.first == handle || kept->TDataBasis::GetName(false) == fields[NameField]);
        });
        platform::MessageBox(std::string(shown ? PageKeptText : PageDamagedText) + "\n\n\x84" + fields[NameField]
                                 + "\x93 (Handle " + std::to_string(handle) + ")",
                             Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
        break;
    }
    return false;
}

bool TDeviceInstanzTalvo::UpdateTableRaumtemperaturMessung(TDataBasis* function, bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::UpdateTableRaumtemperaturMessung");
    // The page is looked up before function is checked. A null function still returns false
    // without a box; only a missing page leads to RefuseWithoutPage.
    auto* messung = dynamic_cast<TReglerRaumtemperaturMessung*>(
        GetPointerFromDatenTyp(GetDevice(), DT_REGLER_RAUMTEMPERATUR_MESSUNG));
    if (!function)
        return false;
    if (!messung)
        return RefuseWithoutPage(DT_REGLER_RAUMTEMPERATUR_MESSUNG);
    // Both changes run before the result is tested, so the external-sensor change is still made
    // when the first one fails. Only the second change may ask the user.
    const bool erfassung = messung->ModifyValueTemperaturErfassung(false);
    const bool fuehler = messung->ModifyValueExternerTempFuehler(ask);
    if (!erfassung || !fuehler)
        return false;
    // The page is written only when both changes succeeded.
    return WriteAndRefresh(messung);
}

bool TDeviceInstanzTalvo::UpdateTableSollwerte(TDataBasis* function, bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::UpdateTableSollwerte");
    auto* regler = dynamic_cast<TReglerFunktion*>(function);
    if (!regler)
        return false;
    const std::uint8_t kreise = regler->GetValueOfRegelkreise();
    auto* sollwerte = dynamic_cast<TReglerSollwerte*>(GetPointerFromDatenTyp(GetDevice(), DT_REGLER_SOLLWERTE));
    // A missing page is refused whatever the number of control circuits. With a nonzero count the
    // page stays as it is and the request succeeds.
    if (!sollwerte)
        return RefuseWithoutPage(DT_REGLER_SOLLWERTE);
    if (kreise != 0)
        return true;
    // With a count of 0, the second circuit's own set-point setting is forced to Nein before the
    // page is written.
    if (!sollwerte->ModifyValueEigeneSollwerteRk2(T_DB_EnumDataBasis::Nein, ask))
        return false;
    return WriteAndRefresh(sollwerte);
}

bool TDeviceInstanzTalvo::UpdateTableStellgroessenStatusAusgabe(TDataBasis* function, bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::UpdateTableStellgroessenStatusAusgabe");
    auto* regler = dynamic_cast<TReglerFunktion*>(function);
    if (!regler)
        return false;
    const std::uint8_t betriebsart = regler->GetValueOfReglerBetriebsart();
    auto* ausgabe = dynamic_cast<TReglerStellgroessenStatusAusgabe*>(
        GetPointerFromDatenTyp(GetDevice(), DT_REGLER_STELLGROESSEN_STATUS_AUSGABE));
    if (!ausgabe)
        return RefuseWithoutPage(DT_REGLER_STELLGROESSEN_STATUS_AUSGABE);
    // The output setting is always adapted first, and a failure there stops the request before any
    // message setting changes.
    if (!ausgabe->ModifyValueAusgabeStellgroessen())
        return false;
    bool done = true;
    // Values 0 and 3 set the cooling message to Nein, and values 1 and 4 set the heating message
    // to Nein. Any other value leaves both messages alone.
    if (betriebsart == 0 || betriebsart == 3)
        done = ausgabe->ModifyValueMeldungKuehlen(T_DB_EnumDataBasis::Nein, ask);
    else if (betriebsart == 1 || betriebsart == 4)
        done = ausgabe->ModifyValueMeldungHeizen(T_DB_EnumDataBasis::Nein, ask);
    if (!done)
        return false;
    return WriteAndRefresh(ausgabe);
}

bool TDeviceInstanzTalvo::ModifyRaumtempSchaltuhrAktivValue(std::uint8_t value)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyRaumtempSchaltuhrAktivValue");
    // Any nonzero value counts as active.
    return SetDbDataRaumtempSchaltuhr(value != 0);
}

bool TDeviceInstanzTalvo::ModifyWertigkeitStufeSollwertverschiebungValue(std::uint8_t value)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyWertigkeitStufeSollwertverschiebungValue");
    // Only the value 1 triggers a write of the user device parameter. Every other value succeeds
    // without changing anything.
    if (value == 1)
        return SetDbDataUserDeviceParam(true);
    return true;
}

std::uint8_t TDeviceInstanzTalvo::GetValueOfZugriffAufBedienebenen()
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetValueOfZugriffAufBedienebenen");
    const TTalvoSystem* system = dynamic_cast<TTalvoSystem*>(GetDevice());
    // 0 when the device object is not a TTalvoSystem.
    return system ? system->GetValueOfZugriffAufBedienebenen() : 0;
}

bool TDeviceInstanzTalvo::UserDeviceMessage_RaumtemperaturReglerFunktion(platform::HWND /*mainWindow*/,
                                                                         tagWmUserDevice* request,
                                                                         std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::UserDeviceMessage_RaumtemperaturReglerFunktion");
    // recognised is cleared first, then set to 1 for each of the four sender types handled here,
    // even when their code is unknown and the request returns false. Other senders leave it at 0.
    recognised = 0;
    if (!request)
        return false;
    const int typ = GetSenderTyp(*request);
    const std::uint8_t code = request->Code;
    switch (typ) {
    case DT_REGLER_FUNKTION:
        recognised = 1;
        switch (code) {
        case UDM_UPDATE_TABLE_STELLGROESSEN_STATUS_AUSGABE:
            return UpdateTableStellgroessenStatusAusgabe(request->Sender, request->Byte != 0);
        case UDM_MODIFY_TASTEN_WIPPEN_FUNKTION:
            return ModifyTastenWippenFunktion(true);
        case UDM_UPDATE_TABLE_SOLLWERTE:
            return UpdateTableSollwerte(request->Sender, request->Byte != 0);
        case UDM_UPDATE_TABLE_RAUMTEMPERATUR_MESSUNG:
            return UpdateTableRaumtemperaturMessung(request->Sender, request->Byte != 0);
        case UDM_GET_VALUE_OF_ZUGRIFF_AUF_BEDIENEBENEN:
            // The one-byte value is passed back sign-extended through the request's Integer field.
            request->Integer = static_cast<std::int8_t>(GetValueOfZugriffAufBedienebenen());
            return true;
        case UDM_CHECK_UPDATE_TABLES:
            // Pages are checked in this order. The measurement page is checked only when Byte is
            // nonzero, and the first missing page ends the check with a refusal.
            for (const int page :
                 {DT_REGLER_SOLLWERTE, DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, DT_REGLER_RAUMTEMPERATUR_MESSUNG})
                if ((page != DT_REGLER_RAUMTEMPERATUR_MESSUNG || request->Byte != 0)
                    && !GetPointerFromDatenTyp(GetDevice(), page))
                    return RefuseWithoutPage(page);
            return true;
        case UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG: {
            auto* sollwerte = dynamic_cast<TReglerSollwerte*>(GetPointerFromDatenTyp(GetDevice(), DT_REGLER_SOLLWERTE));
            if (!sollwerte)
                return RefuseWithoutPage(DT_REGLER_SOLLWERTE);
            // The records are kept before the change, and the page is written only when
            // ModifyValueAenderungSollwerte succeeds.
            KeepRecords(*this, *request, *sollwerte);
            return sollwerte->ModifyValueAenderungSollwerte(true) && WriteAndRefresh(sollwerte);
        }
        case UDM_MODIFY_SYSTEM_ZUGRIFF_BEDIENEBENEN: {
            auto* system = dynamic_cast<TTalvoSystem*>(GetDevice());
            if (!system)
                return false;
            // The same as for the set-point page, applied to the system object.
            KeepRecords(*this, *request, *system);
            return system->ModifySystemZugriffBedienebenen() && WriteAndRefresh(system);
        }
        default:
            return false;
        }
    case DT_REGLER_SOLLWERTE:
        recognised = 1;
        if (code == UDM_MODIFY_WERTIGKEIT_STUFE_SOLLWERTVERSCHIEBUNG_VALUE)
            return ModifyWertigkeitStufeSollwertverschiebungValue(static_cast<std::uint8_t>(request->Integer & 0xFF));
        return false;
    case DT_REGLER_FUNKTIONALITAET:
        recognised = 1;
        if (code == UDM_MODIFY_TASTEN_WIPPEN_FUNKTION_VALUES)
            return ModifyTastenWippenFunktionValues(true);
        return false;
    case DT_RAUMTEMPERATUR_SCHALTUHR:
        recognised = 1;
        if (code == UDM_MODIFY_TASTEN_WIPPEN_FUNKTION)
            return ModifyTastenWippenFunktion(true);
        if (code == UDM_MODIFY_RAUMTEMP_SCHALTUHR_AKTIV_VALUE)
            return ModifyRaumtempSchaltuhrAktivValue(request->Byte);
        return false;
    default:
        return false;
    }
}

bool TDeviceInstanzTalvo::WmUserDatenTransport_RaumtemperaturReglerFunktion(platform::HWND /*mainWindow*/,
                                                                            tagRecDatenTransport* /*request*/,
                                                                            std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::WmUserDatenTransport_RaumtemperaturReglerFunktion");
    // No data transport is handled for this function: nothing is recognised, and the result is
    // false.
    recognised = 0;
    return false;
}
