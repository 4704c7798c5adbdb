// The function manager of the key-sensor function: making the function with its lock
// behaviour, key operation, keys, rockers and status objects, and adapting the functions of
// the keys and rockers to the device.
#include "texts/Spredit.h"
#include "texts/Sprlkextmodults.h"
#include "texts/Sprsysfunc.h"
#include "device/E_InstVerw.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/UpdateGuard.h"
#include "outside/datacore/E_Basis.h"
#include "outside/keyplan/KeyplanFactory.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <vector>

// These checks keep each class's Typ constant equal to the DT_ id that FindChild and the type
// tests compare with.
static_assert(TTastsensorFunktion::Typ == DT_TASTSENSOR_FUNKTION);
static_assert(TTsSperrverhalten::Typ == DT_TS_SPERRVERHALTEN);
static_assert(TTsBetaetigung::Typ == DT_TS_BETAETIGUNG);
static_assert(TTsTaste::Typ == DT_TS_TASTE);
static_assert(TTsWippe::Typ == DT_TS_WIPPE);
static_assert(TTsTasteStatus::Typ == DT_TS_TASTE_STATUS);
static_assert(TTsWippeStatus::Typ == DT_TS_WIPPE_STATUS);

namespace {

// Position ids below the key-sensor function and below a key or rocker.
constexpr int PosIdSperrverhalten = 1;
constexpr int PosIdBetaetigung = 2;
// Position of the key-sensor function below its parent.
constexpr int PosIdTastsensorFunktion = 3;
// The status object is the only child of a key or rocker, so it can share a value with
// PosIdSperrverhalten, which sits under another parent.
constexpr int PosIdStatus = 1;

// Makes an object through a factory; none when the factory gives none or no handle is to be
// had.
template <class Make>
auto MakeObject(Make make) -> decltype(make())
{
    // An E_Basis from the factory becomes a null result of the factory's own type; other
    // exceptions pass through, and EnrolNew turns a null result into failure.
    try {
        return make();
    } catch (const E_Basis&) {
        return nullptr;
    }
}

} // namespace

// --- Shared steps ---

TDataBasis* TDeviceInstanzTalvo::FindChild(TDataBasis* parent, int typ, const std::function<bool(TDataBasis&)>& match)
{
    LOG_FKT_START("TDeviceInstanzTalvo::FindChild");
    if (!parent)
        return nullptr;
    // All handles are gathered before any lookup or match runs, so the child range is not walked
    // while GetDataPointer and the match callback work.
    std::vector<std::int32_t> handles;
    try {
        TIteratorPair children;
        GetChildIteratorPair(parent, children);
        for (auto it = children.first; it != children.second; ++it)
            handles.push_back(it->second.Handle);
    } catch (const E_InstVerw&) {
        return nullptr; // no records, no children
    }
    for (const std::int32_t handle : handles) {
        TDataBasis* child = nullptr;
        // Handles without a registered object, or whose object has another type, are skipped.
        if (!GetDataPointer(handle, child) || child->GetTyp() != typ)
            continue;
        // Without a match callback, the first child of the type is returned.
        if (!match || match(*child))
            return child;
    }
    return nullptr;
}

void TDeviceInstanzTalvo::RemoveObject(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanzTalvo::RemoveObject");
    // Only an object the registry still holds under its own handle is removed, so a second call
    // for the same handle does nothing.
    if (!object || FindHandle(object->GetHandle()) != object)
        return;
    // The record and the tree node go while the object is still registered; dropping it from the
    // pointer list comes last.
    DeleteDatenSatzAndNext(object);
    if (ConfigWindow)
        ConfigWindow->DeleteNode(nullptr, object);
    DeletePointerFromList(object);
}

TDataBasis* TDeviceInstanzTalvo::EnrolNew(std::unique_ptr<TDataBasis> object, TDataBasis* parent, int posId,
                                          bool withNode, bool writeRecord)
{
    LOG_FKT_START("TDeviceInstanzTalvo::EnrolNew");
    // A null object, such as one MakeObject returns after a factory error, is rejected here, so
    // callers can pass factory results straight in.
    if (!object)
        return nullptr;
    object->SetPosId(posId);
    if (!SetPointer2List(object.get()))
        return nullptr; // the handle is another object's: this one goes
    // From here the registry owns the object; the returned pointer must not be deleted by the
    // caller.
    TDataBasis* const enrolled = object.release();
    // With writeRecord false the caller writes the record itself after further setup, as the key
    // and rocker creation does after InitFunktion.
    if (writeRecord)
        enrolled->Write(*GetDatenSatz(enrolled));
    if (withNode && ConfigWindow)
        ConfigWindow->AddChildNode2Data(parent, enrolled, true);
    return enrolled;
}

