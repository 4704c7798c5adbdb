// The key-sensor function changed and deleted: pairs between two keys and a rocker, status
// objects after a key's LED setting, the whole function after the system object's flags.
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/UpdateGuard.h"
#include "texts/Spredit.h"
#include "outside/keyplan/KeyplanFactory.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <list>

namespace {

// Display orders of the communication objects the user is asked about before they go.
int KeyDisplayOrder(int key)
{
    // Each key gets a band of 100 display orders that starts at 100, so key 1 gives 100 and key 3
    // gives 300.
    return (key - 1) * 100 + 100;
}

int KeyStatusDisplayOrder(int key)
{
    // Key status objects step by 10 from 4610, so key 1 gives 4610 and key 3 gives 4630. This
    // matches the 4610 threshold that the template import hands addresses to.
    return (key - 1) * 10 + 4610;
}

int RockerDisplayOrder(int rocker)
{
    // Rockers step by 100 from 2100, so rocker 2 gives 2200. That lies above the 100 to 2099 range
    // the key import reads.
    return (rocker - 1) * 100 + 2100;
}

int RockerStatusDisplayOrder(int rocker)
{
    // Rocker status objects step by 10 from 1700, so rocker 3 gives 1720. This falls inside the
    // 1700 to 1799 range read by the rocker status import.
    return (rocker - 1) * 10 + 1700;
}

// The key pairs the device's keys make, at most five.
int UsablePairs(const TTalvoSystem& system)
{
    // Integer division drops an odd last key, so 7 keys make 3 pairs, and zero or one key makes 0
    // pairs.
    return std::min(TTsBetaetigung::MaxTastenpaare, system.GetAnzahlTasten() / 2);
}

} // namespace

// --- Deletion ---

bool TDeviceInstanzTalvo::DeleteTastsensorFunktion(TDataBasis* parent)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteTastsensorFunktion");
    TDataBasis* function = FindChild(parent, DT_TASTSENSOR_FUNKTION);
    if (!function)
        return false;
    // Only the handle is kept past the child deletions, and the function is found again by it
    // before removal.
    const std::int32_t handle = function->GetHandle();
    // Lock behaviour goes first, then the operation, and either failing leaves the function in
    // place. A function without a lock-behaviour child is not deleted either, since that call
    // returns false when it finds none.
    if (!DeleteTsSperrverhalten(function))
        return false;
    if (!DeleteTsBetaetigung(function))
        return false;
    RemoveObject(FindHandle(handle));
    return true;
}

bool TDeviceInstanzTalvo::DeleteTsSperrverhalten(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteTsSperrverhalten");
    TDataBasis* sperrverhalten = FindChild(function, DT_TS_SPERRVERHALTEN);
    if (!sperrverhalten)
        return false;
    // Only an object of class TTsSperrverhalten has its objects deleted first; one of another
    // class is removed without that step.
    if (auto* own = dynamic_cast<TTsSperrverhalten*>(sperrverhalten))
        own->DeleteObjects();
    RemoveObject(sperrverhalten);
    return true;
}

bool TDeviceInstanzTalvo::DeleteTsBetaetigung(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteTsBetaetigung");
    const TTalvoSystem* system = GetPointerFromSystem();
    // A missing system, or fewer than two keys, returns false before anything is touched. With one
    // key, 1 / 2 gives 0.
    if (!system || system->GetAnzahlTasten() <= 0 || system->GetAnzahlTasten() / 2 <= 0)
        return false;
    // A function without an operation child still counts as done: the preview is refreshed and
    // true is returned.
    if (TDataBasis* found = FindChild(function, DT_TS_BETAETIGUNG)) {
        auto* operation = dynamic_cast<TTsBetaetigung*>(found);
        if (!operation)
            return false;
        const std::int32_t handle = operation->GetHandle();
        for (int p = 1; p <= UsablePairs(*system); ++p) {
            // The operation is found again by handle on each pass, because each pair's deletion
            // removes objects.
            operation = dynamic_cast<TTsBetaetigung*>(FindHandle(handle));
            if (!operation)
                return false;
            // For two keys, pair p covers keys 2p-1 and 2p, so pair 3 covers keys 5 and 6. For a
            // rocker it is rocker p. Any other value has nothing to delete, and nothing is asked.
            switch (operation->GetValueOfTastenpaar(p)) {
            case T_DB_EnumTsBetaetigung::tpZweiTasten:
                // Any result other than PaarGeloescht, including a pair not found, stops here. The
                // operation and the pairs after this one stay.
                if (DeleteTastenPaar(operation, 2 * p - 1, false, 2 * p) != PaarGeloescht)
                    return false;
                break;
            case T_DB_EnumTsBetaetigung::tpWippe:
                if (DeleteTsWippe(operation, p, false) != PaarGeloescht)
                    return false;
                break;
            default:
                break;
            }
        }
        RemoveObject(FindHandle(handle));
    }
    UpdatePreview();
    return true;
}

