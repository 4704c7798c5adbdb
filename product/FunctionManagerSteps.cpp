// The steps the function managers share: the keep rule of the key-sensor function, the
// switch-off road of the functions that need it, and the creation and deletion of one object.
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/UpdateGuard.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"

#include <list>

// Returns true when any one of the six flags reads exactly 1, with both timers checked by number;
// any other value counts as off. Each of these functions needs the key-sensor function, so it
// stays while one of them is on.
bool TDeviceInstanzTalvo::KeepTastsensorFunktion(const TTalvoSystem& system)
{
    return system.GetValueOfTastsensorFunktion() == 1 || system.GetValueOfReglerFunktion() == 1
           || system.GetValueOfReglernebenstellenFunktion() == 1 || system.GetValueOfSzenenFunktion() == 1
           || system.GetValueOfSchaltuhr(1) == 1 || system.GetValueOfSchaltuhr(2) == 1;
}

bool TDeviceInstanzTalvo::SwitchFunctionOff(const TTalvoSystem& system, TDataBasis* function,
                                            const std::function<bool()>& deleteFunction)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SwitchFunctionOff");
    // The keep rule is read once, before anything is deleted, and decides both whether the
    // key-sensor function's objects join the list and whether that function is deleted at the end.
    const bool keep = KeepTastsensorFunktion(system);
    std::list<int> displayOrders;
    if (!keep)
        FillDONListWithEtsObjectsRecursivFromParent(displayOrders,
                                                    GetPointerFromDatenTyp(GetDevice(), DT_TASTSENSOR_FUNKTION));
    // A null function adds nothing, so the list then holds only the key-sensor function's objects,
    // or nothing when it is kept.
    if (function)
        FillDONListWithEtsObjectsRecursivFromParent(displayOrders, function);
    // The keys that operate the function adapt first, from the switched flags; one question
    // covers their linked objects and the function's.
    if (!CheckTastenWippenFkt(true, displayOrders))
        return false;
    // The guard spans the function's deletion and the key-sensor deletion after it, and ends when
    // the method returns.
    const TUpdateGuard<TConfigWindowServices*> guard(ConfigWindow);
    // A false from the callback returns at once: the key-sensor function stays, though the key
    // changes made above are not taken back.
    if (!deleteFunction())
        return false;
    if (keep)
        return true;
    TDataBasis* owner = GetPointerFromSystem();
    return DeleteTastsensorFunktion(owner);
}

TDataBasis* TDeviceInstanzTalvo::CreateFunctionObject(TDataBasis* parent, int typ, int posId, bool withNode,
                                                      const std::function<std::unique_ptr<TDataBasis>()>& make)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateFunctionObject");
    // A null parent, or a parent that already has a child of this type, gives nullptr, so a parent
    // holds at most one object of each type made here.
    if (!parent || FindChild(parent, typ))
        return nullptr;
    std::unique_ptr<TDataBasis> object;
    try {
        object = make();
    } catch (const E_Basis&) {
        return nullptr; // no handle to be had
    }
    return EnrolNew(std::move(object), parent, posId, withNode);
}

bool TDeviceInstanzTalvo::DeleteFunctionObject(TDataBasis* parent, int typ,
                                               const std::function<void(TDataBasis&)>& cleanUp)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteFunctionObject");
    TDataBasis* object = FindChild(parent, typ);
    if (!object)
        return false;
    // The handle is taken before the clean-up, and the object is looked up again afterwards; the
    // pointer itself is not used after the callback.
    const std::int32_t handle = object->GetHandle();
    if (cleanUp)
        cleanUp(*object);
    RemoveObject(FindHandle(handle)); // the clean-up's requests may have moved the registry
    return true;
}

bool TDeviceInstanzTalvo::WriteAndRefresh(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanzTalvo::WriteAndRefresh");
    // A failed write returns false without posting either message.
    if (!WriteData(object))
        return false;
    const platform::HWND window = ModelWindow();
    // Both messages are posted, not sent, so the views update after this call has returned.
    platform::PostMessage(window, WM_USER_ABGLEICHFORMVERW, static_cast<platform::WPARAM>(-1), -1);
    platform::PostMessage(window, WM_USER_UPDATEOTHERVIEWS, 0, 0);
    return true;
}

const TDatenStruktur* TDeviceInstanzTalvo::FindDatenSatz(std::int32_t system, std::int32_t handle)
{
    LOG_FKT_START("TDeviceInstanzTalvo::FindDatenSatz");
    return SystemMaps.Find(system, -1, handle);
}