// --- Creation ---

std::uint8_t TDeviceInstanzTalvo::CreateTastsensorFunktion(platform::HWND window, TDataBasis* parent, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateTastsensorFunktion");
    if (!parent)
        return 0;
    // 2 means the function already exists, 1 that it was made now, 0 that something failed.
    if (FindChild(parent, DT_TASTSENSOR_FUNKTION))
        return 2;
    TDataBasis* function =
        EnrolNew(MakeObject([&] {
                     return factories_.Keyplan->CreateTastsensorFunktion(
                         ModelWindow(), parent->GetSystem(), parent->GetHandle(), Sprlkextmodults::Text12246, 0);
                 }),
                 parent, PosIdTastsensorFunktion, withNode);
    if (!function)
        return 0;
    // The lock behaviour comes before the key operation; a failure of either returns 0 and leaves
    // the function enrolled.
    if (!CreateTsSperrverhalten(window, function, withNode))
        return 0;
    if (!CreateTsBetaetigung(window, function, withNode))
        return 0;
    return 1;
}

bool TDeviceInstanzTalvo::CreateTsSperrverhalten(platform::HWND /*window*/, TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateTsSperrverhalten");
    // An existing lock behaviour gives false here, while an existing key or key status gives true.
    if (!function || FindChild(function, DT_TS_SPERRVERHALTEN))
        return false;
    const TTalvoSystem* system = GetPointerFromSystem();
    // At least one key is needed, and the key count is passed to the factory.
    if (!system || system->GetAnzahlTasten() <= 0)
        return false;
    std::unique_ptr<TTsSperrverhalten> made = MakeObject([&] {
        return factories_.Keyplan->CreateTsSperrverhalten(ModelWindow(), function->GetSystem(), function->GetHandle(),
                                                          Sprlkextmodults::Text12248, system->GetAnzahlTasten(), 0);
    });
    // Null when MakeObject gave nothing; EnrolNew then fails, so CreateObjects is never reached
    // with it.
    TTsSperrverhalten* const sperrverhalten = made.get();
    if (!EnrolNew(std::move(made), function, PosIdSperrverhalten, withNode))
        return false;
    sperrverhalten->CreateObjects();
    return true;
}

bool TDeviceInstanzTalvo::CreateTsBetaetigung(platform::HWND window, TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateTsBetaetigung");
    if (!function || FindChild(function, DT_TS_BETAETIGUNG))
        return false;
    const TTalvoSystem* system = GetPointerFromSystem();
    const int keys = system ? system->GetAnzahlTasten() : 0;
    // At least one pair of keys is needed; with one key, keys / 2 is 0 and nothing is made.
    if (keys <= 0 || keys / 2 <= 0)
        return false;
    // Whether the keys and rockers get functions follows the system's key-sensor value being 1.
    const bool functionsAllowed = system->GetValueOfTastsensorFunktion() == 1;
    std::unique_ptr<TTsBetaetigung> made = MakeObject([&] {
        return factories_.Keyplan->CreateTsBetaetigung(ModelWindow(), function->GetSystem(), function->GetHandle(),
                                                       Sprlkextmodults::Text12247, keys, 0);
    });
    if (!made) {
        // The preview is updated on this failure as well as after success.
        UpdatePreview();
        return false;
    }
    // The key operation is looked up by handle from now on: its keys' requests may change
    // the registry.
    const std::int32_t handle = made->GetHandle();
    if (!EnrolNew(std::move(made), function, PosIdBetaetigung, withNode))
        return false;
    bool result = false;
    // Pairs are capped by the class maximum; with 7 keys and a higher maximum, pairs 1 to 3 are
    // made.
    const int pairs = std::min(TTsBetaetigung::MaxTastenpaare, keys / 2);
    for (int p = 1; p <= pairs; ++p) {
        // Looked up again for every pair, because creating the previous pair may have changed the
        // registry.
        auto* operation = dynamic_cast<TTsBetaetigung*>(FindHandle(handle));
        if (!operation)
            return false;
        switch (operation->GetValueOfTastenpaar(p)) {
        // Pair p becomes keys 2p-1 and 2p; pair 2 gives keys 3 and 4.
        case T_DB_EnumTsBetaetigung::tpZweiTasten:
            result = CreateTsTaste(window, operation, withNode, functionsAllowed, 2 * p - 1);
            if (result)
                result = CreateTsTaste(window, operation, withNode, functionsAllowed, 2 * p);
            break;
        case T_DB_EnumTsBetaetigung::tpWippe:
            // A rocker takes the number of its pair.
            result = CreateTsWippe(window, operation, withNode, functionsAllowed, p);
            break;
        default:
            // Pairs set to anything else make nothing and skip the result check, so the method
            // returns the result of the last pair that made something, and false if none did.
            continue;
        }
        if (!result)
            return false;
    }
    UpdatePreview();
    return result;
}