std::uint8_t TDeviceInstanzTalvo::DeleteTastenPaar(TDataBasis* keyOperation, int key1, bool ask, int key2)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteTastenPaar");
    // Null, numbers below 1 and the same key twice are turned away before the user is asked
    // anything.
    if (!keyOperation || key1 < 1 || key2 < 1 || key1 == key2)
        return PaarNichtGeloescht;
    // The question comes before any deletion, so a refusal leaves both keys. PaarAbgelehnt tells
    // callers to stop the whole change.
    if (ask && !CheckIfDeleteObjectsAllowed(PairDisplayOrders(keyOperation, key1, key2)))
        return PaarAbgelehnt;
    const std::int32_t handle = keyOperation->GetHandle();
    // If key1 fails, key2 is left. If key2 fails after key1 went, the result is PaarNichtGeloescht
    // with key1 already gone.
    if (!DeleteTsTaste(keyOperation, key1))
        return PaarNichtGeloescht;
    return DeleteTsTaste(FindHandle(handle), key2) ? PaarGeloescht : PaarNichtGeloescht;
}

std::list<int> TDeviceInstanzTalvo::PairDisplayOrders(TDataBasis* keyOperation, int key1, int key2)
{
    // For keys 3 and 4, where only key 3 shows its status LED through an object, the list is {300,
    // 4630, 400}.
    std::list<int> displayOrders;
    for (const int number : {key1, key2}) {
        displayOrders.push_back(KeyDisplayOrder(number));
        const auto numbered = [number](TDataBasis& child) {
            const auto* candidate = dynamic_cast<const TTsTaste*>(&child);
            return candidate && candidate->GetTastenNummer() == number;
        };
        const auto* key = dynamic_cast<const TTsTaste*>(FindChild(keyOperation, DT_TS_TASTE, numbered));
        // The key's status object goes with the key.
        if (key && key->GetFktStatusLed() == TTsTaste::StatusLedUeberObjekt)
            displayOrders.push_back(KeyStatusDisplayOrder(number));
    }
    return displayOrders;
}

bool TDeviceInstanzTalvo::DeleteTsTaste(TDataBasis* keyOperation, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteTsTaste");
    auto* key = dynamic_cast<TTsTaste*>(FindChild(keyOperation, DT_TS_TASTE, [number](TDataBasis& child) {
        const auto* candidate = dynamic_cast<const TTsTaste*>(&child);
        return candidate && candidate->GetTastenNummer() == number;
    }));
    if (!key)
        return false;
    const std::int32_t handle = key->GetHandle();
    // The status is removed first, without asking, and only when the LED works through an object.
    // The key is then found again by its handle.
    if (key->GetFktStatusLed() == TTsTaste::StatusLedUeberObjekt && !DeleteTsTasteStatus(key, false))
        return false;
    key = dynamic_cast<TTsTaste*>(FindHandle(handle));
    // If the key's own function cannot be deleted, the key stays and false is returned.
    if (!key || !key->DeleteFunktion())
        return false;
    RemoveObject(key);
    return true;
}

bool TDeviceInstanzTalvo::DeleteTsTasteStatus(TDataBasis* key, bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteTsTasteStatus");
    // No status object counts as success, so deleting the key carries on.
    TDataBasis* status = FindChild(key, DT_TS_TASTE_STATUS);
    if (!status)
        return true;
    bool result = true;
    auto* own = dynamic_cast<TTsTasteStatus*>(status);
    // When the status is of another class, or its parent is not a TTsTaste, no objects are
    // deleted, but the status itself is still removed.
    const auto* owner = dynamic_cast<const TTsTaste*>(FindHandle(status->GetParentHandle()));
    if (own && owner) {
        // The question uses the owner's status order, so key 2 asks about 4620. A refusal returns
        // false and leaves the status.
        if (ask && !CheckIfDeleteObjectsAllowed({KeyStatusDisplayOrder(owner->GetTastenNummer())}))
            return false;
        result = own->DeleteObjects();
    }
    if (result)
        RemoveObject(status);
    return result;
}

