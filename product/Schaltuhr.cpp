// The function manager of the time switches.
#include "texts/Sprclockfunc.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/UpdateGuard.h"
#include "outside/clockfunc/ClockfuncFactory.h"
#include "outside/datacore/E_Basis.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"

#include <cstdio>

// Ties the class's type to DT_SCHALTUHR, the type that every FindChild lookup below searches for.
static_assert(TSchaltuhr::Typ == DT_SCHALTUHR);

namespace {

// Only time switches 1 and 2 exist; every public method here except GetPointerSchaltuhr checks
// this first.
bool IsSchaltuhrNummer(int number)
{
    return number == 1 || number == 2;
}

// Position ids of time switch 1 and 2.
int PosIdSchaltuhr(int number)
{
    // Any number other than 1 yields 8, so callers validate the number beforehand.
    return number == 1 ? 7 : 8;
}

// Children of another class fail the dynamic_cast and never match.
bool HasNumber(TDataBasis& object, int number)
{
    const auto* schaltuhr = dynamic_cast<const TSchaltuhr*>(&object);
    return schaltuhr && schaltuhr->GetSchaltuhrNummer() == number;
}

} // namespace

// A null parent or a number other than 1 or 2 returns false. An existing switch of that number
// returns true without changes.
bool TDeviceInstanzTalvo::CreateSchaltuhr(platform::HWND /*window*/, TDataBasis* parent, bool withNode, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateSchaltuhr");
    if (!parent || !IsSchaltuhrNummer(number))
        return false;
    // A time switch of that number is there already: nothing to make.
    if (GetSchaltuhr(parent, number))
        return true;
    char name[64];
    // The name is the text with the number formatted in, cut to 63 characters by snprintf.
    std::snprintf(name, sizeof name, Sprclockfunc::Text16207.c_str(), number);
    std::unique_ptr<TSchaltuhr> made;
    try {
        made = factories_.Clockfunc->CreateSchaltuhr(ModelWindow(), parent->GetSystem(), parent->GetHandle(), name,
                                                     number, 0);
    } catch (const E_Basis&) {
        return false;
    }
    // The raw pointer is taken before the move, because made is empty afterwards.
    TSchaltuhr* const schaltuhr = made.get();
    if (!EnrolNew(std::move(made), parent, PosIdSchaltuhr(number), withNode))
        return false;
    schaltuhr->CreateObjects();
    // Records in the database data that switch 1 or 2 now exists.
    return number == 1 ? SetDbDataSchaltuhr1(true) : SetDbDataSchaltuhr2(true);
}

bool TDeviceInstanzTalvo::DeleteSchaltuhr(TDataBasis* parent, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteSchaltuhr");
    if (!IsSchaltuhrNummer(number))
        return false;
    TDataBasis* found = GetSchaltuhr(parent, number);
    if (!found)
        return false;
    const std::int32_t handle = found->GetHandle();
    // The cast holds because GetSchaltuhr only returns children that HasNumber accepted, and those
    // are TSchaltuhr objects.
    static_cast<TSchaltuhr*>(found)->DeleteObjects();
    // Looked up again by handle after DeleteObjects instead of reusing found.
    RemoveObject(FindHandle(handle));
    return number == 1 ? SetDbDataSchaltuhr1(false) : SetDbDataSchaltuhr2(false);
}

TDataBasis* TDeviceInstanzTalvo::GetSchaltuhr(TDataBasis* parent, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetSchaltuhr");
    if (!IsSchaltuhrNummer(number))
        return nullptr;
    return FindChild(parent, DT_SCHALTUHR, [number](TDataBasis& child) { return HasNumber(child, number); });
}

// Unlike GetSchaltuhr, this rejects a null parent and accepts any positive number, not only 1 and
// 2.
TSchaltuhr* TDeviceInstanzTalvo::GetPointerSchaltuhr(TDataBasis* parent, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetPointerSchaltuhr");
    if (!parent || number <= 0)
        return nullptr;
    return static_cast<TSchaltuhr*>(
        FindChild(parent, DT_SCHALTUHR, [number](TDataBasis& child) { return HasNumber(child, number); }));
}

bool TDeviceInstanzTalvo::ModifySchaltuhr(platform::HWND mainWindow, TTalvoSystem* system, int number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifySchaltuhr");
    if (!system || !IsSchaltuhrNummer(number))
        return false;
    // Unlike the extension unit's function, switching on asks no MayCreateFunction check.
    if (system->GetValueOfSchaltuhr(number) == 1) {
        if (!CheckTastenWippenFkt(true))
            return false;
        const TUpdateGuard<TConfigWindowServices*> guard(ConfigWindow);
        if (!CreateSchaltuhr(mainWindow, system, true, number))
            return false;
        CreateTastsensorFunktion(mainWindow, system, true);
        return true;
    }
    // GetSchaltuhr yields null when no such switch exists.
    return SwitchFunctionOff(*system, GetSchaltuhr(system, number),
                             [this, system, number] { return DeleteSchaltuhr(system, number); });
}

bool TDeviceInstanzTalvo::InitDaten_Schaltuhr(TDatenStruktur& record)
{
    LOG_FKT_START("TDeviceInstanzTalvo::InitDaten_Schaltuhr");
    const TDatenStruktur copy = record;
    if (copy.Typ != DT_SCHALTUHR)
        return false;
    std::unique_ptr<TSchaltuhr> made;
    try {
        made =
            factories_.Clockfunc->CreateSchaltuhr(ModelWindow(), copy.System, copy.Parent, copy.Name, 0, copy.Handle);
    } catch (const E_Basis&) {
        return false;
    }
    return RegisterObject(std::move(made), copy);
}

// Handles no user device message: recognised is always 0 and the result always false.
bool TDeviceInstanzTalvo::UserDeviceMessage_Schaltuhr(platform::HWND /*mainWindow*/, tagWmUserDevice* /*request*/,
                                                      std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::UserDeviceMessage_Schaltuhr");
    recognised = 0;
    return false;
}

bool TDeviceInstanzTalvo::WmUserDatenTransport_Schaltuhr(platform::HWND /*mainWindow*/,
                                                         tagRecDatenTransport* /*request*/, std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::WmUserDatenTransport_Schaltuhr");
    recognised = 0;
    return false;
}
