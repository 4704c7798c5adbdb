/*
 * Gives the main form the checks and modal dialogs for the switching-time objects of the device
 * being edited: one room-temperature clock and up to two numbered clocks of the system. The Need
 * methods report whether a dialog has anything to show. The Show methods open their dialog inside
 * a user road begun on the product. Each edited object is written back into its record only when
 * the dialog ends with OK, and the road is committed in either case once the dialog has closed.
 * Held objects are left out of the write-back.
 */
#include "app/FormMain.h"

#include "climalib/RaumtemperaturSchaltuhr.h"
#include "device/UserRoad.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/DlgRaumtempSchaltuhrDaten.h"
#include "views/DlgSchaltuhrDaten.h"

#include <map>
#include <memory>

// The switching-time editors of the device being edited.

namespace {

// Writes the object into its record; a held one, whose dialog was read-only, is left as read.
void SchreibeDatensatz(TDeviceInstanzTalvo& device, TDataBasis* object)
{
    // A held object returns before its record is looked up, so the values its read-only dialog
    // showed stay exactly as they were read.
    if (device.HeldFunctions().HeldFunctionOf(object, false))
        return;
    // An object without a record is skipped: nothing is written and no error is raised.
    if (TDatenStruktur* record = device.GetDatenSatz(object))
        object->Write(*record);
}

} // namespace

bool TFormMain::NeedDlgRaumtempSchaltuhr()
{
    LOG_FKT_START("TFormMain::NeedDlgRaumtempSchaltuhr");
    if (AktDevInst == nullptr)
        return false;
    const TRaumtemperaturSchaltuhr* schaltuhr = AktDevInst->GetPointerRaumtempSchaltuhr();
    // True only when the clock exists and its active value is Ja; a missing clock or any other
    // value means no dialog is needed.
    return schaltuhr && schaltuhr->GetValueOfRaumtempSchaltuhrAktiv() == T_DB_EnumDataBasis::Ja;
}

bool TFormMain::NeedDlgSchaltuhr()
{
    LOG_FKT_START("TFormMain::NeedDlgSchaltuhr");
    if (AktDevInst == nullptr)
        return false;
    TTalvoSystem* system = AktDevInst->GetPointerFromSystem();
    // Clocks 1 and 2 are both asked for, and either one is enough to need the dialog.
    return AktDevInst->GetPointerSchaltuhr(system, 1) || AktDevInst->GetPointerSchaltuhr(system, 2);
}

void TFormMain::ShowDlgRaumtempSchaltuhr()
{
    LOG_FKT_START("TFormMain::ShowDlgRaumtempSchaltuhr");
    if (AktDevInst == nullptr)
        return;
    TRaumtemperaturSchaltuhr* schaltuhr = AktDevInst->GetPointerRaumtempSchaltuhr();
    if (!schaltuhr)
        return;
    // What the dialog changes is one road: one that touched held settings is taken back whole.
    const std::unique_ptr<TUserRoad> road = AktDevInst->Product().BeginUserRoad();
    // The road begins before the dialog is built, so every change made while the dialog is open
    // falls inside it.
    TDlgRaumtempSchaltuhrDaten dialog(this, Ets2Cdi.get(), AktDevInst, schaltuhr->GetPointerMapSchaltDaten(), false);
    // Only OK writes the clock back. A cancel skips the write, but the road below is still
    // committed.
    if (platform::Ui().ShowModal(dialog) == platform::IDOK)
        SchreibeDatensatz(*AktDevInst, schaltuhr);
    [[maybe_unused]] const bool stored = road->Commit(); // a road not stored has said so
}

void TFormMain::ShowDlgSchaltuhr()
{
    LOG_FKT_START("TFormMain::ShowDlgSchaltuhr");
    if (AktDevInst == nullptr)
        return;
    TTalvoSystem* system = AktDevInst->GetPointerFromSystem();
    if (!system)
        return;
    // Both maps are keyed by clock number 1 or 2. A missing clock leaves no key in either map. A
    // clock without switching data is in schaltuhren only, so maps can hold fewer entries than
    // schaltuhren.
    std::map<int, TSchaltuhr*> schaltuhren;
    std::map<int, std::map<int, tagSchaltuhrDaten>*> maps;
    for (const int nummer : {1, 2}) {
        TSchaltuhr* schaltuhr = AktDevInst->GetPointerSchaltuhr(system, nummer);
        if (!schaltuhr)
            continue;
        schaltuhren[nummer] = schaltuhr;
        if (auto* map = schaltuhr->GetPointerMapSchaltDaten())
            maps[nummer] = map;
    }
    const std::unique_ptr<TUserRoad> road = AktDevInst->Product().BeginUserRoad();
    TDlgSchaltuhrDaten dialog(this, Ets2Cdi.get(), AktDevInst, schaltuhren, maps, false);
    // On OK every clock handed to the dialog is written back, including one that brought no map.
    if (platform::Ui().ShowModal(dialog) == platform::IDOK)
        for (const auto& [nummer, schaltuhr] : schaltuhren)
            SchreibeDatensatz(*AktDevInst, schaltuhr);
    [[maybe_unused]] const bool stored = road->Commit(); // a road not stored has said so
}
