#include "device/HeldFunctions.h"

#include "device/DeviceInstanz.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"

#include <set>

THeldFunctions::THeldFunctions(TDeviceInstanz& device)
{
    for (const std::int32_t owner : device.HeldSettings.Owners())
        if (const TDataBasis* function = device.FindHandle(owner))
            held_.emplace(owner, TFunction{function->GetName(false), StateOf(device, owner)});
}

std::string THeldFunctions::Refusal(TDeviceInstanz& device) const
{
    for (const auto& [owner, function] : held_) {
        if (!device.HeldSettings.HoldsOwner(owner) || StateOf(device, owner) == function.State)
            continue;
        LOG_FKT_START_TEXT("THeldFunctions::Refusal", ::platform::LOG_LEVEL_NORMAL, function.Name);
        return TDeviceInstanz::HeldChangeRefusal(function.Name);
    }
    return {};
}

std::string THeldFunctions::StateOf(TDeviceInstanz& device, std::int32_t owner)
{
    const TDataBasis* function = device.FindHandle(owner);
    if (!function)
        return {};
    std::string state = std::to_string(function->GetTyp()) + " " + function->GetName(false) + "\n";
    std::set<std::int32_t> seen;
    for (const TDatenStruktur* record = device.FindDatenSatz(function->GetSystem(), owner);
         record && seen.insert(record->Handle).second;
         record = record->Next > 0 ? device.FindDatenSatz(record->System, record->Next) : nullptr)
        state += record->ToString() + "\n";
    // Its members and objects: the objects registered below it.
    for (const auto& [handle, object] : device.GetDataPointerMap())
        if (object && handle != owner && object->GetParentHandle() == owner)
            state += "  " + std::to_string(handle) + " " + std::to_string(object->GetTyp()) + "\n";
    return state;
}
