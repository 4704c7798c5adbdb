// The functions of a model whose settings are held, as a change sees them.

#include "device/HeldFunctions.h"

#include "texts/Spredit.h"
#include "device/DeviceInstanz.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

THeldGuard& THeldFunctions::Guard() const
{
    // The guard is kept in the model's data; this only forwards to it.
    return model_.data_.Guard();
}

TDatenStruktur* THeldFunctions::ReadChainRecord(std::int32_t system, std::int32_t handle) const
{
    // A record still filed wins. Otherwise a set-aside line is read by handle, but only while some
    // settings are held, so with none the chain walk ends at null.
    if (TDatenStruktur* live = model_.FindDatenSatz(system, handle))
        return live;
    return model_.DeviceData().HeldSettings().Empty() ? nullptr : model_.data_.AsideAsRead(handle);
}

TDataBasis* THeldFunctions::HeldFunctionOf(const TDataBasis* object, bool below) const
{
    // With no held settings no function can be touched, so nothing is walked.
    if (!object || model_.DeviceData().HeldSettings().Empty())
        return nullptr;
    // The number of registered objects bounds the parent walk, so a parent loop ends after at most
    // that many steps.
    const std::size_t depth = model_.GetDataPointerMap().size();
    // Whether upper is lower or one of its parents. A function's pages and objects keep records
    // of their own: they are not held with it.
    const auto within = [this, depth](const TDataBasis* lower, const TDataBasis* upper) {
        for (std::size_t step = 0; lower && step <= depth; ++step) {
            if (lower == upper)
                return true;
            const std::int32_t parent = lower->GetParentHandle();
            // A parent of zero or below, or an object naming itself as its parent, ends the walk.
            lower = parent > 0 && parent != lower->GetHandle() ? model_.FindHandle(parent) : nullptr;
        }
        return false;
    };
    // Owners are tried in the order the held settings give them, and the first match is returned.
    // With below, within walks up from the held function, so an object above it counts. Example: a
    // change of object 10 touches held function 20 when 20's parent is 10.
    for (const std::int32_t handle : model_.DeviceData().HeldSettings().Owners()) {
        TDataBasis* function = model_.FindHandle(handle);
        if (function && (function == object || (below && within(function, object))))
            return function;
    }
    return nullptr;
}

std::string THeldFunctions::HeldChangeRefusal(const TDataBasis& function)
{
    return HeldChangeRefusal(function.GetName(false));
}

std::string THeldFunctions::HeldChangeRefusal(const std::string& functionName)
{
    return "Die Funktion \x84" + functionName
           + "\x93 kann nicht ge\xE4ndert werden, weil ihre gespeicherten Einstellungen besch\xE4"
             "digt sind. Damit nichts davon verloren geht, bleiben die Einstellungen beim Speichern so "
             "erhalten, wie sie gelesen wurden; die Funktion kann deshalb auch nicht ausgeschaltet, "
             "ersetzt oder mit Eingef\xFCgtem \xFC"
             "berschrieben werden.";
}

bool THeldFunctions::RefuseHeldChange(const TDataBasis* object, bool below) const
{
    const TDataBasis* function = HeldFunctionOf(object, below);
    if (!function)
        return false;
    // The function's name is logged, then a warning box is shown. True tells the caller to drop
    // the change.
    LOG_FKT_START_TEXT("TDeviceInstanz::RefuseHeldChange", ::platform::LOG_LEVEL_NORMAL, function->GetName(false));
    platform::MessageBox(HeldChangeRefusal(*function), Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}
