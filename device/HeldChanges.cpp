#include "device/DeviceInstanz.h"

#include "texts/Spredit.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

TDatenStruktur* TDeviceInstanz::ReadChainRecord(std::int32_t system, std::int32_t handle)
{
    if (TDatenStruktur* live = FindDatenSatz(system, handle))
        return live;
    return HeldSettings.Empty() ? nullptr : data_.AsideAsRead(handle);
}

TDataBasis* TDeviceInstanz::HeldFunctionOf(const TDataBasis* object, bool below) const
{
    if (!object || HeldSettings.Empty())
        return nullptr;
    const std::size_t depth = GetDataPointerMap().size();
    // Whether upper is lower or one of its parents. A function's pages and objects keep records
    // of their own: they are not held with it.
    const auto within = [this, depth](const TDataBasis* lower, const TDataBasis* upper) {
        for (std::size_t step = 0; lower && step <= depth; ++step) {
            if (lower == upper)
                return true;
            const std::int32_t parent = lower->GetParentHandle();
            lower = parent > 0 && parent != lower->GetHandle() ? FindHandle(parent) : nullptr;
        }
        return false;
    };
    for (const std::int32_t handle : HeldSettings.Owners()) {
        TDataBasis* function = FindHandle(handle);
        if (function && (function == object || (below && within(function, object))))
            return function;
    }
    return nullptr;
}

std::string TDeviceInstanz::HeldChangeRefusal(const TDataBasis& function)
{
    return HeldChangeRefusal(function.GetName(false));
}

std::string TDeviceInstanz::HeldChangeRefusal(const std::string& functionName)
{
    return "Die Funktion \x84" + functionName
           + "\x93 kann nicht ge\xE4ndert werden, weil ihre gespeicherten Einstellungen besch\xE4"
             "digt sind. Damit nichts davon verloren geht, bleiben die Einstellungen beim Speichern so "
             "erhalten, wie sie gelesen wurden; die Funktion kann deshalb auch nicht ausgeschaltet, "
             "ersetzt oder mit Eingef\xFCgtem \xFC"
             "berschrieben werden.";
}

bool TDeviceInstanz::RefuseHeldChange(const TDataBasis* object, bool below) const
{
    const TDataBasis* function = HeldFunctionOf(object, below);
    if (!function)
        return false;
    LOG_FKT_START_TEXT("TDeviceInstanz::RefuseHeldChange", ::platform::LOG_LEVEL_NORMAL, function->GetName(false));
    platform::MessageBox(HeldChangeRefusal(*function), Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

TDataBasis* TDeviceInstanz::HeldFunctionOfRow(TDataBasis* object, int /*tag*/)
{
    return HeldFunctionOf(object, false);
}

std::set<std::int32_t> TDeviceInstanz::HeldOwnersOf(std::string_view recordSection) const
{
    const TRecordSectionRead read = ReadRecordSection(recordSection);
    // Without the product's knowledge no record names a function record apart from its chain.
    const TChainRepair repair = RepairRecordChains(read.Records, SetAsideHandles(read.SetAside),
                                                   [](const TDatenStruktur&) { return std::int32_t{0}; });
    return {repair.Held.begin(), repair.Held.end()};
}

