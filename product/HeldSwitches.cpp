// The system object's switches of a function whose settings are held.
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/sysfunc/TalvoSystem.h"

TDataBasis* TDeviceInstanzTalvo::FunctionOfSwitch(int tag)
{
    TTalvoSystem* system = GetPointerFromSystem();
    if (!system)
        return nullptr;
    switch (tag) {
    case TTalvoSystem::tagTastsensorFunktion:
        return GetFirstFromDatenTyp(GetDevice(), DT_TASTSENSOR_FUNKTION);
    case TTalvoSystem::tagReglerFunktion:
        return GetFirstFromDatenTyp(GetDevice(), DT_REGLER_FUNKTION);
    case TTalvoSystem::tagReglernebenstellenFunktion:
        return GetFirstFromDatenTyp(GetDevice(), DT_REGLERNEBENSTELLEN_FUNKTION);
    case TTalvoSystem::tagSzenenFunktion:
        return GetFirstFromDatenTyp(GetDevice(), DT_SZENEN_FUNKTION);
    case TTalvoSystem::tagSchaltuhr1:
        return GetPointerSchaltuhr(system, 1);
    case TTalvoSystem::tagSchaltuhr2:
        return GetPointerSchaltuhr(system, 2);
    case TTalvoSystem::tagZugriffAufBedienebenen:
        // The controller's set points follow the access.
        return GetFirstFromDatenTyp(GetDevice(), DT_REGLER_SOLLWERTE);
    default:
        return nullptr;
    }
}

TDataBasis* TDeviceInstanzTalvo::HeldFunctionOfRow(TDataBasis* object, int tag)
{
    if (TDataBasis* held = TDeviceInstanz::HeldFunctionOfRow(object, tag))
        return held;
    if (!object || object != GetPointerFromSystem())
        return nullptr;
    // A switch removes the whole function, its keys or pages with it; the access changes the
    // set points only.
    TDataBasis* function = FunctionOfSwitch(tag);
    return function ? HeldFunctionOf(function, tag != TTalvoSystem::tagZugriffAufBedienebenen) : nullptr;
}