std::uint8_t TDeviceInstanzTalvo::DeleteTsWippe(TDataBasis* keyOperation, int number, bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteTsWippe");
    auto* rocker = dynamic_cast<TTsWippe*>(FindChild(keyOperation, DT_TS_WIPPE, [number](TDataBasis& child) {
        const auto* candidate = dynamic_cast<const TTsWippe*>(&child);
        return candidate && candidate->GetWippenNummer() == number;
    }));
    if (!rocker)
        return PaarNichtGeloescht;
    // Both orders are asked about whether or not a status exists, so rocker 2 asks about {2200,
    // 1710}.
    if (ask && !CheckIfDeleteObjectsAllowed({RockerDisplayOrder(number), RockerStatusDisplayOrder(number)}))
        return PaarAbgelehnt;
    const std::int32_t handle = rocker->GetHandle();
    // The status goes without a second question, since both of its orders were just asked about.
    if (!DeleteTsWippeStatus(rocker, false))
        return PaarNichtGeloescht;
    rocker = dynamic_cast<TTsWippe*>(FindHandle(handle));
    if (!rocker || !rocker->DeleteFunktion())
        return PaarNichtGeloescht;
    RemoveObject(rocker);
    return PaarGeloescht;
}

bool TDeviceInstanzTalvo::DeleteTsWippeStatus(TDataBasis* rocker, bool /*ask*/)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteTsWippeStatus");
    TDataBasis* status = FindChild(rocker, DT_TS_WIPPE_STATUS);
    if (!status)
        return true;
    bool result = true;
    auto* own = dynamic_cast<TTsWippeStatus*>(status);
    // This follows the same rule as the key status: with a wrong class or parent, no objects are
    // deleted, yet the status is removed.
    if (own && dynamic_cast<const TTsWippe*>(FindHandle(status->GetParentHandle())))
        result = own->DeleteObjects();
    if (result)
        RemoveObject(status);
    return result;
}

// --- Change requests ---

bool TDeviceInstanzTalvo::ModifyTsBetaetigung(platform::HWND window, TTsBetaetigung* keyOperation)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyTsBetaetigung");
    const TTalvoSystem* system = GetPointerFromSystem();
    // The guard is the same as in deletion: no system, or fewer than two keys, gives false.
    if (!keyOperation || !system || system->GetAnzahlTasten() <= 0 || system->GetAnzahlTasten() / 2 <= 0)
        return false;
    // A pair whose keys or rocker change is refused whole, before anything goes, when one of
    // them is held: its settings would be removed, or a rocker made beside it.
    for (int p = 1; !HeldSettings.Empty() && p <= UsablePairs(*system); ++p)
        if (PairChanges(*keyOperation, p))
            if (const TDataBasis* held = HeldKeyOfPair(keyOperation, p))
                return !HeldFunctions().RefuseHeldChange(held, false);
    // The first changing pair with a non-empty refusal text shows it in a warning box and stops
    // the whole change before anything is deleted.
    for (int p = 1; !SetAsideLines.empty() && p <= UsablePairs(*system); ++p)
        if (PairChanges(*keyOperation, p))
            if (const std::string refusal = PairWithLineSetAside(*keyOperation, p); !refusal.empty()) {
                platform::MessageBox(refusal, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
                return false;
            }
    // The guard brackets every deletion and creation below, so the config window is redrawn once,
    // on early returns too.
    const TUpdateGuard<TConfigWindowServices*> guard(ConfigWindow);
    const std::int32_t handle = keyOperation->GetHandle();
    for (int p = 1; p <= UsablePairs(*system); ++p) {
        // The operation is found again for each pair, because deleting and creating alter the
        // objects.
        auto* operation = dynamic_cast<TTsBetaetigung*>(FindHandle(handle));
        if (!operation)
            return false;
        // Only a refusal stops here. A delete that finds nothing goes on to create, so pair 2 set
        // to two keys makes keys 3 and 4 whether or not rocker 2 existed. Pairs changed before an
        // abort stay changed.
        switch (operation->GetValueOfTastenpaar(p)) {
        case T_DB_EnumTsBetaetigung::tpZweiTasten:
            if (DeleteTsWippe(operation, p, true) == PaarAbgelehnt)
                return false;
            if (!CreateTsTaste(window, FindHandle(handle), true, true, 2 * p - 1)
                || !CreateTsTaste(window, FindHandle(handle), true, true, 2 * p))
                return false;
            break;
        case T_DB_EnumTsBetaetigung::tpWippe:
            if (DeleteTastenPaar(operation, 2 * p - 1, true, 2 * p) == PaarAbgelehnt)
                return false;
            if (!CreateTsWippe(window, FindHandle(handle), true, true, p))
                return false;
            break;
        default:
            // The key pair is removed first. Only if it was not removed for another reason than
            // refusal, for example because it was absent, is the rocker of that pair tried.
            switch (DeleteTastenPaar(operation, 2 * p - 1, true, 2 * p)) {
            case PaarGeloescht:
                break;
            case PaarAbgelehnt:
                return false;
            default:
                if (DeleteTsWippe(FindHandle(handle), p, true) == PaarAbgelehnt)
                    return false;
                break;
            }
            break;
        }
    }
    UpdatePreview();
    return true;
}