bool TDeviceInstanzTalvo::CreateTsTaste(platform::HWND /*window*/, TDataBasis* keyOperation, bool withNode,
                                        bool functionsAllowed, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateTsTaste");
    if (!keyOperation)
        return false;
    // A key with this number already below the key operation counts as made; no second one is
    // created.
    if (FindChild(keyOperation, DT_TS_TASTE, [number](TDataBasis& child) {
            const auto* key = dynamic_cast<const TTsTaste*>(&child);
            return key && key->GetTastenNummer() == number;
        }))
        return true;
    std::unique_ptr<TTsTaste> made = MakeObject([&] {
        return factories_.Keyplan->CreateTsTaste(ModelWindow(), keyOperation->GetSystem(), keyOperation->GetHandle(),
                                                 Sprsysfunc::Text11057 + " " + std::to_string(number), number, 0);
    });
    TTsTaste* const key = made.get();
    // The key number is also its position id; its record is held back until its function exists.
    if (!EnrolNew(std::move(made), keyOperation, number, withNode, false))
        return false;
    // A key whose function could not be made stays, without a record.
    if (!key->InitFunktion(functionsAllowed))
        return false;
    // The record is written only after InitFunktion has succeeded.
    key->Write(*GetDatenSatz(key));
    return true;
}

bool TDeviceInstanzTalvo::CreateTsWippe(platform::HWND /*window*/, TDataBasis* keyOperation, bool withNode,
                                        bool functionsAllowed, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateTsWippe");
    if (!keyOperation)
        return false;
    // A rocker with this number already there counts as made.
    if (FindChild(keyOperation, DT_TS_WIPPE, [number](TDataBasis& child) {
            const auto* rocker = dynamic_cast<const TTsWippe*>(&child);
            return rocker && rocker->GetWippenNummer() == number;
        }))
        return true;
    std::unique_ptr<TTsWippe> made = MakeObject([&] {
        return factories_.Keyplan->CreateTsWippe(ModelWindow(), keyOperation->GetSystem(), keyOperation->GetHandle(),
                                                 Sprsysfunc::Text11058 + " " + std::to_string(number), number, 0);
    });
    TTsWippe* const rocker = made.get();
    // A rocker stands where the first key of its pair would.
    if (!EnrolNew(std::move(made), keyOperation, 2 * number - 1, withNode, false))
        return false;
    if (!rocker->InitFunktion(functionsAllowed))
        return false;
    rocker->Write(*GetDatenSatz(rocker));
    // The status object's result is not checked: the rocker counts as made even without it.
    CreateTsWippeStatus(ModelWindow(), rocker, withNode, number);
    return true;
}

bool TDeviceInstanzTalvo::CreateTsTasteStatus(platform::HWND /*window*/, TDataBasis* key, bool withNode, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateTsTasteStatus");
    if (!key)
        return false;
    // An existing key status counts as success.
    if (FindChild(key, DT_TS_TASTE_STATUS))
        return true;
    std::unique_ptr<TTsTasteStatus> made = MakeObject([&] {
        return factories_.Keyplan->CreateTsTasteStatus(ModelWindow(), key->GetSystem(), key->GetHandle(),
                                                       Sprlkextmodults::Text12300, number, 0);
    });
    TTsTasteStatus* const status = made.get();
    if (!EnrolNew(std::move(made), key, PosIdStatus, withNode))
        return false;
    status->CreateObjects();
    return true;
}

bool TDeviceInstanzTalvo::CreateTsWippeStatus(platform::HWND /*window*/, TDataBasis* rocker, bool withNode, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateTsWippeStatus");
    // An existing rocker status gives false, unlike an existing key status.
    if (!rocker || FindChild(rocker, DT_TS_WIPPE_STATUS))
        return false;
    std::unique_ptr<TTsWippeStatus> made = MakeObject([&] {
        return factories_.Keyplan->CreateTsWippeStatus(ModelWindow(), rocker->GetSystem(), rocker->GetHandle(),
                                                       Sprlkextmodults::Text12249, number, 0);
    });
    TTsWippeStatus* const status = made.get();
    if (!EnrolNew(std::move(made), rocker, PosIdStatus, withNode))
        return false;
    status->CreateObjects();
    return true;
}

