// The function manager of the infrared remote control.
#include "texts/Sprremotefunc.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/E_Basis.h"
#include "outside/remotefunc/RemotefuncFactory.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"

static_assert(TIrFernbedienung::Typ == DT_IR_FERNBEDIENUNG);

namespace {

constexpr int PosIdIrFernbedienung = 10;

} // namespace

bool TDeviceInstanzTalvo::CreateIrFernbedienung(platform::HWND /*window*/, TDataBasis* parent, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateIrFernbedienung");
    // At most one remote control may sit under a parent. A null parent, or a parent that already
    // has a child of this type, makes nothing.
    if (!parent || FindChild(parent, DT_IR_FERNBEDIENUNG))
        return false;
    const TTalvoSystem* system = GetPointerFromSystem();
    // The remote control is sized by the system's key count, so nothing is made without a system
    // object or with zero or fewer keys.
    if (!system || system->GetAnzahlTasten() <= 0)
        return false;
    std::unique_ptr<TIrFernbedienung> made;
    // A factory failure thrown as E_Basis becomes false. Exceptions of other types are not caught
    // here.
    try {
        made = factories_.Remotefunc->CreateIrFernbedienung(ModelWindow(), parent->GetSystem(), parent->GetHandle(),
                                                            Sprremotefunc::Text16559, system->GetAnzahlTasten(), 0);
    } catch (const E_Basis&) {
        return false;
    }
    if (!made)
        return false;
    // The defaults go into the record that EnrolNew writes.
    made->SetPosId(PosIdIrFernbedienung);
    made->SetDefaultValues();
    // EnrolNew files the object under the parent at position 10. Success means it returned
    // non-null.
    return EnrolNew(std::move(made), parent, PosIdIrFernbedienung, withNode) != nullptr;
}

bool TDeviceInstanzTalvo::InitDaten_IrFernbedienung(TDatenStruktur& record)
{
    LOG_FKT_START("TDeviceInstanzTalvo::InitDaten_IrFernbedienung");
    // A record of another type returns false, so the next initialiser in InitDataMainStruktur's
    // chain can try it.
    const TDatenStruktur copy = record;
    if (copy.Typ != DT_IR_FERNBEDIENUNG)
        return false;
    const TTalvoSystem* system = GetPointerFromSystem();
    if (!system || system->GetAnzahlTasten() <= 0)
        return false;
    std::unique_ptr<TIrFernbedienung> made;
    try {
        made = factories_.Remotefunc->CreateIrFernbedienung(ModelWindow(), copy.System, copy.Parent, copy.Name,
                                                            system->GetAnzahlTasten(), copy.Handle);
    } catch (const E_Basis&) {
        return false;
    }
    // A null result from the factory makes RegisterObject return false.
    return RegisterObject(std::move(made), copy);
}

bool TDeviceInstanzTalvo::UserDeviceMessage_IrFernbedienung(platform::HWND /*mainWindow*/, tagWmUserDevice* /*request*/,
                                                            std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::UserDeviceMessage_IrFernbedienung");
    // The remote control answers no device messages. Setting recognised to 0 tells the caller the
    // request was not handled here.
    recognised = 0;
    return false;
}

bool TDeviceInstanzTalvo::WmUserDatenTransport_IrFernbedienung(platform::HWND /*mainWindow*/,
                                                               tagRecDatenTransport* /*request*/,
                                                               std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::WmUserDatenTransport_IrFernbedienung");
    // Data transport requests are not handled either, for the same reason.
    recognised = 0;
    return false;
}