bool TDeviceInstanzTalvo::ModifyTastsensorFunktion(platform::HWND window, TTalvoSystem* system)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyTastsensorFunktion");
    if (!system)
        return false;
    // The key and rocker functions are checked, asking the user, before anything else; false ends
    // the change.
    if (!CheckTastenWippenFkt(true))
        return false;
    const TUpdateGuard<TConfigWindowServices*> guard(ConfigWindow);
    const bool regler = system->GetValueOfReglerFunktion() == 1;
    const bool nebenstelle = system->GetValueOfReglernebenstellenFunktion() == 1;
    const bool szenen = system->GetValueOfSzenenFunktion() == 1;
    const bool schaltuhr1 = system->GetValueOfSchaltuhr(1) == 1;
    const bool schaltuhr2 = system->GetValueOfSchaltuhr(2) == 1;
    // True when any of the five functions is switched on (value 1).
    const bool neededElsewhere = regler || nebenstelle || szenen || schaltuhr1 || schaltuhr2;

    // When the function is kept, the result of CreateTastsensorFunktion is mapped: 1 gives true, 2
    // gives true only when another function needs it, and anything else gives false.
    if (KeepTastsensorFunktion(*system)) {
        switch (CreateTastsensorFunktion(window, system, true)) {
        case 1:
            return true;
        case 2:
            return neededElsewhere;
        default:
            return false;
        }
    }

    std::list<int> displayOrders;
    FillDONListWithEtsObjectsRecursivFromParent(displayOrders,
                                                GetFirstFromDatenTyp(GetPointerFromSystem(), DT_TASTSENSOR_FUNKTION));
    // The user is asked only when the function has communication objects, and a refusal keeps it.
    if (!displayOrders.empty() && !CheckIfDeleteObjectsAllowed(displayOrders))
        return false;
    // The system is passed as the parent under which the function is looked up.
    return DeleteTastsensorFunktion(system);
}

bool TDeviceInstanzTalvo::ModifyTastenWippenFunktion(bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyTastenWippenFunktion");
    return CheckTastenWippenFkt(ask);
}

bool TDeviceInstanzTalvo::ModifyTastenWippenFunktionValues(bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyTastenWippenFunktionValues");
    return CheckTastenWippenFktValues(ask);
}

bool TDeviceInstanzTalvo::ModifyTastenStatus(platform::HWND window, TTsTaste* key, bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyTastenStatus");
    if (!key)
        return false;
    // If the LED works through an object, a status is created with the key's number; otherwise the
    // status is removed, asking when ask is set.
    if (key->GetFktStatusLed() == TTsTaste::StatusLedUeberObjekt)
        return CreateTsTasteStatus(window, key, true, key->GetTastenNummer());
    return DeleteTsTasteStatus(key, ask);
}
