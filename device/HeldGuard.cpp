#include "device/HeldGuard.h"

#include "device/DeviceInstanz.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"

#include <vector>

THeldGuard::TArmed::TArmed(TDeviceInstanz& device, bool userRoad)
    : guard_(device.HeldFunctions().Guard()), userRoad_(userRoad)
{
    guard_.Arm(device);
    if (userRoad_)
        ++guard_.userRoads_;
}

THeldGuard::TArmed::~TArmed()
{
    if (userRoad_)
        --guard_.userRoads_;
    guard_.Disarm();
}

THeldGuard::TReplacing::TReplacing(TDeviceInstanz& device) : guard_(device.HeldFunctions().Guard())
{
    ++guard_.replacing_;
    guard_.replaced_ = guard_.armed_ > 0;
}

THeldGuard::TReplacing::~TReplacing()
{
    --guard_.replacing_;
}

void THeldGuard::Arm(TDeviceInstanz& device)
{
    if (armed_++ > 0)
        return;
    held_.clear();
    refusal_.clear();
    replaced_ = false;
    cleared_ = false;
    for (const std::int32_t owner : device.DeviceData().HeldSettings().Owners()) {
        const TDataBasis* function = device.FindHandle(owner);
        if (!function)
            continue;
        TFunction& held = held_[owner];
        held.Name = function->GetName(false);
        held.State = StateOf(device, owner);
        held.Family.insert(owner);
        for (const TDatenStruktur* record = device.HeldFunctions().ReadChainRecord(function->GetSystem(), owner);
             record && record->Next > 0 && held.Family.insert(record->Next).second;)
            record = device.HeldFunctions().ReadChainRecord(record->System, record->Next);
        std::set<std::int32_t> seen{owner};
        for (std::int32_t parent = function->GetParentHandle(); parent > 0 && seen.insert(parent).second;) {
            held.Above.insert(parent);
            const TDataBasis* above = device.FindHandle(parent);
            parent = above ? above->GetParentHandle() : 0;
        }
    }
    if (held_.empty())
        return;
    // Its members and objects: the objects whose parents lead up to it.
    const std::size_t depth = device.GetDataPointerMap().size();
    for (const auto& [handle, object] : device.GetDataPointerMap()) {
        std::vector<const TDataBasis*> path;
        for (const TDataBasis* at = object; at && path.size() <= depth;) {
            const auto found = held_.find(at->GetHandle());
            if (found != held_.end() && at != object) {
                for (const TDataBasis* member : path) {
                    found->second.Family.insert(member->GetHandle());
                    if (const auto* communication = dynamic_cast<const TEtsObjekt*>(member))
                        found->second.Numbers.insert(communication->GetObjectNumber());
                }
                break;
            }
            path.push_back(at);
            const std::int32_t parent = at->GetParentHandle();
            at = parent > 0 && parent != at->GetHandle() ? device.FindHandle(parent) : nullptr;
        }
    }
}

void THeldGuard::Disarm()
{
    if (--armed_ > 0)
        return;
    held_.clear();
    refusal_.clear();
    replaced_ = false;
}

bool THeldGuard::Watching() const
{
    return armed_ > 0 && replacing_ == 0 && !cleared_ && !held_.empty();
}

void THeldGuard::Cleared()
{
    cleared_ = armed_ > 0;
}

void THeldGuard::Refuse(const TFunction& function)
{
    if (!refusal_.empty())
        return;
    LOG_FKT_START_TEXT("THeldGuard::Refuse", ::platform::LOG_LEVEL_NORMAL, function.Name);
    refusal_ = THeldFunctions::HeldChangeRefusal(function.Name);
}

void THeldGuard::RemovingRecord(const TDatenStruktur& record)
{
    if (!Watching())
        return;
    for (const auto& [owner, function] : held_)
        if (function.Family.contains(record.Handle))
            return Refuse(function);
}

void THeldGuard::FilingRecord(std::int32_t /*system*/, std::int32_t parent, std::int32_t handle)
{
    if (!Watching())
        return;
    for (const auto& [owner, function] : held_)
        if (function.Family.contains(handle) || function.Family.contains(parent))
            return Refuse(function);
}

void THeldGuard::RemovingObject(const TDataBasis& object)
{
    if (!Watching())
        return;
    for (const auto& [owner, function] : held_)
        if (function.Family.contains(object.GetHandle()) || function.Above.contains(object.GetHandle()))
            return Refuse(function);
}

void THeldGuard::AddingObject(const TDataBasis& object)
{
    if (!Watching())
        return;
    const auto* communication = dynamic_cast<const TEtsObjekt*>(&object);
    for (const auto& [owner, function] : held_)
        if (function.Family.contains(object.GetParentHandle())
            || (communication && function.Numbers.contains(communication->GetObjectNumber())))
            return Refuse(function);
}

std::string THeldGuard::Refusal(TDeviceInstanz& device) const
{
    if (!refusal_.empty() || replaced_)
        return refusal_;
    for (const auto& [owner, function] : held_) {
        if (device.DeviceData().HeldSettings().HoldsOwner(owner) && StateOf(device, owner) == function.State)
            continue;
        LOG_FKT_START_TEXT("THeldGuard::Refusal", ::platform::LOG_LEVEL_NORMAL, function.Name);
        return THeldFunctions::HeldChangeRefusal(function.Name);
    }
    return {};
}

std::string THeldGuard::StateOf(TDeviceInstanz& device, std::int32_t owner)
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