bool TDeviceInstanzTalvo::CheckCreateKeyFunction(int /*functionTyp*/)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CheckCreateKeyFunction");
    // Every function type is accepted.
    return true;
}

// --- The functions of the keys and rockers follow the device ---

bool TDeviceInstanzTalvo::CheckTastenWippenFkt(bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CheckTastenWippenFkt");
    // The functions themselves are checked, with no objects already known to be going.
    return CheckKeyFunctions(ask, false, {});
}

// goingToo holds the display orders of objects the caller removes in the same step, to be asked
// about together with those lost here.
bool TDeviceInstanzTalvo::CheckTastenWippenFkt(bool ask, const std::list<int>& goingToo)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CheckTastenWippenFkt");
    return CheckKeyFunctions(ask, false, goingToo);
}

bool TDeviceInstanzTalvo::CheckTastenWippenFktValues(bool ask)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CheckTastenWippenFktValues");
    // Only the values of the functions are checked, not the functions themselves.
    return CheckKeyFunctions(ask, true, {});
}

bool TDeviceInstanzTalvo::CheckKeyFunctions(bool ask, bool values, std::list<int> goingToo)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CheckKeyFunctions");
    TTalvoSystem* system = GetPointerFromSystem();
    if (!system)
        return false;
    TDataBasis* operation = GetFirstFromDatenTyp(system, DT_TS_BETAETIGUNG);
    // Without a key operation nothing is adapted; only when asking, objects the caller removes
    // still need approval.
    if (!operation)
        return !ask || goingToo.empty() || CheckIfDeleteObjectsAllowed(goingToo);

    // The keys and rockers, by handle: adapting one may change the registry.
    std::vector<std::int32_t> candidates;
    // Only keys and rockers that are function containers are candidates.
    try {
        TIteratorPair children;
        GetChildIteratorPair(operation, children);
        for (auto it = children.first; it != children.second; ++it) {
            TDataBasis* child = nullptr;
            if (GetDataPointer(it->second.Handle, child)
                && (child->GetTyp() == DT_TS_TASTE || child->GetTyp() == DT_TS_WIPPE)
                && dynamic_cast<TFunktionsContainer*>(child))
                candidates.push_back(it->second.Handle);
        }
    } catch (const E_InstVerw&) {
        // The key operation has no records: nothing to adapt.
        return !ask || goingToo.empty() || CheckIfDeleteObjectsAllowed(goingToo);
    }
    // Each call looks its handle up again; apply false only reports in changeNeeded whether the
    // container would change.
    const auto check = [this, values](std::int32_t handle, bool& changeNeeded, bool apply) {
        auto* container = dynamic_cast<TFunktionsContainer*>(FindHandle(handle));
        if (!container)
            return true; // gone with an earlier one
        return values ? container->CheckFunktionValues(changeNeeded, apply)
                      : container->CheckFunktion(changeNeeded, apply);
    };

    // Without ask, goingToo is never checked and the changes apply at once.
    if (ask) {
        // The dry pass stops at the first container that needs a change; one is enough to ask.
        bool changeNeeded = false;
        for (const std::int32_t handle : candidates) {
            if (!check(handle, changeNeeded, false))
                return false;
            if (changeNeeded)
                break;
        }
        // One question covers every container; values picks which text is shown.
        if (changeNeeded
            && platform::MessageBox(values ? Spredit::Text9186 : Spredit::Text9185, Spredit::Text9043,
                                    platform::MB_YESNO | platform::MB_ICONQUESTION)
                   != platform::IDYES)
            return false;
        // A key or rocker whose function goes loses its communication objects: linked ones,
        // with those the caller removes in the same step, only after one yes.
        if (changeNeeded && !values) {
            // A second dry pass with a fresh flag per container finds each one that would change
            // and adds its display order.
            for (const std::int32_t handle : candidates) {
                bool goes = false;
                if (!check(handle, goes, false))
                    return false;
                if (const auto* container = dynamic_cast<const TFunktionsContainer*>(FindHandle(handle));
                    goes && container)
                    goingToo.push_back(container->GetDisplayOrder());
            }
        }
        // The caller's objects and those found here are approved together; a refusal stops before
        // anything changes.
        if (!goingToo.empty() && !CheckIfDeleteObjectsAllowed(goingToo))
            return false;
    }

    // The guard is held over the whole pass that applies the changes.
    const TUpdateGuard<TConfigWindowServices*> guard(ConfigWindow);
    for (const std::int32_t handle : candidates) {
        bool changeNeeded = false;
        // A failing container stops the pass; containers already adapted keep their changes.
        if (!check(handle, changeNeeded, true))
            return false;
    }
    return true;
}
